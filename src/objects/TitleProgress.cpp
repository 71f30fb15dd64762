/*
 * Shows a start-up job in the window title: the constructor writes the start title, Step writes
 * each job, and Finish or the destructor writes the end.
 */
#include "objects/TitleProgress.h"

#include "app/EngineAppBase.h"
#include "core/Strings.h"
#include "kit/KitWindow.h"

namespace Vesk {

namespace {

const size_t kMaxTitle = 255;

}  // namespace

TitleProgress::TitleProgress(const std::string &label) : mLabel(label) {
    SetTitle(mLabel + " starting...");
    if (gEngineAppBase && !gEngineAppBase->IsWindowed() && !gEngineAppBase->IsForcedFullScreen())
        gEngineAppBase->SetWindowed(true);
}

TitleProgress::~TitleProgress() {
    if (!mFinished)
        Finish();
}

void TitleProgress::Step(const std::string &text, int i, int n) {
    // The double keeps i * 100 from overflowing an int. For example, 3 of 8 gives 37, and n <= 0
    // gives 0%.
    const int percent = n > 0 ? int(double(i) * 100 / n) : 0;
    SetTitle(FormatString("%s %d%% (%d/%d) %s", mLabel.c_str(), percent, i, n, text.c_str()));
}

void TitleProgress::Finish() {
    mFinished = true;
    SetTitle(mLabel + " complete!");
}

void TitleProgress::SetTitle(const std::string &title) {
    KitWindow *window = gEngineAppBase ? gEngineAppBase->GetWindow() : nullptr;
    // Titles are cut to 255 characters; without an application or window nothing happens.
    if (window)
        window->setTitle(title.substr(0, kMaxTitle).c_str());
}

}  // namespace Vesk
