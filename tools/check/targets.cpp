// Places that jumps, calls, imports, buttons and loads lead to.
#include <filesystem>

#include "check/checks.h"
#include "engine/texts.h"
#include "flow/slot_path.h"
#include "platform/numbers.h"
#include "platform/sjis.h"

namespace sorivane::check {

namespace {

// Gives the first parameter of that name, or null when the record has none. The result points into
// the record, so it carries the line number that findings need and is valid as long as the record
// is.
const Param* Find(const Record& record, std::string_view name) {
    for (const Param& p : record.params) {
        if (p.param.name == name) return &p;
    }
    return nullptr;
}

// Why chapter has no sequence of that name: a file the header of the
// chapter does not list, or no such file at all (with a near miss).
std::string NoSequence(const Game& game, const std::string& chapter, const std::string& sequence,
                       std::string_view what) {
    auto folder = game.chapterFolders.find(chapter);
    // A chapter without a known folder, or an empty sequence name, skips the look on disk and gets
    // the plain message with the near miss at the end.
    if (folder != game.chapterFolders.end() && !sequence.empty()) {
        const std::string file = folder->second + "/" + platform::SjisToUtf8(sequence) + ".seq";
        std::error_code ec;
        // The error_code form makes a path that cannot be looked up count as no file instead of
        // throwing, so the check goes on. Names in records are Shift-JIS, which is why the path
        // was built from the UTF-8 form.
        if (std::filesystem::is_regular_file(std::filesystem::path(game.folder) / file, ec)) {
            return "sequence file " + file + " exists, but the header of chapter " + Quoted(chapter) +
                   " does not list it (add its name above \"Scenario:\" in " + folder->second + "/" +
                   platform::SjisToUtf8(chapter) + ".seq or in a file listed there)";
        }
    }
    return "chapter " + Quoted(chapter) + " has no " + std::string(what) + " named " + Quoted(sequence) +
           DidYouMean(sequence, game.SequenceNames(chapter));
}

// Reports what of (chapter, sequence) does not exist; the sequence when both do.
const SequenceFile* Resolve(const Game& game, const std::string& file, const Param& chapter,
                            const Param& sequence, Report* report) {
    // The chapter is tested first, so a misspelt chapter gives one finding on its own line and not
    // a second one about a sequence that could not be found in it anyway.
    if (!game.HasChapter(chapter.param.value)) {
        report->Add(file, chapter.line,
                    "no chapter is named " + Quoted(chapter.param.value) +
                        DidYouMean(chapter.param.value, game.ChapterNames()));
        return nullptr;
    }
    const SequenceFile* target = game.Find(chapter.param.value, sequence.param.value);
    if (target == nullptr) {
        report->Add(file, sequence.line, NoSequence(game, chapter.param.value, sequence.param.value, "sequence"));
    }
    return target;
}

// Used for both saves and loads. A record without "Target" is passed over, since there is no name
// to judge.
void CheckSlot(const Record& record, const std::string& file, Report* report) {
    const Param* target = Find(record, "Target");
    if (target != nullptr && !flow::IsPlainSlotName(target->param.value)) {
        report->Add(file, target->line, "slot name " + Quoted(target->param.value) +
                                            " cannot be a save file's name (no folders, \"..\" or control "
                                            "characters, at most a file name's length)");
    }
}

// Picks the check by the record's code, because the same kind of place is named by different
// parameters in different records. Codes that lead nowhere fall through to default and are
// accepted.
void CheckRecord(const Game& game, const SequenceFile& file, const Record& record, Report* report) {
    switch (record.code) {
        case engine::kCodeMove: {
            const Param* chapter = Find(record, "ToChapterName");
            const Param* sequence = Find(record, "ToSequenceName");
            // Without both names there is no place to resolve, so the record is left alone here.
            if (chapter == nullptr || sequence == nullptr) return;
            const SequenceFile* target = Resolve(game, file.file, *chapter, *sequence, report);
            const Param* counter = Find(record, "ToScCounter");
            // The index can be judged only against a sequence that was found; when it was not,
            // Resolve has already reported why.
            if (target == nullptr || counter == nullptr) return;
            const int index = platform::ParseInt(counter->param.value);
            const int count = static_cast<int>(target->records.size());
            // Indexes count from 0. A target with 5 records accepts 0 to 4 and index 5 is
            // reported; an empty target accepts none.
            if (index < 0 || index >= count) {
                report->Add(file.file, counter->line, "sequence " + Quoted(target->name) + " has " +
                                                          std::to_string(count) + " records; index " +
                                                          std::to_string(index) + " is none of them");
            }
            return;
        }
        case engine::kCodeImport: {
            const Param* chapter = Find(record, "ChapterName");
            const Param* sequence = Find(record, "SequenceName");
            if (chapter != nullptr && sequence != nullptr) Resolve(game, file.file, *chapter, *sequence, report);
            return;
        }
        case engine::kCodeButton: {
            const Param* sequence = Find(record, "SequenceName");
            if (sequence == nullptr) return;
            // A button record names just a sequence, which is looked up in the one fixed button
            // chapter, so there is no chapter parameter to check and Resolve does not fit.
            if (game.Find(engine::texts::kButtonChapter, sequence->param.value) == nullptr) {
                report->Add(file.file, sequence->line,
                            NoSequence(game, engine::texts::kButtonChapter, sequence->param.value, "button sequence"));
            }
            return;
        }
        case engine::kCodeSave:
            CheckSlot(record, file.file, report);
            return;
        case engine::kCodeCload:
            CheckSlot(record, file.file, report);
            // After a load the player shows the loading sequence over the game.
            if (Find(record, "Target") != nullptr &&
                game.Find(engine::texts::kLoadingChapter, engine::texts::kLoadingSequence) == nullptr) {
                // No parameter of the record is at fault here, so the finding goes to the record's
                // own line. Each load with a "Target" reports it again.
                report->Add(file.file, record.line, "a load needs sequence " + Quoted(engine::texts::kLoadingSequence) +
                                                        " in chapter " + Quoted(engine::texts::kLoadingChapter) +
                                                        ", which the game lacks");
            }
            return;
        default:
            return;
    }
}

}  // namespace

void CheckTargets(const Game& game, Report* report) {
    if (game.Find(engine::texts::kTitleChapter, engine::texts::kTitleSequence) == nullptr) {
        report->Add("chapter/project.psf", 1, "the player starts at sequence " + Quoted(engine::texts::kTitleSequence) +
                                                  " of chapter " + Quoted(engine::texts::kTitleChapter) +
                                                  ", which the game lacks");
    }
    for (const auto& [chapter, files] : game.sequences) {
        for (const auto& [sequence, file] : files) {
            for (const Record& record : file.records) CheckRecord(game, file, record, report);
        }
    }
}

}  // namespace sorivane::check
