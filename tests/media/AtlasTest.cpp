// Texture atlases: cells from atlas XML and from the binary form, collision masks, and the cell records of the
// resource manager across unloads and reloads.
#include "media/AtlasParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "media/BTLParser.h"
#include "media/ResourceManager.h"
#include "support/LogCapture.h"

using namespace Vesk;

namespace {

// An expected cell. poly and collisionImage default to empty, so most rows give only the id and
// rectangle.
struct Cell {
    std::wstring id;
    float x, y, width, height;
    std::wstring poly = L"", collisionImage = L"";
};

void ExpectCells(const std::vector<AtlasCellInfo> &cells, const std::vector<Cell> &expected) {
    ASSERT_EQ(cells.size(), expected.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i].mId, expected[i].id);
        EXPECT_FLOAT_EQ(cells[i].mX, expected[i].x);
        EXPECT_FLOAT_EQ(cells[i].mY, expected[i].y);
        EXPECT_FLOAT_EQ(cells[i].mWidth, expected[i].width);
        EXPECT_FLOAT_EQ(cells[i].mHeight, expected[i].height);
        EXPECT_EQ(cells[i].mPoly, expected[i].poly);
        EXPECT_EQ(cells[i].mCollisionImage, expected[i].collisionImage);
    }
}

// Counts overlapping matches too, since each search resumes one past the previous match. It is
// used to count IncorectType messages in the log.
size_t Count(const std::string &text, const std::string &part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A binary atlas description, attribute by attribute.
class Btl {
public:
    // Appends one attribute: the id byte, the type byte, then the string followed by a terminating
    // zero byte.
    Btl &Text(int id, const std::string &value) {
        mBytes += char(id);
        mBytes += char(BTLParser::kTypeString);
        mBytes += value;
        mBytes += '\0';
        return *this;
    }
    // A pair is two floats, each written as its 32-bit pattern lowest byte first, 8 value bytes in
    // all.
    Btl &Pair(int id, float first, float second) {
        mBytes += char(id);
        mBytes += char(BTLParser::kTypePair);
        for (float value : {first, second}) {
            uint32_t word;
            std::memcpy(&word, &value, sizeof word);
            for (int i = 0; i < 4; ++i)
                mBytes += char(word >> (8 * i));
        }
        return *this;
    }
    // Raw lets a case insert bytes the typed helpers never produce: unknown ids, other type bytes,
    // cut-short values.
    Btl &Raw(const std::string &bytes) {
        mBytes += bytes;
        return *this;
    }
    // A 0xFF byte closes the current record. A record left without it at the end of the data
    // yields no cell.
    Btl &End() { return Raw("\xFF"); }
    const std::string &Bytes() const { return mBytes; }

private:
    // Every description built here starts with this four-byte header.
    std::string mBytes = "BTL1";
};

// OpenData is expected to accept every case's bytes, even empty or too-short ones, so a rejection
// shows up as missing cells.
std::vector<AtlasCellInfo> ReadBinary(const std::string &bytes) {
    BTLParser parser;
    EXPECT_TRUE(parser.OpenData(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), "test.btl"));
    std::vector<AtlasCellInfo> cells;
    AtlasParser().ReadBinaryCells(parser, L"test.btl", cells);
    return cells;
}

TEST(AtlasParserTest, XmlCellsWithTheirDefaults) {
    struct Case {
        const char *name;
        std::string xml;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {"a cell without attributes", "<Atlas><Cell/></Atlas>", {{L"UNKNOWN_ID", 0, 0, 10, 10}}},
        {"position and size split at a space",
         "<Atlas><Cell id=\"A\" leftTopPos=\"12 34\" size=\"5 6\" poly=\"0,0,5,0,5,6\"/></Atlas>",
         {{L"A", 12, 34, 5, 6, L"0,0,5,0,5,6"}}},
        {"a value without a space keeps the defaults", "<Atlas><Cell id=\"A\" leftTopPos=\"12\" size=\"7\"/></Atlas>",
         {{L"A", 0, 0, 10, 10}}},
        {"a comma for the decimal point", "<Atlas><Cell id=\"A\" leftTopPos=\"1,5 2\"/></Atlas>",
         {{L"A", 1.5f, 2, 10, 10}}},
        {"other children are skipped", "<Atlas><Frame id=\"X\"/><Cell id=\"B\" colisionImage=\"b.mask\"/></Atlas>",
         {{L"B", 0, 0, 10, 10, L"", L"b.mask"}}},
        {"a rectangle no picture can hold", "<Atlas><Cell id=\"A\" leftTopPos=\"-3 4\" size=\"99999 2\"/></Atlas>",
         {{L"A", 0, 0, 10, 10}}},
    };
    // A missing or malformed attribute keeps the defaults: id UNKNOWN_ID, position 0,0 and size
    // 10x10. A pair is read only when a space splits its two numbers, and a comma counts as the
    // decimal point, so '1,5 2' gives 1.5 and 2. A rectangle with a negative x or a 99999 width
    // puts position and size both back to their defaults.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AtlasCellInfo> cells;
        EXPECT_TRUE(AtlasParser().ParseXml(c.xml, L"ui.xml", cells));
        ExpectCells(cells, c.cells);
    }
}

TEST(AtlasParserTest, UnreadableOrConflictingDescriptionsAreShown) {
    TestFiles::LogCapture log;
    std::vector<AtlasCellInfo> cells;
    // A Cell left unclosed makes the XML unreadable. ParseXml returns false and reports the file
    // in a message box.
    EXPECT_FALSE(AtlasParser().ParseXml("<Atlas><Cell id=\"A\"></Atlas>", L"broken.xml", cells));
    EXPECT_FALSE(AtlasParser().Parse(L"/nowhere/ui.xml", cells, false));
    // Neither failed call added a cell to the vector.
    EXPECT_TRUE(cells.empty());
    EXPECT_TRUE(log.contains("MessageBox: Err: Can't open atlas broken.xml"));
    EXPECT_TRUE(log.contains("MessageBox: Err: Can't open atlas /nowhere/ui.xml"));

    // A cell with both a poly and a collision image is kept and the call succeeds; the clash is
    // only reported.
    EXPECT_TRUE(AtlasParser().ParseXml("<Atlas><Cell id=\"A\" poly=\"0,0,1,1\" colisionImage=\"a.mask\"/></Atlas>",
                                       L"ui.xml", cells));
    EXPECT_EQ(cells.size(), 1u);  // kept with both shapes
    EXPECT_TRUE(log.contains("MessageBox: AtlasParser::Error: colizion poly and colizion image same time using "
                             "[file=ui.xml :: Id=A]"));
}

TEST(AtlasParserTest, BinaryRecordsAreReadWithinTheData) {
    struct Case {
        const char *name;
        std::string bytes;
        std::vector<Cell> cells;
        size_t wrongTypes;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"two records",
         Btl().Text(0, "A").Pair(1, 12, 34).Pair(2, 5, 6).Text(4, "0,0,1,1").End().Text(3, "b.mask").End().Bytes(),
         {{L"A", 12, 34, 5, 6, L"0,0,1,1"}, {L"UNKNOWN_ID", 0, 0, 10, 10, L"", L"b.mask"}},
         0},
        {"a type without value bytes", Btl().Raw("\x09\x07").Text(0, "B").End().Bytes(), {{L"B", 0, 0, 10, 10}}, 0},
        {"four-byte values are skipped", Btl().Raw(std::string("\x09\x01" "abcd", 6)).Text(0, "C").End().Bytes(),
         {{L"C", 0, 0, 10, 10}}, 0},
        {"a size of the wrong type", Btl().Text(0, "D").Text(2, "big").End().Bytes(), {{L"D", 0, 0, 10, 10}}, 1},
        {"a repeated attribute counts once, the last", Btl().Text(0, "E").Text(0, "F").End().Bytes(),
         {{L"F", 0, 0, 10, 10}}, 0},
        {"positions beyond any picture", Btl().Text(0, "G").Pair(1, nan, 3).Pair(2, 1e30f, 4).End().Bytes(),
         {{L"G", 0, 0, 10, 10}}, 0},
        {"a record left open at the end", Btl().Text(0, "A").End().Text(0, "B").Bytes(), {{L"A", 0, 0, 10, 10}}, 0},
        {"a text without its end", Btl().Text(0, "A").End().Raw(std::string("\x00\x03" "BBB", 5)).Bytes(),
         {{L"A", 0, 0, 10, 10}}, 0},
        {"a pair cut short", Btl().Raw(std::string("\x01\x04\x00\x00", 4)).Bytes(), {}, 0},
        {"a type byte missing", Btl().Raw("\x01").Bytes(), {}, 0},
        {"shorter than the header", "BT", {}, 0},
        {"nothing at all", "", {}, 0},
    };
    // Attribute ids as the rows use them: 0 is the id, 1 the position pair, 2 the size pair, 3 the
    // collision image text and 4 the poly text. A record without an id gets UNKNOWN_ID. With type
    // bytes 7 and 1, the unknown id 9 is skipped by the length its type gives, none or four bytes.
    // The last of a repeated attribute wins. NaN or 1e30 values reset position and size to their
    // defaults. A record with no closing 0xFF, or a text with no zero byte, is dropped. Cut-short
    // data yields no cells.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestFiles::LogCapture log;
        ExpectCells(ReadBinary(c.bytes), c.cells);
        // Only a value of the wrong type for a known attribute is logged; skipped and out-of-range
        // values are not.
        EXPECT_EQ(Count(log.text(), "IncorectType"), c.wrongTypes);
    }
}

TEST(AtlasParserTest, BinaryFormLiesBesideTheXml) {
    TestFiles::TempDir dir;
    // Only the binary file is written; no ui.xml exists.
    ASSERT_TRUE(TestFiles::writeFile(dir.file("atlas/ui.btl"), Btl().Text(0, "FROM_BINARY").End().Bytes()));
    std::vector<AtlasCellInfo> cells;
    // With the last argument true, Parse reads the .btl of the same name beside the XML path, so
    // the cell comes from the binary file.
    EXPECT_TRUE(AtlasParser().Parse(WidenString(dir.file("atlas/ui.xml")), cells, true));
    ExpectCells(cells, {{L"FROM_BINARY", 0, 0, 10, 10}});

    BTLParser parser;
    TestFiles::LogCapture log;
    // Before any file is open, GetNodesCount answers 0 and logs that nothing is parsed.
    EXPECT_EQ(parser.GetNodesCount(), 0);
    EXPECT_TRUE(parser.OpenFile(dir.file("atlas/ui.btl")));
    // A second OpenFile on the same parser is refused and logged.
    EXPECT_FALSE(parser.OpenFile(dir.file("atlas/ui.btl")));
    EXPECT_EQ(parser.GetAtributeS(0, 0, "none"), "none");  // not parsed yet
    // Attributes become readable only after ParseFile. Even then, a node index out of range, 1 or
    // -1, gets the default.
    parser.ParseFile();
    EXPECT_EQ(parser.GetAtributeS(0, 0, "none"), "FROM_BINARY");
    EXPECT_EQ(parser.GetAtributeS(1, 0, "none"), "none");
    EXPECT_EQ(parser.GetAtributeS(-1, 0, "none"), "none");
    EXPECT_EQ(parser.GetHeader(), 0x314C5442u);  // "BTL1"
    EXPECT_TRUE(log.contains("MessageBox: BTLParser::OpenFile(): File already opened, " + dir.file("atlas/ui.btl")));
    EXPECT_TRUE(log.contains("MessageBox: BTLParser::GetNodesCount(): File not parsed or not opened"));
    EXPECT_TRUE(log.contains("MessageBox: BTLParser::GetAtributeS: File not parsed or not opened"));
}

TEST(CollisionMaskTest, SizesMustFitTheData) {
    struct Case {
        const char *name;
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"two columns of three", std::string("\x02\0\0\0\x03\0\0\0" "abcdef", 14), true},
        {"bytes beyond the mask are ignored", std::string("\x02\0\0\0\x03\0\0\0" "abcdefgh", 16), true},
        {"one byte short", std::string("\x02\0\0\0\x03\0\0\0" "abcde", 13), false},
        {"no width", std::string("\0\0\0\0\x03\0\0\0", 8), false},
        {"a negative height", std::string("\x02\0\0\0\xFF\xFF\xFF\xFF" "ab", 10), false},
        {"a size whose product overflows", std::string("\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F" "ab", 10), false},
        {"shorter than its sizes", std::string("\x02\0\0\0", 4), false},
    };
    // The data is width, then height, as 32-bit little-endian ints, followed by width*height mask
    // bytes, so 2x3 needs 6. A zero or negative size, a product that overflows, or fewer bytes
    // than the product is rejected. Bytes after the mask are ignored.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResourceManager::CollisionMask mask;
        // A nonzero starting width lets the invalid rows show that a failed parse leaves the width
        // at 0.
        mask.mWidth = 9;
        EXPECT_EQ(ResourceManager::ParseCollisionMask(reinterpret_cast<const unsigned char *>(c.bytes.data()),
                                                      c.bytes.size(), mask),
                  c.valid);
        if (c.valid) {
            EXPECT_EQ(mask.mWidth, 2);
            EXPECT_EQ(mask.mHeight, 3);
            EXPECT_EQ(std::string(mask.mBytes.begin(), mask.mBytes.end()), "abcdef");  // column by column
        } else {
            EXPECT_EQ(mask.mWidth, 0);
            EXPECT_TRUE(mask.mBytes.empty());
        }
    }
}

class AtlasCellTest : public ResourceTest::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        // Folders and manifest paths resolve under Res, so LoadFolder("scene") reads Res/scene.
        Res().SetRootFolder(WideFile("Res"));
        Png("Res/scene/atlas.png", 64, 32);
        Write("Res/scene/ui.xml",
              "<Atlas><Cell id=\"CELL_A\" leftTopPos=\"4 8\" size=\"16 12\" colisionImage=\"a.mask\"/>"
              "<Cell id=\"CELL_B\" leftTopPos=\"20 0\" size=\"8 8\" poly=\"0,0,8,0,4,8\"/></Atlas>");
        // Width 1 and height 2, then two mask bytes, which ExpectCells reads back as height 2 and
        // bytes 11, 0.
        Write("Res/scene/a.mask", std::string("\x01\0\0\0\x02\0\0\0\x0B\x00", 10));
        // atlasXml ties both cells of ui.xml to IMAGE_ATLAS while this manifest is read.
        Write("Res/scene/resources.xml", "<ResourceManifest><Resources id=\"any\">"
                                         "<Image id=\"IMAGE_ATLAS\" path=\"atlas.png\" atlasXml=\"ui.xml\"/>"
                                         "</Resources></ResourceManifest>");
    }

    void ExpectCells() {
        const ResourceManager::AtlasCellRes *a = Res().GetAtlasCell(L"CELL_A");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->mAtlasImageId, L"IMAGE_ATLAS");
        // A cell's group is the folder its manifest came from.
        EXPECT_EQ(a->mResGroup, WideFile("Res/scene"));
        EXPECT_EQ(std::vector<float>({a->mX, a->mY, a->mWidth, a->mHeight}), std::vector<float>({4, 8, 16, 12}));
        EXPECT_EQ(a->mCollisionMask.mHeight, 2);
        EXPECT_EQ(a->mCollisionMask.mBytes, std::vector<unsigned char>({11, 0}));
        const ResourceManager::AtlasCellRes *b = Res().GetAtlasCell(L"CELL_B");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->mPoly, L"0,0,8,0,4,8");
        EXPECT_TRUE(b->mCollisionMask.mBytes.empty());
    }
};

TEST_F(AtlasCellTest, CellsSurviveUnloadingAndReloading) {
    ASSERT_TRUE(Res().LoadFolder(L"scene")) << NarrowString(Res().GetErrorText());
    ExpectCells();
    const std::wstring group = WideFile("Res/scene");

    // Deleting the group's data keeps the cells, which are made only while the manifest is read.
    Res().DeleteResources(group);
    EXPECT_EQ(Res().GetImageIfLoaded(L"IMAGE_ATLAS").Get(), nullptr);
    ExpectCells();
    // Loading the group again after the delete finds the same cells unchanged.
    ASSERT_TRUE(Res().LoadResources(group));
    ExpectCells();

    // Unloading the folder forgets the cells with their image, so reading it again defines them anew.
    EXPECT_TRUE(Res().UnloadFolder(L"scene/"));
    EXPECT_EQ(Res().GetAtlasCell(L"CELL_A"), nullptr);
    EXPECT_EQ(Res().GetImageRes(L"IMAGE_ATLAS"), nullptr);
    ASSERT_TRUE(Res().LoadFolder(L"scene")) << NarrowString(Res().GetErrorText());
    ExpectCells();
    // Loading the folder afresh also loads the atlas image again.
    EXPECT_NE(Res().GetImageIfLoaded(L"IMAGE_ATLAS").Get(), nullptr);
}

TEST_F(AtlasCellTest, ADuplicateCellFailsTheManifestButNotItsImage) {
    // Loads only the manifest, so IMAGE_ATLAS and its two cells are defined before the extra
    // entries.
    ASSERT_TRUE(Res().LoadResourcesFile(L"scene"));
    // IMAGE_OTHER names the same ui.xml, so its cells are already defined. Parse fails, and the
    // error names CELL_B.
    EXPECT_FALSE(Parse("\n<Image id=\"IMAGE_OTHER\" path=\"Res/scene/atlas.png\" atlasXml=\"Res/scene/ui.xml\"/>"
                       "\n<Image id=\"IMAGE_NEXT\" path=\"next.png\"/>"));
    EXPECT_EQ(Res().GetErrorText(), L"Vesk::ResourceManager::ParseAtlasXml : ERROR : Resource already defined. "
                                    L"[ CELL_B ] On Line 4 in File '" + WideFile("resources.xml") + L"'.");
    // The image whose atlas clashed is still registered, and parsing goes on to the entry after
    // it.
    EXPECT_NE(Res().GetImageRes(L"IMAGE_OTHER"), nullptr);
    EXPECT_NE(Res().GetImageRes(L"IMAGE_NEXT"), nullptr);  // the read goes on
    // The duplicate does not replace a cell's first definition.
    EXPECT_EQ(Res().GetAtlasCell(L"CELL_A")->mAtlasImageId, L"IMAGE_ATLAS");
}

}  // namespace
