// Arbitrary bytes as a resource manifest: reading must end on every input without crashing or hanging, and
// every frame list it accepts must hold frames the sprites can show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Buffer.h"
#include "app/Strings.h"
#include "kit/KMiscTools.h"
#include "media/ResourceManager.h"
#include "media/SexyImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    KMiscTools::setHeadless(true);
    Sexy::Buffer buffer;
    buffer.SetData(data, size);
    Sexy::ResourceManager manager;
    manager.mLanguage = L"en";
    manager.ParseResourcesBuffer(buffer, L"fuzz.xml");
    // Without an application every load fails at once, but the group walk and the lookups still run.
    manager.LoadResources(L"Main");
    manager.GetImage(L"IMAGE_A");

    std::vector<int> frames;
    const std::wstring text = Sexy::WidenString(std::string(reinterpret_cast<const char *>(data), size));
    if (Sexy::ResourceManager::ParseFrameList(text, frames)) {
        if (frames.empty() || frames.size() > size_t(Sexy::ResourceManager::kMaxFrames))
            abort();
        for (int frame : frames)
            if (frame < 0 || frame >= Sexy::ResourceManager::kMaxCels)
                abort();
    }
    return 0;
}
