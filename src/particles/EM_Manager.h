// The emitter engine's one manager: the platform it runs on, the emitters the program loaded and the atlases
// they are drawn from.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "particles/Emit.h"

namespace Vesk {

class EM_Atlas;
class EM_Emitter;
class EM_Platform;

class EM_Manager {
public:
    static EM_Manager &GetInstance();
    ~EM_Manager();
    EM_Manager(const EM_Manager &) = delete;
    EM_Manager &operator=(const EM_Manager &) = delete;

    // Takes the platform; null until initialised.
    void Initialization(EM_Platform *platform);
    EM_Platform *GetPlatform() { return mPlatform.get(); }

    // A new emitter from the file's emitter of that name, stopped, playing once, with interpolation off and
    // both position modes on; null when the file has no such emitter.
    EM_Emitter *LoadEmitter(EmitFile file, const std::string &name);
    EM_Emitter *GetEmitter(EmitEmitter emitter);
    void DeleteEmitter(EmitEmitter emitter);
    // Brings the atlases in line with the loaded emitters: creates them through the engine's device and loads
    // their textures, deletes those no emitter uses. Atlases wait while there is no device.
    void RefreshAtlas();
    void CloseFiles() { Emit_CloseAllFiles(); }
    // Null when the atlas does not exist.
    EM_Atlas *GetAtlas(int atlas);

private:
    EM_Manager() = default;

    std::unique_ptr<EM_Platform> mPlatform;
    std::map<EmitEmitter, std::unique_ptr<EM_Emitter>> mEmitters;
    std::map<int, std::unique_ptr<EM_Atlas>> mAtlases;
};

}  // namespace Vesk
