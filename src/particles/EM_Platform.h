// What the emitter engine asks of the program it runs in: the clock, the particle folders and file removal.
#pragma once

#include <string>

namespace Vesk {

class EM_Platform {
public:
    virtual ~EM_Platform() = default;

    virtual unsigned int GetTime() = 0;  // milliseconds
    // Both end with "/".
    virtual const std::string &GetParticleFolder() = 0;
    virtual const std::string &GetTextureFolder() = 0;
    virtual bool RemoveFile(const std::string &path) = 0;
};

}  // namespace Vesk
