/*
 * Converts between a SaveRecord and the bytes of a slot file, in two independent layers.
 * EncodeSlotFile and SplitSlotFile handle the binary frame around thumbnail and text, while
 * WriteSaveText and ReadSaveText handle the lines inside the text. Reading goes by position, not
 * by key: the reader skips as many characters as the expected key has, so both directions must
 * keep the same line order and key lengths. After the header, tagged blocks are read until a line
 * that is no tag.
 */
#include "flow/save_file.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "platform/numbers.h"

namespace sorivane::flow {

namespace {

// Each key includes its colon, and the value follows with no space. Changing a key's length would
// shift where values start in existing slot files.
constexpr std::string_view kDateKey = "SaveDate:";
constexpr std::string_view kLastMessageKey = "LastMessage:";
constexpr std::string_view kChapterKey = "Chapter:";
constexpr std::string_view kSequenceKey = "Sequence:";
constexpr std::string_view kCounterKey = "ScCounter:";
constexpr std::string_view kBgmKey = "BGM:";
constexpr std::string_view kImgTag = "<<IMG>>";
constexpr std::string_view kEventTag = "<<EVENT>>";
constexpr std::string_view kStackTag = "<<STACK>>";
constexpr std::string_view kVarTag = "<<VAR>>";
constexpr std::string_view kNameLayerTag = "<<NAMELAYER>>";
constexpr std::string_view kMessageLayerTag = "<<MESSAGELAYER>>";
// The keyed lines of an image block after its name line, in file order.
constexpr std::string_view kLayerKeys[] = {"ImgNum:", "X:", "Y:", "DX:", "DY:", "Alpha:"};
constexpr std::string_view kImgNameKey = "ImgName:";

std::string WithoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != '\r' && c != '\n') out.push_back(c);
    }
    return out;
}

// Collects the text in one string. Both Line forms strip the value and add the LF themselves, so
// one call always makes exactly one line, whatever the value contains.
class TextWriter {
public:
    void Line(std::string_view text) {
        out_ += WithoutLineBreaks(text);
        out_ += '\n';
    }
    void Line(std::string_view key, std::string_view value) {
        out_ += key;
        Line(value);
    }
    void Number(std::string_view key, int value) { Line(key, platform::FormatInt(value)); }
    // Moves the text out, so the writer is finished after this call.
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

// Lines of a text section, one at a time.
class TextReader {
public:
    explicit TextReader(std::string_view text) : rest_(text) {}

    // The next line without its LF; false at the end of the text.
    bool Raw(std::string_view* line) {
        if (rest_.empty()) return false;
        // Without a further LF, find gives npos and the rest of the text counts as a line: "A\nB"
        // yields "A", then "B", then false.
        const std::size_t end = rest_.find('\n');
        *line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return true;
    }
    // The next line with every CR and LF removed.
    bool Clean(std::string* line) {
        std::string_view raw;
        if (!Raw(&raw)) return false;
        *line = WithoutLineBreaks(raw);
        return true;
    }
    // The value after key's length of the next line; the key itself is not
    // compared. False at the end or when the line is shorter than the key.
    bool Value(std::string_view key, std::string* value) {
        std::string line;
        // A line exactly as long as its key is valid and gives an empty value. As only the length
        // counts, reading "Y:7" with the key "X:" still gives 7.
        if (!Clean(&line) || line.size() < key.size()) return false;
        *value = line.substr(key.size());
        return true;
    }
    bool Number(std::string_view key, int* value) {
        std::string text;
        if (!Value(key, &text)) return false;
        *value = platform::ParseInt(text);
        return true;
    }

private:
    std::string_view rest_;
};

// A summary line's value: what follows the key, CR kept; short lines give "".
std::string SummaryValue(std::string_view raw, std::string_view key) {
    return raw.size() > key.size() ? std::string(raw.substr(key.size())) : std::string();
}

// Reads seven lines and adds the layer and its picture name only when all were there, so the two
// lists keep equal lengths, which a restore insists on.
bool ReadLayer(TextReader& reader, SaveRecord& record) {
    std::string name;
    if (!reader.Value(kImgNameKey, &name)) return false;
    int values[std::size(kLayerKeys)] = {};
    for (std::size_t i = 0; i < std::size(kLayerKeys); ++i) {
        if (!reader.Number(kLayerKeys[i], &values[i])) return false;
    }
    engine::Layer layer;
    // The indexes follow kLayerKeys, and the writer's values array has the same order; a change to
    // one needs the same change in all three places.
    layer.key = values[0];
    layer.x = values[1];
    layer.y = values[2];
    layer.width = values[3];
    layer.height = values[4];
    layer.alpha = values[5];
    record.layers.push_back(layer);
    record.imageNames.push_back(std::move(name));
    return true;
}

// These lines carry no key: chapter, sequence and index each fill a whole line, so only the end of
// the text can make this fail.
bool ReadPlace(TextReader& reader, std::string* chapter, std::string* sequence, int* index) {
    std::string number;
    if (!reader.Clean(chapter) || !reader.Clean(sequence) || !reader.Clean(&number)) return false;
    *index = platform::ParseInt(number);
    return true;
}

bool ReadKey(TextReader& reader, std::optional<int>* key) {
    std::string number;
    if (!reader.Clean(&number)) return false;
    *key = platform::ParseInt(number);
    return true;
}

// One block after its tag; false when it is cut off or a line is short.
bool ReadBlock(std::string_view tag, TextReader& reader, SaveRecord& record) {
    if (tag == kImgTag) return ReadLayer(reader, record);
    if (tag == kEventTag) {
        PlaceRecord place;
        if (!ReadPlace(reader, &place.chapter, &place.sequence, &place.index)) return false;
        record.residentButtons.push_back(std::move(place));
        return true;
    }
    if (tag == kStackTag) {
        StackRecord entry;
        if (!ReadPlace(reader, &entry.chapter, &entry.sequence, &entry.index) ||
            !reader.Clean(&entry.result)) {
            return false;
        }
        record.stack.push_back(std::move(entry));
        return true;
    }
    if (tag == kVarTag) {
        std::string name;
        std::string value;
        if (!reader.Clean(&name) || !reader.Clean(&value)) return false;
        // A name that occurs twice keeps its last value.
        record.variables[name] = value;
        return true;
    }
    if (tag == kNameLayerTag) return ReadKey(reader, &record.nameLayerKey);
    // The last tag is not tested: ReadSaveText calls this only for lines IsTag accepts, so what
    // remains is the message layer. A new tag needs its own branch above, or its block would be
    // read as this key.
    return ReadKey(reader, &record.messageLayerKey);
}

// Every tag ReadBlock handles must be listed here as well. An unlisted one would end the reading
// at its line, and the blocks after it would be lost while the text still counts as complete.
bool IsTag(std::string_view line) {
    for (const std::string_view tag : {kImgTag, kEventTag, kStackTag, kVarTag, kNameLayerTag, kMessageLayerTag}) {
        if (line == tag) return true;
    }
    return false;
}

}  // namespace

std::string WriteSaveText(const SaveRecord& record) {
    TextWriter out;
    out.Line(kDateKey, record.date);
    out.Line(kLastMessageKey, record.lastMessage);
    out.Line(kChapterKey, record.chapter);
    out.Line(kSequenceKey, record.sequence);
    out.Number(kCounterKey, record.ScCounter);
    out.Line(kBgmKey, record.bgmName);
    for (std::size_t i = 0; i < record.layers.size(); ++i) {
        const engine::Layer& layer = record.layers[i];
        out.Line(kImgTag);
        // A layer without a matching picture name still gets its name line, empty, because the
        // reader expects seven lines after the tag.
        out.Line(kImgNameKey, i < record.imageNames.size() ? record.imageNames[i] : std::string());
        const int values[] = {layer.key, layer.x, layer.y, layer.width, layer.height, layer.alpha};
        for (std::size_t k = 0; k < std::size(kLayerKeys); ++k) out.Number(kLayerKeys[k], values[k]);
    }
    for (const PlaceRecord& place : record.residentButtons) {
        out.Line(kEventTag);
        out.Line(place.chapter);
        out.Line(place.sequence);
        out.Line(platform::FormatInt(place.index));
    }
    for (const StackRecord& entry : record.stack) {
        out.Line(kStackTag);
        out.Line(entry.chapter);
        out.Line(entry.sequence);
        out.Line(platform::FormatInt(entry.index));
        out.Line(entry.result);
    }
    for (const auto& [name, value] : record.variables) {
        out.Line(kVarTag);
        out.Line(name);
        out.Line(value);
    }
    // Both key blocks are written even when no layer is set, with -1 standing for none; read back,
    // that is a key of -1 and not an empty optional.
    out.Line(kNameLayerTag);
    out.Line(platform::FormatInt(record.nameLayerKey.value_or(-1)));
    out.Line(kMessageLayerTag);
    out.Line(platform::FormatInt(record.messageLayerKey.value_or(-1)));
    return out.Take();
}

SaveTextStatus ReadSaveText(std::string_view text, SaveRecord& record) {
    TextReader reader(text);
    std::string_view date;
    std::string_view lastMessage;
    const bool haveDate = reader.Raw(&date);
    // When the text ends early the views stay empty, so the two summary values below become empty
    // texts instead of keeping old ones.
    const bool haveMessage = haveDate && reader.Raw(&lastMessage);
    record.date = SummaryValue(date, kDateKey);
    record.lastMessage = SummaryValue(lastMessage, kLastMessageKey);
    // The lengths are measured without CR because the raw lines may still hold one: "SaveDate"
    // with a CR has the 9 characters of the key but only 8 that count, so it is damaged.
    if (!haveMessage || WithoutLineBreaks(date).size() < kDateKey.size() ||
        WithoutLineBreaks(lastMessage).size() < kLastMessageKey.size()) {
        return SaveTextStatus::kDamaged;
    }
    if (!reader.Value(kChapterKey, &record.chapter) || !reader.Value(kSequenceKey, &record.sequence) ||
        !reader.Number(kCounterKey, &record.ScCounter) || !reader.Value(kBgmKey, &record.bgmName)) {
        return SaveTextStatus::kDamaged;
    }
    std::string tag;
    // Reaching the end of the text and meeting a line that is no tag, such as a blank one, both
    // leave the loop with success. Only a block that has started and cannot be finished is damage.
    while (reader.Clean(&tag) && IsTag(tag)) {
        if (!ReadBlock(tag, reader, record)) return SaveTextStatus::kDamaged;
    }
    return SaveTextStatus::kComplete;
}

std::string EncodeSlotFile(std::string_view thumbnail, std::string_view text) {
    std::string out;
    // The 5 is the four length bytes plus the zero byte between thumbnail and text.
    out.reserve(5 + thumbnail.size() + text.size());
    const auto length = static_cast<std::uint32_t>(thumbnail.size());
    // Lowest byte first: a thumbnail of 258 bytes is stored as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
    out += thumbnail;
    out.push_back('\0');
    out += text;
    return out;
}

// Both results are views into bytes, so they are valid only as long as the caller keeps that
// buffer. The thumbnail view may already be set when the separator check fails.
bool SplitSlotFile(std::string_view bytes, std::string_view* thumbnail, std::string_view* text) {
    if (bytes.size() < 4) return false;
    std::uint32_t raw = 0;
    // Starts at the last byte, so 02 01 00 00 becomes 258 again. The unsigned cast keeps bytes
    // from 0x80 up from being sign-extended over the higher bits.
    for (int i = 3; i >= 0; --i) raw = (raw << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    // Read as signed, a length with its top bit set turns negative and is refused. The comparison
    // is made in 64 bits against the bytes left after the length field.
    const std::int64_t length = static_cast<std::int32_t>(raw);
    if (length < 0 || length > static_cast<std::int64_t>(bytes.size()) - 4) return false;
    const auto size = static_cast<std::size_t>(length);
    *thumbnail = bytes.substr(4, size);
    // With a length of 100, a file of 104 bytes ends here with an empty text; in a longer one the
    // byte at index 104 must be zero and the text starts at 105.
    if (bytes.size() == 4 + size) {
        *text = {};
        return true;
    }
    if (bytes[4 + size] != '\0') return false;
    *text = bytes.substr(5 + size);
    return true;
}

}  // namespace sorivane::flow
