// What every script event shares: the parameters parsed from its record,
// its place in the project, the game it was made for, the runner flags and
// the request block.
#pragma once

#include <string>
#include <vector>

#include "engine/event_kind.h"
#include "engine/ievent.h"

namespace sorivane::engine {

class Game;

class Event : public IEvent {
public:
    Event() = default;
    // game: the loaded game whose tables, chapters and backlog the event
    // works on, handed over by whoever makes it (the loader, through the
    // event factory). Null where records are read without a game (the
    // script checker): the event then finds no pictures, sounds or backlog.
    explicit Event(Game* game) : game_(game) {}

    void Begin(bool restoring) override;
    RunnerRequest* Request() override { return &request_; }
    int Kind() const override { return kind::kPlain; }
    void ParseParams(const std::string& text) override;
    // The parameters a record's text gives, as Begin parses them.
    static std::vector<EventParam> ParamsOf(const std::string& text);
    bool IsResident() const override { return resident_; }
    bool IsActive() const override;
    const std::string* StackParam(const std::string& name) const override;
    void SetSource(const std::string& text) override {
        source_ = text;
        pictureNamesRead_ = false;
    }
    InputReport HandleInput(IEvent** taken, Project& project, SequenceSet& set,
                            Sequence& sequence) override;
    bool HasParam(const std::string& name) const override;
    const std::vector<EventParam>& Params() const override { return params_; }
    const std::string& ChapterName() const override { return chapterName_; }
    const std::string& SequenceName() const override { return sequenceName_; }
    int Index() const override { return index_; }
    void SetIndex(int index) override { index_ = index; }
    void SetPlace(const std::string& chapter, const std::string& sequence, int index) override;
    void PushResult(int which) override;
    bool OwnsMouse() const override { return false; }

    // The value of the first parameter called name; empty when there is none.
    const std::string& GetParam(const std::string& name) const;
    // The first parameter's value read as a number (0 when absent).
    int GetNumber(const std::string& name) const;
    // True when the parameter exists and its value is exactly `text`.
    bool ParamIs(const std::string& name, const std::string& text) const;

    const std::string& Source() const { return source_; }
    // The ImgName values of the record, read from it once: the look-ahead
    // asks at every event begun for the events after it.
    const std::vector<std::string>& PictureNames() const;
    const std::vector<HitRect>& HitRects() const { return hitRects_; }

protected:
    // The game the event was made for, or null.
    Game* LoadedGame() const { return game_; }
    std::vector<EventParam>& MutableParams() { return params_; }
    void SetResident(bool resident) { resident_ = resident; }
    RunnerRequest& RequestBlock() { return request_; }
    std::vector<HitRect>& MutableHitRects() { return hitRects_; }

private:
    Game* game_ = nullptr;
    std::vector<EventParam> params_;
    std::string source_;
    mutable std::vector<std::string> pictureNames_;
    mutable bool pictureNamesRead_ = false;
    std::string chapterName_;
    std::string sequenceName_;
    int index_ = 0;
    bool resident_ = false;
    RunnerRequest request_;
    std::vector<HitRect> hitRects_;
};

// The "Result" values PushResult records.
inline constexpr const char* kResultTexts[] = {"FALSE", "TRUE", "FalseControl", "FalseBranch"};

}  // namespace sorivane::engine
