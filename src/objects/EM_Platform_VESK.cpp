/*
 * Gives the emitter engine the kit's millisecond clock, the particle folders and file deletion
 * through the C library.
 */
#include "objects/EM_Platform_VESK.h"

#include <cstdio>

#include "kit/KitMiscTools.h"

namespace Vesk {

unsigned int EM_Platform_VESK::GetTime() {
    return KitMiscTools::getMilliseconds();
}

const std::string &EM_Platform_VESK::GetParticleFolder() {
    // The folder is filled on the first call and cached, so the returned reference stays the same
    // string.
    if (mParticleFolder.empty())
        mParticleFolder = "res/particles/";
    return mParticleFolder;
}

const std::string &EM_Platform_VESK::GetTextureFolder() {
    // This builds "res/particles/textures/" from the particle folder.
    if (mTextureFolder.empty())
        mTextureFolder = GetParticleFolder() + "textures/";
    return mTextureFolder;
}

bool EM_Platform_VESK::RemoveFile(const std::string &path) {
    // std::remove returns 0 only when the file was deleted.
    return std::remove(path.c_str()) == 0;
}

}  // namespace Vesk
