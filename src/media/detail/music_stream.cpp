#include "media/detail/music_stream.h"

#include <algorithm>
#include <cstring>

#include "media/detail/audio.h"

namespace sorivane::media::detail {

// libvorbisfile reads the compressed bytes through these.
struct MemoryCallbacks {
    static std::size_t Read(void* into, std::size_t size, std::size_t count, void* source) {
        auto* stream = static_cast<MusicStream*>(source);
        if (size == 0) return 0;
        const std::size_t left = stream->bytes_.size() - stream->readAt_;
        const std::size_t items = std::min(count, left / size);
        std::memcpy(into, stream->bytes_.data() + stream->readAt_, items * size);
        stream->readAt_ += items * size;
        return items;
    }
    static int Seek(void* source, ogg_int64_t offset, int whence) {
        auto* stream = static_cast<MusicStream*>(source);
        const auto size = static_cast<ogg_int64_t>(stream->bytes_.size());
        ogg_int64_t at = offset;
        if (whence == SEEK_CUR) at += static_cast<ogg_int64_t>(stream->readAt_);
        if (whence == SEEK_END) at += size;
        if (at < 0 || at > size) return -1;
        stream->readAt_ = static_cast<std::size_t>(at);
        return 0;
    }
    static long Tell(void* source) { return static_cast<long>(static_cast<MusicStream*>(source)->readAt_); }
};

namespace {

// The mixer hands each channel's samples to its effects before it mixes
// them at the channel's volume.
void FillEffect(int, void* samples, int len, void* stream) {
    static_cast<MusicStream*>(stream)->Fill(static_cast<Uint8*>(samples), len);
}

constexpr int kDecodeBytes = 4096;
// Once the decoded samples run short, a third of a second more is decoded
// in one go: the same work, but done with the decoder's tables in the cache
// rather than a little of it each mixing pass, which about halved the sound
// thread's time on the story bench's music.
constexpr int kDecodeAheadBytes = 64 * 1024;

}  // namespace

std::unique_ptr<MusicStream> MusicStream::Open(const void* bytes, std::size_t size) {
    if (!bytes || size == 0) return nullptr;
    const auto* first = static_cast<const unsigned char*>(bytes);
    std::vector<unsigned char> copy(first, first + size);
    return OpenTaking(copy);
}

std::unique_ptr<MusicStream> MusicStream::OpenTaking(std::vector<unsigned char>& bytes) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (bytes.empty() || Mix_QuerySpec(&frequency, &format, &channels) == 0) return nullptr;
    std::unique_ptr<MusicStream> stream(new MusicStream());
    stream->bytes_ = std::move(bytes);
    const auto refuse = [&] {
        if (stream->fileOpen_) ov_clear(&stream->file_);
        stream->fileOpen_ = false;
        bytes = std::move(stream->bytes_);
        return nullptr;
    };
    const ov_callbacks callbacks{&MemoryCallbacks::Read, &MemoryCallbacks::Seek, nullptr, &MemoryCallbacks::Tell};
    if (ov_open_callbacks(stream.get(), &stream->file_, nullptr, 0, callbacks) != 0) return refuse();
    stream->fileOpen_ = true;
    const vorbis_info* info = ov_info(&stream->file_, -1);
    if (!info || info->channels <= 0 || info->rate <= 0) return refuse();
    stream->converter_ = SDL_NewAudioStream(AUDIO_S16LSB, static_cast<Uint8>(info->channels),
                                            static_cast<int>(info->rate), format,
                                            static_cast<Uint8>(channels), frequency);
    if (!stream->converter_) return refuse();
    return stream;
}

MusicStream::~MusicStream() {
    if (played_) AudioState().HaltStream(this);
    if (converter_) SDL_FreeAudioStream(converter_);
    if (fileOpen_) ov_clear(&file_);
}

int MusicStream::PlayOn(int channel, Mix_Chunk* carrier, bool loop) {
    // Halting removes the effect, so the audio thread lets go of the stream.
    if (Mix_Playing(channel)) Mix_HaltChannel(channel);
    Rewind(loop);
    if (Mix_RegisterEffect(channel, &FillEffect, nullptr, this) == 0) return -1;
    played_ = true;
    AudioState().SetStreamOn(channel, this);
    return Mix_PlayChannel(channel, carrier, -1) < 0 ? -1 : 0;
}

void MusicStream::Rewind(bool loop) {
    ov_pcm_seek(&file_, 0);
    SDL_AudioStreamClear(converter_);
    loop_ = loop;
    ended_ = false;
    finished_ = false;
}

bool MusicStream::Decode() {
    char buffer[kDecodeBytes];
    int section = 0;
    for (int holes = 0; holes < 8; ++holes) {
        const long read = ov_read(&file_, buffer, kDecodeBytes, 0, 2, 1, &section);
        if (read > 0) return SDL_AudioStreamPut(converter_, buffer, static_cast<int>(read)) == 0;
        if (read != OV_HOLE) return false;  // the end, or damage: both end the piece
    }
    return false;
}

void MusicStream::Fill(Uint8* out, int len) {
    bool rewound = false;
    const int wanted = SDL_AudioStreamAvailable(converter_) < len ? std::max(len, kDecodeAheadBytes) : 0;
    while (SDL_AudioStreamAvailable(converter_) < wanted && !ended_) {
        if (Decode()) {
            rewound = false;
            continue;
        }
        // A loop starts over; one that yields nothing after a rewind is
        // empty or broken and ends like a piece that does not loop.
        if (loop_ && !rewound && ov_pcm_seek(&file_, 0) == 0) {
            rewound = true;
            continue;
        }
        ended_ = true;
        SDL_AudioStreamFlush(converter_);
    }
    const int got = std::max(0, SDL_AudioStreamGet(converter_, out, len));
    if (got < len) std::memset(out + got, 0, static_cast<std::size_t>(len - got));
    if (ended_ && SDL_AudioStreamAvailable(converter_) == 0) finished_ = true;
}

}  // namespace sorivane::media::detail
