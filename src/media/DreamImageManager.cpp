/*
 * Keeps one shared, reference-counted EngineImage per resolved name. GetImage resolves language
 * macros and ".." parts, loads the file on first use and counts each later request. ReleaseImage
 * undoes one request and deletes the image at 0. A name that cannot be loaded gets the default
 * particle picture, with the loan recorded in gStandIns so its release comes off that picture's
 * count. Also builds the shared particle batch.
 */
#include "media/DreamImageManager.h"

#include <map>
#include <memory>
#include <vector>

#include "kit/KitBatch.h"
#include "kit/KitMiscTools.h"
#include "media/EngineImage.h"
#include "media/ImageManager.h"

namespace Vesk {

KitBatch *ParticleBatch = nullptr;

namespace {

const char kDefaultPicture[] = "Res/images/Particles/default_part.png";
const int kParticleBatchQuads = 5000;

struct Entry {
    int mUseCount = 0;
    std::unique_ptr<EngineImage> mImage;
};

std::string gLanguage;
std::string gLanguagePrefix;
std::map<std::string, Entry> gImages;  // by resolved name
// Missing names and the references they took on the default picture, so that their releases give those back.
std::map<std::string, int> gStandIns;

std::string Resolve(const std::string &name) {
    std::string resolved = DreamImageManager::NormalizePath(name);
    auto replaceFirst = [&resolved](const std::string &macro, const std::string &value) {
        const size_t at = resolved.find(macro);
        if (at != std::string::npos)
            resolved.replace(at, macro.size(), value);
    };
    // Only the first occurrence of each macro is replaced, after normalizing, so any ".." in the
    // substituted values stays as it is.
    replaceFirst("($lg)", gLanguagePrefix);
    replaceFirst("($l)", gLanguage);
    return resolved;
}

// One more reference to the entry of the name, loading the file on first request; null when it is missing.
EngineImage *Take(const std::string &resolved) {
    auto known = gImages.find(resolved);
    if (known != gImages.end()) {
        ++known->second.mUseCount;
        return known->second.mImage.get();
    }
    EngineImage *image = ImageManager::CreateImage(resolved, true);
    // A failed load stores nothing, so the next request tries the file again.
    if (image)
        gImages[resolved] = Entry{1, std::unique_ptr<EngineImage>(image)};
    return image;
}

}  // namespace

void DreamImageManager::SetLanguage(const std::string &code) { gLanguage = code; }

void DreamImageManager::SetLanguagePrefix(const std::string &prefix) { gLanguagePrefix = prefix; }

EngineImage *DreamImageManager::GetImage(MediaServices * /*app*/, const std::string &name) {
    const std::string resolved = Resolve(name);
    if (EngineImage *image = Take(resolved))
        return image;
    KitMiscTools::messageBox("DreamImageManager Error", ("Image: " + resolved + " not found!").c_str());
    EngineImage *standIn = Take(kDefaultPicture);
    // The loan is recorded only when the default picture itself loaded.
    if (standIn)
        ++gStandIns[resolved];
    return standIn;
}

bool DreamImageManager::ReleaseImage(const std::string &name) {
    const std::string resolved = Resolve(name);
    auto entry = gImages.find(resolved);
    if (entry == gImages.end()) {
        auto standIn = gStandIns.find(resolved);
        if (standIn == gStandIns.end())
            return false;
        if (--standIn->second == 0)
            gStandIns.erase(standIn);
        entry = gImages.find(kDefaultPicture);
    }
    if (--entry->second.mUseCount == 0)
        gImages.erase(entry);
    return true;
}

std::string DreamImageManager::NormalizePath(const std::string &path) {
    if (path.empty())
        return path;
    // Example: "a/b/../c" becomes "a/c"; a ".." with nothing before it is dropped, so "../x"
    // becomes "x", while empty and "." parts are kept.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part != "..")
            parts.push_back(part);
        else if (!parts.empty())
            parts.pop_back();
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i)
        joined += (i ? "/" : "") + parts[i];
    return joined;
}

void CreateParticleBatch() {
    // A batch made for another renderer is replaced; one that matches the current renderer is
    // kept.
    if (ParticleBatch && ParticleBatch->isForCurrentRenderer())
        return;
    delete ParticleBatch;
    ParticleBatch = KitBatch::createBatchForRenderer();
    ParticleBatch->allocate(kParticleBatchQuads, 0);
}

}  // namespace Vesk
