// The one home of the media layer's process-wide state. Everything the media
// code keeps between calls is a member here: what one session (MediaInit to
// MediaEnd) holds in MediaState, what deliberately outlives a session apart
// in LastingMedia. ResetMediaState — MediaEnd's whole work — ends a session
// in one place, in the order written beside it, so that nothing of one
// session reaches the next. A new piece of media state goes here, as a
// member with its first value and a line on what it is; a session's member
// also gets its line in ResetMediaState.
//
// Members are destroyed in reverse order at process exit: the worker threads
// come last in MediaState so they are joined before anything they touch
// goes, and the sounds' records (handles) come after the mixer they halt.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "media/detail/async_decoder.h"
#include "media/detail/audio.h"
#include "media/detail/author_keys.h"
#include "media/detail/controls_state.h"
#include "media/detail/draw_queue.h"
#include "media/detail/font_files.h"
#include "media/detail/font_opening.h"
#include "media/detail/fonts.h"
#include "media/detail/handles.h"
#include "media/detail/mouse.h"
#include "media/detail/notice_overlay.h"
#include "media/detail/picture_pixels.h"
#include "media/detail/sound_loader.h"
#include "media/detail/video.h"
#include "media/detail/x_guard.h"

namespace sorivane::media::detail {

// What survives MediaEnd and a new MediaInit, each for its reason. None of
// it holds an SDL object. Two numberings last too, inside their tables:
// picture, render-target and sound handles (handles.h) and font handles
// (fonts.h) are never given out twice in a process, so a handle kept from
// an earlier session names nothing instead of a new session's picture.
struct LastingMedia {
    // Font files the game registered (RegisterFontFile): promised for the
    // whole process, and they name files only, read without MediaInit, so a
    // registration made before the window opens serves every session.
    FontFiles registeredFonts;
    // The scripts' random numbers: seeded once from the clock, or by
    // SeedRandom, and the sequence goes on whatever sessions come and go,
    // so a seed set before MediaInit still rules the numbers after it.
    std::mt19937 random{static_cast<unsigned>(std::chrono::high_resolution_clock::now().time_since_epoch().count())};
    // Files opened by FileOpen, by handle, and the next handle: the loader
    // reads packs and sequences with them before MediaInit and after
    // MediaEnd, so they belong to no session.
    std::map<int, std::FILE*> openFiles;
    int nextFile = 1;
    // Pictures decoded since the process started (PicturesDecoded), counted
    // on the decoder threads too; read as a difference by tests and benches.
    std::atomic<long long> picturesDecoded{0};
};

struct MediaState {
    // What outlives every session (above); ResetMediaState never touches it.
    LastingMedia lasting;

    // The window, renderer, back buffer, drawing state, frame pacing and the
    // options the engine chose before MediaInit (back to defaults at the end).
    Video video;
    // The X connection watched for a window or display lost under the player.
    X11Watch x11;
    // The mouse as the window events left it, and the quit flag.
    MouseState mouse;
    // Keys and pads between two frames, and the pads plugged in.
    ControlsState controls;
    // Whether F5 and F3 act (on while the player's author mode lives, which
    // is inside one session), and their presses not yet taken.
    AuthorKeys authorKeys;
    // The lines of the notice shown over the picture, and for how long.
    Notice notice;
    // The debug text FlipScreen draws over the frame (Shift-JIS).
    std::string debugText;
    // Drawing queued since the last present, not yet run.
    DrawQueue drawQueue;
    // The budget for decoded pack pictures and the stamps of their use.
    PixelState pixels;
    // Whether pictures and sounds made from bytes decode in the background.
    bool asyncLoad = false;
    // Static textures kept for the next picture of the same size.
    std::vector<SDL_Texture*> keptTextures;
    // A font file being opened ahead of MediaInit, until its parts are taken.
    FontOpening fontAhead;
    // Fonts made by CreateFont and the default fonts (numbering goes on).
    FontTable fonts;
    // The mixer and which handle plays on which channel.
    Audio audio;
    // Pictures, render targets and sounds by handle (numbering goes on);
    // after the mixer, so a sound's stream still finds it when destroyed.
    HandleTable handles;
    // The worker reading and opening sounds; after handles and mixer.
    SoundLoader soundLoads;
    // The worker threads decoding pictures: last, joined first.
    AsyncDecoder decoder;
};

// The one instance (the shorter accessors, Handles() and the like, are views
// of its members).
MediaState& Media();

// Ends the media session and puts every member of MediaState back to its
// first value; LastingMedia stays. MediaEnd calls it, also without a
// MediaInit before and twice in a row.
void ResetMediaState();

}  // namespace sorivane::media::detail
