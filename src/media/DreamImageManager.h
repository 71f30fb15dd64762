// Pictures named by file path (textures of models and particle effects), with the language folded into the
// path, loaded once and shared by count. A missing picture is reported and stands in as the default picture.
#pragma once

#include <string>

class KitBatch;

namespace Vesk {

class MediaServices;
class EngineImage;

class DreamImageManager {
public:
    static void SetLanguage(const std::string &code);          // replaces "($l)"
    static void SetLanguagePrefix(const std::string &prefix);  // replaces "($lg)"

    // One more reference to the picture of the resolved name, to be given back with ReleaseImage under the
    // same name; the default picture when the file is missing. Null only when that is missing as well.
    static EngineImage *GetImage(MediaServices *app, const std::string &name);
    // Gives back one reference; false when the name holds none.
    static bool ReleaseImage(const std::string &name);
    // ".." steps resolved; only "/" separates.
    static std::string NormalizePath(const std::string &path);
};

// The batch the particle effects draw with, made by CreateParticleBatch and kept until the process ends.
extern KitBatch *ParticleBatch;
// Makes the batch, or makes it again when the window's renderer is no longer the one it was made for.
void CreateParticleBatch();

}  // namespace Vesk
