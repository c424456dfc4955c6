/*
 * Reads the line-based art table into lookup maps of colours, palettes, teams and grounds, plus an
 * ordered list of pictures. Each line is split into tokens, its first word selects the entry type,
 * and any word not recognised is taken as a picture kind. Names are resolved as lines are read, so
 * a colour must come before the palettes and grounds using it, and a palette before its teams and
 * pictures. Bad lines add a message with file and line number, and reading goes on, so one run
 * reports many mistakes.
 */
#include "tools/artgen/ArtTable.h"

#include "tools/gen/Tokens.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace artgen {

namespace {

bool hexDigits(const std::string& s) {
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Accepts "64x32" as 64 by 32. The first number must end exactly at the 'x' and the second at the
// end of the string; an absent number parses as 0 and fails the range check of 1 to 4096.
bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    w = static_cast<int>(std::strtol(s.c_str(), &end, 10));
    if (end != s.c_str() + x) return false;
    h = static_cast<int>(std::strtol(s.c_str() + x + 1, &end, 10));
    return *end == '\0' && w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

// Replaces the first occurrence only; later ones stay.
void replaceAll(std::string& s, char from, const std::string& to) {
    const auto at = s.find(from);
    if (at != std::string::npos) s.replace(at, 1, to);
}

}  // namespace

std::optional<Rgba> Table::colour(const std::string& text) const {
    if (!text.empty() && text[0] == '#') {
        const std::string h = text.substr(1);
        // Checked up front because strtol would quietly stop at a bad digit or accept a sign.
        if ((h.size() != 6 && h.size() != 8) || !hexDigits(h)) return std::nullopt;
        // Byte i starts at character 2i: in "#ff8000", byte(1) reads "80", giving 128/255, about
        // 0.502. Without a fourth pair alpha is 1.
        auto byte = [&](int i) { return std::strtol(h.substr(i * 2, 2).c_str(), nullptr, 16) / 255.0; };
        return Rgba{byte(0), byte(1), byte(2), h.size() == 8 ? byte(3) : 1.0};
    }
    auto it = colours.find(text);
    if (it == colours.end()) return std::nullopt;
    return it->second;
}

const Palette& Table::palette(const std::string& name) const {
    static const Palette none{{0.5, 0.5, 0.5, 1}, {0.3, 0.3, 0.3, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    auto it = palettes.find(name);
    return it == palettes.end() ? none : it->second;
}

const Team* Table::team(const std::string& code) const {
    auto it = teams.find(code);
    return it == teams.end() ? nullptr : &it->second;
}

bool Table::read(const std::string& file, std::vector<std::string>& errors) {
    std::ifstream in(file);
    if (!in) {
        errors.push_back(file + ": cannot be read");
        return false;
    }
    // The caller's list may already hold messages, so success means that this call added none.
    // Valid entries are kept even when the result is false.
    const std::size_t before = errors.size();
    std::string line;
    int number = 0;
    std::vector<std::string> t;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = file + ":" + std::to_string(number);
        auto fail = [&](const std::string& why) { errors.push_back(where + ": " + why); };
        if (!gen::tokenize(line, t)) {
            fail("unclosed quote");
            continue;
        }
        if (t.empty() || t[0][0] == '#') continue;
        auto colourAt = [&](std::size_t i, Rgba& out) {
            auto c = i < t.size() ? colour(t[i]) : std::nullopt;
            if (!c) {
                fail("unknown colour '" + (i < t.size() ? t[i] : std::string()) + "'");
                return false;
            }
            out = *c;
            return true;
        };
        if (t[0] == "colour") {
            Rgba c;
            // colourAt has already reported a bad colour, so only a wrong token count needs a
            // message here.
            if (t.size() == 3 && colourAt(2, c)) colours[t[1]] = c;
            else if (t.size() != 3) fail("colour NAME #hex");
        } else if (t[0] == "palette") {
            Palette p;
            // The && chain stops at the first bad colour, so a line gives one message and a
            // half-filled palette is never stored.
            if (t.size() != 6) fail("palette NAME TOP BOTTOM EDGE TEXT");
            else if (colourAt(2, p.top) && colourAt(3, p.bottom) && colourAt(4, p.edge) && colourAt(5, p.text))
                palettes[t[1]] = p;
        } else if (t[0] == "team") {
            if (t.size() != 4) fail("team CODE PALETTE \"NAME\"");
            else if (!palettes.count(t[2])) fail("unknown palette '" + t[2] + "'");
            else teams[t[1]] = Team{t[1], t[3], t[2]};
        } else if (t[0] == "ground") {
            Ground g;
            if (t.size() != 5) fail("ground KEY GRASS STANDS ROOF");
            else if (colourAt(2, g.grass) && colourAt(3, g.stands) && colourAt(4, g.roof)) grounds[t[1]] = g;
        } else {
            Picture p;
            if (t.size() < 4 || !parseSize(t[2], p.width, p.height)) {
                fail("KIND NAME WxH PALETTE [key=value ...]");
                continue;
            }
            p.kind = t[0];
            p.name = t[1];
            p.palette = t[3];
            p.source = where;
            // Reported without skipping the line: the picture is still added, and palette() would
            // give it the grey fallback.
            if (!palettes.count(p.palette)) fail("unknown palette '" + p.palette + "'");
            std::string bad;
            if (!gen::keyValues(t, 4, p.keys, bad)) {
                fail("expected key=value, got '" + bad + "'");
                continue;
            }
            // A marker in the name yields two pictures: "btn_@" becomes "btn_NORMAL" and
            // "btn_ACTIVE", while '%' gives lower case. If both occur, '@' wins. The state key is
            // consulted only for names without a marker.
            const bool upper = p.name.find('@') != std::string::npos;
            const bool lower = p.name.find('%') != std::string::npos;
            if (upper || lower) {
                Picture normal = p, active = p;
                replaceAll(normal.name, upper ? '@' : '%', upper ? "NORMAL" : "normal");
                replaceAll(active.name, upper ? '@' : '%', upper ? "ACTIVE" : "active");
                active.pressed = true;
                pictures.push_back(normal);
                pictures.push_back(active);
            } else {
                p.pressed = p.key("state") == "pressed";
                pictures.push_back(p);
            }
        }
    }
    return errors.size() == before;
}

}  // namespace artgen
