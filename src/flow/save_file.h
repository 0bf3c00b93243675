// The bytes of a slot file: a 4-byte little-endian length N, an N-byte BMP
// thumbnail, one 0x00 byte, then the text section of LF-ended lines. The
// Save event writes it; loads and the save screens' summaries read it.
#pragma once

#include <string>
#include <string_view>

#include "flow/save_record.h"

namespace sorivane::flow {

// The text section of record, every line LF-ended: the six header lines,
// one block per layer, resident button, stack entry and variable, then the
// two message-window layer keys. Texts lose CR and LF bytes, since one
// inside a name would end its line early.
std::string WriteSaveText(const SaveRecord& record);

// What ReadSaveText made of a text section.
enum class SaveTextStatus {
    kComplete,  // a save a load may apply
    kDamaged,   // header missing or short, a block cut off, a value line shorter than its key
};

// Reads a text section into record (which should be fresh). CR and LF bytes
// are dropped from every line except the date and last-message lines, whose
// values are taken as they stand (shorter lines give empty texts); those two
// are filled even when the rest is damaged. Blocks come in any order and
// number; the first line that is no block tag ends the reading, and what was
// read before counts.
SaveTextStatus ReadSaveText(std::string_view text, SaveRecord& record);

// The whole slot file.
std::string EncodeSlotFile(std::string_view thumbnail, std::string_view text);

// Splits a slot file into its thumbnail and text. False when the length does
// not fit in the file or the byte after the thumbnail is not 0x00. A file
// that ends right after the thumbnail has an empty text.
bool SplitSlotFile(std::string_view bytes, std::string_view* thumbnail, std::string_view* text);

}  // namespace sorivane::flow
