// Turns the XML form of a vertex animation into its compiled ".vao" form.
#pragma once

#include <string>

namespace Vesk {

class VaoCompiler {
public:
    // Writes `name` + ".vao" (lower-cased) from `name` + ".xml": tagged "VERSION:1.1" without the marker
    // triangles and with their track for version 1.1, empty for version 2.0, untagged for any other. Failures
    // are shown in boxes; an XML that cannot be read (other than one of version 2.0) writes nothing.
    static void Compile(const std::wstring &name);
};

}  // namespace Vesk
