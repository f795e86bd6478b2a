#pragma once
// Writes Standard MIDI files: our own test fixtures, fuzz seeds and the sample game's music.
// A track is built event by event, each after its delta time (ticks since the event before
// it); raw() stores bytes as given, for running status and for damaged files.
// No Windows header: pure code.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class StandardMidiTrack {
public:
    StandardMidiTrack& raw(uint32_t delta, const std::string& bytes);
    StandardMidiTrack& noteOn(uint32_t delta, int channel, int note, int velocity);
    StandardMidiTrack& noteOff(uint32_t delta, int channel, int note);
    StandardMidiTrack& controller(uint32_t delta, int channel, int number, int value);
    StandardMidiTrack& program(uint32_t delta, int channel, int program);
    StandardMidiTrack& pressure(uint32_t delta, int channel, int value);
    StandardMidiTrack& pitchBend(uint32_t delta, int channel, int value);   // 0 .. 16383, centre 8192
    StandardMidiTrack& tempo(uint32_t delta, uint32_t microsecondsPerQuarter);
    StandardMidiTrack& sysEx(uint32_t delta, const std::string& data);   // F0, the length, the data
    StandardMidiTrack& meta(uint32_t delta, int type, const std::string& data);
    StandardMidiTrack& endOfTrack(uint32_t delta);

    const std::string& bytes() const { return m_bytes; }

private:
    StandardMidiTrack& event(uint32_t delta, std::initializer_list<int> bytes);

    std::string m_bytes;   // the events as stored in the chunk
};

namespace standardmidi {

// 7 bits a byte, most significant first, every byte but the last with its top bit set.
std::string variableLength(uint32_t value);
std::string header(uint16_t format, uint16_t trackCount, uint16_t division);
std::string chunk(const char (&id)[5], const std::string& data);
// A whole file: format 1 (0 for a single track), one "MTrk" chunk per track.
std::string file(uint16_t division, const std::vector<StandardMidiTrack>& tracks);

} // namespace standardmidi
