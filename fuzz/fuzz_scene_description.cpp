// Arbitrary bytes as a scene description ("scene_base.xml"): the reader must end without crashing, and every record
// it hands over has a type (an element's name), an opaque colour and a known text alignment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <string>

#include "game/scenes/XmlScene.h"
#include "kit/KitMiscTools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    KitMiscTools::setHeadless(true);
    KitMiscTools::silenceMessageBoxes(true);
    std::list<Vesk::ObjectDesc> records;
    Vesk::XmlScene::ReadSceneText(std::string(reinterpret_cast<const char *>(data), size), "fuzz.xml", records);
    for (const Vesk::ObjectDesc &desc : records)
        if (desc.mType.empty() || desc.mColor.mAlpha != 255 || desc.mTextAlign < 0 || desc.mTextAlign > 2)
            abort();
    return 0;
}
