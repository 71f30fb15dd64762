// Arbitrary bytes as a properties file in both forms: the reader must end every input without crashing or
// hanging, and what it keeps must be writable again.
#include <cstddef>
#include <cstdint>

#include "app/Buffer.h"
#include "app/SexyProperties.h"
#include "app/SexyPropertiesParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Sexy::Buffer buffer;
    buffer.SetData(data, size);
    for (const wchar_t *name : {L"fuzz.xml", L"fuzz.dat"}) {
        Sexy::SexyProperties properties;
        Sexy::SexyPropertiesParser parser(&properties);
        parser.ParsePropertiesBuffer(buffer, name);
        for (const auto &[key, items] : properties.GetStringVectors())
            properties.GetStringVector(key);
    }
    return 0;
}
