/*
 * Encodes a 440 Hz tone through the usual libvorbis chain: samples go into the analysis state,
 * come out as blocks, become packets and are gathered into Ogg pages that are appended to the
 * result. The header packets go first, then the sound in steps, then an end mark that lets the
 * encoder finish its last blocks.
 */
#include "support/ogg_bytes.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace sorivane::testing {

namespace {
// Copied at once, because the page points into memory of the stream that later calls reuse.
void Append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}
}  // namespace

std::string MakeOgg(int milliseconds, int rate, int channels) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, 0.0f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // A decoder needs the three headers in this order. The flush below closes their last page, so
    // that sound data starts on a new one.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    const long total = static_cast<long>(rate) * milliseconds / 1000;
    constexpr long kStep = 1024;
    long written = 0;
    for (;;) {
        // For 22050 samples this gives 21 steps of 1024, one of 546, and then 0, which starts the
        // ending.
        const long count = std::min(kStep, total - written);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (long i = 0; i < count; ++i) {
                // The phase counts from the start of the tone, so the wave runs on without a jump
                // between steps.
                const float wave =
                    0.3f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * (written + i) / rate));
                for (int c = 0; c < channels; ++c) buffer[c][i] = wave;
            }
            written += count;
        }
        // Writing 0 samples tells the encoder that the input is over.
        vorbis_analysis_wrote(&dsp, count > 0 ? static_cast<int>(count) : 0);
        bool ended = false;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                // Gives out only pages that are due; what is left waits for the final flush.
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (count <= 0 || ended) {
            while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);
            break;
        }
    }
    // The block and the analysis state go before the info they were set up from.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace sorivane::testing
