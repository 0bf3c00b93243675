#include "project/script_store.h"

#include <algorithm>

#include "platform/bulk_memory.h"
#include "platform/paths.h"

namespace sorivane::project {

namespace {

constexpr std::size_t kFirstBlockBytes = 512 * 1024;

// What a ScriptBytes keeps alive: its view and the block under it.
struct HeldBytes {
    std::shared_ptr<platform::BulkBlock> block;
    std::string_view view;
    char empty = 0;  // where an empty file's no bytes go
};

}  // namespace

ScriptStore::ScriptStore() = default;
ScriptStore::~ScriptStore() = default;

std::shared_ptr<platform::BulkBlock> ScriptStore::Place(std::size_t size, char** at) {
    if (block_ && block_->Size() - used_ >= size) {
        *at = block_->Data() + used_;
        used_ += size;
        return block_;
    }
    // Most games' scripts fit the first block, in ordinary pages; huge pages,
    // resident whole once touched, only for a game that fills more.
    const bool huge = blocksMade_ > 0;
    auto block = std::make_shared<platform::BulkBlock>(huge ? size : std::max(size, kFirstBlockBytes), huge);
    if (block->Data() == nullptr) return nullptr;
    ++blocksMade_;
    *at = block->Data();
    // A file of a block or more fills one of its own; the files after it go
    // on filling the block before.
    if (block_ && size >= platform::kBulkBlockBytes) return block;
    block_ = block;
    used_ = size;
    return block;
}

bool ScriptStore::Read(const std::string& sjisPath, ScriptBytes* bytes) {
    auto held = std::make_shared<HeldBytes>();
    char* at = nullptr;
    const auto place = [&](std::size_t size) -> char* {
        if (size == 0) return &held->empty;
        held->block = Place(size, &at);
        return held->block ? at : nullptr;
    };
    std::size_t size = 0;
    if (!platform::ReadWholeFileInto(sjisPath, place, &size)) return false;
    if (at != nullptr) held->view = std::string_view(at, size);
    *bytes = ScriptBytes(held, &held->view);
    return true;
}

}  // namespace sorivane::project
