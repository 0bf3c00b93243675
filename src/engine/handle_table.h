// Resource name -> media handle, as filed from a resource pack.
#pragma once

#include <map>
#include <string>

namespace sorivane::engine {

using HandleTable = std::map<std::string, int>;

// The handle filed under name. A name the table does not hold is filed with
// handle 0 (no valid picture or sound), as the scripts have always seen it.
int LookupOrAddHandle(HandleTable& table, const std::string& name);

}  // namespace sorivane::engine
