#pragma once
// Tracks made by our own writer that the MIDI seed programs store: every kind of event the
// walker reads, running status, tempo changes, system-exclusive messages of both kinds and
// a track cut inside an event.

#include "sound/midi/StandardMidiWriter.h"

#include <string>
#include <vector>

inline std::vector<StandardMidiTrack> midiSeedTracks()
{
    std::vector<StandardMidiTrack> tracks(5);
    tracks[0].tempo(0, 500000).meta(0, 0x03, "melody").program(0, 0, 5).controller(0, 0, 7, 100);
    for (int note = 60; note < 72; ++note)
        tracks[0].noteOn(0, 0, note, 100).noteOff(96, 0, note);
    tracks[0].endOfTrack(0);
    tracks[1].noteOn(0, 9, 36, 127).raw(48, std::string("\x26\x7F", 2)).raw(48, std::string("\x24\x00", 2));
    tracks[1].pitchBend(10, 1, 0x2345).pressure(0, 1, 30).controller(0, 1, 120, 0).endOfTrack(0);
    tracks[2].sysEx(0, std::string("\x41\x10\x42\x12\x40\x00\x7F\x00\x41\xF7", 10)).raw(0, "\xF7\x02\x01\x02");
    tracks[2].raw(0, std::string("\xF2\x10\x20\xF1\x05\xF3\x01\xF6\xF8", 9)).tempo(100, 0).tempo(100, 1000000);
    tracks[2].meta(0, 0x58, std::string("\x04\x02\x18\x08", 4)).meta(0, 0x7F, "vendor").endOfTrack(0);
    tracks[3].noteOn(0, 2, 60, 1).raw(0x0FFFFFFF, std::string("\x90\x3C", 2));
    tracks[4].controller(0, 3, 64, 127).controller(0, 3, 1, 20).controller(0, 3, 10, 40).controller(0, 3, 11, 90);
    tracks[4].noteOn(1000, 3, 50, 0).endOfTrack(5);
    return tracks;
}
