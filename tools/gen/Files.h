#pragma once
// Writing generated assets: a file is only replaced when its bytes change,
// so an unchanged table leaves every file (and its time stamp) alone.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace gen {

enum class Write { Unchanged, Written, Failed };

// Writes `bytes` to `file` (folders made as needed, replaced in one rename)
// unless the file already holds exactly these bytes.
Write writeIfChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

// Removes the files under `root` with the extension whose path relative to
// `root`, less the extension, is not in `keep`. Returns how many went.
int removeOthers(const std::filesystem::path& root, const std::string& extension, const std::set<std::string>& keep);

// Writes the names, one a line (the build's record that a table was made).
bool writeList(const std::string& file, const std::set<std::string>& names);

// Prints the errors, sorted, each after the program's name; true when none.
bool report(const std::string& program, std::vector<std::string> errors);

}  // namespace gen
