/*
 * Splits a table line into tokens, dropping quotes and escapes, then reads the trailing tokens as
 * key=value pairs.
 */
#include "tools/gen/Tokens.h"

namespace gen {

bool tokenize(const std::string& line, std::vector<std::string>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string tok;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
            const char c = line[i++];
            // A quote may open in mid-token and isn't kept: text="A B" gives the single token
            // text=A B, and "" gives an empty token.
            if (c == '"') {
                quoted = !quoted;
            } else if (quoted && c == '\\' && i < line.size()) {
                // Inside quotes a backslash takes the next character literally; outside it is an
                // ordinary character.
                tok += line[i++];
            } else {
                tok += c;
            }
        }
        if (quoted) return false;
        out.push_back(tok);
    }
    return true;
}

bool keyValues(const std::vector<std::string>& tokens, std::size_t first, std::map<std::string, std::string>& out,
               std::string& bad) {
    for (std::size_t i = first; i < tokens.size(); ++i) {
        const auto eq = tokens[i].find('=');
        if (eq == std::string::npos || eq == 0) {
            bad = tokens[i];
            return false;
        }
        // The split is at the first '=', so a value may hold more; a repeated key keeps its last
        // value.
        out[tokens[i].substr(0, eq)] = tokens[i].substr(eq + 1);
    }
    return true;
}

}  // namespace gen
