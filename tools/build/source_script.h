// A script as the author keeps it (UTF-8 or Shift-JIS, LF or CR LF) turned
// into what the player reads: Shift-JIS with CR LF. Lines stay where they
// are, so a line of the written file is the same line of the source.
#pragma once

#include <string_view>

#include "seq-encode/encode.h"

namespace sorivane::tools {

// UTF-8 when the bytes are well-formed UTF-8, else Shift-JIS; text that is
// neither fails on the line of the first byte that fits neither.
EncodedScript EncodeSourceScript(std::string_view bytes, ScriptKind kind);

}  // namespace sorivane::tools
