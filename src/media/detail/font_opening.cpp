/*
 * Opens one font file on a worker thread and hands the results over piece by piece. Begin stores
 * the path and shape before the thread starts; the thread writes its results without a lock
 * because each reader joins it through Finish first. A result goes out only when the path, and for
 * the face also the shape, matches what Begin was given.
 */
#include "media/detail/font_opening.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "media/detail/font_files.h"
#include "platform/paths.h"

namespace sorivane::media::detail {

void FontOpening::Begin(const std::string& sjisPath, const FontShape& shape) {
    if (begun_) return;
    begun_ = true;
    sjisPath_ = sjisPath;
    file_ = platform::NativePath(sjisPath);
    shape_ = shape;
    // The same steps, in the same order, as the main thread would take.
    thread_ = std::thread([this] {
        holdsEngine_ = TTF_Init() == 0;
        if (holdsEngine_ && IsFile(file_)) {
            draws_ = FileDrawsTestText(file_);
            familyNames_ = FamilyNames(file_);
            face_ = GlyphFont::Open(file_, shape_.size, shape_.bold, shape_.edge);
        }
        // SDL keeps per-thread error text for threads it did not start.
        SDL_TLSCleanup();
    });
}

void FontOpening::Finish() {
    // Joinable only between Begin and the first join, so later calls return at once.
    if (thread_.joinable()) thread_.join();
}

std::optional<bool> FontOpening::Draws(const std::string& sjisPath) {
    Finish();
    if (!begun_ || sjisPath != sjisPath_) return std::nullopt;
    return draws_;
}

std::optional<std::vector<std::string>> FontOpening::TakeFamilyNames(const std::string& sjisPath) {
    Finish();
    if (!begun_ || sjisPath != sjisPath_ || !familyNames_) return std::nullopt;
    std::optional<std::vector<std::string>> names = std::move(familyNames_);
    // A moved-from optional still counts as filled; without this a second call would hand out a
    // moved-from list.
    familyNames_.reset();
    return names;
}

std::unique_ptr<GlyphFont> FontOpening::TakeFace(const std::string& file, const FontShape& shape) {
    Finish();
    if (!begun_ || file != file_ || !(shape == shape_)) return nullptr;
    return std::move(face_);
}

void FontOpening::Reset() {
    Finish();
    // A face nobody took must be closed while the engine still runs, so this comes before
    // TTF_Quit.
    face_.reset();
    familyNames_.reset();
    if (holdsEngine_) TTF_Quit();
    holdsEngine_ = false;
    draws_ = false;
    begun_ = false;
    sjisPath_.clear();
    file_.clear();
    shape_ = FontShape{};
}

}  // namespace sorivane::media::detail
