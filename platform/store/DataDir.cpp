/*
 * Tries the sources in order and takes the first usable one, with the one-argument overload
 * feeding the process environment into the other; the path is only built here, the folder is not
 * created.
 */
#include "platform/store/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace mvz {

namespace {

bool isSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// The account database is asked first; without an entry or a home in it, the current directory
// serves. The error_code overload yields an empty path on failure instead of throwing.
std::filesystem::path accountHome() {
  if (const passwd* entry = ::getpwuid(::getuid()); entry && isSet(entry->pw_dir)) {
    return entry->pw_dir;
  }
  std::error_code ec;
  return std::filesystem::current_path(ec);
}

}  // namespace

std::filesystem::path resolveDataDir(std::string_view dataDirFlag, const char* xdgDataHome,
                                     const char* home) {
  if (!dataDirFlag.empty()) return std::filesystem::path(dataDirFlag);
  // A relative XDG_DATA_HOME is invalid and ignored.
  if (isSet(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute()) {
    return std::filesystem::path(xdgDataHome) / "mvz";
  }
  const std::filesystem::path base = isSet(home) ? std::filesystem::path(home) : accountHome();
  return base / ".local" / "share" / "mvz";
}

std::filesystem::path resolveDataDir(std::string_view dataDirFlag) {
  return resolveDataDir(dataDirFlag, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace mvz
