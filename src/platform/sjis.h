// Shift-JIS (code page 932) helpers: conversion at the edges of the engine
// and byte rules that must not split a double-byte character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sorivane::platform {

// A first byte of a double-byte character: 0x81-0x9F or 0xE0-0xFC.
bool IsSjisLeadByte(unsigned char byte);

// Conversions through iconv. Bytes that do not convert become '?' (never an
// error, never a crash).
std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

// Position of the last backslash that is a character of its own (not the
// second byte of a double-byte character), or npos.
std::size_t FindLastBackslash(std::string_view sjisPath);

}  // namespace sorivane::platform
