// What the player sees when a file could not be written or a slot loaded:
// the frame loop turns the troubles reported during its frames into the
// media layer's notice.
#pragma once

#include <string>

#include "platform/file_troubles.h"

namespace sorivane::app {

// The notice's Shift-JIS text: the file's name, what failed and why, for
// example "1.dat に書き込めませんでした（空き容量がありません）".
std::string NoticeText(const platform::FileTrouble& trouble);

// Shows the troubles reported since the last call, one notice line each.
// Called by the frame loop once per presented frame, before presenting.
void ShowFileTroubles();

}  // namespace sorivane::app
