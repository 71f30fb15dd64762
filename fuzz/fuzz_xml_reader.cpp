// Arbitrary bytes as an XML file: the reader must end every input without crashing or hanging.
#include <cstddef>
#include <cstdint>

#include "core/Buffer.h"
#include "core/XMLParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Vesk::Buffer buffer;
    buffer.SetData(data, size);
    Vesk::XMLParser parser;
    if (!parser.OpenBuffer(buffer, L"fuzz.xml"))
        return 0;
    Vesk::XMLElement element;
    while (parser.NextElement(element)) {
        element.GetAttributeInt(L"id", 0);
        element.GetAttributePoint(L"pos", {0, 0});
    }
    return 0;
}
