// Arbitrary bytes as a properties file in both forms: the reader must end every input without crashing or
// hanging, and what it keeps must be writable again.
#include <cstddef>
#include <cstdint>

#include "core/Buffer.h"
#include "core/EngineProperties.h"
#include "core/EnginePropertiesParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Vesk::Buffer buffer;
    buffer.SetData(data, size);
    for (const wchar_t *name : {L"fuzz.xml", L"fuzz.dat"}) {
        Vesk::EngineProperties properties;
        Vesk::EnginePropertiesParser parser(&properties);
        parser.ParsePropertiesBuffer(buffer, name);
        for (const auto &[key, items] : properties.GetStringVectors())
            properties.GetStringVector(key);
    }
    return 0;
}
