// The player's author mode (--dev): F5 reads the scripts again, F3 shows
// where the script is and its variables. The frame loop owns one and lets
// it draw over each frame before the frame is shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/project.h"

namespace sorivane::app {

class AuthorMode {
public:
    // Switches the author keys on.
    AuthorMode();
    ~AuthorMode();
    AuthorMode(const AuthorMode&) = delete;
    AuthorMode& operator=(const AuthorMode&) = delete;

    // After each engine frame, before it is presented: answers the keys
    // pressed since, and writes the overlay and any reload error over the
    // frame.
    void BeforePresent();

    // The reload error on screen (UTF-8, paths below the game folder);
    // empty when none.
    const std::string& Error() const { return error_; }
    bool OverlayShown() const { return overlay_; }

private:
    void Reload();
    void DrawOverlay() const;

    bool overlay_ = false;
    // Stays on screen until a reload works, so the author can read it.
    std::string error_;
    // The scripts of earlier reloads: their picture events own surfaces
    // the screen may still show. Released, before the game's own, when the
    // author mode ends.
    std::vector<std::unique_ptr<engine::Project>> retired_;
};

}  // namespace sorivane::app
