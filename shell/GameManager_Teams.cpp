/*
 * Fills the team and fixture tables from constant text and turns one team's row into a line-up of
 * player objects. Lists are packed into strings with '#' between the entries, and position ties
 * them together: entry i of a team's roster, batting, arm and style lists belongs to the same
 * player. The fill methods store the strings in maps keyed by team name; GetTeamInfo later goes
 * from index to name to strings and cuts them apart. Until the tables are filled, it returns an
 * empty line-up for any index.
 */
#include <algorithm>
#include <sstream>

#include "shell/GameManager.h"

namespace {

// One team as constant text. The four lists are parallel, so a player moved in the roster has to
// be moved in the other three as well; the first player of the first row, for example, gets "RH",
// "No" and "No".
struct TeamRow {
    const char* team;
    const char* roster;
    const char* batsManType;
    const char* bowlerType;
    const char* bowlerBowlingType;
};

// An upper limit only: a roster with fewer names gives a shorter line-up.
constexpr std::size_t kPlayersPerSide = 11;

// One list of eleven numbers serves each team, both as run rates and as bowler averages, so a
// figure changed here changes in both tables for all teams.
const char* const kRates = "37.40f#47.60f#50.46f#11.67f#41.24f#16.42f#40.07f#18.57f#34.31f#32.50f#48.75f";

// Row order carries meaning: it sets the index that GetTeamInfo takes and, through the split in
// fillTeamTables, the group. Moving a row gives its team another index and possibly another group.
const TeamRow kTeams[] = {
    {"TESSORA VORNIX",
     "R. Valdane(c)#K. Morrow#D. Aster#S. Kelvin#T. Brannock#J. Halloway#P. Quenby#M. Ostrin#L. Farrow#E. Dunmore#C. Pell",
     "RH#RH#RH#RH#LH#RH#RH#LH#LH#LH#RH",
     "No#Right-Hand#Left-Hand#Right-Hand#Right-Hand#Right-Hand#Right-Hand#Right-Hand#Right-Hand#Right-Hand#Left-Hand",
     "No#Medium Fast#Medium Fast#Spin#Spin#Medium Fast#Medium Fast#Spin#Spin#Spin#Medium Fast"},
    {"OSTRAVEL TEAM",
     "A. Corvin(c)#B. Lestrade#N. Hollis#G. Marran#F. Tolland#H. Brisk#I. Wendle#O. Stroud#U. Carrow#V. Pennick#W. Ashby",
     "RH#RH#RH#RH#RH#RH#RH#RH#LH#LH#RH",
     "Right-Hand#Right-Hand#No#Right-Hand#Right-Hand#No#Right-Hand#Right-Hand#Right-Hand#Right-Hand#Right-Hand",
     "Medium Fast#Medium Fast#No#Medium Fast#Spin#No#Spin#Medium Fast#Medium Fast#Medium Fast#Medium Fast"},
    {"BRESTANE TEAM",
     "D. Harrowgate(c)#E. Linton#F. Mabry#G. Nester#H. Orwell#J. Prentice#K. Quarry#L. Rooke#M. Selden#N. Thorne#O. Umber",
     "RH#LH#RH#RH#RH#RH#RH#RH#LH#RH#RH",
     "Right-Hand#Left-Hand#Left-Hand#Right-Hand#Right-Hand#Right-Hand#Right-Hand#Right-Hand#Right-Hand#Right-Hand#Right-Hand",
     "Spin#Spin#No#Spin#Medium Fast#Spin#Medium Fast#Spin#Medium Fast#Medium Fast#Spin"},
    {"FENWARD TEAM",
     "P. Varley(c)#Q. Wexford#R. Yarrow#S. Zeller#T. Abbot#U. Bexley#V. Colby#W. Darnell#X. Ellery#Y. Fenn#Z. Garrick",
     "RH#LH#LH#RH#LH#LH#RH#RH#RH#LH#RH",
     "Right-Hand#Left-Hand#Left-Hand#Right-Hand#Left-Hand#Left-Hand#Left-Hand#Right-Hand#Right-Hand#Left-Hand#Left-Hand",
     "Spin#Spin#No#No#Medium Fast#Medium Fast#Medium Fast#Medium Fast#Medium Fast#Spin#No"},
    {"WYMOSS XI TEAM",
     "C. Hadley(c)#D. Ingram#E. Jessop#F. Kettle#G. Lowry#H. Mercer#I. Norland#J. Oakes#K. Parrish#L. Quill#M. Radley",
     "RH#LH#RH#LH#RH#RH#LH#RH#LH#RH#RH",
     "Right-Hand#Left-Hand#Right-Hand#Left-Hand#Right-Hand#Right-Hand#Left-Hand#Right-Hand#Left-Hand#Right-Hand#Right-Hand",
     "Spin#No#No#Spin#Spin#No#Spin#Spin#Spin#Spin#Fast"},
    {"ARVELLO TEAM",
     "N. Sorrel(c)#O. Tamblyn#P. Upton#Q. Vance#R. Whitlow#S. Yeats#T. Alder#U. Birch#V. Cobb#W. Denton#X. Elstow",
     "LH#RH#LH#RH#LH#LH#RH#RH#RH#RH#RH",
     "Left-Hand#Right-Hand#No#No#No#No#Right-Hand#Right-Hand#Right-Hand#Right-Hand#Right-Hand",
     "Spin#Spin#Spin#No#No#No#Medium Fast#Medium Fast#Medium Fast#Fast#Spin"},
    {"DUNMARROW TEAM",
     "Y. Fairlie(c)#Z. Gorman#A. Hurst#B. Ivers#C. Jarrow#D. Kellan#E. Lisle#F. Moreby#G. Nunn#H. Ormond#I. Pryce",
     "RH#RH#LH#LH#RH#RH#RH#RH#RH#RH#RH",
     "Right-Hand#Right-Hand#No#No#Right-Hand#Right-Hand#Right-Hand#Right-Hand#Right-Hand#Right-Hand#Right-Hand",
     "Medium Fast#Medium Fast#No#No#Spin#Medium Fast#Spin#Medium Fast#Medium Fast#Fast#No"},
    {"GALVERNE TEAM",
     "J. Quint(c)#K. Rydal#L. Stowe#M. Tarrant#N. Ulver#O. Vail#P. Wrenn#Q. Yardley#R. Ashdown#S. Bracken#T. Calloway#U. Dorset",
     "RH#RH#RH#LH#RH#RH#LH#RH#RH#RH#RH",
     "Right-Hand#Right-Hand#Left-Hand#Right-Hand#Right-Hand#Right-Hand#Left-Hand#Left-Hand#Right-Hand#Right-Hand#Right-Hand",
     "Spin#No#Spin#Spin#Medium Fast#Spin#Spin#Spin#Medium Fast#Medium Fast#Medium Fast"},
};

// Each string holds three teams followed by three grounds. The three teams come from the same half
// of kTeams as the row's own team, so a change to the group split needs a change here too. The
// first column must be spelled as in kTeams for a lookup by team name to find the row.
const char* const kMatches[][2] = {
    {"TESSORA VORNIX", "OSTRAVEL TEAM#BRESTANE TEAM#FENWARD TEAM#EDGBASTON#EDGBASTON#BRIT OVAL"},
    {"OSTRAVEL TEAM", "TESSORA VORNIX#FENWARD TEAM#BRESTANE TEAM#SWALEC#BRIT OVAL#EDGBASTON"},
    {"BRESTANE TEAM", "FENWARD TEAM#TESSORA VORNIX#OSTRAVEL TEAM#BRIT OVAL#EDGBASTON#EDGBASTON"},
    {"FENWARD TEAM", "BRESTANE TEAM#OSTRAVEL TEAM#TESSORA VORNIX#SWALEC#EDGBASTON#SWALEC"},
    {"WYMOSS XI TEAM", "ARVELLO TEAM#DUNMARROW TEAM#GALVERNE TEAM#BRIT OVAL#BRIT OVAL#SWALEC"},
    {"ARVELLO TEAM", "WYMOSS XI TEAM#GALVERNE TEAM#DUNMARROW TEAM#EDGBASTON#BRIT OVAL#SWALEC"},
    {"DUNMARROW TEAM", "GALVERNE TEAM#WYMOSS XI TEAM#ARVELLO TEAM#SWALEC#EDGBASTON#SWALEC"},
    {"GALVERNE TEAM", "DUNMARROW TEAM#ARVELLO TEAM#WYMOSS XI TEAM#SWALEC#BRIT OVAL#BRIT OVAL"},
};

// Empty entries are kept so that later positions do not shift: "a##b" gives "a", "" and "b", and
// an empty text gives no entries.
std::vector<std::string> splitHash(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, '#')) parts.push_back(part);
    // getline yields nothing after a final '#', so the last empty entry is added by hand: "a#"
    // gives "a" and "".
    if (!text.empty() && text.back() == '#') parts.emplace_back();
    return parts;
}

// A list shorter than the roster gives an empty entry instead of a read past its end.
std::string entryAt(const std::vector<std::string>& parts, std::size_t i) {
    return i < parts.size() ? parts[i] : std::string();
}

// A team without a row gives an empty string, which splitHash turns into zero entries, and the
// table is left as it was.
std::string lookup(const std::map<std::string, std::string>& table, const std::string& team) {
    const auto it = table.find(team);
    return it == table.end() ? std::string() : it->second;
}

}  // namespace

void GameManager::fillTeamTables() {
    for (const TeamRow& row : kTeams) {
        // Only this vector keeps the row order. The maps sort by name, so an index has to go
        // through TEAMS to reach them.
        TEAMS.emplace_back(row.team);
        Team[row.team] = row.roster;
        BatsMan_Type[row.team] = row.batsManType;
        Bowler_Type[row.team] = row.bowlerType;
        Bowler_Bowling_Type[row.team] = row.bowlerBowlingType;
        Run_Rate[row.team] = kRates;
        Bowler_Average[row.team] = kRates;
    }
    // Needs the final size, hence the second loop: with eight teams, indexes 0 to 3 go to Group_A
    // and 4 to 7 to Group_B. With nine, 9 / 2 = 4 would leave the extra team in Group_B.
    for (std::size_t i = 0; i < TEAMS.size(); ++i) {
        (i < TEAMS.size() / 2 ? Group_A : Group_B).push_back(TEAMS[i]);
    }
}

void GameManager::fillTournamentTables() {
    for (const auto& entry : kMatches) Matches[entry[0]] = entry[1];
}

// Splits the four lists once and walks them side by side. Each call makes new player objects, so
// changing one line-up touches neither the tables nor a later line-up. An index outside the table
// gives an empty list, which callers have to expect.
Player_DetailsList GameManager::GetTeamInfo(int TeamIndex) {
    Player_DetailsList line_up;
    if (TeamIndex < 0 || TeamIndex >= static_cast<int>(TEAMS.size())) return line_up;
    const std::string& team = TEAMS[static_cast<std::size_t>(TeamIndex)];
    const auto names = splitHash(lookup(Team, team));
    const auto batting = splitHash(lookup(BatsMan_Type, team));
    const auto arms = splitHash(lookup(Bowler_Type, team));
    const auto styles = splitHash(lookup(Bowler_Bowling_Type, team));
    // Eleven a side: a roster with a twelfth name leaves him out.
    const std::size_t players = std::min<std::size_t>(names.size(), kPlayersPerSide);
    for (std::size_t i = 0; i < players; ++i) {
        auto player = std::make_shared<Player_Details>();
        // The id is the place in the roster, 0 to 10, so it is unique within a team but repeats
        // between teams.
        player->PlayerId = static_cast<int>(i);
        player->Name = names[i];
        player->BatsmanTypeLabel = entryAt(batting, i);
        // Anything but exactly "RH" counts as left-handed, an empty entry included.
        player->batsManType = player->BatsmanTypeLabel == "RH" ? BATSMAN_TYPE::RH_BATSMAN
                                                                : BATSMAN_TYPE::LH_BATSMAN;
        player->BowlerBowlingTypeLabel = entryAt(styles, i);
        // "No" or an empty style matches none of the branches and leaves the enum at its initial
        // value; the label still holds the text.
        if (player->BowlerBowlingTypeLabel == "Fast") {
            player->BowlerBowlingType = BOWLER_TYPE::FAST_BOWLER;
        } else if (player->BowlerBowlingTypeLabel == "Medium Fast") {
            player->BowlerBowlingType = BOWLER_TYPE::MEDIUM_FAST_BOWLER;
        } else if (player->BowlerBowlingTypeLabel == "Spin") {
            player->BowlerBowlingType = BOWLER_TYPE::SPIN_BOWLER;
        }
        // "No" and a missing entry both end as LH_BOWLER, so the hand alone does not tell them
        // from "Left-Hand".
        player->BowlerHandType = entryAt(arms, i) == "Right-Hand" ? BOWLER_HAND_TYPE::RH_BOWLER
                                                                   : BOWLER_HAND_TYPE::LH_BOWLER;
        line_up.push_back(std::move(player));
    }
    return line_up;
}
