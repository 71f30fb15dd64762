// One ratio against a baseline measured in the same run: a frame (update and draw) of the busiest hidden-object
// scene of chapter 1, the circus, over the placeholder data tree and its string table, with its hunt in progress
// (three objects found and burning away, their lines about to be struck), against what that frame draws handed
// to the kit in the same order and blend modes: the clear, the pictures of the render layers and of the HUD's
// mouse layer (crops included), the glyph quads of the texts and their outlines through the fonts' faces, the
// vertex-animation meshes through a stage, and the particles' quads; pictures and particles go in kit batches.
// Opaque pictures at full alpha are copied, as the kit draws them. Frames of both kinds are taken in turn; the
// ratio is of the medians.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "app/EngineAppBase.h"
#include "app/WidgetManager.h"
#include "core/Matrix4.h"
#include "core/StringManager.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "game/scenes/SceneManager.h"
#include "kit/KitBatch.h"
#include "kit/KitGraphic.h"
#include "kit/KitModel.h"
#include "kit/KitStage.h"
#include "kit/KitTextFace.h"
#include "kit/KitWindow.h"
#include "media/EngineFont.h"
#include "media/EngineImage.h"
#include "media/Graphics.h"
#include "media/ResourceManager.h"
#include "media/SoundEffects.h"
#include "objects/EM_Atlas_WRAP.h"
#include "objects/EmitterParticleEffect.h"
#include "objects/FloatCompare.h"
#include "objects/KitModel_ext.h"
#include "objects/ObjMouseListener.h"
#include "objects/SceneServices.h"
#include "objects/Sprite.h"
#include "objects/Text.h"
#include "objects/TextML.h"
#include "objects/VaoEntry.h"
#include "objects/VertexAnimObj.h"
#include "objects/VertexAnimationManager.h"
#include "particles/EM_Emitter.h"
#include "particles/EM_Manager.h"
#include "particles/Emit.h"

namespace fs = std::filesystem;

namespace {

// The data tree's folder comes from the build; main checks that it holds Res/Scenes before
// anything else runs.
const char kTree[] = CORVAMERE_DATA_TREE;
const char kScene[] = "CH1-Circus-HO";
const int kScreenWidth = 1024;
const int kScreenHeight = 768;
// How many hunted objects FindSome clicks before the frames are timed.
const int kFound = 3;
const int kWarmUpFrames = 5;
const int kFrames = 60;
const int kCopyMode = -1;  // the kit's alpha mode that writes the picture's pixels over what is there
// Restores screen space after each text pass and places the test quad at the origin in IsOpaque.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// One quad as the scene hands it to the kit this frame: picture, corners, colour and blend.
struct Piece {
    KitGraphic *mPicture;
    float mSource[8];
    float mDest[8];
    float mColor[4];
    int mAlphaMode;  // the kit's: 0 additive, 1 blended, 5 multiply
    // IsOpaque sizes its render target from these.
    int mWidth, mHeight;  // of the picture
};

// One line or column of text through one face, in font units under its world matrix.
struct TextPass {
    KitTextFace *mFace;
    std::wstring mText;
    // Scaling, then rotation when the text is turned, then the translation to the centre of its
    // screen rectangle, each multiplied on in that order.
    float mMatrix[16];
    // mX and mY are the origin of a single line in font units; mHalfWidth is used only for a
    // column, which spans -mHalfWidth to mHalfWidth.
    float mX, mY, mHalfWidth;
    float mSpacing, mLineHeight;
    float mColor[4];
    int mBlend;
    int mAlignment;
    // Chooses drawMultiline over drawString in the kit frame.
    bool mColumn;
};

// One vertex-animation mesh drawn through a stage, as the scene's object sets it up.
struct MeshPass {
    KitModel *mModel;
    KitGraphic *mPicture;
    int mFrame;
    float mAlpha;
    int mCull, mWrap, mAlphaMode;
    bool mClip;
    // Used only when mClip is set: x, y, width and height in screen pixels.
    float mViewport[4];
    float mOrtho[2];
    float mEye[2];
    float mWorld[16];
    float mLight[3];
};

// What a frame draws, in the scene's order: runs of quads, text passes and meshes.
struct Shown {
    enum Kind { kQuad, kText, kMesh };
    // Each entry names a kind and an index into that kind's vector, so texts and meshes keep their
    // place among the quads while each kind has its own store.
    std::vector<std::pair<Kind, size_t>> mOrder;
    std::vector<Piece> mQuads;
    std::vector<TextPass> mTexts;
    std::vector<MeshPass> mMeshes;
    // Whether the kit frame starts with the black fill.
    bool mCleared = false;
};

// The protected state of texts and meshes that their Draw reads.
struct TextPeek : Vesk::Text {
    // Deriving from Text lets these take pointers to its protected members; the structure is never
    // made, only its static readers used.
    static float DrawScale(const Vesk::Text &t) { return t.*(&TextPeek::mDrawScale); }
    static float SizeY(const Vesk::Text &t) { return t.*(&TextPeek::mScreenSizeY); }
    static float LineWidth(const Vesk::Text &t) { return t.*(&TextPeek::mLineWidth); }
    // A text whose position is stable and whose tracking is not turned off is drawn at whole
    // pixels, which AddText follows by truncating its centre.
    static bool Snapped(const Vesk::Text &t) {
        return t.*(&TextPeek::mPositionStable) && !(t.*(&TextPeek::mNoPositionTracking));
    }
    static Vesk::EngineFont *Outline(const Vesk::Text &t) { return (t.*(&TextPeek::mOutlineFont)).Get(); }
    static const std::wstring &Line(const Vesk::Text &t) { return t.*(&TextPeek::mText); }
};
struct MeshPeek : Vesk::VertexAnimObj {
    static bool Textured(const Vesk::VertexAnimObj &m) { return m.*(&MeshPeek::mTexture) != nullptr; }
    static int Wrap(const Vesk::VertexAnimObj &m) { return m.*(&MeshPeek::mWrapMode); }
};

// Additive wins when both flags are set; an object with neither blends normally.
int KitMode(const Vesk::BaseGameObj &obj) { return obj.IsAdditive() ? 0 : obj.IsDrawMode2() ? 5 : 1; }

void AddSprite(Shown &shown, Vesk::Sprite &sprite) {
    Vesk::EngineImage *image = sprite.GetImage();
    KitGraphic *picture = image ? image->GetGraphic() : nullptr;
    const Vesk::FRect &whole = sprite.GetSourceRect();
    // Pictureless, invisible and empty-source sprites add nothing.
    if (!picture || sprite.GetColor().mAlpha == 0 || whole.mWidth <= 0 || whole.mHeight <= 0)
        return;
    // A crop (a filling bar, a line being struck) shows its part of the picture at its part of the rectangle.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite.IsCropped())
        sprite.GetUVRect(u0, v0, u1, v1);
    // For a crop of u 0 to 0.5 of a 100 x 40 source, s covers the left 50 x 40 of it.
    const Vesk::FRect s(whole.mX + u0 * whole.mWidth, whole.mY + v0 * whole.mHeight, (u1 - u0) * whole.mWidth,
                        (v1 - v0) * whole.mHeight);
    if (s.mWidth <= 0 || s.mHeight <= 0)
        return;
    const Vesk::FRect &r = sprite.GetScreenRect();
    const float mx = sprite.IsMirrorX() ? -1.0f : 1.0f, my = sprite.IsMirrorY() ? -1.0f : 1.0f;
    // The centre moves to the middle of the shown part: for u 0 to 0.5, (u0 + u1) - 1 is -0.5, so
    // cx is a quarter width left of the centre; mirroring flips that side.
    const float cx = r.mX + r.mWidth / 2 + mx * ((u0 + u1) - 1) * r.mWidth / 2;
    const float cy = r.mY + r.mHeight / 2 + my * ((v0 + v1) - 1) * r.mHeight / 2;
    // Half sizes carry the mirror's sign, so a mirrored sprite's corners swap sides and its
    // picture is flipped.
    const float hw = mx * (u1 - u0) * r.mWidth / 2, hh = my * (v1 - v0) * r.mHeight / 2;
    // The rotation is in degrees, negated; each corner is turned about the centre as x' = cx + c x
    // - n y, y' = cy + n x + c y.
    const float a = -sprite.GetRotation() * 3.1415927f / 180, c = std::cos(a), n = std::sin(a);
    const float corners[8] = {-hw, -hh, hw, -hh, hw, hh, -hw, hh};
    Piece piece{picture, {s.mX, s.mY, s.mX + s.mWidth, s.mY, s.mX + s.mWidth, s.mY + s.mHeight, s.mX,
                          s.mY + s.mHeight}, {}, {}, KitMode(sprite), image->GetWidth(), image->GetHeight()};
    for (int i = 0; i < 4; ++i) {
        piece.mDest[2 * i] = cx + c * corners[2 * i] - n * corners[2 * i + 1];
        piece.mDest[2 * i + 1] = cy + n * corners[2 * i] + c * corners[2 * i + 1];
    }
    const Vesk::Color color = sprite.GetColor();
    const float tint[4] = {color.mRed / 255.0f, color.mGreen / 255.0f, color.mBlue / 255.0f, color.mAlpha / 255.0f};
    std::copy(tint, tint + 4, piece.mColor);
    shown.mOrder.push_back({Shown::kQuad, shown.mQuads.size()});
    shown.mQuads.push_back(piece);
    // A glowing sprite adds a second, additive pass of the same quad in white; its alpha is the
    // sprite's alpha times the glow strength over 255 squared, e.g. 255 and 128 give about 0.5.
    if (sprite.IsGlow()) {
        piece.mAlphaMode = 0;
        const float glow[4] = {1, 1, 1, color.mAlpha * sprite.GetGlowStrength() / 255.0f / 255.0f};
        std::copy(glow, glow + 4, piece.mColor);
        shown.mOrder.push_back({Shown::kQuad, shown.mQuads.size()});
        shown.mQuads.push_back(piece);
    }
}

void AddText(Shown &shown, Vesk::Text &text) {
    Vesk::EngineFont *font = text.GetFont();
    const float scale = TextPeek::DrawScale(text);
    // Texts with no font, no face or no positive draw scale add nothing.
    if (!font || !font->GetTextFace() || scale <= 0)
        return;
    TextPass pass{};
    float step[16];
    Vesk::Matrix4::SetScaling(pass.mMatrix, scale, scale, 1);
    if (!Vesk::IsNearZero(text.GetRotation())) {
        Vesk::Matrix4::SetRotationZ(step, text.GetRotation() * 3.1415927f / 180);
        Vesk::Matrix4::Multiply(pass.mMatrix, pass.mMatrix, step);
    }
    const Vesk::FRect &r = text.GetScreenRect();
    float x = r.mX + r.mWidth / 2, y = r.mY + r.mHeight / 2;
    if (TextPeek::Snapped(text)) {
        x = std::trunc(x);
        y = std::trunc(y);
    }
    Vesk::Matrix4::SetTranslation(step, x, y, 0);
    Vesk::Matrix4::Multiply(pass.mMatrix, pass.mMatrix, step);
    pass.mText = TextPeek::Line(text);
    pass.mSpacing = text.GetSpacing();
    if (auto *column = dynamic_cast<Vesk::TextML *>(&text)) {
        pass.mColumn = true;
        // The column in font units, with the face's alignment (1 and 2 exchanged), as the text lays it out.
        pass.mHalfWidth = float(int(r.mWidth / 2 / scale));
        pass.mY = float(int(-(r.mHeight / 2) / scale));
        const int alignment = text.GetAlignment();
        // Centre becomes 2 and right becomes 1; any other alignment passes through unchanged.
        pass.mAlignment = alignment == Vesk::Text::kCentre ? 2 : alignment == Vesk::Text::kRight ? 1 : alignment;
        pass.mLineHeight = font->GetLineSpacing() * column->GetLineSpacingFactor();
    } else {
        const float width = r.mWidth / scale;
        const float line = TextPeek::LineWidth(text);
        // The line's start inside its box: for a width of 200 and a line of 120 font units,
        // centred gives 40, right gives 80, otherwise 0.
        const float offset = text.GetAlignment() == Vesk::Text::kCentre  ? (width - line) / 2
                             : text.GetAlignment() == Vesk::Text::kRight ? width - line
                                                                         : 0;
        // Shifting by half the width centres the box on the matrix's origin: the centred example
        // starts at -60 and ends at 60.
        pass.mX = offset - width / 2;
        pass.mY = -(TextPeek::SizeY(text) / scale) / 2;
    }
    const Vesk::Color color = text.GetColor(), outlineColor = text.GetOutlineColor();
    const float alpha = color.mAlpha / 255.0f;
    Vesk::EngineFont *outline = TextPeek::Outline(text);
    // The one pass is reused: each call overwrites the face, colour and blend and appends a copy;
    // a font without a face adds nothing.
    auto add = [&](Vesk::EngineFont *each, const Vesk::Color &c, float a, int blend) {
        if (!each || !each->GetTextFace())
            return;
        pass.mFace = each->GetTextFace();
        const float rgba[4] = {c.mRed / 255.0f, c.mGreen / 255.0f, c.mBlue / 255.0f, a};
        std::copy(rgba, rgba + 4, pass.mColor);
        pass.mBlend = blend;
        shown.mOrder.push_back({Shown::kText, shown.mTexts.size()});
        shown.mTexts.push_back(pass);
    };
    // The outline goes first so the fill lands above it; its alpha is the outline colour's times
    // the text's.
    add(outline, outlineColor, outlineColor.mAlpha / 255.0f * alpha, KitMode(text));
    add(font, color, alpha, KitMode(text));
    if (text.IsGlow()) {
        const Vesk::Color white(255, 255, 255);
        // Glow passes are additive and white, outline then fill, at the text's alpha times the
        // glow strength over 255.
        add(outline, white, alpha * text.GetGlowStrength() / 255.0f, 0);
        add(font, white, alpha * text.GetGlowStrength() / 255.0f, 0);
    }
}

void AddMesh(Shown &shown, Vesk::VeskScene &scene, Vesk::VertexAnimObj &mesh) {
    Vesk::VaoEntry *entry = mesh.GetEntry();
    Vesk::EngineImage *texture = MeshPeek::Textured(mesh) && entry ? entry->mTexture : nullptr;
    // Untextured, invisible, zero-sized or frameless meshes add nothing.
    if (!texture || !texture->GetGraphic() || !entry->mModel || mesh.GetColor().mAlpha <= 0 || entry->mSizeX == 0 ||
        entry->mSizeY == 0 || entry->mModel->getFrameCount() <= 0)
        return;
    // Objects on a mouse layer go through the layer view's mapping, the rest through the base
    // view's.
    const bool layerView = mesh.GetMouseLayer() != 0;
    const Vesk::Rect widget = scene.GetRect();
    float left, top;
    // The widget's top-left corner mapped into the scene gives the view's left and top; the
    // widget's size divided by the view scale gives its extent.
    scene.ScreenToScene(layerView, 0, 0, left, top);
    const float viewWidth = float(widget.mWidth) / scene.GetViewScaleX(layerView);
    const float viewHeight = float(widget.mHeight) / scene.GetViewScaleY(layerView);
    const float centerX = left + viewWidth / 2, centerY = top + viewHeight / 2;
    float right = left + viewWidth, bottom = top + viewHeight;
    MeshPass pass{};
    pass.mClip = mesh.HasClipRect();
    // A clipped mesh sees only the part of the view inside its clip rectangle, turned back into
    // screen pixels for the stage's viewport.
    if (pass.mClip) {
        const Vesk::FRect &clip = mesh.GetClipRect();
        left = std::max(left, clip.mX);
        top = std::max(top, clip.mY);
        right = std::min(right, clip.mX + clip.mWidth);
        bottom = std::min(bottom, clip.mY + clip.mHeight);
        float x1, y1, x2, y2;
        scene.SceneToScreen(left, top, layerView, x1, y1);
        scene.SceneToScreen(right, bottom, layerView, x2, y2);
        const float viewport[4] = {x1, y1, x2 - x1, y2 - y1};
        std::copy(viewport, viewport + 4, pass.mViewport);
    }
    // A clip that leaves nothing visible drops the mesh.
    if (!(right > left && bottom > top))
        return;
    // The camera moves from the view's centre to the clipped area's centre, with y negated as in
    // the world matrix's translation; unclipped, it stays at 0, 0.
    pass.mEye[0] = pass.mClip ? (left + right) / 2 - centerX : 0;
    pass.mEye[1] = pass.mClip ? centerY - (top + bottom) / 2 : 0;
    // The orthographic size is the visible scene extent, so one scene unit maps onto the
    // viewport's pixels.
    pass.mOrtho[0] = right - left;
    pass.mOrtho[1] = bottom - top;
    // Scales from the model's size to the object's, negative on a mirrored axis.
    const float sx = mesh.GetWidth() * (mesh.IsMirrorX() ? -1.0f : 1.0f) / entry->mSizeX;
    const float sy = mesh.GetHeight() * (mesh.IsMirrorY() ? -1.0f : 1.0f) / entry->mSizeY;
    const float a = -mesh.GetRotation() * 3.14159f / 180, c = std::cos(a), n = std::sin(a);
    // The third row is zero, so the mesh's depth collapses; the translation places the object
    // relative to the view's centre with y negated.
    const float world[16] = {sx * c, sx * n, 0, 0, -sy * n, sy * c, 0, 0,
                             0,      0,      0, 0, mesh.GetX() - centerX, centerY - mesh.GetY(), 0, 1};
    std::copy(world, world + 16, pass.mWorld);
    Vesk::KitModel_ext &model = *entry->mModel;
    pass.mModel = &model;
    pass.mPicture = texture->GetGraphic();
    const int count = model.getFrameCount();
    const float frame = mesh.GetFrame();
    // The frame is clamped to the model's frames: with 10 frames, 12.7 gives 9, 3.6 gives 3 and -1
    // gives 0.
    pass.mFrame = frame >= float(count) ? count - 1 : frame > 0 ? int(frame) : 0;
    // The model's alpha for that frame when it has one, else 1.
    const float frameAlpha =
        size_t(pass.mFrame) < model.mFrameAlphas.size() ? model.mFrameAlphas[size_t(pass.mFrame)] : 1.0f;
    // Mirroring on one axis only reverses the triangles' winding, so culling is turned off; none
    // or both keep clockwise culling.
    pass.mCull = mesh.IsMirrorX() != mesh.IsMirrorY() ? KitModel::KIT_CULL_NONE : KitModel::KIT_CULL_CLOCKWISE;
    pass.mWrap = MeshPeek::Wrap(mesh);
    const Vesk::Color color = mesh.GetColor();
    pass.mAlphaMode = mesh.IsAdditive() ? 0 : mesh.IsDrawMode2() ? 5 : 1;
    pass.mAlpha = frameAlpha * color.mAlpha / 255.0f;
    const float light[3] = {color.mRed / 255.0f, color.mGreen / 255.0f, color.mBlue / 255.0f};
    std::copy(light, light + 3, pass.mLight);
    shown.mOrder.push_back({Shown::kMesh, shown.mMeshes.size()});
    shown.mMeshes.push_back(pass);
    // Like sprites, a glowing mesh adds a second, additive pass in white light at the glow
    // strength.
    if (mesh.IsGlow()) {
        pass.mAlphaMode = 0;
        pass.mAlpha = frameAlpha * mesh.GetGlowStrength() / 255.0f;
        std::fill(pass.mLight, pass.mLight + 3, 1.0f);
        shown.mOrder.push_back({Shown::kMesh, shown.mMeshes.size()});
        shown.mMeshes.push_back(pass);
    }
}

void AddParticles(Shown &shown, Vesk::EmitterParticleEffect &effect) {
    Vesk::EM_Emitter *emitter = effect.GetEmitter();
    // A stopped emitter or one outside its interval draws nothing.
    if (!emitter || emitter->GetState() == Vesk::EM_Emitter::kStopped || !Vesk::Emit_InInterval(emitter->GetEmitter()))
        return;
    const Vesk::VeskScene *scene = effect.GetScene();
    const bool layerView = effect.GetMouseLayer() != 0;
    Vesk::EmitRenderedList list;
    for (bool more = Vesk::Emit_CreateFirstRenderedParticlesList(emitter->GetEmitter(), list); more;
         more = Vesk::Emit_CreateNextRenderedParticlesList(list)) {
        // Lists whose atlas is not an EM_Atlas_WRAP with a loaded picture are skipped.
        auto *atlas = dynamic_cast<Vesk::EM_Atlas_WRAP *>(Vesk::EM_Manager::GetInstance().GetAtlas(list.mAtlas));
        Vesk::EngineImage *image = atlas ? atlas->GetImage() : nullptr;
        if (!image || !image->GetGraphic())
            continue;
        const float width = float(image->GetWidth()), height = float(image->GetHeight());
        Vesk::EmitParticleVertexes vertexes;
        while (Vesk::Emit_GetNextParticleVertexes(list, vertexes)) {
            const uint32_t color = vertexes.mColor;
            // The top byte holds alpha, except that a zero top byte counts as full alpha; e.g.
            // 0x80FF0000 gives red 1 at alpha about 0.5.
            float alpha = color < 0x1000000u ? 1.0f : float(color >> 24) / 255;
            if (effect.IsObjectAlpha())
                alpha *= float(effect.GetAlpha()) / 255;
            Piece piece{image->GetGraphic(), {}, {},
                        {float((color >> 16) & 0xFF) / 255, float((color >> 8) & 0xFF) / 255,
                         float(color & 0xFF) / 255, alpha},
                        list.mIntense ? 0 : 1,
                        image->GetWidth(),
                        image->GetHeight()};
            for (int i = 0; i < 4; ++i) {
                // Texture coordinates times the picture's size give source corners in pixels;
                // destination corners go from scene to screen through the same view as the effect.
                piece.mSource[2 * i] = vertexes.mU[i] * width;
                piece.mSource[2 * i + 1] = vertexes.mV[i] * height;
                scene->SceneToScreen(vertexes.mX[i], vertexes.mY[i], layerView, piece.mDest[2 * i],
                                     piece.mDest[2 * i + 1]);
            }
            shown.mOrder.push_back({Shown::kQuad, shown.mQuads.size()});
            shown.mQuads.push_back(piece);
        }
    }
}

// Whether a picture has no see-through pixel: it is copied into a cleared target of its size and read back.
// The kit covers with such a picture, blended normally at full alpha, by copying it.
bool IsOpaque(KitWindow &window, KitGraphic *picture, int width, int height) {
    std::unique_ptr<KitGraphic> target(KitGraphic::createGraphicForRenderer());
    // A picture of no size, or one whose target cannot be made or bound, counts as not opaque.
    if (width <= 0 || height <= 0 || !target->createRenderTarget(width, height, true, true, 0))
        return false;
    target->clearTargetOnNextBegin();
    if (!target->beginRenderToTarget())
        return false;
    // An identity matrix and no clip put the quad exactly over the target at the origin.
    window.setWorldMatrix(kIdentity);
    window.setClipRect(false, 0, 0, 0, 0, true);
    const float w = float(width), h = float(height);
    const float corners[8] = {0, 0, w, 0, w, h, 0, h};
    picture->setBlitColor(1, 1, 1, 1);
    // Copying keeps the picture's own alpha in the target instead of blending it over the cleared
    // pixels, so the read-back alpha is the picture's.
    picture->setAlphaMode(kCopyMode);
    picture->drawImageQuad(corners, corners);
    picture->setAlphaMode(1);
    std::vector<uint32_t> pixels(size_t(width) * height);
    // Read while the target is still bound, in the same 0xAARRGGBB words at 4 bytes per pixel.
    const bool read = SDL_RenderReadPixels(rendererOf(window), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                           width * 4) == 0;
    target->endRenderToTarget();
    // The clip is set back to the whole window for the draws that follow.
    window.setClipRect(true, 0, 0, float(kScreenWidth), float(kScreenHeight), true);
    // Opaque only when the read worked and every pixel's alpha is 0xFF.
    return read && std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p >> 24 == 0xFF; });
}

// Normally blended quads at full alpha of opaque pictures are copied, as the kit draws them one by one.
void CopyWhereCovering(KitWindow &window, Shown &shown) {
    // Results are remembered per picture for the whole run; only a picture's first appearance pays
    // for the read-back, and this all runs between the two timed frames.
    static std::map<KitGraphic *, bool> opaque;
    for (Piece &piece : shown.mQuads) {
        // Only blended quads at full alpha are candidates; their tint's colour channels are not
        // looked at.
        if (piece.mAlphaMode != 1 || piece.mColor[3] != 1)
            continue;
        auto known = opaque.find(piece.mPicture);
        if (known == opaque.end())
            known = opaque.emplace(piece.mPicture, IsOpaque(window, piece.mPicture, piece.mWidth, piece.mHeight)).first;
        if (known->second)
            piece.mAlphaMode = kCopyMode;
    }
}

// What the scene drew this frame, in its order: the render layers from the back one to the front one, then the
// HUD's mouse layer 4 and the open mouse layers.
Shown ShownContent(Vesk::VeskScene &scene, bool cleared) {
    Shown shown;
    shown.mCleared = cleared;
    auto visit = [&](const std::vector<Vesk::BaseGameObj *> &list) {
        for (Vesk::BaseGameObj *obj : list) {
            // Dead and hidden objects are skipped, and so are the base layer's objects while the
            // scene hides them.
            if (obj->IsDead() || !obj->IsVisible() || (obj->GetMouseLayer() == 0 && scene.AreBaseObjectsHidden()))
                continue;
            // The first matching kind decides; objects of any other kind add nothing.
            if (auto *sprite = dynamic_cast<Vesk::Sprite *>(obj))
                AddSprite(shown, *sprite);
            else if (auto *text = dynamic_cast<Vesk::Text *>(obj))
                AddText(shown, *text);
            else if (auto *mesh = dynamic_cast<Vesk::VertexAnimObj *>(obj))
                AddMesh(shown, scene, *mesh);
            else if (auto *effect = dynamic_cast<Vesk::EmitterParticleEffect *>(obj))
                AddParticles(shown, *effect);
        }
    };
    // Render layers go from the highest index down to 0, so later, nearer layers land above.
    for (int layer = Vesk::VeskScene::kRenderLayers - 1; layer >= 0; --layer)
        visit(scene.GetRenderLayer(layer));
    visit(scene.GetMouseLayerList(4));
    // Then each mouse layer from 1 up to the scene's current one.
    for (int layer = 1; layer <= scene.GetMouseLayer(); ++layer)
        visit(scene.GetMouseLayerList(layer));
    return shown;
}

// The game's string table for the scene while it lives, so that the panel shows the names of the objects to find.
class Strings : public Vesk::SceneServices {
public:
    // Installs itself as the global scene services for its lifetime and clears them on
    // destruction; main declares it before the scene is made so it outlives the scene.
    Strings() : mTable(L"Res/resdb/Local/en/strings.xml", L"en") { Vesk::gSceneServices = this; }
    ~Strings() override { Vesk::gSceneServices = nullptr; }
    std::wstring GetString(const std::wstring &key) override { return mTable.GetString(key); }

private:
    Vesk::StringManager mTable;
};

// The first objects of the hunt clicked as the player would, so that their found effects run.
void FindSome(Vesk::HidenSceneBase &scene) {
    // The loop walks a copy, so it is unaffected by whatever the clicks do to the scene's own
    // list.
    std::vector<Vesk::BaseGameObj *> hunt(scene.GetRemaining().begin(), scene.GetRemaining().end());
    int found = 0;
    for (Vesk::BaseGameObj *obj : hunt) {
        if (found == kFound)
            break;
        Vesk::ObjMouseListener *listener = obj->GetMouseListener();
        // Objects with no listener or with the shared blocker are passed over and do not count
        // towards kFound.
        if (!listener || listener == Vesk::ObjMouseListener::Blocker())
            continue;
        // A press at the object's own position.
        listener->MouseDown(obj, obj->GetX(), obj->GetY(), 0, 1);
        ++found;
    }
}

double HiddenObjectRatio(Vesk::EngineAppBase &app, Vesk::HidenSceneBase &scene) {
    SDL_Renderer *renderer = rendererOf(*app.GetWindow());
    Vesk::Graphics graphics;
    auto engineFrame = [&] {
        scene.Update();
        scene.UpdateFrame(1);
        scene.Draw(graphics);
    };
    // The scene opens from black; the hunt is taken up once the fader has cleared.
    for (int i = 0; i < 40; ++i)
        engineFrame();
    FindSome(scene);
    // Ten more frames get the found objects' effects under way before timing starts.
    for (int i = 0; i < 10; ++i)
        engineFrame();

    KitWindow &window = *app.GetWindow();
    std::unique_ptr<KitBatch> batch(KitBatch::createBatchForRenderer());
    batch->allocate(256, 0);
    std::unique_ptr<KitGraphic> pen(KitGraphic::createGraphicForRenderer());
    Shown shown;
    // Consecutive quads of one picture, colour and blend go in one batch, as a renderer of quads hands them.
    auto sameRun = [](const Piece &a, const Piece &b) {
        return a.mPicture == b.mPicture && a.mAlphaMode == b.mAlphaMode && a.mColor[0] == b.mColor[0] &&
               a.mColor[1] == b.mColor[1] && a.mColor[2] == b.mColor[2] && a.mColor[3] == b.mColor[3];
    };
    auto drawText = [&](const TextPass &pass) {
        window.setWorldMatrix(pass.mMatrix);
        pass.mFace->setColor(pass.mColor[0], pass.mColor[1], pass.mColor[2], pass.mColor[3]);
        pass.mFace->setBlend(pass.mBlend);
        if (pass.mColumn)
            pass.mFace->drawMultiline(pass.mText, -pass.mHalfWidth, pass.mHalfWidth, pass.mY, pass.mAlignment,
                                      pass.mSpacing, pass.mLineHeight);
        else
            pass.mFace->drawString(pass.mText, pass.mX, pass.mY, pass.mSpacing);
        // Back to screen space, so quads drawn after the text are not transformed by it.
        window.setWorldMatrix(kIdentity);
    };
    auto drawMesh = [&](const MeshPass &pass) {
        // A fresh stage per mesh, with its camera 200 units in front looking straight at the plane
        // z = 0 with +y up.
        KitStage stage(&window);
        if (pass.mClip)
            stage.setViewport(pass.mViewport[0], pass.mViewport[1], pass.mViewport[2], pass.mViewport[3]);
        stage.setOrthographic(pass.mOrtho[0], pass.mOrtho[1]);
        stage.setLookAt(pass.mEye[0], pass.mEye[1], -200, pass.mEye[0], pass.mEye[1], 0, 0, 1, 0);
        pass.mPicture->setAlphaMode(pass.mAlphaMode);
        pass.mPicture->setTextureWrap(pass.mWrap);
        stage.setLightColor(pass.mLight[0], pass.mLight[1], pass.mLight[2]);
        stage.beginStage();
        stage.setWorldMatrix(pass.mWorld);
        pass.mModel->drawFrame(pass.mPicture, pass.mFrame, pass.mAlpha, pass.mCull);
        stage.endStage();
        // The picture is left blended again, as the other draws leave it.
        pass.mPicture->setAlphaMode(1);
    };
    auto kitFrame = [&] {
        // Cleared through the kit as the scene clears.
        if (shown.mCleared)
            pen->fillRect(0, 0, float(kScreenWidth), float(kScreenHeight), 0, 0, 0, 1);
        const auto &order = shown.mOrder;
        // Texts and meshes are drawn one entry at a time; quads are grouped into runs: entries
        // quad A, quad A, text, quad A give two batches around the text.
        for (size_t i = 0; i < order.size();) {
            if (order[i].first == Shown::kText) {
                drawText(shown.mTexts[order[i++].second]);
                continue;
            }
            if (order[i].first == Shown::kMesh) {
                drawMesh(shown.mMeshes[order[i++].second]);
                continue;
            }
            const Piece &first = shown.mQuads[order[i].second];
            // The run's first quad sets the picture's blend and tint for the whole batch.
            first.mPicture->setAlphaMode(first.mAlphaMode);
            first.mPicture->setBlitColor(first.mColor[0], first.mColor[1], first.mColor[2], first.mColor[3]);
            batch->beginBatch(first.mPicture);
            for (; i < order.size() && order[i].first == Shown::kQuad && sameRun(shown.mQuads[order[i].second], first);
                 ++i) {
                const Piece &piece = shown.mQuads[order[i].second];
                batch->addQuad(piece.mSource, piece.mDest);
            }
            batch->endBatch();
            first.mPicture->setAlphaMode(1);
        }
    };
    auto frame = [&](auto &draw) {
        const double time = timeFlushed(renderer, draw);
        app.GetWindow()->flipBackBuffer(false);
        return time;
    };
    std::vector<double> engineTimes, kitTimes;
    for (int i = 0; i < kWarmUpFrames + kFrames; ++i) {
        // The engine frame comes first; its content is read back after it drew, so the kit frame
        // redraws exactly that frame, and the reading and the opacity tests stay outside both
        // timings.
        const double engineTime = frame(engineFrame);
        // A scene is opaque: it clears the window before its layers.
        shown = ShownContent(scene, true);
        CopyWhereCovering(window, shown);
        const double kitTime = frame(kitFrame);
        if (i < kWarmUpFrames)
            continue;
        engineTimes.push_back(engineTime);
        kitTimes.push_back(kitTime);
    }
    // The counts are of the last frame's content.
    std::printf("%s with %d objects found: %zu quads, %zu text passes, %zu meshes; frame_ms engine %.3f, kit %.3f\n",
                kScene, kFound, shown.mQuads.size(), shown.mTexts.size(), shown.mMeshes.size(), median(engineTimes),
                median(kitTimes));
    return median(engineTimes) / median(kitTimes);
}

}  // namespace

int main() {
    if (!hasDataTree(kTree))
        return 1;
    // The program folder is the data tree, so the relative resource paths are read from there.
    const fs::path home = prepareHeadlessRun("bench_hidden_object", kTree);
    double ratio = 0;
    {
        Vesk::EngineAppBase app;
        app.SetScreenSize(kScreenWidth, kScreenHeight);
        if (!app.Init() || !app.GetResourceManager()->ParseResourcesFile(L"res/resdb/resources.xml")) {
            std::fprintf(stderr, "the application did not start\n");
            return 1;
        }
        // The sound table, string table and vertex animations are set up before the scene is made
        // and outlive the block in which it is destroyed.
        Vesk::LoadSfxTable();
        const Strings strings;
        Vesk::VertexAnimationManager animations;
        animations.Init();
        {
            Vesk::SceneManager manager;
            auto *scene = dynamic_cast<Vesk::HidenSceneBase *>(manager.CreateScene(kScene));
            if (!scene) {
                std::fprintf(stderr, "%s is no hidden-object scene\n", kScene);
                return 1;
            }
            // The scene is a widget for the timed frames; it is removed before its resources are
            // released and it is deleted.
            app.GetWidgetManager()->AddWidget(scene);
            ratio = HiddenObjectRatio(app, *scene);
            app.GetWidgetManager()->RemoveWidget(scene);
            scene->ReleaseSceneResources();
            delete scene;
        }
        app.Shutdown();
    }
    // The run's temporary folder is removed only once the application has shut down.
    fs::remove_all(home);
    printFigure("hidden_object_frame_vs_kit_ratio", ratio, "<= 1.3");
    // Exits with 1 when no positive ratio was measured.
    return ratio > 0 ? 0 : 1;
}
