// The generator's reading of scene descriptions: objects without a place go on the grid of the design area,
// objects without a size take their picture's size or the default, and what the source gives stays.
#include "datagen/SceneDescription.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vesk;

namespace {

const char kScene[] = R"(<?xml version="1.0"?>
<SceneContent>
  <ImageAnim id="a" image="IMAGE_A" />
  <!-- a comment between objects -->
  <PickUpObj id="b" image="IMAGE_B" pos="10,5 20" size="30 40" />
  <CatcherClick id="c" />
  <ImageAnim id="d" image="IMAGE_D" size="5 6" />
  <ImageAnim id="e" />
  <ImageAnim id="f" />
  <ImageAnim id="g" />
  <ImageAnim id="h" />
  <ImageAnim id="i" />
  <ImageAnim id="j" />
</SceneContent>
)";

}  // namespace

TEST(SceneDescriptionTest, ObjectsWithoutPlaceOrSizeGetThemAndTheRestStays) {
    SceneDescription description;
    std::string error;
    ASSERT_TRUE(description.Read(kScene, error)) << error;
    description.Fill([](const std::string &image, int &width, int &height) {
        if (image != "IMAGE_A")
            return false;
        width = 200;
        height = 100;
        return true;
    });
    struct Case {
        const char *id;
        float x, y, width, height;
    } cases[] = {
        {"a", 192, 64, 200, 100},  // the first grid point; its picture's size
        {"b", 10.5f, 20, 30, 40},  // as given, the comma a decimal point
        {"c", 320, 64, 96, 96},
        {"d", 448, 64, 5, 6},
        {"j", 192, 192, 96, 96},  // eight points a row, 128 apart, inside the 1024-wide middle
    };
    const std::vector<SceneDescription::Object> &objects = description.GetObjects();
    ASSERT_EQ(objects.size(), 10u);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        auto object = std::find_if(objects.begin(), objects.end(),
                                   [&c](const SceneDescription::Object &o) { return o.mId == c.id; });
        ASSERT_NE(object, objects.end());
        EXPECT_FLOAT_EQ(object->mX, c.x);
        EXPECT_FLOAT_EQ(object->mY, c.y);
        EXPECT_FLOAT_EQ(object->mWidth, c.width);
        EXPECT_FLOAT_EQ(object->mHeight, c.height);
    }
    const std::string text = description.GetText();
    EXPECT_NE(text.find(R"(<ImageAnim id="a" image="IMAGE_A" pos="192 64" size="200 100"/>)"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"(pos="10,5 20" size="30 40")"), std::string::npos) << text;
    EXPECT_NE(text.find("a comment between objects"), std::string::npos);
}

TEST(SceneDescriptionTest, ATextThatIsNotASceneDescriptionIsRefused) {
    SceneDescription description;
    std::string error;
    EXPECT_FALSE(description.Read("<ResourceManifest />", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(description.Read("<SceneContent>", error));
}
