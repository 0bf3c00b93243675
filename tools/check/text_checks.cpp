/*
 * Checks raw lines for bytes that do not form Shift-JIS characters, and messages for text that
 * does not fit their window. The two entry points are independent: CheckSjisLine works on one line
 * without a Game, while CheckMessageSizes needs the records and picture sizes already read. The
 * latter walks each sequence in record order, carrying the current window key and name layer
 * along, and passes each message to CheckMessage. That turns the key into a window size and the
 * size into columns and lines to count against.
 */
#include "check/text_checks.h"

#include <optional>

#include "engine/texts.h"
#include "events/message/message_text.h"
#include "platform/numbers.h"
#include "platform/sjis.h"

namespace sorivane::check {

namespace {

// Trail bytes overlap ASCII letters, so a byte can be classed only by walking from the start of
// the line. 0x7F is a gap in the range.
bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// ASCII and the half-width katakana, 0xA1 to 0xDF, stand alone without a trail byte.
bool IsSingleByte(unsigned char b) { return b < 0x80 || (b >= 0xA1 && b <= 0xDF); }

// The message grid: text starts 40 pixels in, every character is a 24-pixel
// cell, lines are 29 pixels apart and the font is 26 pixels tall.
constexpr int kOriginX = 40;
constexpr int kPitch = 24;
constexpr int kLinePitch = kPitch + 5;
constexpr int kFontSize = 26;

constexpr std::string_view kWindowCommands[] = {"MessageLayer", "NameLayer", "Enable", "AutoSkip", "Wait"};

// Points into the record, null when the parameter is absent; of several with the same name the
// first counts.
const std::string* Value(const Record& record, std::string_view name) {
    for (const Param& p : record.params) {
        if (p.param.name == name) return &p.param.value;
    }
    return nullptr;
}

// One of these parameters is enough to make the record a command to the window instead of text to
// show.
bool IsWindowCommand(const Record& record) {
    for (std::string_view name : kWindowCommands) {
        if (Value(record, name) != nullptr) return true;
    }
    return false;
}

struct Size {
    int width;
    int height;
};

// The size an image record gives its layer: DX and DY when both are there,
// else its picture's own size.
std::optional<Size> LayerSize(const Game& game, const Record& record) {
    const std::string* dx = Value(record, "DX");
    const std::string* dy = Value(record, "DY");
    // DX without DY, or the reverse, is not used at all; the picture's size then gives both. With
    // no known picture the size is unknown, not 0.
    if (dx != nullptr && dy != nullptr) return Size{platform::ParseInt(*dx), platform::ParseInt(*dy)};
    const std::string* name = Value(record, "ImgName");
    if (name == nullptr) return std::nullopt;
    auto it = game.pictureSizes.find(*name);
    if (it == game.pictureSizes.end()) return std::nullopt;
    return Size{it->second.first, it->second.second};
}

// The layer an image record of the given key makes, searched backwards from
// `before` in the sequence, then anywhere in the game.
std::optional<Size> WindowSize(const Game& game, const SequenceFile& sequence, std::size_t before,
                               int key) {
    auto makes = [&](const Record& r) {
        const std::string* num = Value(r, "ImgNum");
        return r.code == engine::kCodeImg && num != nullptr && platform::ParseInt(*num) == key;
    };
    // Testing before decrementing lets the unsigned index stop after 0. With before = 3 it visits
    // 2, 1 and 0, so the image record nearest above the message wins.
    for (std::size_t i = before; i-- > 0;) {
        if (makes(sequence.records[i])) return LayerSize(game, sequence.records[i]);
    }
    // Nothing above the message makes the layer, so it may come from another sequence. The first
    // match decides, even when its size turns out unknown.
    for (const auto& [chapter, files] : game.sequences) {
        for (const auto& [name, file] : files) {
            for (const Record& r : file.records) {
                if (makes(r)) return LayerSize(game, r);
            }
        }
    }
    return std::nullopt;
}

// The first value of a window command anywhere in the game, in outline order.
std::optional<int> FirstCommand(const Game& game, std::string_view command) {
    // Goes by chapterOrder instead of over the sequences map directly, so that "first" follows the
    // outline. Chapters without sequences are skipped.
    for (const std::string& chapter : game.chapterOrder) {
        auto it = game.sequences.find(chapter);
        if (it == game.sequences.end()) continue;
        for (const auto& [name, file] : it->second) {
            for (const Record& r : file.records) {
                if (r.code != engine::kCodeMes) continue;
                if (const std::string* v = Value(r, command)) return platform::ParseInt(*v);
            }
        }
    }
    return std::nullopt;
}

// Checks the speaker line first, which needs no window, then measures the body lines against the
// window if its size can be found. The index is needed to search backwards for the layer.
void CheckMessage(const Game& game, const SequenceFile& file, std::size_t index,
                  std::optional<int> windowKey, bool nameLayer, Report* report) {
    const Record& record = file.records[index];
    const events::SpeakerSplit split = events::SplitSpeaker(record.source);
    const std::string_view source(record.source);
    const std::size_t speakerEnd = source.find('\n');
    // Without a line break, find gives npos and the whole source is the speaker line.
    const std::string_view speakerLine = source.substr(0, speakerEnd);
    const int speakerFileLine = record.sourceLines.empty() ? record.line : record.sourceLines[0];
    if (speakerLine.ends_with(':')) {
        // The ASCII colon is tested before the general case, so that this mistake gets its own
        // message and not both.
        report->Add(file.file, speakerFileLine,
                    "the speaker line ends in the ASCII colon \":\"; write the full-width colon \"：\" "
                    "instead, or the speaker's name loses its last letter and the colon shows");
    } else if (!speakerLine.empty() && (speakerLine.size() < 2 || speakerLine.substr(speakerLine.size() - 2) !=
                                                                       engine::texts::kSpeakerEnd)) {
        report->Add(file.file, speakerFileLine,
                    "the speaker line does not end in \"：\"; the player drops its last two bytes");
    }
    if (!windowKey) return;
    const std::optional<Size> window = WindowSize(game, file, index, *windowKey);
    // An unknown or empty window leaves nothing to measure against, so the text is accepted.
    if (!window || window->width <= 0 || window->height <= 0) return;
    // Division rounds down, so a partly visible cell does not count: a window 640 wide holds (640
    // - 40) / 24 = 25 columns.
    const int columns = (window->width - kOriginX) / kPitch;
    const int firstLine = (!split.speaker.empty() && !nameLayer) ? 2 : 1;
    const int lastLine = (window->height - kFontSize) / kLinePitch;
    // Body lines are the source lines after the speaker line.
    int line = firstLine;
    for (std::size_t k = 1; k < record.sourceLines.size(); ++k, ++line) {
        std::size_t start = 0;
        std::string_view rest = source;
        // Drops the first k lines, so that rest starts at the line that sourceLines[k] belongs to.
        for (std::size_t skip = 0; skip < k; ++skip) rest.remove_prefix(rest.find('\n') + 1);
        const std::string_view text = rest.substr(0, rest.find('\n'));
        int count = 0;
        // Counts characters, not bytes, because a two-byte character still fills one cell.
        for (std::size_t p = start; p < text.size(); p += events::CharLength(text, p)) ++count;
        const int fileLine = record.sourceLines[k];
        if (count > columns) {
            report->Add(file.file, fileLine, "the line holds " + std::to_string(count) +
                                                 " characters; the message window shows " +
                                                 std::to_string(columns));
        }
        // Tests for equality so that the first line past the end is reported and the ones after it
        // are not repeated.
        if (line == lastLine + 1) {
            report->Add(file.file, fileLine, "the message window shows " +
                                                 std::to_string(lastLine - firstLine + 1) +
                                                 " lines; this line and those after it fall below it");
        }
    }
}

}  // namespace

// Stops at the first bad byte, because after it there is no telling where the next character
// starts, and further findings could be mere echoes.
void CheckSjisLine(std::string_view line, const std::string& file, int lineNo, Report* report) {
    for (std::size_t i = 0; i < line.size();) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (IsSingleByte(b)) {
            ++i;
            continue;
        }
        const bool lead = platform::IsSjisLeadByte(b);
        // A pair in the right byte ranges can still stand for no character, which the conversion
        // shows as "?". The length test comes first, so a lead byte at the end of the line is
        // reported without reading past it.
        if (lead && i + 1 < line.size() && IsTrailByte(static_cast<unsigned char>(line[i + 1])) &&
            platform::SjisToUtf8(line.substr(i, 2)) != "?") {
            i += 2;
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", b);
        report->Add(file, lineNo, "the text is not valid Shift-JIS at byte " + std::to_string(i + 1) +
                                      " (" + hex + "); save the file as Shift-JIS");
        return;
    }
}

void CheckMessageSizes(const Game& game, Report* report) {
    // Values for the whole game, used by sequences that show messages before any window command of
    // their own.
    const std::optional<int> gameWindow = FirstCommand(game, "MessageLayer");
    const bool gameName = FirstCommand(game, "NameLayer").has_value();
    for (const auto& [chapter, files] : game.sequences) {
        for (const auto& [name, file] : files) {
            // Reset for each file, so one sequence's commands do not leak into the next. Inside
            // the file a command affects the messages after it.
            std::optional<int> window = gameWindow;
            bool nameLayer = gameName;
            for (std::size_t i = 0; i < file.records.size(); ++i) {
                const Record& r = file.records[i];
                if (r.code != engine::kCodeMes) continue;
                if (IsWindowCommand(r)) {
                    if (const std::string* v = Value(r, "MessageLayer")) window = platform::ParseInt(*v);
                    // The name layer's presence matters here, not its value, and nothing later in
                    // the file takes it back.
                    if (Value(r, "NameLayer") != nullptr) nameLayer = true;
                    continue;
                }
                CheckMessage(game, file, i, window, nameLayer, report);
            }
        }
    }
}

}  // namespace sorivane::check
