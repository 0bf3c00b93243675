/*
 * Copies argv[1] up to argv[argc - 1]; argc must be at least 1.
 */
#include "platform/command_line.h"

namespace sorivane::platform {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace sorivane::platform
