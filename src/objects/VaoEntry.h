// One animation of the vertex-animation catalogue: where it is, and while loaded its model, texture, placement
// and marker tracks.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vesk {

class EngineImage;
class KitModel_ext;

// Whether the models' faces are drawn from both sides; the application clears it as it starts.
extern bool gVaoModelsTwoSided;

class VaoEntry {
public:
    VaoEntry();
    ~VaoEntry();
    VaoEntry(VaoEntry &&) noexcept;
    VaoEntry &operator=(VaoEntry &&) noexcept;

    // Reads folder + key + ".vao" and builds the model and texture; nothing when loaded. A missing file is
    // shown in a box and leaves the entry unloaded (the next use tries again); a "2.0" file loads nothing.
    void Load(const std::wstring &key);
    // Frees the model, the tracks and the texture; nothing when not loaded.
    void Unload();

    bool mLoaded = false;
    std::unique_ptr<KitModel_ext> mModel;  // null when the file gave no mesh
    int mFps = 0;
    int mFrameCount = 0;
    float mCenterX = 0, mCenterY = 0, mSizeX = 0, mSizeY = 0;
    std::wstring mGroupName;  // upper case
    std::wstring mTextureName;
    std::wstring mFolder;  // ends with a separator
    EngineImage *mTexture = nullptr;
    int mMarkerCount = 0;
    bool mMarkerWPresent = false;
    // Per marker, frame after frame: x y z w (the file's per-frame table turned around).
    std::vector<std::vector<float>> mMarkers;

private:
    std::string TexturePath() const;
};

}  // namespace Vesk
