// Arbitrary bytes as a compiled vertex animation (".vao"): the reader must end without crashing, read nothing
// beyond the data, and hand over arrays exactly as large as the counts it reports.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kit/KitMiscTools.h"
#include "objects/VaoData.h"
#include "objects/VaoReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    KitMiscTools::setHeadless(true);
    KitMiscTools::silenceMessageBoxes(true);
    Vesk::VaoData vao;
    if (!Vesk::VaoReader::ReadBinaryData(data, size, "fuzz.vao", vao) || vao.mVersion == L"2.0")
        return 0;
    const size_t frames = size_t(vao.mFrameCount);
    if (vao.mFrameCount <= 0 || vao.mVertexCount <= 0 || vao.mFaces.size() != size_t(vao.mFaceCount) ||
        vao.mFrames.size() != frames || vao.mAlpha.size() != frames ||
        (vao.mMarkerCount > 0 && vao.mMarkers.size() != frames))
        abort();
    for (const auto &frame : vao.mFrames)
        if (frame.size() != size_t(vao.mVertexCount) * 3)
            abort();
    for (const auto &frame : vao.mMarkers)
        if (frame.size() != size_t(vao.mMarkerCount) * 4)
            abort();
    return 0;
}
