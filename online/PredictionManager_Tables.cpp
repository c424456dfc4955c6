// The contest's fixed tables: ball values, team codes, the season's opponents.

#include "online/PredictionManager.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

constexpr const char* kFranchise = "Tessora Quorvel Vornix";

const std::pair<std::string_view, const char*> kTeams[] = {
    {"BTX", "Brestane Team"}, {"FW", "Fenward Team"},  {"MVZ", kFranchise},      {"WY", "Wymoss Team"},
    {"AO", "Arvello Team"},   {"DWQ", "Dunmarrow Team"}, {"OT", "Ostravel Team"}, {"GVT", "Galverne Team"},
};

// Match n is entry n - 1, so match 3 is against "FW". The order is the order of the season and
// must not be sorted.
const std::array<const char*, 14> kOpponents = {"GVT", "WY", "FW",  "DWQ", "OT", "BTX", "FW",
                                                "BTX", "DWQ", "GVT", "OT", "AO", "WY", "AO"};

}  // namespace

std::string PredictionManager::BallValuePresentor(int value) {
    switch (value) {
        case 96: return "Extra";
        case 97: return "Wd";
        case 98: return "Nb";
        case 99: return "Wkt";
        default: return std::to_string(value);
    }
}

// A code that is not in the table gives the franchise's own name, so the result is never empty.
std::string PredictionManager::TeamFullName(std::string_view code) {
    for (const auto& [c, name] : kTeams)
        if (c == code) return name;
    return kFranchise;
}

// Ids outside 1 to 14 use "GVT", which also keeps the index inside the array.
std::string PredictionManager::GetMatchDetails(int matchId) {
    const char* code = matchId >= 1 && matchId <= 14 ? kOpponents[matchId - 1] : "GVT";
    return TeamFullName(code);
}

// Keeps one entry per comma-separated piece, so positions still line up when balls are compared.
// "4, x,6" gives 4, nothing, 6, and "4," gives 4 and nothing; an empty text gives an empty list.
std::vector<std::optional<int>> PredictionManager::ParseOverDetail(std::string_view detail) {
    std::vector<std::optional<int>> values;
    if (detail.empty()) return values;
    for (std::size_t start = 0;;) {
        const std::size_t comma = detail.find(',', start);
        std::string_view piece = detail.substr(start, comma == std::string_view::npos ? comma : comma - start);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        int v = 0;
        // from_chars stops at the first character that is not part of the number, so the end is
        // checked too: "4a" counts as unreadable and not as 4.
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        if (ec == std::errc() && end == piece.data() + piece.size() && !piece.empty())
            values.emplace_back(v);
        else
            values.emplace_back(std::nullopt);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return values;
}
