// Arbitrary bytes as an XML file: the reader must end every input without crashing or hanging.
#include <cstddef>
#include <cstdint>

#include "app/Buffer.h"
#include "app/XMLParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Sexy::Buffer buffer;
    buffer.SetData(data, size);
    Sexy::XMLParser parser;
    if (!parser.OpenBuffer(buffer, L"fuzz.xml"))
        return 0;
    Sexy::XMLElement element;
    while (parser.NextElement(element)) {
        element.GetAttributeInt(L"id", 0);
        element.GetAttributePoint(L"pos", {0, 0});
    }
    return 0;
}
