#pragma once
// The player's data folder: the --data-dir value when given (not empty), else
// $XDG_DATA_HOME/mvz when that is an absolute path, else ~/.local/share/mvz
// ($HOME, or the account's home folder when HOME is unset).
// The folder holds kPrefsFileName (the preference store) and kLogFileName.

#include <filesystem>
#include <string_view>

namespace mvz {

inline constexpr const char* kPrefsFileName = "prefs.db";
inline constexpr const char* kLogFileName = "mvz.log";

// From explicit inputs (null or empty means unset); for tests.
std::filesystem::path resolveDataDir(std::string_view dataDirFlag, const char* xdgDataHome,
                                     const char* home);
// From the flag and this process's environment.
std::filesystem::path resolveDataDir(std::string_view dataDirFlag);

}  // namespace mvz
