// Told when a movie object's video has played to its end (once per play; looped videos never end).
#pragma once

namespace Vesk {

class MovieObj;

class MovieObjListener {
public:
    virtual ~MovieObjListener() = default;
    virtual void OnMovieEnd(MovieObj *) {}
};

}  // namespace Vesk
