#include "kit/KitModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kit/KitGraphic.h"
#include "kit/KitLog.h"
#include "kit/KitStage.h"
#include "support/HeadlessWindow.h"
#include "support/PixelCompare.h"
#include "support/TestFiles.h"

namespace KitModelTests {

namespace {

const int kWidth = 64;
const int kHeight = 48;
const uint32_t kBackground = 0x204060;
const uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00, kWhite = 0xFFFFFF;

// A square of side 2 around the origin, model y up; corners 0 top-left, 1 top-right, 2 bottom-right,
// 3 bottom-left. Frame 1 is frame 0 moved right by its own width.
const float kFrame0[12] = {-1, 1, 0, 1, 1, 0, 1, -1, 0, -1, -1, 0};
const float kFrame1[12] = {1, 1, 0, 3, 1, 0, 3, -1, 0, 1, -1, 0};
const float *const kFrames[2] = {kFrame0, kFrame1};

KitModel::Face face(int a, int b, int c, int material = 0) {
    static const float kCornerUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return {{a, b, c}, 0, material,
            {kCornerUv[a][0], kCornerUv[a][1], kCornerUv[b][0], kCornerUv[b][1], kCornerUv[c][0], kCornerUv[c][1]}};
}

// Both halves run counter-clockwise on screen; the reversed ones clockwise.
const KitModel::Face kSquare[2] = {face(0, 3, 2), face(0, 2, 1)};
const KitModel::Face kReversed[2] = {face(0, 2, 3), face(0, 1, 2)};
const KitModel::Material kPlain = {1, 1, 1, false, false};

// Scale, then whole quarter turns about z (counter-clockwise with y up), then a translation; row-vector layout.
void world(float m[16], float scale, int quarterTurns, float x, float y) {
    const float kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
    const float c = scale * kCos[quarterTurns % 4], s = scale * kSin[quarterTurns % 4];
    const float result[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, x, y, 0, 1};
    std::copy(result, result + 16, m);
}

struct Rect {
    int x1, y1, x2, y2;
};

class ModelScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mScreen.isOpen());
        mPen->fillRect(0, 0, kWidth, kHeight, 0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 1);
        // Texels red, green over blue, yellow.
        const uint32_t texels[4] = {0xFF000000 | kRed, 0xFF000000 | kGreen, 0xFF000000 | kBlue, 0xFF000000 | kYellow};
        ASSERT_TRUE(mPicture->createFromPixels(texels, 2, 2, true, true, 0, 0));
    }

    bool build(const KitModel::Face *faces, int faceCount, const KitModel::Material *materials, int materialCount) {
        return mModel.build(2, 4, kFrames, faceCount, faces, materialCount, materials);
    }

    // Draws the frame through the stage, whose world is scaled by 8 and moved by (-10, 6): a unit square
    // around (14, 10)-(30, 26) with the default projection.
    void draw(KitStage &stage, int frame, float alpha = 1, int cullMode = KitModel::KIT_CULL_CLOCKWISE) {
        float m[16];
        world(m, 8, 0, -10, 6);
        stage.setWorldMatrix(m);
        stage.beginStage();
        mModel.drawFrame(mPicture.get(), frame, alpha, cullMode);
        stage.endStage();
    }

    // Every pixel outside `square` is background; inside, the quarters (top-left, top-right, bottom-left,
    // bottom-right) are in their colours, except a pixel either side of the lines between quarters, where the
    // software renderer may sample the neighbouring texel. Without quarters only the placement is compared:
    // SDL's software renderer misplaces the texels of a lone triangle or of a quad turned a quarter.
    ::testing::AssertionResult showsSquare(const Rect &square, const uint32_t quarters[4]) {
        if (!mScreen.read())
            return ::testing::AssertionFailure() << "no read-back";
        const int midX = (square.x1 + square.x2) / 2, midY = (square.y1 + square.y2) / 2;
        return mScreen.matches([&](int x, int y) {
            if (x < square.x1 || x >= square.x2 || y < square.y1 || y >= square.y2)
                return kBackground;
            if (!quarters)
                return mScreen.pixel(x, y) == kBackground ? ~0u : mScreen.pixel(x, y);
            if (std::abs(2 * x + 1 - 2 * midX) <= 3 || std::abs(2 * y + 1 - 2 * midY) <= 3)
                return mScreen.pixel(x, y);
            return quarters[(y < midY ? 0 : 2) + (x < midX ? 0 : 1)];
        });
    }

    HeadlessWindow mScreen{kWidth, kHeight};
    std::unique_ptr<KitGraphic> mPen{KitGraphic::createGraphicForRenderer()};
    std::unique_ptr<KitGraphic> mPicture{KitGraphic::createGraphicForRenderer()};
    KitModel mModel;
};

using KitStageTest = ModelScene;
using KitModelTest = ModelScene;

TEST_F(KitStageTest, ProjectionViewWorldAndViewportPlaceTheModelInPixels) {
    const uint32_t upright[4] = {kRed, kGreen, kBlue, kYellow};
    struct Case {
        const char *name;
        int frame;
        float ortho[2];     // 0: the window's size
        float eye[2];       // looking along z from (x, y, -200)
        float viewport[4];  // width 0: the whole window
        float scale;
        int quarterTurns;
        float x, y;
        float windowShift;  // the window's own 2D world matrix, which the stage leaves out
        Rect square;
        const uint32_t *quarters;
    };
    const Case cases[] = {
        {"a unit is a pixel, origin at the centre, y up", 0, {0, 0}, {0, 0}, {0, 0, 0, 0}, 8, 0, -10, 6, 0,
         {14, 10, 30, 26}, upright},
        {"view of twice the window, eye moved", 0, {128, 96}, {-4, 4}, {0, 0, 0, 0}, 16, 0, -20, 20, 0,
         {16, 8, 32, 24}, upright},
        {"viewport narrowed to the top-right quarter", 0, {32, 24}, {0, 0}, {32, 0, 32, 24}, 4, 0, 0, 0, 0,
         {44, 8, 52, 16}, upright},
        // Frame 1 lies right of the origin: a quarter turn counter-clockwise takes it above. The view squeezes
        // y to half a pixel a unit, so that x and y cannot be swapped unseen.
        {"turned a quarter about the model's origin", 1, {64, 96}, {0, 0}, {0, 0, 0, 0}, 8, 1, -10, -10, 0,
         {14, 17, 30, 25}, nullptr},
        {"the window's world matrix is left out", 0, {0, 0}, {0, 0}, {0, 0, 0, 0}, 8, 0, -10, 6, 5,
         {14, 10, 30, 26}, upright},
    };
    ASSERT_TRUE(build(kSquare, 2, &kPlain, 1));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mScreen.window()->setWorldView(0, 0, 0, 1, true);
        mPen->fillRect(0, 0, kWidth, kHeight, 0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 1);
        KitStage stage(mScreen.window());
        if (c.ortho[0] > 0)
            stage.setOrthographic(c.ortho[0], c.ortho[1]);
        stage.setLookAt(c.eye[0], c.eye[1], -200, c.eye[0], c.eye[1], 0, 0, 1, 0);
        if (c.viewport[2] > 0)
            stage.setViewport(c.viewport[0], c.viewport[1], c.viewport[2], c.viewport[3]);
        float m[16];
        world(m, c.scale, c.quarterTurns, c.x, c.y);
        stage.setWorldMatrix(m);
        const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, c.windowShift, c.windowShift, 0, 1};
        mScreen.window()->setWorldMatrix(shift);
        stage.beginStage();
        mModel.drawFrame(mPicture.get(), c.frame, 1, KitModel::KIT_CULL_CLOCKWISE);
        stage.endStage();
        EXPECT_TRUE(showsSquare(c.square, c.quarters));
        // 2D drawing after the pass still goes through the window's matrix.
        mPen->fillRect(0, 0, 1, 1, 1, 1, 1, 1);
        ASSERT_TRUE(mScreen.read());
        EXPECT_EQ(mScreen.pixel(int(c.windowShift), int(c.windowShift)), kWhite);
    }
}

TEST_F(KitModelTest, TheFrameIndexSelectsTheVertexSet) {
    const uint32_t upright[4] = {kRed, kGreen, kBlue, kYellow};
    ASSERT_TRUE(build(kSquare, 2, &kPlain, 1));
    EXPECT_EQ(mModel.getFrameCount(), 2);
    KitStage stage(mScreen.window());
    draw(stage, 1);
    EXPECT_TRUE(showsSquare({30, 10, 46, 26}, upright));
}

TEST_F(KitModelTest, LightMaterialAlphaAndThePicturesBlendModulate) {
    struct Case {
        const char *name;
        float light[3];
        float material[3];
        float alpha;
        int alphaMode;
        uint32_t red, yellow;  // what the red and the yellow texels become over the background
    };
    const Case cases[] = {
        {"light", {1, 0.5f, 0.25f}, {1, 1, 1}, 1, 1, 0xFF0000, 0xFF8000},
        {"material", {1, 1, 1}, {0.5f, 1, 1}, 1, 1, 0x800000, 0x80FF00},
        {"half alpha", {1, 1, 1}, {1, 1, 1}, 0.5f, 1, 0x902030, 0x90A030},
        {"additive", {1, 1, 1}, {1, 1, 1}, 1, 0, 0xFF4060, 0xFFFF60},
        {"multiply", {1, 1, 1}, {1, 1, 1}, 1, 5, 0x200000, 0x204000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mPen->fillRect(0, 0, kWidth, kHeight, 0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 1);
        const KitModel::Material material = {c.material[0], c.material[1], c.material[2], false, false};
        ASSERT_TRUE(build(kSquare, 2, &material, 1));
        mPicture->setAlphaMode(c.alphaMode);
        KitStage stage(mScreen.window());
        stage.setLightColor(c.light[0], c.light[1], c.light[2]);
        draw(stage, 0, c.alpha);
        ASSERT_TRUE(mScreen.read());
        EXPECT_TRUE(coloursNear(mScreen.pixel(17, 13), c.red, 2));
        EXPECT_TRUE(coloursNear(mScreen.pixel(27, 23), c.yellow, 2));
    }
}

TEST_F(KitModelTest, CullingDropsFacesByTheirTurnOnScreenExceptTwoSidedOnes) {
    struct Case {
        const char *name;
        const KitModel::Face *faces;
        int cullMode;
        bool twoSided;
        bool drawn;
    };
    const Case cases[] = {
        {"counter-clockwise, clockwise culled", kSquare, KitModel::KIT_CULL_CLOCKWISE, false, true},
        {"counter-clockwise, counter-clockwise culled", kSquare, KitModel::KIT_CULL_COUNTERCLOCKWISE, false, false},
        {"clockwise, clockwise culled", kReversed, KitModel::KIT_CULL_CLOCKWISE, false, false},
        {"clockwise, no culling", kReversed, KitModel::KIT_CULL_NONE, false, true},
        {"clockwise and two-sided, clockwise culled", kReversed, KitModel::KIT_CULL_CLOCKWISE, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mPen->fillRect(0, 0, kWidth, kHeight, 0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 1);
        const KitModel::Material material = {1, 1, 1, c.twoSided, false};
        ASSERT_TRUE(build(c.faces, 2, &material, 1));
        KitStage stage(mScreen.window());
        draw(stage, 0, 1, c.cullMode);
        ASSERT_TRUE(mScreen.read());
        EXPECT_EQ(mScreen.pixel(17, 13), c.drawn ? kRed : kBackground);
    }
}

TEST_F(KitModelTest, DrawLastFacesComeAfterTheOthers) {
    // The black square is listed first but its material draws last.
    const KitModel::Material materials[2] = {kPlain, {0, 0, 0, false, true}};
    const KitModel::Face faces[4] = {face(0, 3, 2, 1), face(0, 2, 1, 1), face(0, 3, 2), face(0, 2, 1)};
    ASSERT_TRUE(build(faces, 4, materials, 2));
    KitStage stage(mScreen.window());
    draw(stage, 0);
    ASSERT_TRUE(mScreen.read());
    EXPECT_EQ(mScreen.pixel(17, 13), 0u);
}

TEST_F(KitModelTest, BadInputIsLoggedAndSkipped) {
    TestFiles::TempDir dir;
    ASSERT_TRUE(KitLog::open(dir.file("log.txt"), "test", "1"));
    const float *const missingFrame[2] = {kFrame0, nullptr};
    EXPECT_FALSE(mModel.build(0, 4, kFrames, 2, kSquare, 1, &kPlain));
    EXPECT_FALSE(mModel.build(2, 4, missingFrame, 2, kSquare, 1, &kPlain));
    const KitModel::Face strays[2] = {face(0, 3, 2, 1), {{0, 7, 2}, 0, 0, {0, 0, 0, 0, 0, 0}}};
    EXPECT_FALSE(build(strays, 2, &kPlain, 1));
    EXPECT_EQ(mModel.getFrameCount(), 0);

    // The good half of the square is drawn; the faces beside it are left out.
    const KitModel::Face someStray[3] = {face(0, 3, 2), strays[0], strays[1]};
    ASSERT_TRUE(build(someStray, 3, &kPlain, 1));
    KitStage stage(mScreen.window());
    stage.setOrthographic(0, 10);
    stage.setLookAt(1, 2, 3, 1, 2, 3, 0, 1, 0);
    draw(stage, 0);
    draw(stage, -1);
    draw(stage, 2);
    mModel.drawFrame(mPicture.get(), 0, 1, KitModel::KIT_CULL_CLOCKWISE);  // no stage begun
    stage.beginStage();
    mModel.drawFrame(nullptr, 0, 1, KitModel::KIT_CULL_CLOCKWISE);
    stage.endStage();
    ASSERT_TRUE(mScreen.read());
    EXPECT_NE(mScreen.pixel(16, 24), kBackground);  // lower-left half
    EXPECT_EQ(mScreen.pixel(28, 12), kBackground);  // upper-right half
    KitLog::close();

    const std::string log = TestFiles::readFile(dir.file("log.txt"));
    for (const char *line : {"nothing to build from 0 frames", "frame 1 of 2 has no vertices",
                             "2 of 3 faces name a vertex or material that does not exist (the first is face 1)",
                             "no face left to draw", "no orthographic projection of 0 x 10",
                             "no view from (1, 2, 3) towards (1, 2, 3)", "no frame -1 among 2", "no frame 2 among 2",
                             "drawn outside a begun KitStage"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

}  // namespace

}  // namespace KitModelTests
