// Number reading and writing as the script format defines it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sorivane::platform {

// Like atoi: leading blanks, an optional sign, digits up to the first other
// byte; no digits gives 0. Values beyond int saturate instead of overflowing.
int ParseInt(std::string_view text);

// Like strtol with base 16: leading blanks, optional sign, optional "0x"/"0X",
// hex digits. No digits gives 0. The magnitude saturates at 0xFFFFFFFF, so
// every 32-bit pattern written by FormatHex08 reads back whole (callers
// reinterpret it as they need) and longer digit runs cannot overflow.
long long ParseHex(std::string_view text);

// Plain signed decimal.
std::string FormatInt(std::int64_t value);

// C's "%#08X" of the 32-bit pattern: 0 -> "00000000", 26 -> "0X00001A".
std::string FormatHex08(std::uint32_t value);

}  // namespace sorivane::platform
