// The contest's login, rules, match data and the buttons around them.

#include "online/PredictionManager.h"

#include "online/ContestScene.h"
#include "online/PluginManager.h"
#include "online/ThisBall.h"
#include "platform/backend/BackendSetup.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gui/TextMeasurer.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiText.h"
#include "shell/GameManager.h"

using mvz::prefs;

namespace {

constexpr const char* kTitleDataPoll = "TitleDataPoll";
// Stored under "isloggedin". A player who has logged in but not accepted the rules has 1 there, so
// a test for > 0 covers both states.
constexpr int kRulesAccepted = 111;

std::string trimmed(std::string_view s) {
    const char* blanks = " \t\n\r\f\v";
    // For "  Al " first is 2 and the last non-blank is 3, so 3 - 2 + 1 = 2 characters are copied.
    // A text of blanks alone must return before that, as first is npos.
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(blanks) - first + 1));
}

void show(mvz::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void setText(mvz::UiText* t, const std::string& text) {
    if (t) t->text = text;
}

std::string fieldText(const mvz::UiInputField* f) { return f ? f->text : std::string(); }

}  // namespace

mvz::SharedInstance<PredictionManager> PredictionManager::_instance;

PredictionManager* PredictionManager::SharedInstance() { return _instance.get(); }

void PredictionManager::Awake() { _instance.clear(); }

void PredictionManager::OnDestroy() {
    // Clears the cache just when it points to this component: if a newer scene's component is
    // already cached, the old one's destruction must not drop it.
    if (_instance.cached() == this) _instance.clear();
}

// Looks the name up first among the operations without an argument, then among those taking an
// int, where a missing number is passed as 0. An unknown name runs nothing and returns false, so a
// new button operation needs a row here.
bool PredictionManager::runUiOperation(std::string_view name, std::optional<int> argument) {
    using Plain = void (PredictionManager::*)();
    using WithInt = void (PredictionManager::*)(int);
    static const std::pair<std::string_view, Plain> plain[] = {
        {"Onclickplayliveandwin", &PredictionManager::Onclickplayliveandwin},
        {"OnClickGuestLogin", &PredictionManager::OnClickGuestLogin},
        {"OnAgreeClick", &PredictionManager::OnAgreeClick},
        {"OnClickRules", &PredictionManager::OnClickRules},
        {"OnCloseRules", &PredictionManager::OnCloseRules},
        {"OnClickPrizes", &PredictionManager::OnClickPrizes},
        {"OnClosePrizes", &PredictionManager::OnClosePrizes},
        {"onclickClose", &PredictionManager::onclickClose},
        {"OnNoInternetCloseClick", &PredictionManager::OnNoInternetCloseClick},
        {"ClickOKtoPayCoins", &PredictionManager::ClickOKtoPayCoins},
        {"DownloadtheGameURL", &PredictionManager::DownloadtheGameURL},
        {"OnMarchandiseshop1", &PredictionManager::OnMarchandiseshop1},
        {"OnMarchandiseshop2", &PredictionManager::OnMarchandiseshop2},
        {"OnClickBackToMAinmenu", &PredictionManager::OnClickBackToMAinmenu},
        {"OnClickBackToLogin", &PredictionManager::OnClickBackToLogin},
        {"ShowInterstitial", &PredictionManager::ShowInterstitial},
        {"ShowRewarded", &PredictionManager::ShowRewarded},
        {"OnClickSubmit", &PredictionManager::OnClickSubmit},
        {"OnClickLeaderboard", &PredictionManager::OnClickLeaderboard},
        {"OnCloseLeaderboard", &PredictionManager::OnCloseLeaderboard},
    };
    static const std::pair<std::string_view, WithInt> withInt[] = {
        {"TossResult", &PredictionManager::TossResult},
        {"MatchWinResult", &PredictionManager::MatchWinResult},
        {"StartToPredict", &PredictionManager::StartToPredict},
        {"OnClickBallSelect", &PredictionManager::OnClickBallSelect},
        {"OnClickBallPrediction", &PredictionManager::OnClickBallPrediction},
        {"OnLeaderBoardIndexClick", &PredictionManager::OnLeaderBoardIndexClick},
    };
    for (const auto& [n, fn] : plain)
        if (n == name) return (this->*fn)(), true;
    for (const auto& [n, fn] : withInt)
        if (n == name) return (this->*fn)(argument.value_or(0)), true;
    return false;
}

// ---- scene start -------------------------------------------------------------------

void PredictionManager::Start() {
    // _isLoggedin is static and survives a scene load. After an earlier login the document is
    // fetched quietly; the flag stays false until onTitleData has parsed it, so pressing play
    // before then shows the login form again.
    if (!GameManager::_isLoggedin) return;
    GameManager::_isLoggedin = false;
    mvz::logInfo("data called");
    requestTitleData(TitleDataUse::ParseOnly);
}

// ---- entry and login ---------------------------------------------------------------

void PredictionManager::Onclickplayliveandwin() {
    // The fields must be filled before the shortcut below: OnLoginSuccess reads name and mobile
    // back from them and stores them, so empty fields would overwrite the saved values.
    if (prefs().getInt("isloggedin") > 0) {
        if (_logiName) _logiName->text = prefs().getString("username");
        if (_lobiMobNumber) _lobiMobNumber->text = prefs().getString("usermobile");
    }
    if (GameManager::_isLoggedin) {
        OnLoginSuccess();
        return;
    }
    show(_login, true);
    show(_logindetail, true);
    for (mvz::GameObject* o : {_downloadNewgame, _startGame, _rulesPage, _predictionPanel, _prizePage,
                               _leaderboardPanel, _noInternet, _coinsPayCheck})
        show(o, false);
    setText(_logiWarning, "");
    GameManager::isPredictionMode = true;
}

// Checks the trimmed name, then the trimmed mobile number, then the network, and stops at the
// first that fails. Lengths count characters, not bytes, so a name of three accented letters
// passes.
void PredictionManager::OnClickGuestLogin() {
    const std::string name = trimmed(fieldText(_logiName));
    const std::string mobile = trimmed(fieldText(_lobiMobNumber));
    if (mvz::utf8Length(name) < 3) {
        setText(_logiWarning, "Name must be minimum 3 characters");
    } else if (mvz::utf8Length(mobile) == 10) {
        const std::string deviceId = getandroid_id();
        if (!mvz::backendClient().networkReachable()) {
            show(_noInternet, true);
            return;
        }
        if (GameManager::_isLoggedin) {
            OnLoginSuccess();
            return;
        }
        mvz::backendClient().loginWithCustomId(deviceId, true, guarded([this] { OnLoginSuccess(true); }),
                                               guarded([this](const mvz::BackendError& e) { OnLoginFailure(e); }));
        return;
    } else {
        setText(_logiWarning, "Mobile number must be of 10 characters");
    }
    restartLoginWarning();
}

void PredictionManager::restartLoginWarning() {
    // Without the stop, a warning shown 2 s after another would be cleared by the earlier timer
    // after 1 s instead of staying its full 3 s.
    stopCoroutine("LoginWarning");
    startCoroutine("LoginWarning", LoginWarning());
}

mvz::Task PredictionManager::LoginWarning() {
    co_await mvz::waitSeconds(3.0);
    setText(_logiWarning, "");
}

std::string PredictionManager::getandroid_id() const { return mvz::installCustomId(); }

void PredictionManager::OnLoginSuccess() { OnLoginSuccess(false); }

// Common end of a backend login and of the shortcut for a player already logged in; the flag
// changes just the log line. With the rules accepted it starts the match fetch; otherwise it shows
// them, records state 1 and leaves the fetch to OnAgreeClick.
void PredictionManager::OnLoginSuccess(bool answeredByBackend) {
    if (answeredByBackend) mvz::logInfo("Congratulations, you made your first successful API call!");
    const std::string name = trimmed(fieldText(_logiName));
    const std::string mobile = trimmed(fieldText(_lobiMobNumber));
    prefs().setString("username", name);
    prefs().setString("usermobile", mobile);
    show(_login, false);
    if (prefs().getInt("isloggedin") == kRulesAccepted) {
        show(_rulesPage, false);
        show(_agreeButton, false);
        show(_predictionPanel, true);
        show(_overSelection, false);
        show(_ballByBall, false);
        restartSequence("FetchRequiredData", FetchRequiredData());
    } else {
        show(_rulesPage, true);
        show(_agreeButton, true);
        show(_predictionPanel, false);
        prefs().setInt("isloggedin", 1);
    }
    prefs().flush();
    GameManager::_isLoggedin = true;
    SetUserData(name, mobile);
}

void PredictionManager::OnLoginFailure(const mvz::BackendError& error) {
    mvz::logWarning("Something went wrong with your first API call.  :(");
    mvz::logError("Here's some debug information:");
    mvz::logError(error.report());
}

void PredictionManager::SetUserData(const std::string& name, const std::string& mobileNumber) {
    // The display name is sent from the success handler, so it is not sent when the user data
    // update fails.
    mvz::backendClient().updateUserData(
        {{"userName", name}, {"mobile", mobileNumber}}, guarded([name] {
            mvz::logInfo("Successfully updated user data");
            mvz::backendClient().updateDisplayName(name, nullptr, nullptr);
        }),
        guarded([](const mvz::BackendError& e) {
            mvz::logError("Got error setting user data");
            mvz::logError(e.report());
        }));
}

// ---- rules and the other buttons -----------------------------------------------------

void PredictionManager::OnAgreeClick() {
    // OnClickRules shows the agree button to players who accepted earlier; for them the click
    // closes the page and starts no second fetch.
    if (prefs().getInt("isloggedin") == kRulesAccepted) {
        show(_rulesPage, false);
        show(_agreeButton, false);
        return;
    }
    show(_login, false);
    show(_rulesPage, false);
    show(_agreeButton, false);
    show(_predictionPanel, true);
    prefs().setInt("isloggedin", kRulesAccepted);
    prefs().flush();
    restartSequence("FetchRequiredData", FetchRequiredData());
}

void PredictionManager::OnClickRules() {
    show(_rulesPage, true);
    if (_rulesPage && _rulesPage->childCount() > 0) show(_rulesPage->child(0), true);
    show(_agreeButton, prefs().getInt("isloggedin") == kRulesAccepted);
}

void PredictionManager::OnCloseRules() {
    show(_rulesPage, false);
    show(_login, true);
    show(_logindetail, prefs().getInt("isloggedin") == 1);
}

void PredictionManager::OnClickPrizes() { show(_prizePage, true); }
void PredictionManager::OnClosePrizes() { show(_prizePage, false); }
void PredictionManager::onclickClose() { show(_logindetail, false); }
void PredictionManager::OnNoInternetCloseClick() { show(_noInternet, false); }

// The desktop build has no system browser to hand these pages to.
void PredictionManager::OnMarchandiseshop1() { mvz::logInfo("fan club: " + FanClubURL); }
void PredictionManager::OnMarchandiseshop2() { mvz::logInfo("merchandise shop: " + MerchandiseURL); }
void PredictionManager::DownloadtheGameURL() { mvz::logInfo("game store page: " + GameStoreURL); }

void PredictionManager::ShowInterstitial() {
    if (PluginManager* plugins = PluginManager::SharedInstance()) plugins->ShowInterstitial();
}

void PredictionManager::ShowRewarded() {
    if (PluginManager* plugins = PluginManager::SharedInstance()) plugins->ShowRewarded();
}

void PredictionManager::OnClickBackToMAinmenu() {
    GameManager::isPredictionMode = false;
    StopTitleDataPoll();
    mvz::engine().loadScene(kMainMenuSceneIndex);
}

// Goes back one level at a time: from the ball strip to the over grid, from anywhere else to the
// login panel.
void PredictionManager::OnClickBackToLogin() {
    if (_ballByBall && _ballByBall->activeSelf()) {
        show(_overSelection, true);
        show(_ballByBall, false);
        _isMoveNext = true;
        stopAllCoroutines();
        setText(_timerText, "");
        return;
    }
    GameManager::isPredictionMode = true;
    StopTitleDataPoll();
    show(_login, true);
    for (mvz::GameObject* o : {_logindetail, _rulesPage, _agreeButton, _predictionPanel, _overSelection, _ballByBall})
        show(o, false);
}

// ---- match data ------------------------------------------------------------------------

mvz::Task PredictionManager::FetchRequiredData() {
    show(_predictionPanel, true);
    show(_loadingPanel, true);
    for (mvz::GameObject* o : {TossPredict, WinPredict, _overSelection, _ballByBall}) show(o, false);
    setText(_matchNotStarted, "Loading...");
    if (_matchNotStarted) show(&_matchNotStarted->gameObject(), true);
    ClientGetTitleData();
    mvz::logInfo("data loading");
    // SetGameData sets the flag when it has a state to show. Its returns for a too old build and
    // for an unpaid fee do not, so a first run keeps waiting behind them; after payment
    // ClickOKtoPayCoins runs SetGameData again and the wait can end.
    co_await mvz::waitUntil([this] { return _isAllDataFetched; });
    mvz::logInfo("data loaded");
    show(_loadingPanel, false);
    show(_login, false);
    show(_rulesPage, false);
    show(_predictionPanel, true);
}

void PredictionManager::restartSequence(const std::string& name, mvz::Task task) {
    stopCoroutine(name);
    startCoroutine(name, std::move(task));
}

void PredictionManager::ClientGetTitleData() {
    mvz::logInfo("data called");
    requestTitleData(TitleDataUse::Apply);
}

void PredictionManager::requestTitleData(TitleDataUse use) {
    mvz::backendClient().getTitleData(guarded([this, use](const mvz::TitleData& d) { onTitleData(d, use); }),
                                      guarded([this](const mvz::BackendError& e) { onTitleDataError(e); }));
}

void PredictionManager::onTitleData(const mvz::TitleData& data, TitleDataUse use) {
    const auto flag = data.find("is_zct19_alive");
    // A missing flag counts as off, and so does any spelling but these two: "TRUE" or "1" sends
    // the player to the main menu.
    if (data.empty() || flag == data.end() || (flag->second != "true" && flag->second != "True")) {
        prefs().setString("is_zct19_alive", "false");
        GameManager::isPredictionMode = false;
        GameManager::_isLoggedin = false;
        backToMainMenu();
        return;
    }
    const auto document = data.find("mvz_match_data");
    if (document != data.end()) prefs().setString("MatchDetails", document->second);
    prefs().setString("is_zct19_alive", "true");
    if (document == data.end()) {
        GameManager::isPredictionMode = true;
        // With the flag cleared, Start in the reloaded scene returns at once instead of asking for
        // the same incomplete data again.
        GameManager::_isLoggedin = false;
        restartContestScene();
        return;
    }
    // The leading :: names the record type; inside this class plain MatchDetails is the member
    // that the result is moved into below. When parsing fails, that member keeps the previous
    // document.
    std::optional<::MatchDetails> parsed = ::MatchDetails::FromJson(document->second);
    if (!parsed) {
        // What is on screen stays (the loading notice, at first); the poll
        // picks up a corrected document.
        mvz::logError("Got error reading the match data: it is not a JSON object");
        if (use == TitleDataUse::Apply && !IsPolling() && !(_ballByBall && _ballByBall->activeSelf()))
            StartTitleDataPoll();
        return;
    }
    MatchDetails = std::move(*parsed);
    if (use == TitleDataUse::ParseOnly) {
        // The document is kept without touching any panel; setting the flag lets the next press of
        // play skip the login form.
        GameManager::_isLoggedin = true;
        return;
    }
    SetGameData();
}

// Serves a failed first fetch and a failed poll alike: both load the contest scene anew, with the
// login flag cleared so that its Start makes no request.
void PredictionManager::onTitleDataError(const mvz::BackendError& error) {
    mvz::logError("Got error getting titleData:");
    mvz::logError(error.report());
    GameManager::isPredictionMode = true;
    GameManager::_isLoggedin = false;
    restartContestScene();
}

void PredictionManager::restartContestScene() { mvz::engine().loadScene(kContestSceneIndex); }

void PredictionManager::backToMainMenu() { mvz::engine().loadScene(kMainMenuSceneIndex); }

void PredictionManager::StartTitleDataPoll() {
    // SetGameData calls this again for each document of a match not started or completed;
    // replacing the old schedule restarts the 30 s from that answer.
    replaceInvokeRepeating(kTitleDataPoll, [this] { ClientGetTitleData(); }, kPollSeconds, kPollSeconds);
}

void PredictionManager::StopTitleDataPoll() { cancelInvoke(kTitleDataPoll); }

bool PredictionManager::IsPolling() const { return isInvoking(kTitleDataPoll); }

std::string PredictionManager::shortScoreLine() const {
    return "Inning " + std::to_string(MatchDetails.CurrentInning) + " :  " + std::to_string(MatchDetails.CurrentRuns) +
           " / " + std::to_string(MatchDetails.CurrentWickets);
}

std::string PredictionManager::longScoreLine() const {
    return shortScoreLine() + "\nin " + std::to_string(MatchDetails.CurrentOver) + " Overs";
}

std::string PredictionManager::myMatchKey(int matchId) const { return "myMatch" + std::to_string(matchId); }

void PredictionManager::storeMyMatch() {
    // The key comes from the document and the content from the entry, so both must belong to the
    // same match; SetGameData pairs them before it stores. Match 7 goes under "myMatch7", which
    // leaves the entries of other matches in place.
    prefs().setString(myMatchKey(MatchDetails.MatchId), myMatchDetails.ToJson());
    prefs().flush();
}

// No entry and an unreadable entry both give nullopt. SetGameData has to tell the two apart, so it
// reads the store itself.
std::optional<MyMatchDetails> PredictionManager::storedRecord(int matchId) const {
    const std::string text = trimmed(prefs().getString(myMatchKey(matchId)));
    if (text.empty()) return std::nullopt;
    return MyMatchDetails::FromJson(text);
}

// Turns the current MatchDetails into what the player sees. The checks run in a fixed order and
// return once one has decided the screen: build number, match status, stored entry, entry fee, age
// of the document. It runs for each applied document and again after payment, so its steps must
// bear repeating.
void PredictionManager::SetGameData() {
    const ::MatchDetails& d = MatchDetails;
    prefs().setString("matchDate", d.StartDate);
    mvz::logInfo("my " + std::to_string(MyBuildCode));
    // With the build at 18, a document asking for 19 stops here and one asking for 18 or less goes
    // on.
    if (MyBuildCode < d.BuildID) {
        setText(_matchNotStarted, "");
        if (_loadingPanel)
            if (auto* t = _loadingPanel->getComponentInChildren<mvz::UiText>(true)) t->text = "";
        show(_downloadNewgame, true);
        return;
    }

    mvz::logInfo("OverLength   " + std::to_string(d.MatchId));
    setText(_timerText, "");
    if (_teamImage) {
        if (auto* own = _teamImage->getComponent<mvz::UiText>()) own->text = TeamFullName("MVZ");
        if (_teamImage->childCount() > 1)
            if (auto* opponent = _teamImage->child(1)->getComponent<mvz::UiText>())
                opponent->text = TeamFullName(d.OppTeamName);
    }
    setText(_myPredictionPoint, "");
    show(FinalScoreSubmit, false);

    auto showMessage = [&](const std::string& text) {
        setText(_matchNotStarted, text);
        if (_matchNotStarted) show(&_matchNotStarted->gameObject(), true);
    };
    if (d.MatchStatus == "notStarted" || d.MatchStatus == "completed") {
        _isAllDataFetched = true;
        showMessage(d.MatchDetail);
        show(_overSelection, false);
        show(_ballByBall, false);
        // Polling goes on in these two states so that a change to "Started" reaches the screen
        // without the player doing anything.
        StartTitleDataPoll();
        const bool completed = d.MatchStatus == "completed";
        setText(_matchScoreLive, completed ? longScoreLine() : shortScoreLine());
        if (completed) show(FinalScoreSubmit, false);
        return;
    }
    if (d.MatchStatus != "Started") {
        showMessage(d.MatchDetail);
        _isAllDataFetched = true;
        mvz::logInfo("InSetData");
        return;
    }

    setText(_matchNotStarted, "");
    setText(_tossPredictOtherTeam, TeamFullName(d.OppTeamName));
    setText(_winPredictOtherTeam, TeamFullName(d.OppTeamName));

    const std::string stored = trimmed(prefs().getString(myMatchKey(d.MatchId)));
    if (!stored.empty()) {
        std::optional<MyMatchDetails> record = MyMatchDetails::FromJson(stored);
        if (!record) {
            // The stored entry is kept as it is for the player's sake; nothing
            // is charged or scored on top of it.
            mvz::logError("Got error reading the entry of match " + std::to_string(d.MatchId));
            showMessage("Your entry for this match could not be read.");
            _isAllDataFetched = true;
            return;
        }
        myMatchDetails = std::move(*record);
    } else if (recordMatchId_ != d.MatchId) {
        // An entry held for another match is not this one's.
        myMatchDetails = MyMatchDetails{};
    }
    // Set once the entry in memory belongs to this match. If memory held match 4, the document is
    // for match 5 and nothing is stored for it, the entry has just been reset, so the payment and
    // picks of match 4 do not count for match 5.
    recordMatchId_ = d.MatchId;

    if (!myMatchDetails.matchAmountPaid) {
        // Both ends are allowed: 0 and 100000 pass, -1 and 100001 are refused. A negative fee
        // would raise the wallet when paid, as ClickOKtoPayCoins subtracts it.
        if (d.MatchCoins < 0 || d.MatchCoins > kMaxMatchCoins) {
            mvz::logWarning("entry fee refused: " + std::to_string(d.MatchCoins) + " coins is outside 0 to " +
                            std::to_string(kMaxMatchCoins));
            showMessage("The entry fee of this match is not valid.");
            _isAllDataFetched = true;
            return;
        }
        // The prompt ends this run; until the player pays, nothing is stored or scored. A fee of 0
        // is asked for as well, because the click is what marks the entry as paid.
        show(_coinsPayCheck, true);
        if (_coinsPayCheck)
            if (auto* t = _coinsPayCheck->getComponentInChildren<mvz::UiText>(true))
                t->text = std::to_string(d.MatchCoins) + " coins will deduct to continue";
        return;
    }
    // A document older than the one last applied is dropped: with 8 stored, 7 returns here. An
    // equal number passes, so a repeated poll of the same document scores again.
    if (d.UpdateID < myMatchDetails.UpdateId) return;
    myMatchDetails.UpdateId = d.UpdateID;
    storeMyMatch();
    setText(_matchScoreLive, longScoreLine());
    PlayerPointCalculation();
    // The toss sequence needs both conditions: over -1 and a pick still missing. With both picks
    // made, or at another over, StartPrediction runs directly.
    if (d.CurrentOver == -1 && (myMatchDetails.TossWinner.empty() || myMatchDetails.MatchWinner.empty()))
        restartSequence("StartPredictionFromToss", StartPredictionFromToss());
    else
        StartPrediction();
    _isAllDataFetched = true;
}

void PredictionManager::ClickOKtoPayCoins() {
    GameManager* gm = GameManager::SharedInstance();
    const int fee = MatchDetails.MatchCoins;
    const int wallet = gm ? gm->Total_Coins : 0;
    // The fee is checked again because the document can be replaced while the prompt is open.
    // Without a GameManager the wallet counts as 0, so just a fee of 0 gets through. With a fee of
    // 200, 500 coins become 300, while 150 coins lead back to the main menu uncharged.
    if (fee < 0 || fee > kMaxMatchCoins || wallet < fee) {
        GameManager::isPredictionMode = false;
        backToMainMenu();
        return;
    }
    if (gm) gm->Total_Coins = wallet - fee;
    // Must be set before storeMyMatch: SetGameData below reads the stored entry back, and one not
    // marked as paid would bring up the prompt again.
    myMatchDetails.matchAmountPaid = true;
    // The wallet and the paid entry go out in the same flush.
    prefs().setInt("Initial_coin", wallet - fee);
    storeMyMatch();
    show(_coinsPayCheck, false);
    SetGameData();
}
