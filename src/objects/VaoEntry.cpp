/*
 * Loads and frees one catalogue entry on demand. Load reads the compiled file through VaoReader
 * and builds a single-material model from its frame arrays. It then turns the per-frame marker
 * table into per-marker tracks, copies the placement fields and fetches the texture by path.
 * Unload frees the model, the tracks and the texture. Both are guarded by mLoaded, so repeated
 * calls do nothing.
 */
#include "objects/VaoEntry.h"

#include "core/Strings.h"
#include "kit/KitMiscTools.h"
#include "media/DreamImageManager.h"
#include "media/MediaServices.h"
#include "objects/KitModel_ext.h"
#include "objects/VaoData.h"
#include "objects/VaoReader.h"

namespace Vesk {

// Read only when Load builds the material, so a change affects entries loaded afterwards.
bool gVaoModelsTwoSided = true;

VaoEntry::VaoEntry() = default;
VaoEntry::~VaoEntry() = default;
VaoEntry::VaoEntry(VaoEntry &&) noexcept = default;
VaoEntry &VaoEntry::operator=(VaoEntry &&) noexcept = default;

void VaoEntry::Load(const std::wstring &key) {
    if (mLoaded)
        return;
    // The key is used as given, so "DOOR" reads folder + "DOOR.vao".
    const std::string path = NarrowString(mFolder + key + L".vao");
    if (!KitMiscTools::fileExists(path)) {
        KitMiscTools::messageBox("Vao error", FormatString("Can't open %s file", path.c_str()).c_str());
        return;
    }
    VaoData data;
    // Returning here leaves mLoaded false, so the next Load reads the file again.
    if (!VaoReader::ReadBinary(WidenString(path), data) || data.mVersion == L"2.0")
        return;

    // One material: the faces follow those of any other.
    const KitModel::Material material = {1.0f, 1.0f, 1.0f, gVaoModelsTwoSided, true};
    // These pointers borrow the storage of data.mFrames, which lives until Load returns.
    std::vector<const float *> frames;
    for (const std::vector<float> &frame : data.mFrames)
        frames.push_back(frame.data());
    auto model = std::make_unique<KitModel_ext>();
    // When build fails, mModel is not set, yet the entry still counts as loaded; Draw and
    // GetDuration check for a null model.
    if (model->build(data.mFrameCount, data.mVertexCount, frames.data(), data.mFaceCount, data.mFaces.data(), 1,
                     &material)) {
        model->mFrameAlphas = data.mAlpha;
        mModel = std::move(model);
    }

    mMarkerCount = data.mMarkerCount;
    // For 2 markers over 3 frames this makes two tracks of 12 floats; marker m at frame f moves
    // from the file's data.mMarkers[f][m*4 + a] to mMarkers[m][f*4 + a].
    mMarkers.assign(size_t(data.mMarkerCount), std::vector<float>(size_t(data.mFrameCount) * 4));
    for (size_t frame = 0; frame < size_t(data.mFrameCount) && data.mMarkerCount > 0; ++frame)
        for (size_t marker = 0; marker < size_t(data.mMarkerCount); ++marker)
            for (size_t axis = 0; axis < 4; ++axis)
                mMarkers[marker][frame * 4 + axis] = data.mMarkers[frame][marker * 4 + axis];
    mFrameCount = data.mFrameCount;
    mMarkerWPresent = data.mMarkerWPresent;
    mCenterX = data.mCenterX;
    mCenterY = data.mCenterY;
    mSizeX = data.mSizeX;
    mSizeY = data.mSizeY;
    mFps = data.mFps;
    mTextureName = data.mTextureName;
    // Set before the texture is fetched, so an entry whose texture is missing is still loaded,
    // with mTexture null.
    mLoaded = true;
    mTexture = DreamImageManager::GetImage(gMediaServices, TexturePath());
}

void VaoEntry::Unload() {
    if (!mLoaded)
        return;
    mModel.reset();
    mLoaded = false;
    mMarkers.clear();
    // The pointer is cleared only when the manager reports the release.
    if (mTexture && DreamImageManager::ReleaseImage(TexturePath()))
        mTexture = nullptr;
}

std::string VaoEntry::TexturePath() const {
    return NarrowString(mFolder + L"textures/" + mTextureName);
}

}  // namespace Vesk
