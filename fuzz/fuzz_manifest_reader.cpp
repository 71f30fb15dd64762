// Arbitrary bytes as a resource manifest: reading must end on every input without crashing or hanging, and
// every frame list it accepts must hold frames the sprites can show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Buffer.h"
#include "core/Strings.h"
#include "kit/KitMiscTools.h"
#include "media/EngineImage.h"
#include "media/ResourceManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    KitMiscTools::setHeadless(true);
    Vesk::Buffer buffer;
    buffer.SetData(data, size);
    Vesk::ResourceManager manager;
    manager.mLanguage = L"en";
    manager.ParseResourcesBuffer(buffer, L"fuzz.xml");
    // Without an application every load fails at once, but the group walk and the lookups still run.
    manager.LoadResources(L"Main");
    manager.GetImage(L"IMAGE_A");

    std::vector<int> frames;
    const std::wstring text = Vesk::WidenString(std::string(reinterpret_cast<const char *>(data), size));
    if (Vesk::ResourceManager::ParseFrameList(text, frames)) {
        if (frames.empty() || frames.size() > size_t(Vesk::ResourceManager::kMaxFrames))
            abort();
        for (int frame : frames)
            if (frame < 0 || frame >= Vesk::ResourceManager::kMaxCels)
                abort();
    }
    return 0;
}
