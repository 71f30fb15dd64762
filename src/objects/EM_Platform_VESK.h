// The emitter engine's platform in this program: the kit's clock, the particle folders of the data tree and
// file removal.
#pragma once

#include <string>

#include "particles/EM_Platform.h"

namespace Vesk {

class EM_Platform_VESK : public EM_Platform {
public:
    unsigned int GetTime() override;
    // "res/particles/"
    const std::string &GetParticleFolder() override;
    // The particle folder's "textures/".
    const std::string &GetTextureFolder() override;
    bool RemoveFile(const std::string &path) override;

private:
    std::string mParticleFolder;
    std::string mTextureFolder;
};

}  // namespace Vesk
