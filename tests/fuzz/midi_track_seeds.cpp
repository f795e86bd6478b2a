// Writes the events of tracks made by our own writer into the folder argv[1], one file a
// track, as the walker reads them from a chunk.

#include "tests/fuzz/MidiSeedTracks.h"
#include "tests/fuzz/SeedFolder.h"

int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    const std::vector<StandardMidiTrack> tracks = midiSeedTracks();
    for (size_t i = 0; i < tracks.size(); ++i)
        folder.write("track" + std::to_string(i) + ".bin", tracks[i].bytes());
    return 0;
}
