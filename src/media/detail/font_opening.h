// A font file opened while the window is made (OpenFontFileAhead): the
// player's message font costs the main thread nothing but taking it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "media/detail/fonts.h"
#include "media/detail/glyph_font.h"

namespace sorivane::media::detail {

// Whether a font file (file-system path) opens and draws a test text:
// FontFileDraws without starting the font engine.
bool FileDrawsTestText(const std::string& file);

// One opening at a time. Its thread holds a reference of the font engine
// (TTF_Init) from its start until Reset, so that the face it opened stays
// valid whatever sessions do; the main thread uses the engine only after
// Finish. Every question waits for the thread first.
class FontOpening {
public:
    FontOpening() = default;
    FontOpening(const FontOpening&) = delete;
    FontOpening& operator=(const FontOpening&) = delete;
    ~FontOpening() { Reset(); }

    // Starts the thread; nothing when an opening is under way or not taken.
    void Begin(const std::string& sjisPath, const FontShape& shape);
    // Waits for the thread. MediaInit, before it starts the font engine.
    void Finish();

    // What FontFileDraws would say of the file opened ahead; nothing for
    // another file.
    std::optional<bool> Draws(const std::string& sjisPath);
    // The family names of the file opened ahead, once; nothing for another
    // file or a second time.
    std::optional<std::vector<std::string>> TakeFamilyNames(const std::string& sjisPath);
    // The face opened ahead when the file and shape are the ones asked for,
    // once; null otherwise.
    std::unique_ptr<GlyphFont> TakeFace(const std::string& file, const FontShape& shape);

    // Waits for the thread, closes what was not taken and gives the font
    // engine's reference back. ResetMediaState, before the font engine ends.
    void Reset();

private:
    std::thread thread_;
    bool begun_ = false;
    std::string sjisPath_;
    std::string file_;
    FontShape shape_;
    // Written by the thread, read after Finish.
    bool holdsEngine_ = false;
    bool draws_ = false;
    std::optional<std::vector<std::string>> familyNames_;
    std::unique_ptr<GlyphFont> face_;
};

FontOpening& FontAhead();

}  // namespace sorivane::media::detail
