/*
 * Finds or files a name in one step; try_emplace leaves an existing handle untouched.
 */
#include "engine/handle_table.h"

namespace sorivane::engine {

int LookupOrAddHandle(HandleTable& table, const std::string& name) {
    return table.try_emplace(name, 0).first->second;
}

}  // namespace sorivane::engine
