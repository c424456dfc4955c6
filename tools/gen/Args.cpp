/*
 * Turns the arguments into an Args: an option consumes the word after it, any word without a dash
 * is a table file, and a missing folder or table counts as failure.
 */
#include "tools/gen/Args.h"

#include <iostream>

namespace gen {

bool parseArgs(int argc, char** argv, const char* program, const char* tableKind, Args& args) {
    bool ok = true;
    for (int i = 1; i < argc && ok; ++i) {
        const std::string a = argv[i];
        // An option in last place has no value, so it falls through to the dash branch and fails.
        if ((a == "--out" || a == "--stamp" || a == "--only") && i + 1 < argc) {
            const std::string v = argv[++i];
            if (a == "--out") args.out = v;
            else if (a == "--stamp") args.stamp = v;
            else args.only.insert(v);
        } else if (!a.empty() && a[0] == '-') {
            ok = false;
        } else {
            args.tables.push_back(a);
        }
    }
    if (ok && !args.out.empty() && !args.tables.empty()) return true;
    std::cerr << "usage: " << program << " --out DIR [--stamp FILE] [--only NAME]... " << tableKind << "...\n";
    return false;
}

}  // namespace gen
