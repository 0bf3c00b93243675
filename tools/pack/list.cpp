/*
 * Prints size, tab and UTF-8 name for each entry LoadPack located; a damaged pack still lists its
 * leading entries, then reports the damage and returns kExitDamaged.
 */
#include <iostream>

#include "pack/commands.h"
#include "pack/pack_file.h"
#include "platform/sjis.h"

namespace sorivane::tools {

int ListPack(const std::string& packPath) {
    LoadedPack pack;
    if (!LoadPack(packPath, &pack)) return kExitFailed;
    for (const project::PackEntry& entry : pack.entries) {
        std::cout << entry.size << '\t' << platform::SjisToUtf8(entry.name) << '\n';
    }
    std::cout.flush();
    if (pack.damaged) {
        ReportDamage(packPath, pack);
        return kExitDamaged;
    }
    return kExitOk;
}

}  // namespace sorivane::tools
