/*
 * Writes BMP and WAV files field by field into strings, and turns such a picture into a media
 * handle whose pixels can be read back one at a time. The size fields in the headers are computed
 * from the same counts that drive the data loops, so the two must change together.
 */
#include "support/media_bytes.h"

#include <cmath>

#include "media/image.h"

namespace sorivane::testing {

namespace {

// Low byte first, as both formats require: 0x1234 is stored as 34 12.
void Put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

std::string MakeBmp(int width, int height, std::uint32_t argb) {
    constexpr std::uint32_t kFileHeader = 14;
    constexpr std::uint32_t kInfoHeader = 108;  // BITMAPV4HEADER: carries the alpha mask
    // At four bytes a pixel each row is already a multiple of four, so no row padding is needed. A
    // 2 x 2 picture has 16 pixel bytes and a file size of 14 + 108 + 16 = 138.
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(width * height * 4);
    std::string out = "BM";
    Put32(out, kFileHeader + kInfoHeader + pixelBytes);
    Put32(out, 0);
    Put32(out, kFileHeader + kInfoHeader);
    Put32(out, kInfoHeader);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 3);  // BI_BITFIELDS
    Put32(out, pixelBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0x00FF0000);  // red
    Put32(out, 0x0000FF00);  // green
    Put32(out, 0x000000FF);  // blue
    Put32(out, 0xFF000000);  // alpha
    Put32(out, 0x73524742);  // "sRGB"
    out.append(36 + 12, '\0');  // endpoints and gamma
    for (int i = 0; i < width * height; ++i) Put32(out, argb);
    return out;
}

std::string MakeWav(int milliseconds) {
    constexpr std::uint32_t kRate = 22050;
    const std::uint32_t samples = kRate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    Put32(out, 36 + samples * 2);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double wave = std::sin(2.0 * 3.14159265358979 * 440.0 * i / kRate);
        // Converted to a signed value first, so that the negative half of the wave keeps its two's
        // complement bits.
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(wave * 8000)));
    }
    return out;
}

int MakePicture(int width, int height, std::uint32_t argb) {
    const std::string bytes = MakeBmp(width, height, argb);
    // Has to come before the creation, so that the handle returned is already loaded; the setting
    // stays in force afterwards.
    media::SetAsyncLoad(0);
    return media::CreateImageFromMemory(bytes.data(), bytes.size());
}

std::uint32_t PixelAt(int handle, int x, int y) {
    const auto pixels = media::ReadPixels(handle, x, y, 1, 1);
    // A read that yields nothing gives 0, which looks the same as a fully transparent black pixel.
    return pixels.empty() ? 0 : pixels.front();
}

}  // namespace sorivane::testing
