/*
 * Sets up and takes down the object that holds the game's shared state, and defines the text and
 * number tables the screens read. The constructor fills the tables, then Awake overwrites a few of
 * them and either claims the static current pointer or destroys its own object when another holds
 * it. OnDestroy and the destructor give up the statics only if they still point at the object
 * going away. ResetStatics works without an instance and puts shared values back for a fresh
 * start.
 */
#include "shell/GameManager.h"

#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/input/Input.h"
#include "shell/GUIManager_Attach.h"

namespace {

// Built during static initialisation, so the hook is registered before a GameManager exists.
mvz::OnReset resetGameManager([] { GameManager::ResetStatics(); });

// Challenge-match numbers "01".."15", "16".."30", ...: two digits, leading zero below 10.
std::vector<std::string> roundNumbers(int first) {
    std::vector<std::string> numbers;
    for (int n = first; n < first + 15; ++n) {
        // With first = 1, n = 9 gives "09" and n = 10 gives "10".
        numbers.push_back(n < 10 ? "0" + std::to_string(n) : std::to_string(n));
    }
    return numbers;
}

// One achievement as pointers to string literals, which need no freeing. The fields ending in 1
// repeat the title and the description with line breaks added for display.
struct AchievementRow {
    const char* icon;
    const char* icon1;
    const char* detail;
    const char* detail1;
    const char* id;
};

// Row order becomes the index in the five achievement lists: 0 to 12 are batting, 13 to 25
// bowling. Keep the size equal to the number of rows, because a missing row would hold null
// pointers, from which a std::string must not be built.
const AchievementRow kAchievements[26] = {
    {"AWESOME TRIO", "AWESOME\nTRIO", "Score 3 boundaries in an Over", "Score 3 boundaries \n in an Over", "serialhitter"},
    {"BOUNDARY ACER", "BOUNDARY\nACER", "Score 6 boundaries in an Over", "Score 6 boundaries \n in an Over", "boundaryblaster"},
    {"SUPER HITTER", "SUPER\nHITTER", "Score 3 Sixes in an Over", "Score 3 Sixes \n in an Over", "powerhitter"},
    {"HITMASTER", "HITMASTER", "Score 6 Sixes in an Over", "Score 6 \n Sixes in an Over", "thunderblade"},
    {"VELMORA", "VELMORA", "Score more than 20 Runs in an Over", "Score more than \n 20 Runs in an Over", "ballblaster"},
    {"ZENTHAR", "ZENTHAR", "Score more than 30 Runs in an Over", "Score more than  \n30 Runs in an Over", "goldenover"},
    {"TOLV", "TOLV", "Score a Half Century in 20 balls", "Score a Half \nCentury in 20 balls", "quickhitter"},
    {"MACHO", "MACHO", "Score a Half Century in 10 balls", "Score a Half Century \nin 10 balls", "raisethebat"},
    {"MIRAVEX", "MIRAVEX", "Score a Century in 40 balls", "Score a Century \nin 40 balls", "runmachine"},
    {"SUPER TOLV", "SUPER\nTOLV", "Score a Century in 25 balls", "Score a Century \nin 25 balls", "braxtor"},
    {"KING OF SPEED", "KING\nOF SPEED", "Score a Total of 500 Runs", "Score a Total \nof 500 Runs", "quillon"},
    {"HIT & RUN", "HIT\n& RUN", "Score a Total of 2000 Runs", "Score a Total \nof 2000 Runs", "blademaster"},
    {"KING ZORVAK", "KING\nZORVAK", "Collect all Gold Achievements", "Collect all \nGold Achievements", "omnivar"},
    {"WICKET SMASHER", "WICKET \nSMASHER", "Get 3 wickets in same over", "Get 3 wickets \nin same over", "thedesolator"},
    {"HATRICK", "HATRICK", "Get a Hat-Trick of wickets", "Get a Hat-Trick \nof wickets", "batsmensdilemma"},
    {"SORCERER", "SORCERER", "Get a double Hat-Trick", "Get a double \nHat-Trick", "batsmensnightmare"},
    {"SUPER FOUR", "SUPER \nFOUR", "Get 4 wickets in same over", "Get 4 wickets in \nsame over", "thewreckingball"},
    {"WICKET FANATIC", "WICKET \nFANATIC", "Get a total of 70 wickets in a Tournament", "Get a total of 70 \nwickets in a \nTournament", "masteroftheball"},
    {"WICKET STRIKER", "WICKET \nSTRIKER", "Get a total of 100 wickets", "Get a total of \n100 wickets", "wicketslayer"},
    {"WICKET AXER", "WICKET \nAXER", "Get a total of 200 wickets", "Get a total of \n200 wickets", "wicketmaster"},
    {"UNSTOPPABLE", "UNSTOPPABLE", "Get a total of 500 wickets", "Get a total \nof 500 wickets", "thegoldenhand"},
    {"BOWL A MAIDEN OVER", "BOWL A \nMAIDEN OVER", "Bowl a maiden", "Bowl a maiden", "raisetheball"},
    {"SUPER YORKER", "SUPER \nYORKER", "Bowl 2 maiden overs consecutively", "Bowl 2 maiden \novers consecutively", "thebowlonator"},
    {"SUPER TRIO", "SUPER \nTRIO", "Bowl 3 maiden overs consecutively", "Bowl 3 maiden \novers consecutively", "dotking"},
    {"UNDERTAKER", "UNDERTAKER", "Bowled a maiden over with a Hat-Trick", "Bowled a maiden over \n with a Hat-Trick", "bowlgoldenover"},
    {"LIGHTING SPEED", "LIGHTING \nSPEED", "Get the opponents all out in 10-20 runs", "Get the opponents all \n out in 10-20 runs", "nuker"},
};

}  // namespace

mvz::SharedInstance<GameManager> GameManager::_instance;

// Tables are filled here so that they already exist when Awake replaces some of them.
GameManager::GameManager() { buildConstructionTables(); }

// The comparison keeps a dying copy from wiping the pointer to the surviving object.
GameManager::~GameManager() {
    if (current == this) current = nullptr;
}

// Must run once per object: the toggles and achievements are appended, so a second run would leave
// 12 toggles and 52 achievements.
void GameManager::buildConstructionTables() {
    overs = {3, 5, 10, 20, 50, 3000};
    OversLimit = {1, 2, 3, 4, 10, 500};
    bet_QuickMatch = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    // Each limit is twice the bet at the same index, for example 300 and 600 at index 2; the
    // tournament pair below follows the same rule.
    BetLimit_QuickMatch = {200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000};
    bet_Tournament = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000};
    BetLimit_Tournament = {2000, 4000, 6000, 8000, 10000, 12000, 14000, 16000, 18000, 20000};
    DeductCoins = {500, 1000, 1500, 2000, 2500, 3000};
    // The size of this list sets how many toggles the loop below makes. DeductCoins and rewardList
    // also have six entries, so change the three together.
    ballCount = {5, 12, 20, 28, 36, 50};
    rewardList = {100, 100, 100, 150, 150, 200};
    // The package toggles cover their rows of the spin-to-win screen.
    for (std::size_t i = 0; i < ballCount.size(); ++i) {
        ToggleAction toggle;
        toggle.currentValue = std::to_string(ballCount[i]);
        // Rows are 34 units apart: i = 0 gives 246 and i = 5 gives 246 + 170 = 416.
        toggle.position = {225.0f, 246.0f + 34.0f * static_cast<float>(i), 610.0f, 27.0f};
        buttonList.push_back(toggle);
    }
    // Names, descriptions and coin values are parallel lists of seven; index 3 is the semifinal
    // jump with 10000. Insert or remove in all three at once.
    StoreProducts = {"SPRING BAT", "VAMPIRE BATSMAN", "BAT MAD UMPIRE", "JUMP TO SEMIFINAL",
                     "FIRE BALL", "SPEED BALL", "BALL MAD UMPIRE"};
    StoreProductDetails = {"Batsman Must Hit a six",
                           "Batsman must Hit the ball for a Four",
                           "Umpire gives decision in Batsman favour",
                           "Direct jump to Semifinal of a Tournament",
                           "Bowler must get a wicket",
                           "Bowler should bowl with maximum speed",
                           "Umpire gives decision in Bowler favour"};
    StoreCoinsDetails = {1500, 3500, 5000, 10000, 1500, 3500, 5000};
    // This copy keeps the names on one line, while Awake later puts line breaks into
    // QuickChallengeIconsDetail alone.
    QuickChallengeIconsDetail_Prefs = {"Qelvar Tamsor Challenge", "Super Challenge",
                                       "Master's Challenge", "Zenthar Challenge",
                                       "King Zorvak Challenge"};
    QuickChallengeIconsDetail = QuickChallengeIconsDetail_Prefs;
    SubChallengeOneIconsDetail.assign(15, "ROUND");
    // The five lists continue one numbering without gaps, from "01" to "75", 15 to a list.
    SubChallengeOneIcons = roundNumbers(1);
    SubChallengeTwoIcons = roundNumbers(16);
    SubChallengeThreeIcons = roundNumbers(31);
    SubChallengeFourIcons = roundNumbers(46);
    SubChallengeFiveIcons = roundNumbers(61);
    // Appending to all five lists in one pass keeps index i on the same achievement in each.
    for (const AchievementRow& row : kAchievements) {
        AchievementIcons.emplace_back(row.icon);
        AchievementIcons1.emplace_back(row.icon1);
        AchievementIconsDetail.emplace_back(row.detail);
        AchievementIconsDetail1.emplace_back(row.detail1);
        AchievementIds.emplace_back(row.id);
    }
}

// Runs from Awake, after the constructor, so its values win. It assigns whole lists instead of
// appending, so running it again gives the same result.
void GameManager::buildCreationTables() {
    QuickChallengeIconsDetail = {"Qelvar Tamsor \nChallenge", "Super \nChallenge",
                                 "Master's \nChallenge", "Zenthar \nChallenge",
                                 "King Zorvak \nChallenge"};
    // Replaces the constructor's "ROUND" labels.
    SubChallengeOneIconsDetail.assign(15, "MATCH");
    SubChallengeOneIcons = roundNumbers(1);
    SubChallengeTwoIcons = roundNumbers(16);
    isAllowWeeklyTornament = false;
    isallowFbshare = false;
    isFBShare = false;
    dayindicatorx = 514.9f;
}

// The first object to get here becomes the lasting one. A later copy fills only its own tables
// before it is destroyed, leaving current untouched.
void GameManager::Awake() {
    buildCreationTables();
    mvz::input().setMultiTouchEnabled(false);

    // The second test lets the object that already holds current pass through to the keeping
    // branch instead of destroying itself.
    if (current != nullptr && current != this) {
        // A reload of the main-menu scene brings a copy; the first one stays.
        mvz::engine().destroy(&gameObject());
    } else {
        mvz::engine().dontDestroyOnLoad(&gameObject());
        // Set before attachGUIManager, so that code run while the driver is being added can
        // already find this object.
        current = this;
        myTransform = &transform();
        attachGUIManager(gameObject());
    }

    // The desktop build has no screen sleep to turn off; multi-touch stays off.
    mvz::input().setMultiTouchEnabled(false);
}

void GameManager::OnDestroy() {
    StopLiveApiUpdater();
    // Asks for the cached pointer rather than calling get(), which could start a lookup among the
    // scene objects during teardown.
    if (_instance.cached() == this) _instance.clear();
    if (current == this) current = nullptr;
}

// Works apart from current: Awake does not fill this cache, so callers must be ready for null.
GameManager* GameManager::SharedInstance() { return _instance.get(); }

// Writes only the vertical part; horizontal offsets and scroll velocities keep their values.
void GameManager::SetScroll_Position() {
    scrollPosition.y = 0.0f;
    scrollPosition_Player.y = 0.0f;
    scrollPosition_PlayerAfterOut.y = 0.0f;
    scrollPosition_PlayerBowling.y = 0.0f;
    scrollPosition_PlayerScoreCard.y = 0.0f;
    scrollPosition_PlayerScoreCardBowling.y = 0.0f;
}

// The values repeat the initialisers in the class, so change both together; a static added without
// a line here would carry its value past a reset.
void GameManager::ResetStatics() {
    // Forgets the object without destroying it. The next Awake then finds null and claims the
    // pointer.
    current = nullptr;
    _instance.clear();
    isPop = false;
    _currentPopUp = POP_TYPE::NONE;
    pushMessage.clear();
    isTryToConnectServer = false;
    isPredictionMode = false;
    SelectedGroup = 0;
    groupTeams.clear();
    _GroupATeamTime.clear();
    _GroupBTeamTime.clear();
    IsZCTRewarded = false;
    isServerTimeForZCtStarts = false;
    IsLoadZCtDataOnce = false;
    isLoadZCTDATA = false;
    isGroupTeamDataLoad = false;
    isUserRegistered = false;
    UserPrevious.clear();
    _isLoggedin = false;
    issavedata = false;
    isUserAllowToLogOut = false;
    temppass11.clear();
    // Releases the held answer directly, so the request kind below can be written without going
    // through its setter.
    liveDataResponse.reset();
    _qvrnRequestType = QvrnRequestType::LIVE;
    isLoadedLiveScoreAPICallerData = false;
    isActiveLeaderBoard = false;
    jSonOutput.clear();
    js.clear();
    jsonoutput.clear();
    version.clear();
}
