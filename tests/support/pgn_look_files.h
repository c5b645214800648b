// Files that are and are not PGN, as a user opens them on purpose or by mistake; both programs
// are tried on the same ones.
#pragma once

#include <string>
#include <vector>

struct LookFile {
    std::string name;
    std::string bytes;
    // The games of a PGN file; 0 for a file that is no PGN.
    int games = 0;
};

const std::vector<LookFile>& FilesThatAreAndAreNotPgn();
