// Told by a movie widget when its video ended or was skipped (before the closing fade) and when it has finished
// (after the fade). Both do nothing by default.
#pragma once

namespace Vesk {

class VeskMovieWidget_Callbacks {
public:
    virtual ~VeskMovieWidget_Callbacks() = default;
    virtual void OnMovieEnd() {}
    virtual void OnMovieClose() {}
};

}  // namespace Vesk
