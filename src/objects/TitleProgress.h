// Progress of a long start-up job shown in the window's title.
#pragma once

#include <string>

namespace Vesk {

class TitleProgress {
public:
    // Title "<label> starting..."; a full-screen window the player chose becomes windowed, so that the title shows.
    explicit TitleProgress(const std::string &label);
    // Finishes when Finish was not called.
    ~TitleProgress();
    TitleProgress(const TitleProgress &) = delete;
    TitleProgress &operator=(const TitleProgress &) = delete;

    // Job i of n (from 0): "<label> <percent>% (<i>/<n>) <text>".
    void Step(const std::string &text, int i, int n);
    // "<label> complete!"
    void Finish();

private:
    void SetTitle(const std::string &title);

    std::string mLabel;
    bool mFinished = false;
};

}  // namespace Vesk
