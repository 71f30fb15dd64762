/*
 * Keeps particle textures in one program image and draws particle quads from it through the
 * particle batch. LoadTexture reads each source image through the image manager, copies it pixel
 * by pixel into its place in the atlas, and then releases the source. Drawing goes in a fixed
 * order: BeginDrawParticles opens a batch on the image's graphic, DrawParticles adds one quad per
 * call, and EndDrawParticles closes the batch. After Destroy drops the image, every method returns
 * without doing anything.
 */
#include "objects/EM_Atlas_WRAP.h"

#include <algorithm>
#include <vector>

#include "kit/KitBatch.h"
#include "kit/KitGraphic.h"
#include "kit/KitMiscTools.h"
#include "media/DreamImageManager.h"
#include "media/EngineImage.h"
#include "media/MediaServices.h"
#include "objects/EmitterParticleEffect.h"
#include "objects/VeskScene.h"
#include "particles/EM_Manager.h"
#include "particles/EM_Platform.h"
#include "particles/Emit.h"

namespace Vesk {

EM_Atlas_WRAP::EM_Atlas_WRAP(int width, int height) : mImage(std::make_unique<EngineImage>()) {
    // The max with 1 turns a zero or negative size into 1, so the image always has at least one
    // pixel, and every pixel starts as zero.
    const std::vector<uint32_t> blank(size_t(std::max(width, 1)) * size_t(std::max(height, 1)), 0);
    mImage->SetPurgeBits(false);  // textures keep being copied in
    mImage->SetBits(blank.data(), std::max(width, 1), std::max(height, 1));
}

EM_Atlas_WRAP::~EM_Atlas_WRAP() = default;

void EM_Atlas_WRAP::Destroy() {
    mImage.reset();
}

void EM_Atlas_WRAP::LoadTexture(const EmitTexture &texture) {
    EM_Platform *platform = EM_Manager::GetInstance().GetPlatform();
    // Nothing is loaded after Destroy or before the engine has a platform.
    if (!mImage || !platform)
        return;
    const std::string path = platform->GetTextureFolder() + texture.mFileName;
    EngineImage *source = DreamImageManager::GetImage(gMediaServices, path);
    const uint32_t *pixels = source ? source->GetBits() : nullptr;
    // The place is left untouched. The source is released only if the manager returned an image.
    if (!pixels) {
        KitMiscTools::messageBox("ERROR", ("PARTICLE TEXTURE WAS NOT LOADED := " + path).c_str());
        if (source)
            DreamImageManager::ReleaseImage(path);
        return;
    }
    const int sourceWidth = source->GetWidth(), sourceHeight = source->GetHeight();
    const int atlasWidth = mImage->GetWidth(), atlasHeight = mImage->GetHeight();
    uint32_t *atlas = mImage->GetBits();
    // Target pixels a source pixel spans.
    const float stepX = float(texture.mWidth) / float(sourceWidth);
    const float stepY = float(texture.mHeight) / float(sourceHeight);
    for (int j = 0; j < texture.mHeight; ++j) {
        const int y = texture.mY + j;
        // Rows outside the atlas are skipped, so a texture placed partly off the atlas is clipped
        // rather than written out of bounds.
        if (y < 0 || y >= atlasHeight)
            continue;
        // The min keeps float rounding from reading past the last source row.
        const int sourceY = std::min(int(float(j) / stepY), sourceHeight - 1);
        for (int i = 0; i < texture.mWidth; ++i) {
            const int x = texture.mX + i;
            if (x < 0 || x >= atlasWidth)
                continue;
            const int sourceX = std::min(int(float(i) / stepX), sourceWidth - 1);
            atlas[size_t(y) * size_t(atlasWidth) + size_t(x)] =
                pixels[size_t(sourceY) * size_t(sourceWidth) + size_t(sourceX)];
        }
    }
    // This is signalled once, after all writes, so the graphic picks up the copied pixels.
    mImage->BitsChanged();
    DreamImageManager::ReleaseImage(path);
}

void EM_Atlas_WRAP::BeginDrawParticles() {
    if (ParticleBatch && mImage)
        ParticleBatch->beginBatch(mImage->GetGraphic());
}

void EM_Atlas_WRAP::EndDrawParticles() {
    if (ParticleBatch && mImage)
        ParticleBatch->endBatch();
}

void EM_Atlas_WRAP::DrawParticles(const EmitParticleVertexes &vertexes, void *object) {
    const BaseGameObj *owner = static_cast<const BaseGameObj *>(object);
    if (!ParticleBatch || !mImage || !owner)
        return;
    const uint32_t color = vertexes.mColor;
    // A colour without its alpha byte is opaque.
    float alpha = color < 0x1000000u ? 1.0f : float(color >> 24) / 255;
    const EmitterParticleEffect *effect = dynamic_cast<const EmitterParticleEffect *>(owner);
    // The object's alpha runs from 0 to 255. At 200, the particle alpha is multiplied by about
    // 0.78.
    if (effect && effect->IsObjectAlpha())
        alpha *= float(owner->GetAlpha()) / 255;
    KitGraphic *picture = mImage->GetGraphic();
    picture->setBlitColor(float((color >> 16) & 0xFF) / 255, float((color >> 8) & 0xFF) / 255,
                          float(color & 0xFF) / 255, alpha);

    // Scene units to the screen through the view of the object's mouse layer.
    const VeskScene *scene = owner->GetScene();
    // A nonzero mouse layer asks SceneToScreen for that layer's view.
    const bool layerView = owner->GetMouseLayer() != 0;
    const float width = float(mImage->GetWidth()), height = float(mImage->GetHeight());
    float source[8], dest[8];
    for (int i = 0; i < 4; ++i) {
        // UVs are fractions of the atlas. For example, u = 0.5 on a 512-pixel-wide atlas is source
        // x 256.
        source[2 * i] = vertexes.mU[i] * width;
        source[2 * i + 1] = vertexes.mV[i] * height;
        scene->SceneToScreen(vertexes.mX[i], vertexes.mY[i], layerView, dest[2 * i], dest[2 * i + 1]);
    }
    ParticleBatch->addQuad(source, dest);
}

void EM_Atlas_WRAP::SetIntense(bool intense) {
    // The mode is set on the shared atlas graphic, so it holds for every particle drawn from it
    // until the next call.
    if (mImage)
        mImage->GetGraphic()->setAlphaMode(intense ? 0 : 1);
}

}  // namespace Vesk
