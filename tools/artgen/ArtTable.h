#pragma once
// The table of the game's pictures, read from text files (tools/artgen/*.art).
//
// One entry per line; blank lines and lines starting with '#' are ignored.
// Tokens as in tools/gen/Tokens.h.
//
//   colour NAME #rrggbb[aa]                      a named colour
//   palette NAME FILL_TOP FILL_BOTTOM EDGE TEXT  four colours (names or #hex)
//   team CODE PALETTE "TEAM NAME"                a team: its code and colours
//   ground KEY GRASS STANDS ROOF                 a ground's colours
//   KIND NAME WxH PALETTE [key=value ...]        a picture
//
// A picture's NAME may hold '@' (NORMAL / ACTIVE) or '%' (normal / active):
// the line then stands for both states of one button, the active one pressed.
// Keys of a picture: text (its caption; '|' breaks a line, and separates the
// cells of a sheet), icon, cells (CxR), team, ground, dir, alpha, font,
// captions (a panel's "TEXT@x,y,w,h" labels, '|'-separated).

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace artgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

struct Palette {
    Rgba top, bottom, edge, text;
};

struct Team {
    std::string code, name, palette;
};

struct Ground {
    Rgba grass, stands, roof;
};

struct Picture {
    std::string kind;   // one of kinds() (ArtPainter.h)
    std::string name;   // the resource name under TEXTURES/ (a path for kits)
    int width = 0, height = 0;
    std::string palette;
    bool pressed = false;  // the active state of a button pair
    std::map<std::string, std::string> keys;
    std::string source;    // file:line, for messages

    std::string key(const std::string& k, const std::string& fallback = "") const {
        auto it = keys.find(k);
        return it == keys.end() ? fallback : it->second;
    }
};

struct Table {
    std::map<std::string, Rgba> colours;
    std::map<std::string, Palette> palettes;
    std::map<std::string, Team> teams;
    std::map<std::string, Ground> grounds;
    std::vector<Picture> pictures;

    // Reads one table file into this table; false with messages on errors.
    bool read(const std::string& file, std::vector<std::string>& errors);
    // A colour by name or #hex.
    std::optional<Rgba> colour(const std::string& text) const;
    const Palette& palette(const std::string& name) const;
    const Team* team(const std::string& code) const;
};

}  // namespace artgen
