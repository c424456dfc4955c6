// The contest's predictions: the toss and winner picks, the over grid and the
// ball-by-ball strip with its countdown.

#include "online/PredictionManager.h"

#include "online/ThisBall.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiNode.h"
#include "platform/ui/UiText.h"

namespace {

// The strip starts with six cells and may grow to ten, which leaves room for four extra balls.
constexpr int kCellsInScene = 6;
constexpr int kMaxCells = 10;

// Wides (97) and no-balls (98) make the strip one cell longer. The general "Extra" (96) and a
// wicket (99) do not.
bool isExtraBall(int value) { return value == 97 || value == 98; }

void show(mvz::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// The label cells of an over row: the children of its child 1.
mvz::GameObject* cellHolder(mvz::GameObject* row) { return row && row->childCount() > 1 ? row->child(1) : nullptr; }

void setCellText(mvz::GameObject* cell, const std::string& text) {
    if (cell && cell->childCount() > 0)
        if (auto* t = cell->child(0)->getComponent<mvz::UiText>()) t->text = text;
}

}  // namespace

// Runs as a coroutine that hands over from one panel to the next. Each wait ends when a pick sets
// _isMoveNext: first TossResult, then MatchWinResult.
mvz::Task PredictionManager::StartPredictionFromToss() {
    show(TossPredict, true);
    for (mvz::GameObject* o : {WinPredict, _overSelection, _ballByBall}) show(o, false);
    co_await mvz::waitUntil([this] { return _isMoveNext; });
    // Without this reset the second wait would pass at once, and the winner panel would be
    // skipped.
    _isMoveNext = false;
    show(TossPredict, false);
    show(WinPredict, true);
    show(_overSelection, false);
    co_await mvz::waitUntil([this] { return _isMoveNext; });
    StartPrediction();
}

// 1 picks "MVZ", any other number the opponent. PlayerPointCalculation compares this text with the
// toss winner in MatchDetails, so the spelling has to be the same there.
void PredictionManager::TossResult(int i) {
    myMatchDetails.TossWinner = i == 1 ? "MVZ" : MatchDetails.OppTeamName;
    _isMoveNext = true;
    storeMyMatch();
}

void PredictionManager::MatchWinResult(int i) {
    myMatchDetails.MatchWinner = i == 1 ? "MVZ" : MatchDetails.OppTeamName;
    _isMoveNext = true;
    storeMyMatch();
}

// Shows the over grid and starts the title data poll, which StartToPredict stops again when an
// over is opened.
void PredictionManager::StartPrediction() {
    show(TossPredict, false);
    show(WinPredict, false);
    show(_overSelection, true);
    show(_ballByBall, false);
    SetballdataOnInning();
    StartTitleDataPoll();
}

// Sets which over buttons can be pressed, then fills the rows of both innings from the saved
// predictions. In any inning but 1 or 2 the grid stays as it was.
void PredictionManager::SetballdataOnInning() {
    const int inning = MatchDetails.CurrentInning;
    const int over = MatchDetails.CurrentOver;
    if (inning != 1 && inning != 2) return;
    mvz::GameObject* current = inning == 1 ? _inning1Overs : _inning2Overs;
    mvz::GameObject* other = inning == 1 ? _inning2Overs : _inning1Overs;
    if (current)
        for (int i = 0; i < current->childCount(); ++i) {
            // Child i stands for over i + 1. During over 3 the first open button is i = 5, which
            // is over 6. Before the first over of an inning all its overs are open.
            const bool enabled = i > over + 1 || (over <= 0 && inning == 1) || (over == 0 && inning == 2);
            if (auto* b = current->child(i)->getComponent<mvz::UiButton>()) b->interactable = enabled;
        }
    if (other)
        for (int i = 0; i < other->childCount(); ++i)
            if (auto* b = other->child(i)->getComponent<mvz::UiButton>()) b->interactable = false;
    for (mvz::GameObject* container : {current, other}) {
        if (!container) continue;
        // The two containers swap roles between innings, so the inning is found from the container
        // itself and not from its place in the loop.
        const int containerInning = container == _inning1Overs ? 1 : 2;
        for (int i = 0; i < container->childCount(); ++i) fillRow(container->child(i), containerInning, i + 1);
    }
}

// Shows the saved prediction for one over in its row, or blanks the row when there is none.
void PredictionManager::fillRow(mvz::GameObject* row, int inning, int overId) {
    mvz::GameObject* holder = cellHolder(row);
    if (!holder) return;
    const OversRecord* entry = nullptr;
    for (const OversRecord& o : myMatchDetails.Overs)
        if (o.Inning == inning && o.OverId == overId) {
            entry = &o;
            break;
        }
    // Cells added for an earlier, longer prediction are removed here, so an over without a
    // prediction goes back to at most six blank cells.
    if (!entry) {
        while (holder->childCount() > kCellsInScene) mvz::engine().destroy(holder->child(holder->childCount() - 1));
        for (int k = 0; k < holder->childCount(); ++k) setCellText(holder->child(k), "");
        return;
    }
    const auto values = ParseOverDetail(entry->OverDetail);
    for (std::size_t k = 0; k < values.size(); ++k) {
        // Cells are reused while they last and made from _ballData after that. Eight values in a
        // row of six cells create two more; a row emptied by StartToPredict is built anew.
        mvz::GameObject* cell = static_cast<int>(k) < holder->childCount()
                                    ? holder->child(static_cast<int>(k))
                                    : mvz::UiNode::instantiate(_ballData, holder);
        if (cell) cell->setActive(true);
        setCellText(cell, values[k] ? BallValuePresentor(*values[k]) : std::string());
    }
}

// Opens the ball strip for one over, counted from 1, with a fresh countdown, the first ball
// selected and all values at 0. The poll stays off until the prediction is handed in.
void PredictionManager::StartToPredict(int over) {
    StopTitleDataPoll();
    show(_overSelection, false);
    restartSequence("StartTimer", StartTimer(kOverSeconds));
    show(_ballByBall, true);
    currentSelectedOver = over;
    OnClickBallSelect(1);
    for (ThisBall* b : _balls) b->_ballValue = 0;
    while (static_cast<int>(_balls.size()) > kCellsInScene) {
        // The object is destroyed before pop_back(), because its pointer is read from the vector's
        // last entry.
        mvz::engine().destroy(&_balls.back()->gameObject());
        _balls.pop_back();
    }
    const int inning = MatchDetails.CurrentInning;
    if (inning != 1 && inning != 2) return;
    mvz::GameObject* container = inning == 1 ? _inning1Overs : _inning2Overs;
    if (!container || over < 1 || over > container->childCount()) return;
    mvz::GameObject* holder = cellHolder(container->child(over - 1));
    // A row that had grown past six cells is emptied completely; fillRow creates the cells it
    // needs when the over has a prediction.
    if (holder && holder->childCount() > kCellsInScene)
        while (holder->childCount() > 0) mvz::engine().destroy(holder->child(holder->childCount() - 1));
}

// The index counts from 1; one out of range leaves the selection alone. All flags are cleared
// before one is set, so a single ball is selected.
void PredictionManager::OnClickBallSelect(int index) {
    if (index < 1 || index > static_cast<int>(_balls.size())) return;
    _selectedBall = _balls[static_cast<std::size_t>(index - 1)];
    for (ThisBall* b : _balls) b->isSelected = false;
    _selectedBall->isSelected = true;
}

// The index here is the value of the ball, not its place. Example: a strip of six with 0 selected
// grows to seven on 97, stays at seven when that ball is changed to 98, and returns to six when it
// becomes 4.
void PredictionManager::OnClickBallPrediction(int index) {
    ThisBall* selected = _selectedBall.get();
    if (!selected) return;
    const int previous = selected->_ballValue;
    selected->_ballPrevValue = previous;
    selected->_ballValue = index;
    if (isExtraBall(index)) {
        if (static_cast<int>(_balls.size()) < kMaxCells && !isExtraBall(previous)) {
            mvz::GameObject* copy = mvz::UiNode::instantiate(&selected->gameObject(), selected->gameObject().parent());
            if (auto* cell = copy ? copy->getComponent<ThisBall>() : nullptr) {
                // The new cell is a copy of the selected one, so its selection mark, index and
                // values are set afresh before it joins the end of the strip.
                cell->isSelected = false;
                cell->_ballIndex = static_cast<int>(_balls.size()) + 1;
                cell->_ballPrevValue = 0;
                cell->_ballValue = 0;
                _balls.push_back(cell);
            }
        }
        return;
    }
    if (static_cast<int>(_balls.size()) > kCellsInScene && isExtraBall(previous)) {
        ThisBall* last = _balls.back();
        _balls.pop_back();
        mvz::engine().destroy(&last->gameObject());
        // The selection never stays on a cell that is gone.
        if (last == selected) OnClickBallSelect(static_cast<int>(_balls.size()));
    }
}

// Joins the values with commas in the form ParseOverDetail reads back, such as "4,97,0,1,6,0,99".
// Balls never set are written as 0.
std::string PredictionManager::GetBallDetail() const {
    std::string detail;
    for (const ThisBall* b : _balls) {
        if (!detail.empty()) detail += ',';
        detail += std::to_string(b->_ballValue);
    }
    mvz::logInfo("detail  " + detail);
    return detail;
}

// Called by the player's click and by StartTimer when the time is up.
void PredictionManager::OnClickSubmit() {
    OversRecord entry;
    entry.Inning = MatchDetails.CurrentInning;
    entry.OverId = currentSelectedOver;
    entry.OverDetail = GetBallDetail();
    auto& overs = myMatchDetails.Overs;
    // An earlier prediction for the same over and inning is replaced, so there is at most one of
    // each. The searches in fillRow and PlayerPointCalculation stop at the first match and depend
    // on this.
    for (auto it = overs.begin(); it != overs.end(); ++it)
        if (it->OverId == entry.OverId && it->Inning == entry.Inning) {
            overs.erase(it);
            break;
        }
    overs.push_back(entry);
    storeMyMatch();
    _isMoveNext = true;
    // Ends the countdown, which would otherwise run on and submit the over a second time.
    stopAllCoroutines();
    if (_timerText) _timerText->text = "";
    ClientGetTitleData();
}

// The second is taken off before the text is drawn: a time of 3 shows 2, 1 and 0, each for one
// second, and then submits whatever has been picked.
mvz::Task PredictionManager::StartTimer(float time) {
    while (time > 0.0f) {
        time -= 1.0f;
        if (_timerText) _timerText->text = std::to_string(static_cast<int>(time)) + "  Seconds";
        co_await mvz::waitSeconds(1.0);
    }
    if (_timerText) _timerText->text = "Time up";
    OnClickSubmit();
}
