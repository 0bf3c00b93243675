// The error numbers (errno) the player's messages tell apart. Windows' C
// runtime has no disk quotas and so no EDQUOT; it gets a number of its own
// there, so that the same code names it on both systems.
#pragma once

#include <cerrno>

#ifndef EDQUOT
#define EDQUOT 1000
#endif
