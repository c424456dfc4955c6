// mvz-artgen: writes the game's pictures from the picture tables.
//
//   mvz-artgen --out DIR [--stamp FILE] [--only NAME]... TABLE.art...
//
// Every picture goes to DIR/TEXTURES/<name>.png (a kit path keeps its folders).
// A file whose bytes would not change is not touched, and pictures no table
// names any more are removed from DIR/TEXTURES, so the folder always holds
// exactly the tables' pictures. Exit 1 on a table error or a failed picture.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/artgen/ArtPainter.h"
#include "tools/gen/Args.h"
#include "tools/gen/Files.h"
#include "tools/artgen/ArtTable.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    gen::Args args;
    if (!gen::parseArgs(argc, argv, "mvz-artgen", "TABLE.art", args)) return 2;
    const std::string& out = args.out;
    const std::string& stamp = args.stamp;
    const std::set<std::string>& only = args.only;
    const std::vector<std::string>& tables = args.tables;

    artgen::Table table;
    std::vector<std::string> errors;
    for (const std::string& f : tables) table.read(f, errors);
    std::set<std::string> names;
    for (const artgen::Picture& p : table.pictures)
        if (!names.insert(p.name).second) errors.push_back(p.source + ": " + p.name + " is named twice");
    for (const std::string& n : only)
        if (!names.count(n)) errors.push_back("--only " + n + ": no such picture");
    if (!gen::report("mvz-artgen", errors)) return 1;

    const fs::path root = fs::path(out) / "TEXTURES";
    std::vector<const artgen::Picture*> todo;
    for (const artgen::Picture& p : table.pictures)
        if (only.empty() || only.count(p.name)) todo.push_back(&p);

    std::atomic<std::size_t> next{0};
    std::atomic<int> written{0};
    std::mutex errorLock;
    auto work = [&] {
        std::vector<std::uint8_t> png;
        for (std::size_t i = next++; i < todo.size(); i = next++) {
            const artgen::Picture& p = *todo[i];
            std::string error;
            const fs::path file = root / (p.name + ".png");
            bool ok = artgen::paint(table, p, png, error);
            if (ok) {
                const gen::Write w = gen::writeIfChanged(file, png);
                if (w == gen::Write::Written) ++written;
                ok = w != gen::Write::Failed;
                if (!ok) error = "cannot write " + file.string();
            }
            if (!ok) {
                std::lock_guard<std::mutex> lock(errorLock);
                errors.push_back(p.source + ": " + p.name + ": " + error);
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();

    const int removed = only.empty() ? gen::removeOthers(root, ".png", names) : 0;
    if (!stamp.empty() && !gen::writeList(stamp, names)) errors.push_back("cannot write " + stamp);
    if (!gen::report("mvz-artgen", errors)) return 1;
    std::cout << "mvz-artgen: " << todo.size() << " pictures, " << written << " written, " << removed
              << " removed\n";
    return 0;
}
