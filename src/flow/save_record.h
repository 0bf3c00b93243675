// One saved game in memory, between the live game and a slot file. The Save
// event fills it from the running game (CaptureSaveRecord) and writes it; a
// load reads one from a file and applies it.
#pragma once

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/layer.h"

namespace sorivane::engine {
class Game;
}

namespace sorivane::flow {

// A resident system button: the place of its event.
struct PlaceRecord {
    std::string chapter;
    std::string sequence;
    int index = 0;

    bool operator==(const PlaceRecord&) const = default;
};

// An EventStack entry: its event's place and its "Result" (empty: none).
struct StackRecord {
    std::string chapter;
    std::string sequence;
    int index = 0;
    std::string result;

    bool operator==(const StackRecord&) const = default;
};

struct SaveRecord {
    // Shown by the save and load screens only; a load does not use them.
    std::string date;
    std::string lastMessage;

    std::string chapter;
    std::string sequence;
    int ScCounter = 0;
    // Visible layers in ascending key order, and one picture name per layer
    // (empty when its picture is not in the img table).
    std::vector<engine::Layer> layers;
    std::vector<std::string> imageNames;
    // The music by its name in the bgm table (empty: none). A load finds the
    // handle and play type for it.
    std::string bgmName;
    int bgmHandle = -1;
    int bgmPlayType = 0;
    std::vector<PlaceRecord> residentButtons;
    std::vector<StackRecord> stack;
    std::map<std::string, std::string> variables;
    // The message window's two layers; unset when a file lacks them.
    std::optional<int> nameLayerKey;
    std::optional<int> messageLayerKey;
};

// "Y/M/D h:m:s" without leading zeros.
std::string FormatSaveDate(const std::tm& local);

// Fills record from game: the current chapter, sequence and
// cursor, its visible layers below the system keys with their img names, its
// music, the resident system buttons and the stack entries outside the
// option chapter, the local variables, the message window's layer keys, the
// newest backlog entry and the date `now`. False when there is no current
// sequence (record is then untouched).
bool CaptureSaveRecord(engine::Game& game, const std::tm& now, SaveRecord& record);

}  // namespace sorivane::flow
