#include "app/system.h"

#include <algorithm>

#include "engine/device_restore.h"
#include "engine/texts.h"
#include "events/message.h"
#include "media/debug.h"
#include "media/image.h"
#include "project/load.h"

namespace sorivane::app {

namespace {
// The one System of the process.
std::unique_ptr<System>& TheSystem() {
    static std::unique_ptr<System> system;
    return system;
}

// Where the message text starts in its layer, and the character cell.
constexpr int kMessageOriginX = 40;
constexpr int kMessageOriginY = 0;
constexpr int kMessagePitch = 24;
}  // namespace

System::System() = default;

System::~System() { ReleaseHandles(); }

System* System::Create() {
    auto& system = TheSystem();
    if (system != nullptr) {
        media::DebugPrint("%s", engine::texts::kSystemExists);
        return system.get();
    }
    system.reset(new System());
    return system.get();
}

System* System::Instance() { return TheSystem().get(); }

void System::Destroy() { TheSystem().reset(); }

bool System::Init() {
    project::Load load(&img, &cg, &bg, &bgm, &se, &project);
    message = std::make_unique<events::Message>(kMessageOriginX, kMessageOriginY, kMessagePitch);
    if (!load.StartUp()) {
        SetLoadError(load.Error());
        return false;
    }
    if (project.FindChapter(engine::texts::kTitleChapter) == nullptr) {
        SetLoadError(std::string("the project has no chapter ") + engine::texts::kTitleChapter);
        return false;
    }
    project.SelectChapter(engine::texts::kTitleChapter);
    project.ChapterSequences(engine::texts::kTitleChapter).SelectSequence(engine::texts::kTitleSequence);
    return true;
}

void System::Restore() {
    project::Load load(&img, &cg, &bg, &bgm, &se, &project);
    load.Restore();
    engine::RestoreDevice(project.CurrentSequence());
}

void System::AddBacklog(const std::string& text) {
    backlog.push_back(text);
    if (backlog.size() > kBacklogLimit) backlog.pop_front();
}

bool System::BacklogContains(const std::string& text) const {
    return std::find(backlog.begin(), backlog.end(), text) != backlog.end();
}

std::string System::LastBacklog() const { return backlog.empty() ? std::string() : backlog.back(); }

void System::ReleaseHandles() {
    for (engine::HandleTable* table : {&img, &cg, &bg, &bgm, &se}) {
        for (const auto& [name, handle] : *table) media::DeleteHandle(handle);
    }
}

}  // namespace sorivane::app
