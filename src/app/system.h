// The one object that holds the loaded game: the handle tables of the five
// resource packs, the chapter registry, the message backlog and the shared
// message window text.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/handle_table.h"
#include "engine/project.h"

namespace sorivane::events {
class Message;
}

namespace sorivane::app {

class System {
public:
    // A second creation is refused with a one-frame debug text; the first
    // object stays.
    static System* Create();
    static System* Instance();
    static void Destroy();

    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // Loads packs and project and selects the title sequence. False when the
    // project cannot be loaded (the reason is in LoadError()).
    bool Init();
    // Re-creates the pictures after the display device was lost.
    void Restore();

    void AddBacklog(const std::string& text);
    bool BacklogContains(const std::string& text) const;
    std::string LastBacklog() const;

    const std::string& LoadError() const { return loadError_; }
    void SetLoadError(const std::string& text) { loadError_ = text; }

    engine::HandleTable img;
    engine::HandleTable cg;
    engine::HandleTable bg;
    engine::HandleTable bgm;
    engine::HandleTable se;
    engine::Project project;
    std::deque<std::string> backlog;
    std::unique_ptr<events::Message> message;

    static constexpr std::size_t kBacklogLimit = 1000;

private:
    System();
    ~System();
    friend struct std::default_delete<System>;

    void ReleaseHandles();
    std::string loadError_;
};

}  // namespace sorivane::app
