/*
 * Reads a pack into memory and walks it with ReadNextPackEntry, handing it a running offset and
 * collecting entries until a step other than kEntry ends the loop. ReportDamage later prints from
 * what that walk left in LoadedPack.
 */
#include "pack/pack_file.h"

#include <iostream>

#include "pack/commands.h"
#include "support/file_io.h"

namespace sorivane::tools {

bool LoadPack(const std::string& path, LoadedPack* pack) {
    std::string error;
    if (!ReadFileBytes(path, &pack->bytes, &error)) {
        std::cerr << kToolName << ": " << path << ": " << error << "\n";
        return false;
    }
    // The entries point into these bytes, so pack->bytes must stay unchanged for as long as the
    // entries are used.
    const auto* bytes = reinterpret_cast<const unsigned char*>(pack->bytes.data());
    const std::size_t size = pack->bytes.size();
    std::size_t offset = 0;
    project::PackEntry entry;
    project::PackStep step;
    while ((step = project::ReadNextPackEntry(bytes, size, &offset, &entry)) ==
           project::PackStep::kEntry) {
        pack->entries.push_back(entry);
    }
    pack->damaged = step == project::PackStep::kDamaged;
    pack->damageOffset = offset;
    return true;
}

void ReportDamage(const std::string& path, const LoadedPack& pack) {
    std::cerr << kToolName << ": " << path << ": damaged after entry " << pack.entries.size()
              << " (byte " << pack.damageOffset << " of " << pack.bytes.size()
              << " does not start a whole entry); the player stops reading the pack there\n";
}

}  // namespace sorivane::tools
