// Writes a Standard MIDI file of one melody, each note a quarter note:
//   make-midi OUTPUT DIVISION TEMPO PROGRAM NOTE...
// DIVISION is the ticks per quarter note, TEMPO the quarter notes per minute, PROGRAM the
// instrument on channel 0, each NOTE a note number (0 .. 127). The track sets the tempo,
// the program and the volume, then plays the notes one after the other at velocity 100.
// Tests and the sample game make their music with it at build time.

#include "sound/midi/StandardMidiWriter.h"
#include "tools/ToolFiles.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool number(const char* text, long low, long high, long& out)
{
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && out >= low && out <= high;
}

} // namespace

int main(int argc, char** argv)
{
    long division = 0, tempo = 0, program = 0;
    if (argc < 6 || !number(argv[2], 1, 0x7FFF, division) || !number(argv[3], 1, 1000, tempo)
        || !number(argv[4], 0, 127, program)) {
        std::fprintf(stderr, "usage: make-midi OUTPUT DIVISION TEMPO PROGRAM NOTE...\n");
        return 2;
    }
    StandardMidiTrack track;
    track.tempo(0, static_cast<uint32_t>(60000000 / tempo))
        .program(0, 0, static_cast<int>(program))
        .controller(0, 0, 7, 100);
    for (int i = 5; i < argc; ++i) {
        long note = 0;
        if (!number(argv[i], 0, 127, note)) {
            std::fprintf(stderr, "make-midi: %s is no note number\n", argv[i]);
            return 2;
        }
        track.noteOn(0, 0, static_cast<int>(note), 100)
            .noteOff(static_cast<uint32_t>(division), 0, static_cast<int>(note));
    }
    track.endOfTrack(0);
    const std::string bytes = standardmidi::file(static_cast<uint16_t>(division), {track});
    if (!toolfiles::writeFile(argv[1], bytes)) {
        std::fprintf(stderr, "make-midi: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
