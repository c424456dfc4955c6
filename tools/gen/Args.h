#pragma once
// The command line both generators share:
//   PROGRAM --out DIR [--stamp FILE] [--only NAME]... TABLE...

#include <set>
#include <string>
#include <vector>

namespace gen {

struct Args {
    std::string out;               // the asset folder written into
    std::string stamp;             // a list of every name, written last; empty: none
    std::set<std::string> only;    // names to make; empty: all
    std::vector<std::string> tables;
};

// False (after printing the usage line for `program`) on a bad command line.
bool parseArgs(int argc, char** argv, const char* program, const char* tableKind, Args& args);

}  // namespace gen
