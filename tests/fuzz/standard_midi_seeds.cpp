// Writes Standard MIDI files made by our own writer into the folder argv[1]: a single
// track, several tracks, a file whose track runs past its end and one that counts more
// tracks than it holds.

#include "tests/fuzz/MidiSeedTracks.h"
#include "tests/fuzz/SeedFolder.h"

#include "sound/midi/StandardMidiWriter.h"

int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    const std::vector<StandardMidiTrack> tracks = midiSeedTracks();
    folder.write("single.mid", standardmidi::file(480, {tracks[0]}));
    folder.write("all.mid", standardmidi::file(96, tracks));
    const std::string whole = standardmidi::file(96, {tracks[1], tracks[2]});
    folder.write("cut.mid", whole.substr(0, whole.size() - 7));
    folder.write("counted.mid", standardmidi::header(1, 40, 96) + standardmidi::chunk("MTrk", tracks[4].bytes()));
    return 0;
}
