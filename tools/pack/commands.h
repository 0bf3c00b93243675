// The sub-commands of sorivane-pack. Each returns the process exit code and
// writes its own messages to stderr.
#pragma once

#include <string>
#include <vector>

namespace sorivane::tools {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;   // a file was refused or could not be read or written
inline constexpr int kExitDamaged = 2;  // the pack is damaged (also: usage errors)
inline constexpr int kExitUsage = 2;

inline constexpr const char* kToolName = "sorivane-pack";

int CreatePack(const std::string& outPath, const std::vector<std::string>& inputs);
int ListPack(const std::string& packPath);
int ExtractPack(const std::string& packPath, const std::string& folder);

}  // namespace sorivane::tools
