#include "media/MusicSoundBase.h"

#include "app/SexyAppBase.h"
#include "kit/KSound.h"

namespace Sexy {

namespace {

bool AppHasFocus() {
    return !gSexyAppBase || gSexyAppBase->HasFocus();
}

}  // namespace

MusicSoundBase::MusicSoundBase() : mSound(std::make_unique<KSound>()) {}

MusicSoundBase::~MusicSoundBase() = default;

bool MusicSoundBase::LoadWithSoundResumed(const std::function<bool()> &load) {
    KSound::resumeAll();
    bool loaded = load();
    if (!AppHasFocus())
        KSound::suspendAll();
    return loaded;
}

}  // namespace Sexy
