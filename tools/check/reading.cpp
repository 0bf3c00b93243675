/*
 * Loads a game folder into Game along the player's own path: project file, outline, chapter
 * folders, then the sequence files that other sequence files list. Reader::Run walks the outline,
 * ReadChapter works through a queue of sequence names, and ReadSequence turns one file into
 * records and returns the names to queue next. Problems go into the shared Report as they are met,
 * and reading goes on with the next name or chapter where it can. A project file that exists but
 * cannot be used still counts as read, with its finding in the report and no chapters in the game.
 */
#include "check/reading.h"

#include <deque>
#include <filesystem>
#include <iterator>
#include <set>

#include "check/file_text.h"
#include "check/text_checks.h"
#include "engine/project.h"
#include "platform/paths.h"
#include "platform/sjis.h"
#include "project/event_factory.h"
#include "project/load.h"
#include "project/script_text.h"
#include "project/text_lines.h"

namespace sorivane::check {

namespace {

namespace fs = std::filesystem;

// The loader's folder rule runs on this stand-in for the game folder, so its
// answers come out relative to the game folder.
constexpr std::string_view kRootMark = ".";

std::string Utf8(std::string_view sjis) { return platform::SjisToUtf8(sjis); }

// ".\chapter\タイトル" (Shift-JIS) -> "chapter/タイトル" (UTF-8).
std::string RelativeUtf8(const std::string& enginePath) {
    // Drops the root mark and the separator after it, so the path must begin with both; substr
    // throws on a path shorter than that.
    std::string rest = enginePath.substr(kRootMark.size() + 1);
    return platform::NativePath(rest);
}

// The loader's reading of a file, in the checker's words.
void ReportProblems(const project::LineProblems& problems, const std::string& file, Report* report) {
    for (const project::LineProblem& problem : problems) {
        report->Add(file, problem.line,
                    problem.message + (problem.stopsThePlayer ? "; the player cannot start" : ""));
    }
}

void CheckSjisLines(const std::vector<std::string_view>& lines, const std::string& file, Report* report) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The CR of a Windows line end is taken off first so that it is not judged as text, and
        // the index becomes a line number counted from 1.
        CheckSjisLine(project::WithoutCr(lines[i]), file, static_cast<int>(i + 1), report);
    }
}

// A line that looks meant as a tag but is none of the seventeen.
// True when it reported one.
bool CheckNotATag(std::string_view line, const std::string& file, int lineNo, Report* report) {
    std::size_t first = line.find_first_not_of(" \t");
    std::size_t last = line.find_last_not_of(" \t");
    if (first == std::string_view::npos) return false;
    const std::string_view core = line.substr(first, last - first + 1);
    // The length of 4 keeps "<<" and ">>" from sharing characters, as they would in "<<>".
    if (core.size() < 4 || core.substr(0, 2) != "<<" || core.substr(core.size() - 2) != ">>") return false;
    // The caller passes only lines that are no tag as they stand, so if the trimmed text is one,
    // the blanks around it are what spoils it.
    if (project::KindOfRecord(core) != engine::kCodeNone) {
        report->Add(file, lineNo, "a tag line must hold the tag alone, without blanks: \"" +
                                      Utf8(core) + "\"; the line is read as a parameter");
        return true;
    }
    report->Add(file, lineNo, "\"" + Utf8(core) +
                                  "\" is not a record tag; the line is read as a parameter of the "
                                  "record above");
    return true;
}

// Serves one reading of one game. It owns neither the Game nor the Report, so both must outlive
// it.
class Reader {
public:
    Reader(Game* game, Report* report) : game_(game), report_(report) {
        load_.LoadFolder = std::string(kRootMark);
    }

    ReadOutcome Run() {
        const std::string psf = "chapter/project.psf";
        std::error_code ec;
        // The only way to kNoGame; later failures become findings and return kRead.
        if (!fs::exists(fs::path(game_->folder) / psf, ec)) return ReadOutcome::kNoGame;
        std::string bytes;
        std::string why;
        if (!ReadWholeFile((fs::path(game_->folder) / psf).string(), &bytes, &why)) {
            report_->Add(psf, 1, "the player cannot read the project file: " + why);
            return ReadOutcome::kRead;
        }
        // Runs on the raw lines before the outline is parsed, so bad characters are reported even
        // when the outline stops the reading.
        CheckSjisLines(project::SplitLines(bytes), psf, report_);
        const project::Outline outline = project::ReadOutline(bytes);
        ReportProblems(outline.problems, psf, report_);
        // After a problem that keeps the player from starting, no chapter is read and the game
        // stays empty.
        if (project::FirstStop(outline.problems) != nullptr) return ReadOutcome::kRead;
        load_.ProjectName = outline.projectName;

        std::set<std::string> seen;
        for (const project::OutlineEntry& entry : outline.entries) {
            if (entry.name.empty()) {
                report_->Add(psf, entry.line, "an outline line names no chapter");
                continue;
            }
            // Only the first entry of a name is read; a repeat must not add the chapter to
            // project_ or to chapterOrder again.
            if (!seen.insert(entry.name).second) {
                report_->Add(psf, entry.line, "chapter \"" + Utf8(entry.name) +
                                                  "\" is listed twice; the second entry adds nothing");
                continue;
            }
            // Comes before ReadChapter, which asks load_ for the chapter's folder, and load_ works
            // on project_.
            project_.AddChapter(entry.name, entry.parent, entry.children);
            game_->chapterOrder.push_back(entry.name);
            ReadChapter(entry.name, psf, entry.line);
        }
        return ReadOutcome::kRead;
    }

private:
    // A sequence to read, with the file and line that named it (the outline
    // names a chapter's first one).
    struct Pending {
        std::string name;
        std::string byFile;
        int byLine;
    };

    void ReadChapter(const std::string& chapter, const std::string& psf, int psfLine) {
        const std::string folder = load_.ChapterFolder(chapter);
        const std::string folderUtf8 = RelativeUtf8(folder);
        // Creates the chapter's entry even if its folder turns out to be missing, so HasChapter
        // still knows it and only the missing folder is reported here.
        auto& sequences = game_->sequences[chapter];
        game_->chapterFolders[chapter] = folderUtf8;
        std::error_code ec;
        if (!fs::is_directory(fs::path(game_->folder) / folderUtf8, ec)) {
            report_->Add(psf, psfLine, "the folder " + folderUtf8 + " of chapter \"" + Utf8(chapter) +
                                           "\" does not exist");
            return;
        }
        // The sequence named like the chapter is read first. If chapter A's A.seq lists B, then
        // B.seq is read next, and a failure to read it is reported at the line of A.seq that names
        // B.
        std::deque<Pending> queue{{chapter, psf, psfLine}};
        // Names go in before their file is opened, so files that list each other end the loop, and
        // an unreadable file is reported once, at the first line that names it.
        std::set<std::string> read;
        while (!queue.empty()) {
            // A copy, because pop_front destroys the queue's element.
            const Pending next = queue.front();
            queue.pop_front();
            if (!read.insert(next.name).second) continue;
            const std::string enginePath = platform::JoinPath(folder, next.name + ".seq");
            const std::string file = RelativeUtf8(enginePath);
            // Without this test the empty name would be looked for as a file called ".seq".
            if (next.name.empty()) {
                report_->Add(next.byFile, next.byLine, "an empty line names no sequence file; the player cannot start");
                continue;
            }
            std::string bytes;
            std::string why;
            if (!ReadWholeFile((fs::path(game_->folder) / file).string(), &bytes, &why)) {
                report_->Add(next.byFile, next.byLine, "sequence file " + file + " cannot be read (" + why +
                                                           "); the player cannot start");
                continue;
            }
            SequenceFile sequence;
            sequence.chapter = chapter;
            sequence.name = next.name;
            sequence.file = file;
            // The sequence's file path must be set by now, since ReadSequence reports under it.
            // The names it lists join the end of the queue, behind those already waiting.
            for (const Pending& listed : ReadSequence(bytes, &sequence)) queue.push_back(listed);
            sequences.emplace(next.name, std::move(sequence));
        }
    }

    // Fills the records; returns the sequences the header lists.
    std::vector<Pending> ReadSequence(const std::string& bytes, SequenceFile* sequence) {
        const std::string& file = sequence->file;
        // These are views into bytes, which must stay unchanged until the last use of lines.
        const std::vector<std::string_view> lines = project::SplitLines(bytes);
        CheckSjisLines(lines, file, report_);
        const project::SequenceText text = project::ReadSequenceText(bytes);
        ReportProblems(text.problems, file, report_);
        std::vector<Pending> listed;
        for (const project::ListedSequence& name : text.listed) listed.push_back({name.name, file, name.line});
        for (const project::RecordText& read : text.records) {
            Record record;
            // Assigns only the loader's part of the record; source, params and tagLikeLines belong
            // to the checker and are filled separately.
            static_cast<project::RecordText&>(record) = read;
            record.source = std::string(project::RecordSource(read));
            sequence->records.push_back(std::move(record));
        }
        // Needs all records in place, because it looks up which record a line belongs to.
        if (text.hasScenario) CheckTagLikeLines(lines, text.bodyStart, sequence);
        for (Record& record : sequence->records) ParseRecord(&record);
        return listed;
    }

    // Body lines that look meant as tags but are none: reported, and kept
    // with their record so later checks do not report them again.
    void CheckTagLikeLines(const std::vector<std::string_view>& lines, std::size_t bodyStart,
                           SequenceFile* sequence) {
        auto record = sequence->records.begin();
        for (std::size_t at = bodyStart; at < lines.size(); ++at) {
            const std::string_view line = project::WithoutCr(lines[at]);
            const int lineNo = static_cast<int>(at + 1);
            while (record != sequence->records.end() && std::next(record) != sequence->records.end() &&
                   std::next(record)->line <= lineNo) {
                ++record;
            }
            if (line.empty() || project::KindOfRecord(line) != engine::kCodeNone) continue;
            if (!CheckNotATag(line, sequence->file, lineNo, report_)) continue;
            // A line before the first tag has no record to be kept with; it is reported all the
            // same.
            if (record != sequence->records.end() && record->line < lineNo) record->tagLikeLines.push_back(lineNo);
        }
    }

    // The parameters exactly as the event parses them; each non-empty source
    // line gives one parameter, which gives it its line.
    static void ParseRecord(Record* record) {
        // The player's own event class does the parsing, so the checks see what it would see. The
        // event dies at the end of this function, which is why its parameters are copied.
        std::unique_ptr<engine::IEvent> event = project::CreateEvent(record->code);
        if (event == nullptr) return;
        event->SetSource(record->source);
        event->ParseParams(record->source);
        const std::vector<engine::EventParam>& params = event->Params();
        std::vector<int> lines;
        std::string_view rest(record->source);
        for (int lineNo : record->sourceLines) {
            const std::size_t end = rest.find('\n');
            if (end != 0) lines.push_back(lineNo);
            // On a last line without '\n', end is npos and end + 1 wraps to 0, so nothing is
            // removed and the call stays in range.
            rest.remove_prefix(end + 1);
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            // If the event gives more parameters than there are non-empty lines, the extra ones
            // take the line of the tag.
            record->params.push_back({params[i], i < lines.size() ? lines[i] : record->line});
        }
    }

    Game* game_;
    Report* report_;
    // Declared before load_, which keeps its address, so that it is destroyed after it.
    engine::Project project_;
    // Reader asks load_ only for chapter folders, so its other pointers stay null; a call that
    // needs them must supply them first.
    project::Load load_{nullptr, nullptr, nullptr, nullptr, nullptr, &project_};
};

}  // namespace

ReadOutcome ReadGame(const std::string& folder, Game* game, Report* report) {
    // Set before the reader runs, since it builds each path on disk from this folder.
    game->folder = folder;
    return Reader(game, report).Run();
}

}  // namespace sorivane::check
