/*
 * Brings an output folder in line with a table's names and bytes. Callers write their files first,
 * then clear out the ones no longer named, and gather failed writes into one error list that is
 * printed at the end.
 */
#include "tools/gen/Files.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

namespace fs = std::filesystem;

namespace gen {

Write writeIfChanged(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // The cheap size check comes first, so the old file is read only when it could be equal.
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == bytes.size()) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == bytes) return Write::Unchanged;
    }
    fs::create_directories(file.parent_path(), ec);
    // The temporary file lies beside the target, so the rename stays within one folder and readers
    // don't meet a half-written file.
    const fs::path tmp = file.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
            return Write::Failed;
    }
    fs::rename(tmp, file, ec);
    return ec ? Write::Failed : Write::Written;
}

int removeOthers(const fs::path& root, const std::string& extension, const std::set<std::string>& keep) {
    std::error_code ec;
    // Paths are collected first and removed afterwards, so the folder doesn't change under the
    // iterator.
    std::vector<fs::path> stale;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != extension) continue;
        std::string name = fs::relative(it->path(), root).generic_string();
        // With ".png", "kits/a.png" becomes "kits/a", the form used in `keep`.
        name.resize(name.size() - extension.size());
        if (!keep.count(name)) stale.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& f : stale) removed += fs::remove(f, ec) ? 1 : 0;
    return removed;
}

bool writeList(const std::string& file, const std::set<std::string>& names) {
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& n : names) out << n << "\n";
    return static_cast<bool>(out);
}

bool report(const std::string& program, std::vector<std::string> errors) {
    std::sort(errors.begin(), errors.end());
    for (const std::string& e : errors) std::cerr << program << ": " << e << "\n";
    return errors.empty();
}

}  // namespace gen
