/*
 * Turns a record's text into name/value parameters and answers lookups on them. SetSource stores
 * the text and Begin parses it into params_, so the lookups on params_ see nothing of a new source
 * until Begin or ParseParams has run. PictureNames reads source_ itself and therefore works
 * earlier. PushResult writes an outcome into params_ and puts the event at the front of the shared
 * EventStack, where StackParam finds it.
 */
#include "engine/event.h"

#include <string_view>

#include "engine/engine_state.h"
#include "platform/numbers.h"

namespace sorivane::engine {

namespace {
// Lives as long as the process, so GetParam can return a reference to it when a name is absent.
const std::string kNoValue;
const std::string kResultName = "Result";
}  // namespace

void Event::Begin(bool /*restoring*/) { ParseParams(source_); }

void Event::ParseParams(const std::string& text) { params_ = ParamsOf(text); }

// One parameter per non-empty line, in order, duplicates kept. "ImgName:sky:x" gives name
// "ImgName" and value "sky"; a line "Skip" without a colon gives the name "Skip" and an empty
// value.
std::vector<EventParam> Event::ParamsOf(const std::string& text) {
    std::vector<EventParam> params;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The last line needs its own case: npos + 1 wraps to 0, and the loop would read the same
        // line forever.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty()) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            params.push_back({std::string(line), std::string()});
            continue;
        }
        std::string_view value = line.substr(colon + 1);
        // A value ends at a second colon; what follows it is dropped.
        value = value.substr(0, value.find(':'));
        params.push_back({std::string(line.substr(0, colon)), std::string(value)});
    }
    return params;
}

// Parses into a temporary list, so params_ stays as it is. The flag rather than an empty list
// marks the work as done, since a record may name no pictures; SetSource resets it.
const std::vector<std::string>& Event::PictureNames() const {
    if (!pictureNamesRead_) {
        pictureNames_.clear();
        for (EventParam& param : ParamsOf(source_)) {
            if (param.name == "ImgName") pictureNames_.push_back(std::move(param.value));
        }
        pictureNamesRead_ = true;
    }
    return pictureNames_;
}

bool Event::IsActive() const { return State().FlowActive; }

const std::string* Event::StackParam(const std::string& name) const {
    const auto& stack = State().EventStack;
    if (stack.empty()) return nullptr;
    // Only the front entry is searched, even if an older one has the name. The returned pointer
    // refers into that event's own list and holds only until the list changes.
    for (const EventParam& param : stack.front()->Params()) {
        if (param.name == name) return &param.value;
    }
    return nullptr;
}

InputReport Event::HandleInput(IEvent** /*taken*/, Project& /*project*/, SequenceSet& /*set*/,
                               Sequence& /*sequence*/) {
    return kNoInput;
}

bool Event::HasParam(const std::string& name) const {
    for (const EventParam& param : params_) {
        if (param.name == name) return true;
    }
    return false;
}

void Event::SetPlace(const std::string& chapter, const std::string& sequence, int index) {
    chapterName_ = chapter;
    sequenceName_ = sequence;
    index_ = index;
}

void Event::PushResult(int which) {
    // Any other number leaves the parameters alone, yet the event is still pushed. PushResult(1)
    // sets "Result" to "TRUE", overwriting the first existing one so that lookups, which stop at
    // the first match, see the new value.
    if (which >= 0 && which <= 3) {
        const std::string text = kResultTexts[which];
        bool found = false;
        for (EventParam& param : params_) {
            if (param.name == kResultName) {
                param.value = text;
                found = true;
                break;
            }
        }
        if (!found) params_.push_back({kResultName, text});
    }
    State().EventStack.push_front(this);
}

const std::string& Event::GetParam(const std::string& name) const {
    for (const EventParam& param : params_) {
        if (param.name == name) return param.value;
    }
    return kNoValue;
}

int Event::GetNumber(const std::string& name) const { return platform::ParseInt(GetParam(name)); }

// Unlike comparing GetParam's result, this tells an absent parameter from an empty one: with text
// "" an absent name still gives false.
bool Event::ParamIs(const std::string& name, const std::string& text) const {
    for (const EventParam& param : params_) {
        if (param.name == name) return param.value == text;
    }
    return false;
}

}  // namespace sorivane::engine
