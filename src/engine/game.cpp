/*
 * Keeps the message backlog within its limit and gives the media handles of all five tables back
 * when the game is destroyed.
 */
#include "engine/game.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "media/image.h"

namespace sorivane::engine {

Game::~Game() { ReleaseHandles(); }

void Game::AddBacklog(const std::string& text) {
    backlog.push_back(text);
    // Each call adds one entry, so one pop is enough: the 1001st message pushes out the first.
    if (backlog.size() > kBacklogLimit) backlog.pop_front();
}

bool Game::BacklogContains(const std::string& text) const {
    return std::find(backlog.begin(), backlog.end(), text) != backlog.end();
}

std::string Game::LastBacklog() const { return backlog.empty() ? std::string() : backlog.back(); }

void Game::ReleaseHandles() {
    for (HandleTable* table : {&img, &cg, &bg, &bgm, &se}) {
        for (const auto& [name, handle] : *table) media::DeleteHandle(handle);
    }
}

Game* CurrentGame() { return State().game.get(); }

}  // namespace sorivane::engine
