// The loaded game as the events see it: the handle tables of the five
// resource packs, the chapter registry and the message backlog. The
// application's System is the one Game of the process; it loads it at
// start-up and the state home owns it until teardown.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "engine/handle_table.h"
#include "engine/project.h"

namespace sorivane::engine {

class Game {
public:
    Game() = default;
    // Releases every media handle of the tables.
    virtual ~Game();

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Messages and choices append; the oldest falls out past the limit.
    void AddBacklog(const std::string& text);
    bool BacklogContains(const std::string& text) const;
    // The newest entry, or empty.
    std::string LastBacklog() const;

    HandleTable img;
    HandleTable cg;
    HandleTable bg;
    HandleTable bgm;
    HandleTable se;
    Project project;
    std::deque<std::string> backlog;

    static constexpr std::size_t kBacklogLimit = 1000;

private:
    void ReleaseHandles();
};

// The game of the process, or null before start-up and after teardown.
Game* CurrentGame();

}  // namespace sorivane::engine
