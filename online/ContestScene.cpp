/*
 * Builds the whole contest scene in code and opens it. One canvas carries a single
 * PredictionManager; each builder adds its pages under the canvas root and stores the objects the
 * manager works with in the manager's fields. Buttons carry the name of an operation, some with an
 * integer argument, instead of a callback. Pages are built once and switched on and off, not
 * created on demand. Registration gives the engine the function that builds the scene, and
 * pressing Play Live sets the mode flags and then loads it.
 */
#include "online/ContestScene.h"

#include <string>

#include "online/PluginManager.h"
#include "online/PredictionManager.h"
#include "online/ThisBall.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiNode.h"
#include "platform/ui/UiText.h"
#include "shell/GameManager.h"

namespace {

using mvz::GameObject;
using mvz::Rect;
using mvz::TextAnchor;
using mvz::UiText;
namespace ui = mvz::ui;

// The contest's colours.
const glm::vec4 kField{0.05f, 0.24f, 0.13f, 1.0f};
// Backdrop of the loading notice, the leaderboards and the new version page; the login and
// prediction pages use kField.
const glm::vec4 kPanel{0.08f, 0.09f, 0.13f, 1.0f};
const glm::vec4 kDialog{0.13f, 0.15f, 0.22f, 1.0f};
const glm::vec4 kAccent{0.96f, 0.58f, 0.12f, 1.0f};
const glm::vec4 kGo{0.15f, 0.55f, 0.25f, 1.0f};
const glm::vec4 kQuiet{0.3f, 0.32f, 0.38f, 1.0f};
const glm::vec4 kWarn{1.0f, 0.45f, 0.35f, 1.0f};
// The light cells of the over grid and the ball strip, which is why their text is drawn in the
// dark kInk.
const glm::vec4 kCell{0.9f, 0.9f, 0.86f, 1.0f};
const glm::vec4 kInk{0.08f, 0.08f, 0.1f, 1.0f};

constexpr int kOversPerInnings = 20;
// Fourteen leaderboard rows of 32 with gaps of 3 take 487 of the list's height of 490, so one more
// would need a new layout.
constexpr int kContestMatches = 14;
// Shared by the over grid and the ball strip, so both show the same number of balls. On the strip,
// six cells of 70 with gaps of 6 take 450 of its width of 760.
constexpr int kStripCells = 6;
constexpr int kCanvasDepth = 10;  // behind the immediate-mode screens and popups

// Hands the object back so that a page can be created, switched off and stored in one expression.
// Children are still added to it afterwards while it is off.
GameObject* hidden(GameObject* o) {
    o->setActive(false);
    return o;
}

// A quiet button with the backKey flag set. CloseForm and BackToList are made with ui::button
// directly, so they do not carry the flag.
mvz::UiButton* backButton(GameObject* parent, const std::string& name, const Rect& r, const std::string& caption,
                          const std::string& operation) {
    mvz::UiButton* b = ui::button(parent, name, r, caption, operation, std::nullopt, kQuiet);
    b->backKey = true;
    return b;
}

// Returns the text so that a caller can replace the upper left alignment, as the start page and
// the notices do to centre theirs.
UiText* wrapped(GameObject* parent, const std::string& name, const Rect& r, const std::string& text, int size) {
    UiText* t = ui::text(parent, name, r, text, size, glm::vec4(1.0f), TextAnchor::UpperLeft);
    t->wordWrap = true;
    return t;
}

// A label cell of the over grid: a small box whose child 0 carries the text.
GameObject* labelCell(GameObject* parent, const std::string& name) {
    GameObject* cell = ui::panel(parent, name, {0, 0, 36, 18}, kCell);
    // The cells lie on top of an over's row button; as a raycast target a cell would take the
    // press meant for the row.
    cell->getComponent<mvz::UiImage>()->raycastTarget = false;
    ui::text(cell, "Value", {0, 0, 36, 18}, "", 12, kInk);
    return cell;
}

// The one page that is not built hidden, so it is what the scene opens with.
void buildStart(PredictionManager& pm, GameObject* root) {
    GameObject* start = pm._startGame = ui::node(root, "StartGame", {0, 0, 960, 640});
    ui::text(start, "Title", {0, 90, 960, 70}, "PLAY LIVE", 56, kAccent);
    wrapped(start, "Pitch", {180, 180, 600, 90},
            "Predict the toss, the winner and every ball of MVZ's real matches, score points and climb the "
            "leaderboard of each match.",
            22)
        ->alignment = TextAnchor::UpperCenter;
    // The login page's OpenForm button names this same operation, so its handler can be reached
    // from either page.
    ui::button(start, "PlayLiveAndWin", {330, 300, 300, 70}, "PLAY LIVE & WIN", "Onclickplayliveandwin", std::nullopt,
               kGo, 26);
    ui::button(start, "FanClub", {200, 410, 170, 50}, "FAN CLUB", "OnMarchandiseshop1");
    ui::button(start, "Shop", {395, 410, 170, 50}, "MVZ SHOP", "OnMarchandiseshop2");
    ui::button(start, "WatchVideo", {590, 410, 170, 50}, "WATCH VIDEO", "ShowRewarded");
    ui::button(start, "Sponsor", {395, 480, 170, 40}, "SPONSOR", "ShowInterstitial", std::nullopt, kQuiet, 16);
    backButton(start, "StartBack", {20, 570, 180, 50}, "MAIN MENU", "OnClickBackToMAinmenu");
}

// The form is a panel of its own inside the page, while the warning line and the bottom row belong
// to the page. Switching the form off therefore leaves those in view.
void buildLogin(PredictionManager& pm, GameObject* root) {
    GameObject* login = pm._login = hidden(ui::panel(root, "Login", {0, 0, 960, 640}, kField));
    ui::text(login, "Title", {0, 30, 960, 60}, "LOGIN TO PLAY LIVE", 40, kAccent);
    GameObject* form = pm._logindetail = ui::panel(login, "LoginDetail", {230, 110, 500, 330}, kDialog);
    ui::text(form, "NameLabel", {30, 20, 440, 30}, "Name", 20, glm::vec4(1.0f), TextAnchor::MiddleLeft);
    pm._logiName = ui::inputField(form, "NameField", {30, 55, 440, 50}, "Your name", 25);
    ui::text(form, "MobileLabel", {30, 120, 440, 30}, "Mobile number", 20, glm::vec4(1.0f), TextAnchor::MiddleLeft);
    pm._lobiMobNumber = ui::inputField(form, "MobileField", {30, 155, 440, 50}, "10 digits", 15, '*');
    ui::button(form, "LoginButton", {150, 240, 200, 60}, "LOGIN", "OnClickGuestLogin", std::nullopt, kGo, 24);
    ui::button(form, "CloseForm", {450, 10, 40, 40}, "X", "onclickClose", std::nullopt, kQuiet);
    pm._logiWarning = ui::text(login, "LoginWarning", {180, 450, 600, 40}, "", 22, kWarn);
    const char* row[][2] = {{"OpenForm", "PLAY LIVE"},
                            {"RulesButton", "RULES"},
                            {"PrizesButton", "PRIZES"},
                            {"LeaderboardButton", "LEADERBOARD"}};
    // Runs parallel to the rows above: entry i is the operation of button i, so the two lists must
    // be reordered together.
    const char* ops[] = {"Onclickplayliveandwin", "OnClickRules", "OnClickPrizes", "OnClickLeaderboard"};
    // The buttons start at 220, 400, 580 and 760, and the last one ends at 930 on a page 960 wide.
    for (int i = 0; i < 4; ++i) ui::button(login, row[i][0], {220.0f + 180.0f * i, 500, 170, 50}, row[i][1], ops[i]);
    backButton(login, "LoginBack", {20, 570, 180, 50}, "MAIN MENU", "OnClickBackToMAinmenu");
}

// The toss pick or the winner pick: the franchise's button and the
// opponent's, whose caption is the opponent's name.
GameObject* buildPick(GameObject* parent, const std::string& name, const std::string& question,
                      const std::string& operation, UiText*& opponentName) {
    GameObject* pick = hidden(ui::panel(parent, name, {180, 160, 600, 280}, kDialog));
    ui::text(pick, "Question", {0, 20, 600, 50}, question, 30, kAccent);
    // The panel's name goes in front of the button's, giving TossPredictMVZ and WinPredictMVZ, so
    // the two picks have distinct button names. Argument 1 means the franchise and 2 the opponent.
    ui::button(pick, name + "MVZ", {40, 120, 250, 80}, PredictionManager::TeamFullName("MVZ"), operation, 1, kGo, 20);
    // The button's own caption stays empty because the opponent's name is a separate text, handed
    // back through the reference so it can be filled in later.
    mvz::UiButton* other = ui::button(pick, name + "Opponent", {310, 120, 250, 80}, "", operation, 2, kGo, 20);
    opponentName = ui::text(&other->gameObject(), "OpponentName", {0, 0, 250, 80}, "", 20);
    return pick;
}

// Each innings is a column of twenty row buttons, and each row holds the over's name and six label
// cells. Twenty rows of 20 with gaps of 1 take 419 of the column's height of 420, so neither can
// grow without the other.
void buildOverGrid(PredictionManager& pm, GameObject* prediction) {
    GameObject* grid = pm._overSelection = hidden(ui::node(prediction, "OverSelection", {0, 100, 960, 460}));
    ui::text(grid, "Heading", {0, 0, 960, 24}, "Pick an over to predict every ball of it", 18, kAccent);
    for (int inning = 1; inning <= 2; ++inning) {
        // The columns are 455 wide, so the left one spans 15 to 470 and the right one 490 to 945.
        const float x = inning == 1 ? 15.0f : 490.0f;
        ui::text(grid, "Inning" + std::to_string(inning) + "Title", {x, 26, 455, 20}, "Inning " + std::to_string(inning),
                 16, glm::vec4(1.0f), TextAnchor::MiddleLeft);
        GameObject* column = ui::node(grid, "Inning" + std::to_string(inning) + "Overs", {x, 48, 455, 420});
        column->getComponent<mvz::UiNode>()->layout = mvz::UiLayout::Column;
        column->getComponent<mvz::UiNode>()->spacing = 1;
        (inning == 1 ? pm._inning1Overs : pm._inning2Overs) = column;
        for (int over = 1; over <= kOversPerInnings; ++over) {
            // Overs count from 1 in both columns, so over 3 of either innings passes the argument
            // 3; only the column the row stands in differs.
            mvz::UiButton* row = ui::button(column, "Over" + std::to_string(over), {0, 0, 455, 20}, "",
                                            "StartToPredict", over, kQuiet);
            ui::text(&row->gameObject(), "OverName", {4, 0, 60, 20}, "Over " + std::to_string(over), 13,
                     glm::vec4(1.0f), TextAnchor::MiddleLeft);
            GameObject* cells = ui::node(&row->gameObject(), "Cells", {66, 1, 385, 18});
            // The layout sets the cells side by side, which is why labelCell can give each of them
            // the position 0, 0. Six cells of 36 with gaps of 2 take 226 of the 385 available.
            cells->getComponent<mvz::UiNode>()->layout = mvz::UiLayout::Row;
            cells->getComponent<mvz::UiNode>()->spacing = 2;
            for (int k = 1; k <= kStripCells; ++k) labelCell(cells, "Cell" + std::to_string(k));
        }
    }
}

// The editor for a single over: a strip of ball cells, a row of outcome buttons, one submit button
// for the strip and a timer text. The cells say which ball is meant and the outcome buttons pass
// the value.
void buildBallByBall(PredictionManager& pm, GameObject* prediction) {
    GameObject* panel = pm._ballByBall = hidden(ui::panel(prediction, "BallByBall", {60, 100, 840, 460}, kDialog));
    ui::text(panel, "Heading", {0, 10, 840, 30}, "Tap a ball, then its outcome", 22, kAccent);
    GameObject* strip = ui::node(panel, "Strip", {40, 55, 760, 70});
    strip->getComponent<mvz::UiNode>()->layout = mvz::UiLayout::Row;
    strip->getComponent<mvz::UiNode>()->spacing = 6;
    for (int i = 1; i <= kStripCells; ++i) {
        GameObject* cell = ui::panel(strip, "Ball" + std::to_string(i), {0, 0, 70, 70}, kCell);
        // The button is added to a plain panel and is given no argument; the ThisBall component on
        // the same object holds the ball's index instead.
        cell->addComponent<mvz::UiButton>()->operation = "OnMyClick";
        ui::text(cell, "Label", {0, 0, 70, 62}, "0", 26, kInk);
        // A bar 8 high at the foot of the cell, below the label that ends at 62. It starts
        // switched off.
        ui::panel(cell, "Selected", {0, 62, 70, 8}, kAccent)->setActive(false);
        auto* ball = cell->addComponent<ThisBall>();
        ball->_ballIndex = i;
        // Cells are added in order while _ballIndex starts at 1, so the ball with index 1 is the
        // first entry and the one with index 6 the last.
        pm._balls.push_back(ball);
    }
    struct Value {
        const char* name;
        int value;
    };
    // Runs are passed as themselves, while Wd, Nb, Wkt and Extra use codes from 96 up, which no
    // run count here reaches. The names only label the objects; the captions come from
    // BallValuePresentor, so wording is changed there.
    const Value values[] = {{"0", 0}, {"1", 1},   {"2", 2},   {"3", 3},   {"4", 4},    {"5", 5},
                            {"6", 6}, {"Wd", 97}, {"Nb", 98}, {"Wkt", 99}, {"Extra", 96}};
    float x = 30;
    for (const Value& v : values) {
        const float w = v.value >= 96 ? 84.0f : 60.0f;
        ui::button(panel, std::string("Value") + v.name, {x, 160, w, 60}, PredictionManager::BallValuePresentor(v.value),
                   "OnClickBallPrediction", v.value, kGo, 22);
        // The widths differ, so the position advances by the button's own width plus a gap of 8:
        // the button for 0 stands at 30 and the one for 1 at 98.
        x += w + 8;
    }
    ui::button(panel, "Submit", {320, 260, 200, 60}, "SUBMIT", "OnClickSubmit", std::nullopt, kAccent, 24);
    pm._timerText = ui::text(panel, "Timer", {0, 340, 840, 40}, "", 26);
    backButton(panel, "BallByBallBack", {20, 395, 160, 50}, "BACK", "OnClickBackToLogin");
}

// The teams, score and points at the top and the bar at the bottom belong to the page itself, and
// the panels between them start hidden. The over grid and the ball panel both span 100 to 560, so
// they are meant to take turns, and both end above the bar at 575.
void buildPrediction(PredictionManager& pm, GameObject* root) {
    GameObject* prediction = pm._predictionPanel = hidden(ui::panel(root, "Prediction", {0, 0, 960, 640}, kField));
    GameObject* teams = pm._teamImage = ui::node(prediction, "TeamImage", {20, 0, 920, 50});
    // The franchise's name is a text on the TeamImage node itself, while the opponent's is a child
    // of it. Both cover the same strip and are kept apart by left and right alignment.
    auto* own = teams->addComponent<UiText>();
    own->fontSize = 22;
    own->alignment = TextAnchor::MiddleLeft;
    own->text = PredictionManager::TeamFullName("MVZ");
    ui::text(teams, "Versus", {0, 0, 920, 50}, "vs", 20, kAccent);
    // No pointer to this text is stored, unlike the score and the points. It can be reached
    // through _teamImage, so keep its name and its place among the children.
    ui::text(teams, "Opponent", {0, 0, 920, 50}, "", 22, glm::vec4(1.0f), TextAnchor::MiddleRight);
    pm._matchScoreLive = ui::text(prediction, "ScoreLive", {20, 50, 400, 50}, "", 18, glm::vec4(1.0f),
                                  TextAnchor::MiddleLeft);
    pm._myPredictionPoint = ui::text(prediction, "Points", {520, 50, 420, 50}, "", 20, kAccent, TextAnchor::MiddleRight);
    pm._matchNotStarted = ui::text(prediction, "MatchMessage", {80, 250, 800, 120}, "", 26);
    // The two picks cover the same area and pass the same arguments, 1 or 2; only the operation
    // tells a toss pick from a winner pick.
    pm.TossPredict = buildPick(prediction, "TossPredict", "Who will win the toss?", "TossResult",
                               pm._tossPredictOtherTeam);
    pm.WinPredict = buildPick(prediction, "WinPredict", "Who will win the match?", "MatchWinResult",
                              pm._winPredictOtherTeam);
    buildOverGrid(pm, prediction);
    buildBallByBall(pm, prediction);
    pm.FinalScoreSubmit = hidden(ui::panel(prediction, "FinalScoreSubmit", {230, 200, 500, 200}, kDialog));
    ui::text(pm.FinalScoreSubmit, "Text", {0, 0, 500, 200}, "Final score", 26);
    backButton(prediction, "PredictionBack", {20, 575, 160, 50}, "BACK", "OnClickBackToLogin");
    ui::button(prediction, "PredictionLeaderboard", {780, 575, 160, 50}, "LEADERBOARD", "OnClickLeaderboard");
    // The loading notice leaves the bottom bar free, so the player can leave.
    pm._loadingPanel = hidden(ui::panel(prediction, "Loading", {0, 100, 960, 460}, kPanel));
    ui::text(pm._loadingPanel, "Text", {0, 300, 960, 40}, "Fetching the match...", 22);
    pm._coinsPayCheck = hidden(ui::panel(prediction, "CoinsPayCheck", {230, 170, 500, 280}, kDialog));
    ui::text(pm._coinsPayCheck, "Text", {20, 30, 460, 100}, "", 26);
    ui::button(pm._coinsPayCheck, "PayButton", {150, 150, 200, 60}, "PAY", "ClickOKtoPayCoins", std::nullopt, kGo, 24);
    // Leads to the main menu, whereas the page's own back button names the operation that returns
    // to the login.
    backButton(pm._coinsPayCheck, "PayBack", {170, 220, 160, 44}, "MAIN MENU", "OnClickBackToMAinmenu");
}

// These pages hang from the root and not from the login page whose buttons name them, so switching
// the login page off does not take them with it.
void buildPages(PredictionManager& pm, GameObject* root) {
    GameObject* rules = pm._rulesPage = hidden(ui::panel(root, "RulesPage", {80, 40, 800, 560}, kDialog));
    GameObject* page = ui::node(rules, "RulesText", {30, 20, 740, 420});
    // The points, the time limit and the two over lead are plain wording here, not read from the
    // scoring code, so a change to the rules has to be made in this text as well.
    wrapped(page, "Text", {0, 0, 740, 420},
            "CONTEST RULES\n\n"
            "1. Each match costs its entry fee in coins, paid once.\n"
            "2. Before the first ball, pick the toss winner (100 points) and the match winner (50 points, "
            "150 with the toss right).\n"
            "3. Predict every ball of an over at least two overs ahead of play, within 60 seconds. Each ball "
            "you get right scores 10 points, a four 25, a six 50 and a wicket 200.\n"
            "4. Points count once the real over is bowled; the top ten of each match are on its leaderboard.",
            20);
    // Stored as an object of its own so that it can be switched on or off while CLOSE stays on the
    // page.
    pm._agreeButton =
        &ui::button(rules, "AgreeButton", {300, 460, 200, 60}, "I AGREE", "OnAgreeClick", std::nullopt, kGo, 24)
             ->gameObject();
    backButton(rules, "CloseRules", {620, 480, 150, 50}, "CLOSE", "OnCloseRules");

    GameObject* prizes = pm._prizePage = hidden(ui::panel(root, "PrizePage", {180, 100, 600, 440}, kDialog));
    wrapped(prizes, "Text", {30, 20, 540, 320},
            "PRIZES\n\nThe best predictors of each match win MVZ merchandise: signed shirts, caps and match "
            "tickets.",
            22);
    backButton(prizes, "ClosePrizes", {225, 370, 150, 50}, "CLOSE", "OnClosePrizes");
}

// One panel with two views: the match list, which is on from the start, and the top ten, which is
// hidden. CLOSE belongs to the panel and is there for both views, while MATCHES belongs to the top
// ten alone.
void buildLeaderboards(PredictionManager& pm, GameObject* root) {
    GameObject* board = pm._leaderboardPanel = hidden(ui::panel(root, "LeaderboardPanel", {0, 0, 960, 640}, kPanel));
    GameObject* list = pm.matchListLeaderboard = ui::node(board, "MatchList", {0, 0, 960, 640});
    ui::text(list, "Title", {0, 10, 960, 50}, "LEADERBOARDS", 36, kAccent);
    GameObject* content = pm._leaderContent = ui::node(list, "LeaderContent", {130, 70, 700, 490});
    content->getComponent<mvz::UiNode>()->layout = mvz::UiLayout::Column;
    content->getComponent<mvz::UiNode>()->spacing = 3;
    // The argument counts from 0 and the object's name from 1, so the row called Match1 passes 0
    // and Match14 passes 13.
    for (int r = 0; r < kContestMatches; ++r) {
        GameObject* row = &ui::button(content, "Match" + std::to_string(r + 1), {0, 0, 700, 32}, "",
                                      "OnLeaderBoardIndexClick", r, kDialog)
                               ->gameObject();
        ui::text(row, "Opponent", {10, 0, 300, 32}, "", 18, glm::vec4(1.0f), TextAnchor::MiddleLeft);
        ui::text(row, "Name", {320, 0, 120, 32}, "", 18, kAccent, TextAnchor::MiddleLeft);
        ui::text(row, "Score", {450, 0, 240, 32}, "", 18, glm::vec4(1.0f), TextAnchor::MiddleRight);
        GameObject* overlay = ui::panel(row, "Locked", {0, 0, 700, 32}, {0.0f, 0.0f, 0.0f, 0.45f});
        // The rows start out dimmed by this overlay. It takes no presses, so the button of a
        // dimmed row still receives them.
        overlay->getComponent<mvz::UiImage>()->raycastTarget = false;
    }

    GameObject* top = pm.mainLeaderboard = hidden(ui::node(board, "MainLeaderboard", {0, 0, 960, 640}));
    ui::text(top, "Title", {0, 10, 960, 50}, "TOP TEN", 36, kAccent);
    pm.oppTeamName = ui::text(top, "OppTeamName", {0, 60, 960, 30}, "", 22);
    pm.lYourscore = ui::text(top, "YourScore", {0, 92, 960, 30}, "", 22, kAccent);
    GameObject* lines = ui::node(top, "Lines", {180, 130, 600, 420});
    lines->getComponent<mvz::UiNode>()->layout = mvz::UiLayout::Column;
    lines->getComponent<mvz::UiNode>()->spacing = 4;
    GameObject* heading = ui::node(lines, "Heading", {0, 0, 600, 30});
    ui::text(heading, "Who", {10, 0, 400, 30}, "RANK    NAME", 18, kAccent, TextAnchor::MiddleLeft);
    ui::text(heading, "Points", {420, 0, 170, 30}, "POINTS", 18, kAccent, TextAnchor::MiddleRight);
    // A single line is built, blank and switched off. At this height the column has room for the
    // heading and ten lines: 30 + 10 * (34 + 4) = 410 of 420.
    GameObject* line = pm.playerPanel = hidden(ui::panel(lines, "PlayerPanel", {0, 0, 600, 34}, kDialog));
    ui::text(line, "Who", {10, 0, 400, 34}, "", 18, glm::vec4(1.0f), TextAnchor::MiddleLeft);
    ui::text(line, "Value", {420, 0, 170, 34}, "", 18, glm::vec4(1.0f), TextAnchor::MiddleRight);
    // The same operation as the LEADERBOARD buttons of the login and prediction pages, so opening
    // the list and returning to it share one handler.
    ui::button(top, "BackToList", {20, 575, 160, 50}, "MATCHES", "OnClickLeaderboard");
    backButton(board, "CloseLeaderboard", {780, 575, 160, 50}, "CLOSE", "OnCloseLeaderboard");
}

// The network notice is a dialog that leaves the page around it in view, and its button only
// closes it. The new version notice fills the screen, and its back button leads to the main menu.
void buildNotices(PredictionManager& pm, GameObject* root) {
    GameObject* offline = pm._noInternet = hidden(ui::panel(root, "NoInternet", {230, 200, 500, 240}, kDialog));
    wrapped(offline, "Text", {30, 30, 440, 100}, "No network: connect to the internet to log in.", 24)->alignment =
        TextAnchor::UpperCenter;
    backButton(offline, "CloseNoInternet", {175, 160, 150, 50}, "OK", "OnNoInternetCloseClick");

    GameObject* update = pm._downloadNewgame = hidden(ui::panel(root, "DownloadNewGame", {0, 0, 960, 640}, kPanel));
    wrapped(update, "Text", {180, 180, 600, 120},
            "A newer version of MVZ Cricket is needed to play this match. Get it from the game's page.", 26)
        ->alignment = TextAnchor::UpperCenter;
    ui::button(update, "Download", {330, 340, 300, 64}, "GET THE NEW VERSION", "DownloadtheGameURL", std::nullopt, kGo);
    backButton(update, "DownloadBack", {20, 570, 180, 50}, "MAIN MENU", "OnClickBackToMAinmenu");
}

}  // namespace

void buildContestSceneObjects() {
    mvz::UiCanvas* canvas = ui::canvas("PlayLive");
    canvas->setGuiDepth(kCanvasDepth);
    GameObject* root = &canvas->gameObject();
    // The start page is a bare node without a backdrop, so this image is what shows behind it.
    root->addComponent<mvz::UiImage>()->color = kField;
    // The manager must exist before the builders run, because each of them writes its objects into
    // it.
    auto* pm = root->addComponent<PredictionManager>();
    // A spare cell of the same make as those in the over grid, kept switched off under the root
    // and outside every page.
    pm->_ballData = hidden(labelCell(root, "BallData"));
    buildStart(*pm, root);
    buildLogin(*pm, root);
    buildPrediction(*pm, root);
    buildPages(*pm, root);
    buildLeaderboards(*pm, root);
    buildNotices(*pm, root);
}

// Nothing is built here: the engine is given a function to run for the scene, so the objects
// belong to a load and not to the registration.
void registerContestScene() {
    mvz::engine().registerScene(kContestScene, kContestSceneIndex, [] { buildContestSceneObjects(); });
}

void pressPlayLive() {
    if (GameManager* gm = GameManager::SharedInstance()) {
        // Live play is switched on and the other modes off, so that a mode chosen earlier does not
        // stay set beside it. While this flag is set, creditRewardedVideo pays 500 coins instead
        // of 200.
        gm->isPlayingLive = true;
        gm->isFunMode = false;
        gm->isPlayingQuickChallenges = false;
        gm->isPlayingTournament = false;
        gm->isPlayingWeekly_Tournament = false;
        gm->isPlayingZCT = false;
        gm->isgatchGame = false;
    }
    // A static member, so it is set even when there is no GameManager instance.
    GameManager::isPredictionMode = true;
    mvz::engine().loadScene(kContestScene);
    // Requested after the scene load has been asked for, and skipped when there is no plugin
    // manager, so entering the contest does not depend on it.
    if (PluginManager* plugins = PluginManager::SharedInstance()) plugins->ShowInterstitial();
}
