// A loaded game reduced to one chapter with one sequence, built inside the
// System so that picture events find it as the current sequence, with
// helpers to file pictures and sounds and to add real events.
#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <type_traits>

#include "app/system.h"
#include "engine/event.h"
#include "engine/project.h"
#include "engine/runner.h"
#include "events/layer_fonts.h"
#include "media/image.h"
#include "media/sound.h"
#include "support/media_bytes.h"
#include "support/media_session.h"

namespace sorivane::testing {

// Pixel colours the picture tests paint and read back (0xAARRGGBB).
inline constexpr std::uint32_t kRed = 0xFFFF0000;
inline constexpr std::uint32_t kBlue = 0xFF0000FF;
inline constexpr std::uint32_t kClear = 0x00000000;

class PictureTest : public MediaSession {
protected:
    void SetUp() override {
        MediaSession::SetUp();
        system = app::System::Create();
        system->project.AddChapter("c", "root", {});
        set = &system->project.ChapterSequences("c");
        sequence = &set->AddSequence("s", "", {});
    }

    // Files a one-colour picture in the image table under name.
    int FilePicture(const std::string& name, int width, int height, std::uint32_t argb) {
        const int picture = MakePicture(width, height, argb);
        system->img[name] = picture;
        return picture;
    }
    int FileSound(engine::HandleTable& table, const std::string& name) {
        const std::string wav = MakeWav(3000);
        const int sound = media::CreateSoundFromMemory(wav.data(), wav.size());
        table[name] = sound;
        return sound;
    }

    // An event of type E, made for the System when it works on the game.
    template <class E>
    std::unique_ptr<E> New() {
        if constexpr (std::is_constructible_v<E, engine::Game*>) {
            return std::make_unique<E>(system);
        } else {
            return std::make_unique<E>();
        }
    }
    // An event of type E made from record text and begun, not placed in the sequence.
    template <class E>
    std::unique_ptr<E> Make(const std::string& source) {
        auto event = New<E>();
        event->SetSource(source);
        event->Begin(false);
        return event;
    }
    // An event of type E appended to the sequence (the first one is begun then).
    template <class E>
    E& Add(const std::string& source) {
        auto event = New<E>();
        event->SetSource(source);
        E* raw = event.get();
        sequence->AddEvent(std::move(event));
        return *raw;
    }

    // Runs the event once and applies its layer and sound codes as the
    // runner would (the cursor stays: the event is not in the sequence).
    engine::ActionCode Step(engine::IEvent& event) {
        const engine::ActionCode code = event.Run(system->project, *set, *sequence);
        if (code != engine::kNext && code != engine::kBack) engine::Apply(code, *set, &event);
        return code;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) system->project.Frame();
    }

    app::System* system = nullptr;
    engine::SequenceSet* set = nullptr;
    engine::Sequence* sequence = nullptr;
};

}  // namespace sorivane::testing
