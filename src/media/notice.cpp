/*
 * Keeps a few lines of text with a frame countdown and paints them over the presented picture.
 * ShowNotice fills the one record held in the media state and restarts the countdown, DrawNotice
 * paints from it without changing it, and CountNoticeFrame takes one frame off. The notice ends
 * when the count reaches zero, though its lines stay stored until the next one arrives.
 * NoticePrint lets the frame's print tell one notice from another and from none.
 */
#include "media/notice.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "media/detail/fonts.h"
#include "media/detail/frame_print.h"
#include "media/detail/media_state.h"
#include "media/detail/notice_overlay.h"
#include "media/detail/pictures.h"
#include "media/detail/video.h"
#include "platform/sjis.h"

namespace sorivane::media {

namespace {

constexpr int kNoticeFontSize = 16;
constexpr int kMargin = 8;    // from the picture's edges
constexpr int kPadding = 6;   // around the text inside its box
constexpr Uint8 kBoxAlpha = 200;

// Troubles often come together (a save and a variable in one frame): a few
// lines stay on screen at once, the newest at the bottom.
constexpr std::size_t kMaxLines = 3;

detail::Notice& Current() { return detail::Media().notice; }

}  // namespace

void ShowNotice(const char* sjisText) {
    if (!sjisText || !*sjisText) return;
    detail::Notice& notice = Current();
    // Lines of an expired notice are still stored, and would otherwise come back with the new one.
    if (notice.framesLeft <= 0) notice.lines.clear();
    notice.lines.push_back(platform::SjisToUtf8(sjisText));
    // One line is added per call, so removing one is enough to keep the limit.
    if (notice.lines.size() > kMaxLines) notice.lines.erase(notice.lines.begin());
    notice.framesLeft = kNoticeFrames;
    // A new print for each notice, even one with the same text.
    notice.print = detail::MixText(detail::Mix(0x4E4F5449, ++notice.shown), notice.lines.back());
}

bool NoticeShowing() { return Current().framesLeft > 0; }

std::vector<std::uint32_t> ReadPresentedPixels(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // Before the media layer has started the caller still gets width times height pixels, all
    // zero.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
    if (!detail::Started()) return pixels;
    SDL_Renderer* renderer = detail::VideoState().renderer;
    // A null target selects the window itself; the current target is selected again after reading,
    // so later drawing goes where it did before.
    SDL_SetRenderTarget(renderer, nullptr);
    const SDL_Rect rect{x, y, width, height};
    SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         width * static_cast<int>(sizeof(std::uint32_t)));
    SDL_SetRenderTarget(renderer, detail::CurrentTargetTexture());
    return pixels;
}

namespace detail {

std::uint64_t NoticePrint() { return NoticeShowing() ? Current().print : 0; }

void DrawNotice(SDL_Renderer* renderer, const SDL_Rect& place) {
    const Notice& notice = Current();
    if (notice.framesLeft <= 0) return;
    GlyphFont* font = Fonts().DefaultOf(kNoticeFontSize, false);
    if (!font) return;
    // Boxes stack upwards from the newest line. Each is 16 + 2 * 6 = 28 high: in a place from 0 to
    // 480 the newest spans 444 to 472 and the one before it 416 to 444.
    int bottom = place.y + place.h - kMargin;
    for (auto line = notice.lines.rbegin(); line != notice.lines.rend(); ++line) {
        const int height = kNoticeFontSize + 2 * kPadding;
        const SDL_Rect box{place.x + kMargin, bottom - height, font->TextWidth(*line) + 2 * kPadding, height};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, kBoxAlpha);
        SDL_RenderFillRect(renderer, &box);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        font->Draw(renderer, box.x + kPadding, box.y + kPadding, *line, SDL_Color{255, 255, 255, 255},
                   SDL_Color{0, 0, 0, 255}, 255);
        bottom = box.y;
    }
}

void CountNoticeFrame() {
    Notice& notice = Current();
    // Stops at zero, so it may be called on frames without a notice.
    if (notice.framesLeft > 0) --notice.framesLeft;
}

}  // namespace detail

}  // namespace sorivane::media
