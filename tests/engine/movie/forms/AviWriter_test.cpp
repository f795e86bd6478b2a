// The AVI writer's files, walked chunk by chunk: the headers count what the file holds, the
// frames and the sound lie in the movie list in time order, and every index entry points
// at its chunk. The players' side is in the movie window tests, which play these files.

#include "engine/movie/forms/AviSampleMovie.h"
#include "engine/movie/forms/AviWriter.h"

#include "core/ByteReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the bytes AviWriter::write returns apart again with a small RIFF walker and compares what
// it finds with tables of expected values. walk steps through the top-level chunks and leaves the
// header list to walkHeaders; both add to one Walked record. A single ByteReader carries the
// position through the helpers, so fields must be read in file order. Index entries can be checked
// only once the movie list has been passed, since their offsets count from it. The second test
// hands the writer movies it must refuse with an exception.
std::string fourcc(ByteReader& reader)
{
    return std::string(reinterpret_cast<const char*>(reader.bytes(4)), 4);
}

struct Walked {
    uint32_t streams = 0;
    uint32_t totalFrames = 0;
    uint32_t width = 0;
    // One entry for each stream header, in file order; streamLengths grows in step with it, so
    // equal positions describe the same stream.
    std::vector<std::string> streamTypes;
    std::vector<uint32_t> streamLengths;
    std::vector<std::string> chunkIds;   // in the movie list, in order
    uint32_t soundBytes = 0;
    size_t indexed = 0;                  // index entries that point at their chunk
    size_t indexEntries = 0;
};

// Walks the chunks from the reader's position up to end, an absolute offset in the file. Nested
// lists are walked by recursion with an end of their own, and chunks with other ids are passed
// over.
void walkHeaders(ByteReader& reader, size_t end, Walked& out)
{
    while (reader.offset() < end) {
        std::string id = fourcc(reader);
        uint32_t size = reader.u32le();
        // The stored size leaves out the padding byte that follows an odd body: after 9 bytes of
        // data the next id starts 10 bytes on.
        size_t next = reader.offset() + size + size % 2;
        if (id == "LIST") {
            fourcc(reader);   // "strl"
            // The list's size includes the four type bytes just read, so size - 4 bytes are left
            // of it.
            walkHeaders(reader, reader.offset() + size - 4, out);
        } else if (id == "avih") {
            reader.skip(16);
            out.totalFrames = reader.u32le();
            reader.skip(4);
            out.streams = reader.u32le();
            reader.skip(4);
            out.width = reader.u32le();
        } else if (id == "strh") {
            out.streamTypes.push_back(fourcc(reader));
            // With the type's 4 bytes this reaches byte 32 of the stream header, where the length
            // is.
            reader.skip(28);
            out.streamLengths.push_back(reader.u32le());
        }
        // Seeks to the computed offset because the branches stop partway through a chunk or read
        // nothing of it.
        reader.seek(next);
    }
}

Walked walk(const std::vector<uint8_t>& file)
{
    Walked out;
    ByteReader reader(file.data(), file.size(), "test - walk");
    EXPECT_EQ(fourcc(reader), "RIFF");
    EXPECT_EQ(reader.u32le(), file.size() - 8);
    EXPECT_EQ(fourcc(reader), "AVI ");
    size_t moviType = 0;
    while (!reader.atEnd()) {
        std::string id = fourcc(reader);
        uint32_t size = reader.u32le();
        size_t next = reader.offset() + size + size % 2;
        if (id == "LIST") {
            std::string type = fourcc(reader);
            if (type == "hdrl") {
                walkHeaders(reader, next, out);
            } else if (type == "movi") {
                // The position of the "movi" type itself, from which index offsets count; the
                // first chunk in the list therefore has offset 4.
                moviType = reader.offset() - 4;
                while (reader.offset() < next) {
                    std::string chunk = fourcc(reader);
                    uint32_t bytes = reader.u32le();
                    out.chunkIds.push_back(chunk);
                    // The first two characters are the stream's number, so "00wb" and "01wb" both
                    // count as sound.
                    if (chunk.compare(2, 2, "wb") == 0)
                        out.soundBytes += bytes;
                    reader.skip(bytes + bytes % 2);
                }
            }
        } else if (id == "idx1") {
            // An entry takes 16 bytes: id, flags, offset and size.
            for (uint32_t i = 0; i < size / 16; ++i) {
                std::string chunk = fourcc(reader);
                reader.skip(4);
                uint32_t offset = reader.u32le(), bytes = reader.u32le();
                ++out.indexEntries;
                ByteReader at(file.data() + moviType + offset, 8, "test - index");
                if (fourcc(at) == chunk && at.u32le() == bytes)
                    ++out.indexed;
            }
        }
        reader.seek(next);
    }
    return out;
}

TEST(AviWriter, TheHeadersTheMovieListAndTheIndexAgree)
{
    AviMovie both;
    // Five frames at ten a second last as long as the 500 ms tone of 22050 / 2 = 11025 sample
    // frames, so the expected chunks alternate to the end.
    AviSampleMovie::addFrames(both, 6, 4, 5, 10, AviSampleMovie::Picture::sweep, 0);
    AviSampleMovie::addTone(both, 22050, 440, 500);
    AviMovie picture;
    AviSampleMovie::addFrames(picture, 3, 3, 2, 1, AviSampleMovie::Picture::solid, 0x123456);
    AviMovie tone;
    AviSampleMovie::addTone(tone, 8000, 440, 250);   // three chunks of a tenth of a second

    struct Case {
        const char* name;
        const AviMovie& movie;
        std::vector<std::string> types;
        std::vector<uint32_t> lengths;   // frames, or sample frames
        std::vector<std::string> chunks;
        uint32_t width;
    } cases[] = {
        {"both", both, {"vids", "auds"}, {5, 11025},
            {"00db", "01wb", "00db", "01wb", "00db", "01wb", "00db", "01wb", "00db", "01wb"}, 6},
        {"picture", picture, {"vids"}, {2}, {"00db", "00db"}, 3},
        {"tone", tone, {"auds"}, {2000}, {"00wb", "00wb", "00wb"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walked walked = walk(AviWriter::write(c.movie));
        EXPECT_EQ(walked.streams, c.types.size());
        EXPECT_EQ(walked.streamTypes, c.types);
        EXPECT_EQ(walked.streamLengths, c.lengths);
        EXPECT_EQ(walked.chunkIds, c.chunks);
        // Without a picture stream the header's frame total is the number of sound chunks, 3 for
        // the tone.
        EXPECT_EQ(walked.totalFrames, c.types[0] == "vids" ? c.lengths[0] : c.chunks.size());
        EXPECT_EQ(walked.width, c.width);
        EXPECT_EQ(walked.soundBytes, c.movie.sound.size());
        EXPECT_EQ(walked.indexEntries, c.chunks.size());
        EXPECT_EQ(walked.indexed, c.chunks.size());
    }
}

TEST(AviWriter, AMovieThatDoesNotHoldTogetherIsRefused)
{
    // A movie the writer would accept but for the one change made to it afterwards.
    auto withPicture = [] {
        AviMovie movie;
        AviSampleMovie::addFrames(movie, 4, 4, 2, 10, AviSampleMovie::Picture::solid, 0);
        return movie;
    };
    std::vector<AviMovie> refused(5);
    // [0] holds nothing at all.
    refused[1] = withPicture();
    refused[1].frames[1].pop_back();   // a frame short of its size
    refused[2] = withPicture();
    refused[2].framesPerSecond = 0;
    AviSampleMovie::addTone(refused[3], 8000, 440, 100);
    refused[3].soundBits = 12;
    AviSampleMovie::addTone(refused[4], 8000, 440, 100);
    refused[4].sound.pop_back();   // half a sample
    for (size_t i = 0; i < refused.size(); ++i)
        EXPECT_THROW(AviWriter::write(refused[i]), CannotWriteException) << i;
}

} // namespace
