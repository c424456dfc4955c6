#pragma once
// The line format shared by the asset tables (pictures and sounds): tokens
// separated by blanks, a token may be "quoted" (with \" and \\ inside), and
// key=value tokens after the fixed fields.

#include <map>
#include <string>
#include <vector>

namespace gen {

// Splits one line into tokens; false on an unclosed quote.
bool tokenize(const std::string& line, std::vector<std::string>& out);

// Reads the key=value tokens from `first` on; false (with the bad token in
// `bad`) when one has no '=' or an empty key.
bool keyValues(const std::vector<std::string>& tokens, std::size_t first, std::map<std::string, std::string>& out,
               std::string& bad);

}  // namespace gen
