#include "check/reading.h"

#include <deque>
#include <filesystem>
#include <set>

#include "check/file_text.h"
#include "check/text_checks.h"
#include "engine/project.h"
#include "platform/paths.h"
#include "platform/sjis.h"
#include "project/event_factory.h"
#include "project/load.h"
#include "project/text_lines.h"

namespace sorivane::check {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kProjectLabelBytes = 12;
constexpr std::string_view kScenarioLine = "Scenario:";
// The loader's folder rule runs on this stand-in for the game folder, so its
// answers come out relative to the game folder.
constexpr std::string_view kRootMark = ".";

std::string Utf8(std::string_view sjis) { return platform::SjisToUtf8(sjis); }

// ".\chapter\タイトル" (Shift-JIS) -> "chapter/タイトル" (UTF-8).
std::string RelativeUtf8(const std::string& enginePath) {
    std::string rest = enginePath.substr(kRootMark.size() + 1);
    return platform::NativePath(rest);
}

struct OutlineEntry {
    std::string name;
    std::string parent = "root";
    int depth = 0;
    int line = 0;
    std::vector<std::string> children;
};

// A line that looks meant as a tag but is none of the seventeen.
// True when it reported one.
bool CheckNotATag(std::string_view line, const std::string& file, int lineNo, Report* report) {
    std::size_t first = line.find_first_not_of(" \t");
    std::size_t last = line.find_last_not_of(" \t");
    if (first == std::string_view::npos) return false;
    const std::string_view core = line.substr(first, last - first + 1);
    if (core.size() < 4 || core.substr(0, 2) != "<<" || core.substr(core.size() - 2) != ">>") return false;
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

class Reader {
public:
    Reader(Game* game, Report* report) : game_(game), report_(report) {
        load_.LoadFolder = std::string(kRootMark);
    }

    ReadOutcome Run() {
        const std::string psf = "chapter/project.psf";
        std::error_code ec;
        if (!fs::exists(fs::path(game_->folder) / psf, ec)) return ReadOutcome::kNoGame;
        std::string bytes;
        std::string why;
        if (!ReadWholeFile((fs::path(game_->folder) / psf).string(), &bytes, &why)) {
            report_->Add(psf, 1, "the player cannot read the project file: " + why);
            return ReadOutcome::kRead;
        }
        const std::vector<std::string_view> lines = project::SplitLines(bytes);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            CheckSjisLine(project::WithoutCr(lines[i]), psf, static_cast<int>(i + 1), report_);
        }
        if (lines.size() < 2) {
            report_->Add(psf, 1, "the project file ends before its second line; the player cannot start");
            return ReadOutcome::kRead;
        }
        const std::string_view first = project::WithoutCr(lines[0]);
        if (first.size() < kProjectLabelBytes) {
            report_->Add(psf, 1, "the first line is shorter than its 12-byte label; the player cannot start");
            return ReadOutcome::kRead;
        }
        if (lines[1].empty()) {
            report_->Add(psf, 2, "the second line is empty; the player cannot start");
            return ReadOutcome::kRead;
        }
        load_.ProjectName = std::string(first.substr(kProjectLabelBytes));

        std::vector<OutlineEntry> entries;
        for (std::size_t i = 2; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            const std::string_view line = project::WithoutCr(lines[i]);
            OutlineEntry entry;
            entry.line = static_cast<int>(i + 1);
            while (static_cast<std::size_t>(entry.depth) < line.size() && line[entry.depth] == '-') {
                ++entry.depth;
            }
            entry.name = std::string(line.substr(entry.depth));
            for (std::size_t j = entries.size(); j-- > 0;) {
                if (entries[j].depth < entry.depth) {
                    entry.parent = entries[j].name;
                    break;
                }
            }
            entries.push_back(std::move(entry));
        }
        for (std::size_t k = 0; k < entries.size(); ++k) {
            for (std::size_t j = k + 1; j < entries.size() && entries[j].depth > entries[k].depth; ++j) {
                if (entries[j].depth == entries[k].depth + 1) {
                    entries[k].children.push_back(entries[j].name);
                }
            }
        }
        std::set<std::string> seen;
        for (const OutlineEntry& entry : entries) {
            if (entry.name.empty()) {
                report_->Add(psf, entry.line, "an outline line names no chapter");
                continue;
            }
            if (!seen.insert(entry.name).second) {
                report_->Add(psf, entry.line, "chapter \"" + Utf8(entry.name) +
                                                  "\" is listed twice; the second entry adds nothing");
                continue;
            }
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
        auto& sequences = game_->sequences[chapter];
        std::error_code ec;
        if (!fs::is_directory(fs::path(game_->folder) / folderUtf8, ec)) {
            report_->Add(psf, psfLine, "the folder " + folderUtf8 + " of chapter \"" + Utf8(chapter) +
                                           "\" does not exist");
            return;
        }
        std::deque<Pending> queue{{chapter, psf, psfLine}};
        std::set<std::string> read;
        while (!queue.empty()) {
            const Pending next = queue.front();
            queue.pop_front();
            if (!read.insert(next.name).second) continue;
            const std::string enginePath = platform::JoinPath(folder, next.name + ".seq");
            const std::string file = RelativeUtf8(enginePath);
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
            for (const Pending& listed : ReadSequence(bytes, &sequence)) queue.push_back(listed);
            sequences.emplace(next.name, std::move(sequence));
        }
    }

    // Fills the records; returns the sequences the header lists.
    std::vector<Pending> ReadSequence(const std::string& bytes, SequenceFile* sequence) {
        std::vector<Pending> listed;
        const std::string& file = sequence->file;
        const std::vector<std::string_view> lines = project::SplitLines(bytes);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            CheckSjisLine(project::WithoutCr(lines[i]), file, static_cast<int>(i + 1), report_);
        }
        std::size_t at = 0;
        bool scenario = false;
        while (at < lines.size() && !scenario) {
            if (lines[at].empty()) {
                if (at + 1 == lines.size()) break;
                report_->Add(file, static_cast<int>(at + 1), "a header line is empty; the player cannot start");
                ++at;
                continue;
            }
            const std::string_view line = project::WithoutCr(lines[at]);
            if (at >= 3) {
                if (line == kScenarioLine) {
                    scenario = true;
                } else {
                    listed.push_back({std::string(line), file, static_cast<int>(at + 1)});
                }
            }
            ++at;
        }
        if (!scenario) {
            report_->Add(file, static_cast<int>(lines.size()),
                         "no \"Scenario:\" line ends the header; the player cannot start");
            return listed;
        }

        int strayLine = 0;
        int strays = 0;
        for (; at < lines.size(); ++at) {
            if (lines[at].empty()) continue;
            const std::string_view line = project::WithoutCr(lines[at]);
            const int lineNo = static_cast<int>(at + 1);
            const engine::EventKindCode code = project::KindOfRecord(line);
            if (code != engine::kCodeNone) {
                Record record;
                record.code = code;
                record.line = lineNo;
                sequence->records.push_back(std::move(record));
                continue;
            }
            const bool tagLike = CheckNotATag(line, file, lineNo, report_);
            if (sequence->records.empty()) {
                if (strays++ == 0) strayLine = lineNo;
                continue;
            }
            Record& record = sequence->records.back();
            if (tagLike) record.tagLikeLines.push_back(lineNo);
            record.source.append(line).push_back('\n');
            record.sourceLines.push_back(lineNo);
        }
        if (strays > 0) {
            report_->Add(file, strayLine, "text before the first record tag is ignored by the player (" +
                                              std::to_string(strays) + (strays == 1 ? " line)" : " lines)"));
        }
        for (Record& record : sequence->records) ParseRecord(&record);
        return listed;
    }

    // The parameters exactly as the event parses them; each non-empty source
    // line gives one parameter, which gives it its line.
    static void ParseRecord(Record* record) {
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
            rest.remove_prefix(end + 1);
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            record->params.push_back({params[i], i < lines.size() ? lines[i] : record->line});
        }
    }

    Game* game_;
    Report* report_;
    engine::Project project_;
    project::Load load_{nullptr, nullptr, nullptr, nullptr, nullptr, &project_};
};

}  // namespace

ReadOutcome ReadGame(const std::string& folder, Game* game, Report* report) {
    game->folder = folder;
    return Reader(game, report).Run();
}

}  // namespace sorivane::check
