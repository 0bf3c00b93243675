// Resource packs: the entries read from any bytes lie inside the buffer, and
// stepping entry by entry finds the same entries as reading them all.
#include <cstdint>
#include <cstdlib>

#include "project/pack_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sorivane::project;
    bool damaged = false;
    const std::vector<PackEntry> entries = ReadPackEntries(data, size, &damaged);
    std::size_t offset = 0;
    std::size_t index = 0;
    PackEntry entry;
    PackStep step;
    while ((step = ReadNextPackEntry(data, size, &offset, &entry)) == PackStep::kEntry) {
        if (index >= entries.size() || entries[index].data != entry.data ||
            entries[index].size != entry.size || entries[index].name != entry.name) {
            abort();
        }
        const auto* first = reinterpret_cast<const std::uint8_t*>(entry.name.data());
        if (first < data || entry.data < data || entry.data + entry.size > data + size) abort();
        IsImageName(entry.name);
        IsSoundName(entry.name);
        ++index;
    }
    if (index != entries.size() || damaged != (step == PackStep::kDamaged)) abort();
    return 0;
}
