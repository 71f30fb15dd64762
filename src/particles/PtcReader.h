// Reads the text of a ".ptc" particle file (docs/particle-format.md) into emitter descriptions.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vesk {

struct PtcEmitterDesc;

class PtcReader {
public:
    // A file may describe at most this many emitters.
    static constexpr int kMaxEmitters = 256;
    static constexpr int kMaxCellSize = 1024;

    // Replaces `emitters` with those of the text. False, with the line and the reason in `error`, when a line
    // cannot be read or the text describes no emitter; `emitters` is then empty.
    static bool Parse(const std::string &text, std::vector<std::unique_ptr<PtcEmitterDesc>> &emitters,
                      std::string &error);
};

}  // namespace Vesk
