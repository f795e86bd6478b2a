/*
 * Every event method builds its bytes and passes them to raw(), which puts the delta time in front
 * and appends both to the track. The methods return the track itself so that calls can be chained.
 * file() then wraps each track's bytes in a chunk behind the header. No end event is added on its
 * own: the caller ends a track with endOfTrack().
 */
#include "sound/midi/StandardMidiWriter.h"

namespace {

std::string bigEndian(uint32_t value, int bytes)
{
    std::string out;
    // Starts at the highest byte wanted, and bits above it are dropped: 500000 in 3 bytes is 07 A1
    // 20.
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}

} // namespace

StandardMidiTrack& StandardMidiTrack::raw(uint32_t delta, const std::string& bytes)
{
    m_bytes += standardmidi::variableLength(delta);
    m_bytes += bytes;
    return *this;
}

StandardMidiTrack& StandardMidiTrack::event(uint32_t delta, std::initializer_list<int> bytes)
{
    std::string stored;
    // Values are cut to 8 bits but not checked against the 7-bit data range. The status byte is
    // written out for each event; running status needs raw().
    for (int byte : bytes)
        stored += static_cast<char>(byte & 0xFF);
    return raw(delta, stored);
}

StandardMidiTrack& StandardMidiTrack::noteOn(uint32_t delta, int channel, int note, int velocity)
{
    return event(delta, {0x90 | channel, note, velocity});
}

StandardMidiTrack& StandardMidiTrack::noteOff(uint32_t delta, int channel, int note)
{
    // The channel is merged into the status by OR, so it must be 0 .. 15: channel 16 here would
    // give 0x90, a note-on. The last byte is a release velocity of 64.
    return event(delta, {0x80 | channel, note, 0x40});
}

StandardMidiTrack& StandardMidiTrack::controller(uint32_t delta, int channel, int number, int value)
{
    return event(delta, {0xB0 | channel, number, value});
}

StandardMidiTrack& StandardMidiTrack::program(uint32_t delta, int channel, int program)
{
    return event(delta, {0xC0 | channel, program});
}

StandardMidiTrack& StandardMidiTrack::pressure(uint32_t delta, int channel, int value)
{
    return event(delta, {0xD0 | channel, value});
}

StandardMidiTrack& StandardMidiTrack::pitchBend(uint32_t delta, int channel, int value)
{
    // The low 7 bits go first: the centre, 8192, is stored as 0x00 0x40.
    return event(delta, {0xE0 | channel, value & 0x7F, (value >> 7) & 0x7F});
}

StandardMidiTrack& StandardMidiTrack::tempo(uint32_t delta, uint32_t microsecondsPerQuarter)
{
    return meta(delta, 0x51, bigEndian(microsecondsPerQuarter, 3));
}

StandardMidiTrack& StandardMidiTrack::sysEx(uint32_t delta, const std::string& data)
{
    // The length counts the data alone, not the 0xF0 before it.
    return raw(delta, "\xF0" + standardmidi::variableLength(static_cast<uint32_t>(data.size())) + data);
}

StandardMidiTrack& StandardMidiTrack::meta(uint32_t delta, int type, const std::string& data)
{
    std::string stored = "\xFF";
    stored += static_cast<char>(type & 0xFF);
    return raw(delta, stored + standardmidi::variableLength(static_cast<uint32_t>(data.size())) + data);
}

StandardMidiTrack& StandardMidiTrack::endOfTrack(uint32_t delta)
{
    // Stored after the delta as FF 2F 00, the 00 being the length of the empty data.
    return meta(delta, 0x2F, "");
}

std::string standardmidi::variableLength(uint32_t value)
{
    // Built from the last byte backwards: 200 leaves 0x48 here, then 1 is put in front with its
    // top bit set, giving 81 48. Zero still takes one byte.
    std::string out(1, static_cast<char>(value & 0x7F));
    while ((value >>= 7) != 0)
        out.insert(out.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    return out;
}

std::string standardmidi::header(uint16_t format, uint16_t trackCount, uint16_t division)
{
    return chunk("MThd", bigEndian(format, 2) + bigEndian(trackCount, 2) + bigEndian(division, 2));
}

std::string standardmidi::chunk(const char (&id)[5], const std::string& data)
{
    // The explicit 4 leaves out the terminating null of the id array.
    return std::string(id, 4) + bigEndian(static_cast<uint32_t>(data.size()), 4) + data;
}

std::string standardmidi::file(uint16_t division, const std::vector<StandardMidiTrack>& tracks)
{
    std::string out = header(tracks.size() == 1 ? 0 : 1, static_cast<uint16_t>(tracks.size()), division);
    for (const StandardMidiTrack& track : tracks)
        out += chunk("MTrk", track.bytes());
    return out;
}
