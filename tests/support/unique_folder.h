// A new, empty folder under the system's temporary folder, named
// PREFIX-xxxxxx with a random part; empty when none could be made. The
// standard library's own calls, so the tests make folders the same way on
// Linux and on Windows (which has no mkdtemp).
#pragma once

#include <string>
#include <string_view>

namespace sorivane::testing {

std::string MakeUniqueFolder(std::string_view prefix);

}  // namespace sorivane::testing
