// Pictures among a module's resources: a bitmap resource is a packed DIB, a "QJD" resource an
// MCG picture behind its tag and size. The module is a copy of a fixture DLL given the
// resources for the test.

#include "support/PictureTestFiles.h"
#include "support/TestPaths.h"

#include "core/Diagnostic.h"
#include "graphics/gdi/FCDib.h"
#include "graphics/surface/FCVSurface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The result is four tag bytes, the size as a 32-bit number, then the picture. The size is passed
// separately from the data so that a test can state one that does not match. Exactly four
// characters of the tag are copied, without the terminator.
Bytes qjd(const char* tag, uint32_t size, const Bytes& mcgFile)
{
    Bytes bytes(tag, tag + 4);
    bytes.resize(8);
    std::memcpy(&bytes[4], &size, 4);
    bytes.insert(bytes.end(), mcgFile.begin(), mcgFile.end());
    return bytes;
}

class PictureModule {
public:
    PictureModule()
    {
        const std::string path = testsupport::scratchDir() + "\\pictures.dll";
        CopyFileA((testsupport::exeDir() + "\\dll_probe_module.dll").c_str(), path.c_str(), FALSE);
        Bytes bitmap(40 + 12, 0);
        // The last value packs two 16-bit fields: planes, 1, in the low half and the bit count,
        // 0x18 or 24, in the high half.
        const uint32_t header[] = {40, 2, 1, 0x00180001};   // 2 x 1, one plane, 24 bits
        std::memcpy(bitmap.data(), header, sizeof header);
        // The first byte after the 40-byte header is the blue of the first pixel, which the test
        // reads as bits()[0].
        bitmap[40] = 9;
        mcg::Picture picture = picturetest::mcgPicture(5, 2, 8, 3);
        // Colour 2 gets a reserved byte of 6 so that the test can see that it is 0 after loading
        // from a resource.
        picture.colors[4 * 2 + 3] = 6;
        const Bytes mcgFile = mcg::write(picture);
        HANDLE update = BeginUpdateResourceA(path.c_str(), FALSE);
        add(update, reinterpret_cast<const char*>(RT_BITMAP), 100, bitmap);
        add(update, "QJD", 101, qjd("QJD ", uint32_t(mcgFile.size()), mcgFile));
        add(update, "QJD", 102, qjd("QJE ", uint32_t(mcgFile.size()), mcgFile));
        // The size claims one byte more than the resource holds, the smallest overrun.
        add(update, "QJD", 103, qjd("QJD ", uint32_t(mcgFile.size() + 1), mcgFile));
        EndUpdateResourceA(update, FALSE);
        // Loading has to wait for EndUpdateResourceA, which writes the additions to the file. As a
        // data file the module is mapped without running its code.
        m_module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }
    ~PictureModule() { FreeLibrary(m_module); }
    HMODULE module() const { return m_module; }

private:
    static void add(HANDLE update, const char* type, int id, const Bytes& bytes)
    {
        // The cast is needed because the function takes a pointer to non-const data.
        UpdateResourceA(update, type, MAKEINTRESOURCEA(id), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
            const_cast<uint8_t*>(bytes.data()), DWORD(bytes.size()));
    }
    HMODULE m_module;
};

TEST(ImageResources, BitmapAndQjdResources)
{
    const PictureModule pictures;
    ASSERT_NE(pictures.module(), nullptr);
    FCDib dib;
    dib.load(MAKEINTRESOURCEA(100), pictures.module(), 0);
    EXPECT_EQ(dib.width(), 2);
    EXPECT_EQ(dib.bits()[0], 9);

    dib.load(MAKEINTRESOURCEA(101), pictures.module(), 0);
    EXPECT_EQ(dib.width(), 5);
    EXPECT_EQ(dib.colorCount(), 3);
    EXPECT_EQ(dib.colorTable()[2].rgbReserved, 0);

    // The DIB still holds the picture of resource 101, so a null header also shows that a failed
    // load drops the earlier contents.
    dib.load(MAKEINTRESOURCEA(102), pictures.module(), 0);
    EXPECT_EQ(dib.header(), nullptr) << "a tag that is not \"QJD \"";
    dib.load(MAKEINTRESOURCEA(104), pictures.module(), 0);
    EXPECT_EQ(dib.header(), nullptr) << "no such resource";
    dib.load(MAKEINTRESOURCEA(103), pictures.module(), 0);
    EXPECT_EQ(dib.header(), nullptr) << "a size beyond the resource";

    FCVSurface surface(1, 1, 0);
    // The surface starts as 1 x 1 and takes its size from the picture.
    surface.load(MAKEINTRESOURCEA(101), 0, pictures.module(), 0);
    EXPECT_EQ(surface.width(), 5);
    EXPECT_EQ(surface.getPixel(4, 0), picturetest::patternByte(4, 0, 0));
}

} // namespace
