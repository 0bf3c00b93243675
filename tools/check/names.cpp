// Names the scripts give to pictures and sounds, against the packs.
#include <algorithm>

#include "check/checks.h"
#include "check/param_table.h"
#include "platform/sjis.h"

namespace sorivane::check {

namespace {

// Code points of UTF-8 text; a byte that starts no sequence stands alone.
std::u32string Chars(const std::string& utf8) {
    // Distance works on these code points, so one wrong Japanese character counts as one edit and
    // not as up to three bytes.
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        // The mask keeps the payload bits of the lead byte. For E3 81 82, n is 3 and the mask
        // 0x0F, so c starts as 3, becomes 0xC1 and ends as 0x3042.
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        // The bound on i + k keeps a character cut off at the end of the text from reading past
        // it.
        for (int k = 1; k < n && i + k < utf8.size(); ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

// Edit distance where an insertion, a deletion and a replacement cost 1 each: "bgm1" and "bgm2"
// are 1 apart. One row is enough, since row[j] holds the distance from the first i characters of a
// to the first j of b.
std::size_t Distance(const std::u32string& a, const std::u32string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous row's value at j - 1, which row[j - 1] no longer holds once it is
        // overwritten.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The entry the player skipped for its upper-case extension that the
// script's name means ("logo.PNG" for "logo.png"), or null.
const std::string* SkippedForItsCase(const Game& game, const std::string& pack, const std::string& name) {
    auto it = game.skippedPackNames.find(pack);
    if (it == game.skippedPackNames.end()) return nullptr;
    // A byte search works on Shift-JIS here, because '.' is below the range of second bytes.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return nullptr;
    for (const std::string& skipped : it->second) {
        // Only the skipped entry's extension is lowered. The stem must match byte for byte, and a
        // script that itself writes "logo.PNG" matches nothing here.
        if (skipped.size() == name.size() && skipped.compare(0, dot, name, 0, dot) == 0 &&
            LowerAscii(std::string_view(skipped).substr(dot)) == std::string_view(name).substr(dot)) {
            return &skipped;
        }
    }
    return nullptr;
}

}  // namespace

std::string Quoted(std::string_view sjis) { return "\"" + platform::SjisToUtf8(sjis) + "\""; }

// The first candidate of equal distance wins. With no candidates the result is empty and the
// distance 0, so test the result before trusting the distance.
std::string Closest(std::string_view name, const std::vector<std::string>& candidates,
                    std::size_t* distance) {
    const std::u32string target = Chars(platform::SjisToUtf8(name));
    std::string best;
    std::size_t bestDistance = 0;
    for (const std::string& candidate : candidates) {
        const std::size_t d = Distance(target, Chars(platform::SjisToUtf8(candidate)));
        if (best.empty() || d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    if (distance != nullptr) *distance = bestDistance;
    return best;
}

std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates) {
    std::size_t distance = 0;
    const std::string closest = Closest(name, candidates, &distance);
    // Allows 2 edits, or a third of the candidate's byte length if that is more: "MessageLayer"
    // has 12 bytes and allows 4, "Wait" allows 2.
    if (closest.empty() || distance > std::max<std::size_t>(2, closest.size() / 3)) return {};
    return "; did you mean " + Quoted(closest) + "?";
}

// Only parameters whose rule names a pack are looked up, and a name must match an entry exactly,
// case included.
void CheckNames(const Game& game, Report* report) {
    for (const auto& [chapter, files] : game.sequences) {
        for (const auto& [sequence, file] : files) {
            for (const Record& record : file.records) {
                const KindRules* rules = RulesFor(record.code);
                if (rules == nullptr) continue;
                for (const Param& p : record.params) {
                    const ParamRule* rule = FindRule(*rules, p.param.name);
                    if (rule == nullptr || rule->pack.empty()) continue;
                    const std::string& value = p.param.value;
                    // "STOP" stops the sound; "save..." pictures are slot thumbnails.
                    if (rule->pack != "img" && value == "STOP") continue;
                    // This exemption is for kCodeImm alone; a kCodeImg record naming a "save"
                    // picture is still looked up.
                    if (record.code == engine::kCodeImm && StartsWith(value, "save")) continue;
                    const std::string pack(rule->pack);
                    auto it = game.packs.find(pack);
                    if (it == game.packs.end()) continue;  // an unreadable pack is reported
                    if (std::find(it->second.begin(), it->second.end(), value) != it->second.end()) continue;
                    // Comes before the general message, which would offer some other entry
                    // although the wanted picture or sound is in the pack.
                    if (const std::string* skipped = SkippedForItsCase(game, pack, value)) {
                        report->Add(file.file, p.line,
                                    "the " + pack + " pack holds " + Quoted(*skipped) +
                                        ", but the player skips it: it reads only lower-case extensions; "
                                        "rename the file to " + Quoted(value));
                        continue;
                    }
                    std::string message = "no " + pack + " pack entry is named " + Quoted(value);
                    // Unlike DidYouMean this sets no limit on the distance, so the message names
                    // the nearest entry however far off it is.
                    const std::string closest = Closest(value, it->second);
                    message += closest.empty() ? " (resource/" + pack + ".mxf is missing or holds no usable entry)"
                                               : "; the closest is " + Quoted(closest);
                    report->Add(file.file, p.line, message);
                }
            }
        }
    }
}

}  // namespace sorivane::check
