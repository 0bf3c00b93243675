/*
 * Builds a playable game folder from a source folder, redoing only the outputs whose inputs or own
 * file have changed. Scripts, packs and plain copies are first collected as jobs, then each job is
 * made and recorded, then outputs without a source are removed, and at the end the finished folder
 * is checked. The job list must be complete before the removal, which treats a recorded output
 * without a job as gone unless it is one of the player's files. Source problems are counted and
 * the build goes on, while a failed write ends it.
 */
#include "build/game_build.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "build/build_state.h"
#include "build/source_script.h"
#include "check/run_checks.h"
#include "pack/commands.h"
#include "support/file_io.h"
#include "support/sjis_strict.h"

namespace sorivane::tools {

namespace {

namespace fs = std::filesystem;

// Bumped when the build writes its outputs differently, so an old OUT is
// made again.
constexpr std::string_view kBuildFormat = "sorivane-build 1";

// Each name is both a folder under resource/ in the source and a pack in OUT: img becomes
// resource/img.mxf.
constexpr const char* kPackCategories[] = {"img", "cg", "bg", "bgm", "se"};
constexpr const char* kMessageFontFile = "07やさしさゴシック.ttf";

// The numeric value goes into each job's fingerprint, so reordering the kinds makes the affected
// outputs be built again.
enum class JobKind { kScript, kPack, kCopy };

// One output of OUT and what it is made from.
struct Job {
    JobKind kind;
    std::string output;             // relative to OUT, '/'
    std::vector<fs::path> inputs;   // a script or copy has one
    fs::path shown;                 // the source as the author names it (scripts)
};

bool Hidden(const fs::path& path) { return path.filename().string().starts_with("."); }

// Whether a lies inside b (or is b); both made absolute and normalised.
bool Inside(const fs::path& a, const fs::path& b) {
    // Compares whole path components, not characters, so /games/ab does not count as lying inside
    // /games/a.
    auto ai = a.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (bi->empty()) continue;  // a trailing separator
        if (ai == a.end() || *ai != *bi) return false;
    }
    return true;
}

// Links are resolved as far as the path exists, because OUT may not have been made yet. If that
// fails, the path is only made absolute and tidied as text.
fs::path Normal(const fs::path& path) {
    std::error_code ec;
    fs::path normal = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::absolute(path).lexically_normal() : normal;
}

// Good for one Run: the jobs, the problem count and the write flag build up in the members and are
// not reset. The options and both streams are held by reference and must outlive the builder.
class Builder {
public:
    Builder(const BuildOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err) {}

    int Run() {
        const int refused = CheckFolders();
        if (refused != kBuildClean) return refused;
        state_.Load(options_.out);
        CollectScripts();
        CollectPacks();
        CollectCopies();
        for (const Job& job : jobs_) {
            // A script that cannot be encoded does not stop the loop, so one build reports the
            // problems of all the sources; only a failed write ends it here.
            if (!Make(job)) return kBuildRefused;
        }
        RemoveStale();
        // Saved once more although Make saves after each output: entries forgotten by a failed job
        // or by RemoveStale are not yet in the file.
        if (!state_.Save(options_.out)) {
            err_ << "sorivane-build: " << (options_.out / BuildState::kFileName).string() << ": cannot be written\n";
            return kBuildRefused;
        }
        // After a problem OUT may still hold the previous version of a script, or lack it, so a
        // check would judge a game that does not match the sources.
        if (problems_ > 0) {
            err_ << "sorivane-build: " << problems_ << (problems_ == 1 ? " problem" : " problems")
                 << " in the sources; the game was not checked\n";
            return kBuildProblems;
        }
        return Check();
    }

private:
    int CheckFolders() {
        std::error_code ec;
        if (!fs::is_directory(options_.source, ec)) {
            err_ << "sorivane-build: " << options_.source.string() << ": no such folder\n";
            return kBuildRefused;
        }
        if (!fs::is_directory(options_.source / "chapter", ec)) {
            err_ << "sorivane-build: " << options_.source.string()
                 << " holds no chapter/ folder, so it is no game source (sorivane-build --new DIR writes one)\n";
            return kBuildRefused;
        }
        const fs::path source = Normal(options_.source);
        const fs::path out = Normal(options_.out);
        // Refused both ways round: with source /g/src, neither /g/src/out nor /g may be OUT.
        // Otherwise outputs would land among the sources, and a later build could collect them as
        // input.
        if (Inside(out, source) || Inside(source, out)) {
            err_ << "sorivane-build: the game folder " << options_.out.string()
                 << " must lie outside the source folder " << options_.source.string() << " (and not hold it)\n";
            return kBuildRefused;
        }
        // Made only after the checks above, so a refused build leaves no new folder behind.
        fs::create_directories(options_.out, ec);
        if (ec || !fs::is_directory(options_.out)) {
            err_ << "sorivane-build: " << options_.out.string() << ": cannot be made: " << ec.message() << "\n";
            return kBuildRefused;
        }
        return kBuildClean;
    }

    // Goes to the same stream as the checker's findings and raises the count that makes Run return
    // kBuildProblems. Warnings are written to err_ instead and do not count.
    void Problem(const fs::path& where, const std::string& message) {
        out_ << where.string() << ": " << message << "\n";
        ++problems_;
    }

    // Every component of a name the player will look up must be Shift-JIS.
    bool NameFits(const fs::path& relative, const fs::path& shown) {
        for (const fs::path& part : relative) {
            const std::string utf8 = part.string();
            const SjisConversion sjis = Utf8ToSjisStrict(utf8);
            // A successful conversion is not enough: two characters can share one Shift-JIS code,
            // and the name would then come back as a different one. The round trip catches that
            // case.
            if (!sjis.ok || !SurvivesRoundTrip(utf8, sjis.sjis)) {
                Problem(shown, "the name \"" + utf8 + "\" cannot be written in Shift-JIS, which the player uses for "
                               "names (" + (sjis.ok ? "a look-alike shares its code" : sjis.problem) + "); rename it");
                return false;
            }
        }
        return true;
    }

    void CollectScripts() {
        const fs::path chapter = options_.source / "chapter";
        std::error_code ec;
        std::vector<fs::path> found;
        for (auto it = fs::recursive_directory_iterator(chapter, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (Hidden(it->path())) {
                // Without this the walk would still go down into a hidden folder and collect its
                // files.
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            if (it->is_directory()) continue;
            found.push_back(it->path());
        }
        if (ec) err_ << "sorivane-build: " << chapter.string() << ": " << ec.message() << "\n";
        // Directory order is unspecified; sorting keeps the order of jobs and messages the same
        // from build to build.
        std::sort(found.begin(), found.end());
        for (const fs::path& path : found) {
            const fs::path relative = fs::path("chapter") / path.lexically_relative(chapter);
            const fs::path shown = options_.source / relative;
            const ScriptKind kind = KindOfScript(path.filename().string());
            if (kind == ScriptKind::kOther) {
                err_ << shown.string() << ": warning: not a script (.seq or .psf); left out\n";
                continue;
            }
            // The problem is already counted by NameFits. The script gets no job, so an output
            // recorded for it by an earlier build is removed as stale.
            if (!NameFits(relative, shown)) continue;
            jobs_.push_back({JobKind::kScript, relative.generic_string(), {path}, shown});
            // Keyed by the path relative to OUT, the form in which Check looks up a finding's
            // file.
            scriptSources_[relative.generic_string()] = shown.string();
        }
    }

    void CollectPacks() {
        const fs::path resource = options_.source / "resource";
        std::error_code ec;
        std::set<std::string> known(std::begin(kPackCategories), std::end(kPackCategories));
        if (fs::is_directory(resource, ec)) {
            for (const fs::directory_entry& item : fs::directory_iterator(resource, ec)) {
                const std::string name = item.path().filename().string();
                if (!Hidden(item.path()) && known.count(name) == 0) {
                    err_ << item.path().string() << ": warning: the player reads only the packs img, cg, bg, bgm "
                                                    "and se; left out\n";
                }
            }
        }
        // Every category gets a job, even when its folder is missing or empty; the job then simply
        // has no inputs.
        for (const char* category : kPackCategories) {
            Job job{JobKind::kPack, std::string("resource/") + category + ".mxf", {}, resource / category};
            if (fs::is_directory(resource / category, ec)) {
                for (const fs::directory_entry& item : fs::directory_iterator(resource / category, ec)) {
                    // Only files directly in the category folder are packed; subfolders are passed
                    // over.
                    if (Hidden(item.path()) || !item.is_regular_file()) continue;
                    job.inputs.push_back(item.path());
                }
            }
            // The fingerprint depends on the order of the inputs, so an unsorted listing could
            // make an unchanged pack look changed.
            std::sort(job.inputs.begin(), job.inputs.end());
            jobs_.push_back(std::move(job));
        }
    }

    void CollectCopies() {
        std::error_code ec;
        const fs::path font = options_.source / "font";
        bool ownFont = false;
        if (fs::is_directory(font, ec)) {
            for (const fs::directory_entry& item : fs::directory_iterator(font, ec)) {
                if (Hidden(item.path()) || !item.is_regular_file()) continue;
                jobs_.push_back({JobKind::kCopy, "font/" + item.path().filename().string(), {item.path()}, item.path()});
                ownFont = true;
            }
        }
        // The default font is used only when the source brings no font file of its own; a font/
        // folder with nothing but hidden files counts as none.
        if (!ownFont) {
            if (!options_.defaultFont.empty() && fs::is_regular_file(options_.defaultFont, ec)) {
                jobs_.push_back({JobKind::kCopy, std::string("font/") + kMessageFontFile, {options_.defaultFont},
                                 options_.defaultFont});
            } else {
                err_ << "sorivane-build: warning: " << options_.source.string()
                     << " has no font/ and no default font was found; the player will use a system font\n";
            }
        }
        if (fs::is_regular_file(options_.source / "setting.ini", ec)) {
            jobs_.push_back({JobKind::kCopy, "setting.ini", {options_.source / "setting.ini"}, {}});
        }
        for (const PlayerFile& file : options_.player) {
            // The sample's build makes the player inside its game folder.
            if (!fs::equivalent(file.input, options_.out / file.name, ec)) {
                jobs_.push_back({JobKind::kCopy, file.name, {file.input}, file.input});
            }
            // Noted in both cases, so that RemoveStale keeps a player file that an earlier build
            // recorded but this one has no job for.
            playerFiles_.insert(file.name);
        }
    }

    // Covers the build format, the kind of job and the name, size and time of each input, but not
    // their contents. Adding, removing or renaming an input therefore changes the value too.
    std::uint64_t FingerprintOf(const Job& job) const {
        Fingerprint print;
        print.Add(kBuildFormat);
        print.Add(static_cast<std::uint64_t>(job.kind));
        for (const fs::path& input : job.inputs) print.AddFile(input);
        return print.Value();
    }

    // False only when OUT cannot be written.
    bool Make(const Job& job) {
        // Taken before the output is made: if an input changes meanwhile, the record keeps the
        // older value and the next build makes the output again.
        const std::uint64_t fingerprint = FingerprintOf(job);
        if (state_.UpToDate(options_.out, job.output, fingerprint)) return true;
        const fs::path target = options_.out / job.output;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        bool made = false;
        switch (job.kind) {
            case JobKind::kScript:
                made = Encode(job, target);
                break;
            case JobKind::kPack:
                made = Pack(job, target);
                break;
            case JobKind::kCopy:
                made = Copy(job, target);
                break;
        }
        if (!made) {
            // With its entry gone, the output is tried again by the next build, so the problem is
            // reported until the source is mended.
            state_.Forget(job.output);
            // True after a problem in the source, so that Run goes on to the next job; false once
            // a write has failed.
            return !writeFailed_;
        }
        state_.Record(options_.out, job.output, fingerprint);
        if (!state_.Save(options_.out)) {
            err_ << "sorivane-build: " << (options_.out / BuildState::kFileName).string() << ": cannot be written\n";
            return false;
        }
        return true;
    }

    bool Encode(const Job& job, const fs::path& target) {
        std::string bytes;
        std::string error;
        if (!ReadFileBytes(job.inputs[0].string(), &bytes, &error)) {
            Problem(job.shown, error);
            return false;
        }
        const EncodedScript encoded = EncodeSourceScript(bytes, KindOfScript(job.output));
        if (!encoded.ok) {
            // The line number is joined to the path, as in chapter/a.seq:12, so the message points
            // at the faulty line.
            Problem(job.shown.string() + ":" + std::to_string(encoded.badLine), encoded.problem);
            return false;
        }
        for (const std::string& warning : encoded.warnings) err_ << job.shown.string() << ": warning: " << warning << "\n";
        // OUT is touched only after the whole script has been encoded, so a faulty script leaves
        // the previous output as it was.
        if (!WriteFileReplacing(target.string(), encoded.sjis, &error)) {
            err_ << "sorivane-build: " << target.string() << ": " << error << "\n";
            writeFailed_ = true;
            return false;
        }
        out_ << "encoded " << job.output << "\n";
        return true;
    }

    bool Pack(const Job& job, const fs::path& target) {
        std::vector<std::string> inputs;
        for (const fs::path& input : job.inputs) inputs.push_back(input.string());
        // A pack that fails counts as a problem, not as a failed write, so the remaining jobs are
        // still made.
        if (CreatePack(target.string(), inputs) != kExitOk) {
            ++problems_;
            return false;
        }
        out_ << "packed " << job.output << " (" << inputs.size() << (inputs.size() == 1 ? " file" : " files")
             << ")\n";
        return true;
    }

    bool Copy(const Job& job, const fs::path& target) {
        // Copied beside the target and renamed over it: a build stopped
        // half-way never leaves half a file.
        const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".building");
        std::error_code ec;
        fs::copy_file(job.inputs[0], temporary, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(temporary, target, ec);
        if (ec) {
            fs::remove(temporary);
            err_ << "sorivane-build: " << target.string() << ": cannot be written: " << ec.message() << "\n";
            writeFailed_ = true;
            return false;
        }
        out_ << "copied " << job.output << "\n";
        return true;
    }

    // Outputs of an earlier build whose source is gone.
    void RemoveStale() {
        std::set<std::string> current;
        for (const Job& job : jobs_) current.insert(job.output);
        current.insert(playerFiles_.begin(), playerFiles_.end());
        // Names are gathered first because Forget erases from the very map that the loop above
        // walks.
        std::vector<std::string> stale;
        for (const auto& [output, built] : state_.Outputs()) {
            if (current.count(output) == 0) stale.push_back(output);
        }
        for (const std::string& output : stale) {
            std::error_code ec;
            // An output already deleted by hand fails this test, yet its entry is still dropped
            // below.
            if (fs::is_regular_file(options_.out / output, ec)) fs::remove(options_.out / output, ec);
            state_.Forget(output);
            out_ << "removed " << output << "\n";
        }
    }

    // The checker on OUT; scripts' findings name the source file.
    int Check() {
        check::Report report;
        // The sources were fine on their own, but without the start file there is no game to
        // check, so this is a refusal and not a finding.
        if (check::CheckGame(options_.out.string(), &report) == check::ReadOutcome::kNoGame) {
            err_ << "sorivane-build: " << options_.source.string()
                 << "/chapter holds no project.psf, so the player has nothing to start\n";
            return kBuildRefused;
        }
        // A second report is filled with renamed findings: one in a script of OUT is shown under
        // the author's source file with the same line, any other under its path in OUT.
        check::Report shown;
        for (const check::Finding& finding : report.Findings()) {
            auto source = scriptSources_.find(finding.file);
            shown.Add(source != scriptSources_.end() ? source->second : (options_.out / finding.file).string(),
                      finding.line, finding.message);
        }
        shown.Print(out_);
        return shown.Findings().empty() ? kBuildClean : kBuildProblems;
    }

    const BuildOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    BuildState state_;
    std::vector<Job> jobs_;
    std::map<std::string, std::string> scriptSources_;  // output -> source as shown
    int problems_ = 0;
    // Set by Encode and Copy to tell Make that the failure lies in writing, not in the source.
    bool writeFailed_ = false;
    std::set<std::string> playerFiles_;  // the player's files in OUT, whether copied now or not
};

}  // namespace

// The temporary builder lives until Run has returned, so its references to the caller's options
// and streams stay valid throughout.
int BuildGame(const BuildOptions& options, std::ostream& out, std::ostream& err) {
    return Builder(options, out, err).Run();
}

}  // namespace sorivane::tools
