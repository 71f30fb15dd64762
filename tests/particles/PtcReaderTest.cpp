/*
 * Feeds text to PtcReader::Parse and checks the emitter descriptions it builds. In the format, an
 * emitter line opens a block named by the rest of the line. The lines after it set that emitter's
 * settings and curves, with curve keys written as time:value. A failed parse returns false, puts
 * the line number and reason in the error string and leaves the output list empty. The last test
 * checks the cap on emitters per file.
 */
#include "particles/PtcReader.h"

#include <gtest/gtest.h>

#include "particles/PtcEmitterDesc.h"

using namespace Vesk;

namespace {

using Emitters = std::vector<std::unique_ptr<PtcEmitterDesc>>;

// The first emitter sets nearly every setting and has a name with a space. The second sets only
// its texture, so its cell size, emitter type and quantity curve come out as defaults: 64, a point
// emitter and 5.
const char kTwoEmitters[] = R"(# sparks over the kettle
emitter Kettle Steam
  texture steam.png 32
  position 120.5 -40
  area 60 20
  duration 2.5
  orientation random 45 90
  fixedforce_angle 180
  additive 1
  fixed_aspect 0
  newest_first 1
  particlelife_base 1.5
  sizex_life 0:0 0.25:1 1:0.5
  quantity_scale 2
emitter Glow
  texture glow.png
)";

}  // namespace

TEST(PtcReader, ReadsEverySettingAndCurveOfEachEmitter) {
    Emitters emitters;
    std::string error;
    ASSERT_TRUE(PtcReader::Parse(kTwoEmitters, emitters, error)) << error;
    ASSERT_EQ(emitters.size(), 2u);
    const PtcEmitterDesc &steam = *emitters[0];
    EXPECT_EQ(steam.mName, "Kettle Steam");
    EXPECT_EQ(steam.mTexture, "steam.png");
    EXPECT_EQ(steam.mCellSize, 32);
    EXPECT_FLOAT_EQ(steam.mX, 120.5f);
    EXPECT_FLOAT_EQ(steam.mY, -40);
    // The area line alone both sets the size and makes the emitter an area emitter.
    EXPECT_EQ(steam.mSettings.mEmitterType, kEmitterArea);
    EXPECT_FLOAT_EQ(steam.mWidth, 60);
    EXPECT_FLOAT_EQ(steam.mDuration, 2.5f);
    EXPECT_EQ(steam.mSettings.mOrientation, kOrientRandom);
    EXPECT_FLOAT_EQ(steam.mSettings.mRandomAngleOffset, 45);
    EXPECT_FLOAT_EQ(steam.mSettings.mRandomAngleArc, 90);
    EXPECT_FLOAT_EQ(steam.mSettings.mFixedForceAngle, 180);
    EXPECT_TRUE(steam.mSettings.mAdditive);
    EXPECT_FALSE(steam.mSettings.mFixedAspect);
    EXPECT_TRUE(steam.mSettings.mNewestFirst);
    EXPECT_FLOAT_EQ(GetGraphValue(0, steam.mCurves.mParticleLifeBase), 1.5f);
    EXPECT_EQ(steam.mCurves.mSizeXLife.GetKeys().size(), 3u);
    // 0.5 lies between the keys 0.25:1 and 1:0.5, a third of the way along, so the value is 1 -
    // 0.5 / 3 = 5/6.
    EXPECT_FLOAT_EQ(GetGraphValue(0.5f, steam.mCurves.mSizeXLife), 5.0f / 6);
    EXPECT_FLOAT_EQ(GetGraphValue(0, steam.mEffectCurves.mQuantityScale.mField), 2);

    const PtcEmitterDesc &glow = *emitters[1];
    EXPECT_EQ(glow.mCellSize, 64);
    EXPECT_EQ(glow.mSettings.mEmitterType, kEmitterPoint);
    EXPECT_FLOAT_EQ(GetGraphValue(0, glow.mCurves.mQuantityBase), 5);  // the curve's default
}

TEST(PtcReader, RefusesAFileWithTheLineAndTheReason) {
    struct Case {
        const char *text, *error;
    };
    // An empty expected error marks text that must parse, such as a curve given one bare value.
    // Errors tied to a line carry its number, while the missing texture is reported for the
    // emitter as a whole, without one.
    const Case cases[] = {
        {"", "no emitter"},
        {"# only a comment\n", "no emitter"},
        {"texture a.png\n", "line 1: \"texture\" before the first emitter"},
        {"emitter\n", "line 1: an emitter without a name"},
        {"emitter a\ntexture a.png\nspeed 3\n", "line 3: unknown word \"speed\""},
        {"emitter a\ntexture a.png\nposition 1\n", "line 3: \"position\" takes 2 numbers"},
        {"emitter a\ntexture a.png\nposition 1 x\n", "line 3: \"x\" is not a number"},
        {"emitter a\ntexture a.png\nduration -1\n", "line 3: \"duration\" takes no negative number"},
        {"emitter a\ntexture a.png\nduration nan\n", "line 3: \"nan\" is not a number"},
        {"emitter a\ntexture a.png 0\n", "line 2: the cell size is not a whole number of 1 to 1024"},
        {"emitter a\ntexture a.png\nadditive yes\n", "line 3: \"additive\" is 0 or 1"},
        {"emitter a\ntexture a.png\norientation sideways\n", "line 3: \"orientation\" is aligned, fixed or random"},
        {"emitter a\ntexture a.png\nsizex_life 0:1 2:0\n", "line 3: the key time 2 is outside 0..1"},
        {"emitter a\ntexture a.png\nsizex_life 0.5\n", ""},
        {"emitter a\ntexture a.png\nvisibility_scale 2\n", "line 3: unknown word \"visibility_scale\""},
        {"emitter a\nposition 1 2\n", "the emitter \"a\" names no texture"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Emitters emitters;
        std::string error;
        const bool read = PtcReader::Parse(c.text, emitters, error);
        // Parse must succeed exactly when no error is expected.
        EXPECT_EQ(read, *c.error == '\0');
        if (!read) {
            EXPECT_EQ(error, c.error);
            EXPECT_TRUE(emitters.empty());
        }
    }
}

TEST(PtcReader, RefusesMoreEmittersThanAFileMayHold) {
    std::string text;
    // Builds one emitter more than kMaxEmitters, each with a texture so that only the count can
    // fail.
    for (int i = 0; i <= PtcReader::kMaxEmitters; ++i)
        text += "emitter e" + std::to_string(i) + "\ntexture t.png\n";
    Emitters emitters;
    std::string error;
    EXPECT_FALSE(PtcReader::Parse(text, emitters, error));
    EXPECT_NE(error.find("more than 256 emitters"), std::string::npos) << error;
}
