/*
 * Creates the base's idle kit sound and runs loads with all kit sound briefly resumed.
 */
#include "media/MusicSoundBase.h"

#include "kit/KitSound.h"
#include "media/MediaServices.h"

namespace Vesk {

namespace {

// Without a registered application the focus counts as held, so nothing is suspended again.
bool AppHasFocus() {
    return !gMediaServices || gMediaServices->HasFocus();
}

}  // namespace

MusicSoundBase::MusicSoundBase() : mSound(std::make_unique<KitSound>()) {}

MusicSoundBase::~MusicSoundBase() = default;

bool MusicSoundBase::LoadWithSoundResumed(const std::function<bool()> &load) {
    KitSound::resumeAll();
    bool loaded = load();
    if (!AppHasFocus())
        KitSound::suspendAll();
    return loaded;
}

}  // namespace Vesk
