// Ogg Vorbis played from its compressed bytes: decoded a little ahead of
// the mixer on the audio thread, so a long piece costs its file size and a
// decoder, never its length in PCM. SDL_mixer plays only one piece of
// music at a time; each stream instead plays on a mixer channel of its own,
// carried by a silent looping chunk whose samples an effect replaces with
// the decoded ones, so any number play at once and the channel's volume,
// halting and playing state work as for any sound.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace sorivane::media::detail {

class MusicStream {
public:
    // Null when the bytes are no Ogg Vorbis stream this decoder can open.
    // Keeps a copy of the bytes. Any thread, while the mixer is open.
    static std::unique_ptr<MusicStream> Open(const void* bytes, std::size_t size);
    // The same, taking the caller's bytes instead of copying them; they
    // stay with the caller when they are no stream.
    static std::unique_ptr<MusicStream> OpenTaking(std::vector<unsigned char>& bytes);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Back to the beginning, to loop at the end or not. Main thread, while
    // no channel plays the stream.
    void Rewind(bool loop);
    // Plays from the beginning on a mixer channel (halting what it played):
    // the carrier loops there and the stream's samples replace its silence.
    // -1 when the mixer refused.
    int PlayOn(int channel, Mix_Chunk* carrier, bool loop);
    // Audio thread: fills out (len bytes in the mixer's format) with the
    // next samples; silence once a stream that does not loop has ended.
    void Fill(Uint8* out, int len);
    // True once a stream that does not loop played to its end.
    bool Finished() const { return finished_.load(); }

private:
    MusicStream() = default;
    bool Decode();  // one packet into the converter; false at the end

    std::vector<unsigned char> bytes_;  // the compressed stream
    std::size_t readAt_ = 0;
    OggVorbis_File file_{};
    bool fileOpen_ = false;
    SDL_AudioStream* converter_ = nullptr;
    // Set on the main thread while the channel is halted, read by the
    // audio thread while it plays.
    bool loop_ = false;
    bool ended_ = false;  // the decoder reached the end
    // Set by PlayOn: only a stream that played is known to the audio
    // state, so one made on the sound worker and never played leaves it
    // alone when it goes (on whichever thread).
    bool played_ = false;
    std::atomic<bool> finished_{false};

    friend struct MemoryCallbacks;
};

}  // namespace sorivane::media::detail
