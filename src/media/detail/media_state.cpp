#include "media/detail/media_state.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "media/detail/pictures.h"
#include "media/detail/texture_pool.h"

namespace sorivane::media::detail {

MediaState& Media() {
    static MediaState state;
    return state;
}

// Short views of the members most media code reaches for.
Video& VideoState() { return Media().video; }
MouseState& Mouse() { return Media().mouse; }
ControlsState& Controls() { return Media().controls; }
DrawQueue& Queue() { return Media().drawQueue; }
PixelState& Pixels() { return Media().pixels; }
bool& AsyncLoadEnabled() { return Media().asyncLoad; }
FontTable& Fonts() { return Media().fonts; }
FontOpening& FontAhead() { return Media().fontAhead; }
FontFiles& RegisteredFonts() { return Media().lasting.registeredFonts; }
Audio& AudioState() { return Media().audio; }
HandleTable& Handles() { return Media().handles; }
SoundLoader& SoundLoads() { return Media().soundLoads; }
AsyncDecoder& Decoder() { return Media().decoder; }

namespace {

// Every SDL object the session holds goes while what made it still stands:
// the users of a thing before the thing.
void ReleaseSdlObjects(MediaState& media) {
    // Queued drawing would run onto targets that are about to go.
    media.drawQueue.Drop();
    // The decoder's workers fill surfaces for picture handles and read the
    // packs those hold: joined before the handles go.
    media.decoder.Stop();
    // Every picture's textures and every sound's chunk or stream, while the
    // renderer and the mixer are still there.
    for (int handle : media.handles.Live()) {
        if (auto resource = media.handles.Take(handle)) ReleaseResource(*resource);
    }
    // Textures kept for reuse and the fonts' glyph textures, before the
    // renderer; fontconfig's configuration is read again when needed.
    EmptyTexturePool();
    media.fonts.Reset();
    // What was opened ahead and not taken, and the font engine's reference
    // its thread held, before the engine ends below.
    media.fontAhead.Reset();
    ReleaseFontconfig();
    // The sound loader's worker, then the mixer it decodes for (both in
    // Audio::Close), before SDL goes.
    media.audio.Close();
    // Pads before their subsystem.
    StopControls();
    if (X11ConnectionLost()) {
        // SDL would wait for the gone server to answer the window's
        // destruction; the process is ending, so window, renderer and
        // connection are left to it.
        media.video.backBuffer = nullptr;
        media.video.renderer = nullptr;
        media.video.window = nullptr;
    } else {
        // Every texture is gone by now: the back buffer, then the renderer
        // and the window.
        DestroyScreen(media.video);
    }
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    if (!X11ConnectionLost()) SDL_Quit();
    StopWatchingX11();
}

}  // namespace

void ResetMediaState() {
    MediaState& media = Media();
    ReleaseSdlObjects(media);
    // Then every record back to its first value, so that nothing of this
    // session shows in the next: no handle, font, pad, key, click, notice
    // or debug text, and the options and budget at their defaults.
    media.video = Video{};
    media.x11.loss.store(nullptr);
    media.mouse = MouseState{};
    media.controls = ControlsState{};
    media.authorKeys = AuthorKeys{};
    media.notice = Notice{};
    media.debugText.clear();
    media.pixels = PixelState{};
    media.asyncLoad = false;
    media.handles.Reset();  // numbering goes on
    // Emptied above: drawQueue, keptTextures, fonts (numbering goes on),
    // fontAhead.
    // Closed and stopped above: audio, soundLoads and decoder, whose
    // workers start again with the next job.
}

}  // namespace sorivane::media::detail
