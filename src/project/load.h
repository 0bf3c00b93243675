// One loading pass: the resource packs into the handle tables, then the
// project outline and every sequence file into the chapter registry. The
// System makes a fresh Load for the start-up pass and for every restore.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/handle_table.h"
#include "engine/project.h"
#include "platform/read_only_file.h"

namespace sorivane::engine {
class Game;
}

namespace sorivane::events {
class Message;
}

namespace sorivane::project {

struct CheckedScripts;
struct CheckedSequence;
class ScriptsReadAhead;

// Entries read for a pass of refilling pictures: background decoding still
// reads from them until the pass ends. Pictures filed from a pack hold a
// share of the open pack themselves.
using KeepAlive = std::vector<std::vector<unsigned char>>;

enum class PackKind { kImage = 0, kSound = 1 };

// Frames of the loading screen's wait -> number of dots after "ロード中".
int LoadingDots(int frame);

// "path: problem" for a person: the file's path as the file system writes
// it, the problem (Shift-JIS, it may quote the file) in UTF-8.
std::string ProblemAt(const std::string& sjisPath, const std::string& sjisProblem);

class Load {
public:
    // game is the game the events are made for (the System, also when the
    // project read is a fresh one that replaces its project); message is the
    // shared message that the message events draw through (the System's).
    // Null for either where records are read without a game (see MakeEvent).
    Load(engine::HandleTable* img, engine::HandleTable* cg, engine::HandleTable* bg,
         engine::HandleTable* bgm, engine::HandleTable* se, engine::Project* project,
         engine::Game* game = nullptr, events::Message* message = nullptr);

    // Packs, loading screen, project. False when the project cannot be read;
    // Error() then names the file or chapter. The scripts are taken from
    // scripts when given (the player reads them while its window is made),
    // else read here.
    bool StartUp(ScriptsReadAhead* scripts = nullptr);
    // Refills every picture handle of the image packs in place.
    void Restore();

    // Reads and checks the outline and every sequence file, then makes the
    // chapters of them (MakeProject).
    bool ReadProject();
    // Registers every chapter of the outline with its sequences, in outline
    // order, each sequence's first event made and begun and the others left
    // to be made on first use. False, with nothing made, when the scripts
    // hold an error (Error() then says it).
    bool MakeProject(CheckedScripts scripts);
    // The folder a registered chapter's sequence files are read from.
    std::string ChapterFolder(const std::string& name) const;

    void OpenPack(engine::HandleTable* table, const std::string& category, PackKind kind);
    void ReadPacks();
    void RestorePacks(KeepAlive& keepAlive);

    // Why the project could not be read, in UTF-8 for a person, with the
    // file's path as the file system writes it.
    const std::string& Error() const { return error_; }

    std::string LoadFolder;
    std::string ProjectName;

private:
    struct PendingPack {
        engine::HandleTable* table;
        std::string category;
        PackKind kind;
        int file;
    };

    std::string PackPath(const std::string& category) const;
    std::shared_ptr<const platform::ReadOnlyFile> OpenPackFile(const PendingPack& pack) const;
    // Whether a picture of the table lost its pixels for good (see
    // media::ImageNeedsRefill).
    static bool NeedsRefill(const engine::HandleTable& table);
    void ShowLoadingScreen();
    void MakeSequence(engine::SequenceSet& set, CheckedSequence file);
    bool Fail(const std::string& message);

    engine::HandleTable* img_;
    engine::HandleTable* cg_;
    engine::HandleTable* bg_;
    engine::HandleTable* bgm_;
    engine::HandleTable* se_;
    engine::Project* project_;
    engine::Game* game_;
    events::Message* message_;
    std::vector<PendingPack> pending_;
    std::string error_;
};

}  // namespace sorivane::project
