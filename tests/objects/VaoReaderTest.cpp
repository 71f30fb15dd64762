// The vertex-animation readers and compiler: every form of ".vao" file, damaged files, and XML sources compiled.
#include "objects/VaoReader.h"

#include <gtest/gtest.h>

#include "VaoFixtures.h"
#include "core/Strings.h"
#include "kit/KitMiscTools.h"
#include "objects/VaoCompiler.h"
#include "objects/VaoData.h"
#include "support/LogCapture.h"

using namespace Vesk;
using namespace VaoFixtures;

namespace {

// Tests run headless, and each one writes its input into a temporary folder of its own and reads
// or compiles it from there.
class VaoReaderTest : public testing::Test {
protected:
    void SetUp() override { KitMiscTools::setHeadless(true); }

    bool Read(const std::string &name, const std::string &bytes, VaoData &data) {
        EXPECT_TRUE(TestFiles::writeFile(mDir.file(name), bytes));
        return VaoReader::ReadBinary(WidenString(mDir.file(name)), data);
    }
    // Compile is given the path without an extension, reads name.xml and writes the .vao under a
    // lower-case name, so "Door" yields door.vao. An empty result means no bytes were written.
    std::string Compile(const std::string &name, const std::string &xml) {
        EXPECT_TRUE(TestFiles::writeFile(mDir.file(name + ".xml"), xml));
        VaoCompiler::Compile(WidenString(mDir.file(name)));
        return TestFiles::readFile(mDir.file(ToLower(name) + ".vao"));
    }

    TestFiles::TempDir mDir;
};

// Two tracks: -210 in every frame, and -220 from frame 1 on.
const std::vector<Track> kTracks = {{{-210, -210, -210}, 5, 6}, {{-2000, -220, -220}, 7, 8}};

// A triangle at depth z, with the corners' y given, that does not move.
XmlFace Flat(float z, float y0, float y1, float y2, int frames, float dx = 0) {
    XmlFace face;
    // Corner x runs 0, 1, 2 and moves by dx each frame, so a face with dx 3 sits 3 to the right in
    // frame 1.
    for (int f = 0; f < frames; ++f)
        face.mFrames.push_back({dx * f, y0, z, 1 + dx * f, y1, z, 2 + dx * f, y2, z});
    return face;
}

}  // namespace

// Each tagged form gets the two tracks of kTracks, while the untagged form has no room for
// opacities or markers.
TEST_F(VaoReaderTest, ReadsEveryFormWithItsOpacitiesAndMarkers) {
    struct Case {
        const char *tag;
        std::wstring version;
        int markers;
        bool markerW;
        float alpha1;
    };
    const Case cases[] = {
        {"", L"", 0, false, 1.0f},
        {"VERSION:1.1", L"1.1", 2, false, 0.9f},
        {"VERSION:1.2", L"1.2", 2, true, 0.9f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        VaoFile file = Square(c.tag, 3);
        if (*c.tag)
            AddTracks(file, kTracks, c.markerW);
        VaoData data;
        ASSERT_TRUE(Read("form.vao", file.Bytes(), data));
        EXPECT_EQ(data.mVersion, c.version);
        EXPECT_EQ(data.mFps, 25);
        EXPECT_EQ(data.mFaceCount, 2);
        EXPECT_EQ(data.mFrameCount, 3);
        EXPECT_EQ(data.mVertexCount, 4);
        EXPECT_EQ(data.mTextureName, L"door.png");
        EXPECT_FLOAT_EQ(data.mCenterX, 400);
        // Face 1 was built as {0, 2, 1}, so its third vertex is 1.
        EXPECT_EQ(data.mFaces[1].vertex[2], 1);
        // This is vertex 1's x in frame 2: half + 10 x 2 = 21.
        EXPECT_FLOAT_EQ(data.mFrames[2][3], 21);
        ASSERT_EQ(data.mAlpha.size(), 3u);
        // The untagged file stores no opacities, yet three are read, all 1. Tagged files keep
        // Square's 1 - 0.1 for frame 1.
        EXPECT_FLOAT_EQ(data.mAlpha[1], c.alpha1);
        EXPECT_EQ(data.mMarkerCount, c.markers);
        EXPECT_EQ(data.mMarkerWPresent, c.markerW);
        // Markers are stored as four floats each in every form, so the second marker starts at
        // index 4. Its values are x 7 + 2 = 9, y 8, id -220, and a rotation of 2 x 5 = 10 only
        // where the file has one.
        if (c.markers == 0)
            continue;
        // Frame 2, second marker: x, y, id and, in 1.2, the rotation.
        EXPECT_FLOAT_EQ(data.mMarkers[2][4], 9);
        EXPECT_FLOAT_EQ(data.mMarkers[2][5], 8);
        EXPECT_FLOAT_EQ(data.mMarkers[2][6], -220);
        EXPECT_FLOAT_EQ(data.mMarkers[2][7], c.markerW ? 10 : 0);
    }

    VaoData empty;
    // A 2.0 file is only its tag: reading succeeds and sets the version, but no frames are read.
    ASSERT_TRUE(Read("new.vao", Square("VERSION:2.0", 3).Bytes(), empty));
    EXPECT_EQ(empty.mVersion, L"2.0");
    EXPECT_TRUE(empty.mFrames.empty());
}

TEST_F(VaoReaderTest, RefusesDamagedFilesNamingThemAndReadingNothingPastTheEnd) {
    VaoFile file = Square("VERSION:1.2", 3);
    AddTracks(file, kTracks, true);
    const std::string good = file.Bytes();
    // Layout of the good file: the header ints sit at 11, 15, 19 and 23, then come four floats and
    // the 50-byte name, so faces start at 93. Two faces take 88 bytes, followed by 3 frames of 48
    // bytes each. The last 96 bytes are 3 frames x 2 markers x 16, and the marker count sits just
    // before them. Without the tag the header is 82 bytes.
    auto withInt = [&good](size_t offset, int value) {
        std::string bytes = good;
        std::memcpy(&bytes[offset], &value, 4);
        return bytes;
    };
    struct Case {
        const char *what;
        std::string bytes;
    };
    // The header follows the 11-byte tag: fps, faces, frames, vertices.
    const Case cases[] = {
        {"shorter than the header", good.substr(0, 60)},
        {"cut in the faces", good.substr(0, 93 + 50)},
        {"cut in the positions", good.substr(0, 93 + 88 + 100)},
        {"cut in the markers", good.substr(0, good.size() - 1)},
        {"untagged and cut", good.substr(11, 82 + 40)},
        {"a face count beyond the file", withInt(15, 1 << 30)},
        {"a negative face count", withInt(15, -1)},
        {"no frames", withInt(19, 0)},
        {"a frame count beyond the file", withInt(19, 0x7FFFFFFF)},
        {"no vertices", withInt(23, 0)},
        {"a vertex count beyond the file", withInt(23, 0x40000000)},
        {"a marker count beyond the file", withInt(good.size() - 3 * 2 * 16 - 4, 0x7FFFFFFF)},
        {"a negative marker count", withInt(good.size() - 3 * 2 * 16 - 4, -5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestFiles::LogCapture log;
        VaoData data;
        EXPECT_FALSE(Read("damaged.vao", c.bytes, data));
        // Every refusal logs the full path followed by "is damaged".
        EXPECT_TRUE(log.contains(mDir.file("damaged.vao") + " is damaged")) << log.text();
        // Nothing read before the failure is left in data.
        EXPECT_TRUE(data.mFrames.empty());
    }
}

TEST_F(VaoReaderTest, AMissingFileIsShownInABox) {
    TestFiles::LogCapture log;
    VaoData data;
    EXPECT_FALSE(VaoReader::ReadBinary(WidenString(mDir.file("none.vao")), data));
    // For a missing file the message gives the path with ".bin" appended.
    EXPECT_TRUE(log.contains("Cant open vertex animation: " + mDir.file("none.vao") + ".bin")) << log.text();
}

TEST_F(VaoReaderTest, CompilingVersion11DropsTheMarkerFacesAndKeepsTheirTrack) {
    // The marker triangle lies at -210 and moves right by 3 a frame; its corner with the greatest y is the second.
    const std::vector<XmlFace> faces = {Flat(0, 1, 2, 3, 2), Flat(-210.5f, 5, 9, 7, 2, 3)};
    VaoData data;
    ASSERT_TRUE(Read("door.vao", Compile("Door", Xml("1.1", faces, 2)), data));
    EXPECT_EQ(data.mVersion, L"1.1");
    // Only the plain face remains: the marker face at depth -210.5 leaves the mesh and takes its
    // three vertices with it.
    EXPECT_EQ(data.mFaceCount, 1);
    EXPECT_EQ(data.mVertexCount, 3);
    EXPECT_EQ(data.mFaces[0].vertex[0], 0);
    EXPECT_EQ(data.mFaces[0].vertex[2], 2);
    EXPECT_FLOAT_EQ(data.mFrames[0][4], 2);  // the plain face, without the marker's vertices
    // Xml writes frame 1's alpha as 1 - 0.25.
    EXPECT_FLOAT_EQ(data.mAlpha[1], 0.75f);
    ASSERT_EQ(data.mMarkerCount, 1);
    EXPECT_FALSE(data.mMarkerWPresent);
    // Frame 1's marker is the second corner, the one with y 9, and its x has moved from 1 to 1 +
    // 3.
    EXPECT_FLOAT_EQ(data.mMarkers[1][0], 1 + 3);
    EXPECT_FLOAT_EQ(data.mMarkers[1][1], 9);
    // The id comes from the depth, with -210.5 giving -210.
    EXPECT_EQ(MarkerId(data.mMarkers[1][2]), -210);
}

TEST_F(VaoReaderTest, CompilingOtherVersionsWritesTheWholeMeshOrNothing) {
    const std::vector<XmlFace> faces = {Flat(0, 1, 2, 3, 2), Flat(-210, 5, 9, 7, 2)};
    VaoData data;
    // Without a version the face at depth -210 stays in the mesh: 2 faces, 6 vertices and no
    // markers.
    ASSERT_TRUE(Read("plain.vao", Compile("plain", Xml("", faces, 2)), data));
    EXPECT_EQ(data.mVersion, L"");
    EXPECT_EQ(data.mFaceCount, 2);
    EXPECT_EQ(data.mVertexCount, 6);
    EXPECT_EQ(data.mMarkerCount, 0);
    // A 2.0 source yields no output at all.
    EXPECT_EQ(Compile("future", Xml("2.0", faces, 2)), "");
    EXPECT_TRUE(TestFiles::readFile(mDir.file("future.vao")).empty());
}

TEST_F(VaoReaderTest, MarkerVerticesThatAreNoWholeTriangleStopTheCompileAfterTheTag) {
    XmlFace skewed = Flat(-210, 5, 9, 7, 1);
    // The third corner's z moves to -50, so the marker triangle no longer lies at one depth.
    skewed.mFrames[0][8] = -50;
    TestFiles::LogCapture log;
    // The tag is already written when the compile stops, so "VERSION:1.1" is all the file holds.
    EXPECT_EQ(Compile("skewed", Xml("1.1", {Flat(0, 1, 2, 3, 1), skewed}, 1)), "VERSION:1.1");
    EXPECT_TRUE(log.contains("May be skewed faces on Z coord")) << log.text();
}

TEST_F(VaoReaderTest, OnePassOrdersFacesByTheFirstDeeperCorner) {
    // (1, 5, 0) before (0, 9, 9): corner 0 is deeper in the first. Listed the other way: corner 1.
    const XmlFace a = {{{0, 0, 1, 0, 0, 5, 0, 0, 0}}}, b = {{{0, 0, 0, 0, 0, 9, 0, 0, 9}}};
    // Both listings swap the pair. Listed a then b, b ends up in front (first z 0); listed b then
    // a, a does (first z 1).
    for (bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst);
        ASSERT_TRUE(TestFiles::writeFile(mDir.file("order.xml"), Xml("", aFirst ? std::vector<XmlFace>{a, b}
                                                                               : std::vector<XmlFace>{b, a}, 1)));
        VaoData data;
        ASSERT_TRUE(VaoReader::ReadXml(WidenString(mDir.file("order.xml")), data));
        EXPECT_FLOAT_EQ(data.mFrames[0][2], aFirst ? 0 : 1) << "z of the first face's first corner";
        // Texture coordinates travel with their face: the first face's first u was vertex 3's (0.3) after a swap.
        EXPECT_NEAR(data.mFaces[0].uv[0], 0.3, 1e-6);
    }
}

TEST_F(VaoReaderTest, XmlWithFewerElementsThanItsCountsIsRefusedAndNotCompiled) {
    std::string xml = Xml("1.1", {Flat(0, 1, 2, 3, 2)}, 2);
    // 12 is the length of numFaces="1". The count now claims two faces while the elements describe
    // only one.
    xml.replace(xml.find("numFaces=\"1\""), 12, "numFaces=\"2\"");
    TestFiles::LogCapture log;
    EXPECT_EQ(Compile("short", xml), "");
    // No .vao is left behind.
    EXPECT_FALSE(TestFiles::readFile(mDir.file("short.vao")).size());
    EXPECT_TRUE(log.contains("short.xml is damaged")) << log.text();
}
