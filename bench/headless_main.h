// The main of a media benchmark: headless unless the caller chose a display,
// unpaced, the back buffer selected.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "media/image.h"
#include "media/screen.h"

namespace sorivane::bench {

inline int RunHeadlessBenchmarks(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (media::MediaInit() != 0) return 1;
    media::SetFramePacing(false);
    media::SetRenderTarget(media::kBackBuffer);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    media::MediaEnd();
    return 0;
}

}  // namespace sorivane::bench
