// A pack file read whole into memory, with its entries located, for the
// list and extract commands.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "project/pack_format.h"

namespace sorivane::tools {

struct LoadedPack {
    std::string bytes;
    std::vector<project::PackEntry> entries;  // views into bytes
    bool damaged = false;
    std::size_t damageOffset = 0;  // where the first unreadable entry starts
};

// Reads and walks the pack. False (with a message on stderr) only when the
// file cannot be read; a damaged pack still loads what precedes the damage.
bool LoadPack(const std::string& path, LoadedPack* pack);

// "damaged after entry N" on stderr for a damaged pack.
void ReportDamage(const std::string& path, const LoadedPack& pack);

}  // namespace sorivane::tools
