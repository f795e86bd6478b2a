#pragma once
// Ogg Vorbis streams made in-process through libvorbisenc, for the tests, the seed programs
// and the benchmarks: interleaved float frames in, the file's bytes out. Only the standard
// library and the codec's headers, so that the native build can use it too.

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace vorbisencoding {

struct Options {
    int channels = 2;
    long rateHz = 44100;
    float quality = 0.2f;   // -0.1 .. 1
    std::string comment;    // an extra comment field, when not empty
};

inline void appendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// frames.size() / channels frames of interleaved values.
inline std::string encode(const std::vector<float>& frames, const Options& options)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, options.channels, options.rateHz, options.quality) != 0) {
        vorbis_info_clear(&info);
        return std::string();
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    if (!options.comment.empty())
        vorbis_comment_add_tag(&comment, "NOTE", options.comment.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet id, commentPacket, setup;
    vorbis_analysis_headerout(&dsp, &comment, &id, &commentPacket, &setup);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &setup);
    std::string out;
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    const long total = static_cast<long>(frames.size()) / options.channels;
    long done = 0;
    bool ended = false;
    while (!ended) {
        const long n = total - done < 1024 ? total - done : 1024;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (long f = 0; f < n; ++f)
                for (int c = 0; c < options.channels; ++c)
                    buffer[c][f] = frames[static_cast<size_t>((done + f) * options.channels + c)];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    ended = ended || ogg_page_eos(&page) != 0;
                }
            }
        }
        if (n == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0)
                appendPage(out, page);
            ended = true;
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// A sine per channel (440 Hz times the channel's number plus one), frames long.
inline std::vector<float> tones(int channels, long frames, float amplitude, long rateHz = 44100)
{
    std::vector<float> out(static_cast<size_t>(frames) * channels);
    for (long f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(f * channels + c)] = amplitude
                * static_cast<float>(std::sin(2 * 3.14159265358979 * 440.0 * (c + 1) * f / rateHz));
    return out;
}

// A square wave beyond full scale on every channel: its decoded form leaves -1 .. 1.
inline std::vector<float> clippingSquare(int channels, long frames)
{
    std::vector<float> out(static_cast<size_t>(frames) * channels);
    for (long f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(f * channels + c)] = (f / 50) % 2 ? -1.0f : 1.0f;
    return out;
}

} // namespace vorbisencoding
