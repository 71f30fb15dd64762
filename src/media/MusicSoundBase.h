// The common base of the sound and music managers: one tick per update and the kit's sound output kept open.
#pragma once

#include "kit/KitSysLock.h"

#include <functional>
#include <memory>

class KitSound;

namespace Vesk {

class MusicSoundBase {
public:
    MusicSoundBase();
    virtual ~MusicSoundBase();
    MusicSoundBase(const MusicSoundBase &) = delete;
    MusicSoundBase &operator=(const MusicSoundBase &) = delete;

    virtual void Update() = 0;  // one 10-ms tick

protected:
    // Holds the manager's lock for the life of a scope; the lock is re-entrant, so operations may call each other.
    class Guard {
    public:
        explicit Guard(KitSysLock &lock) : mLock(lock) { mLock.acquire(); }
        ~Guard() { mLock.release(); }
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;

    private:
        KitSysLock &mLock;
    };

    // Runs a load with the kit's sound resumed, since the kit refuses loads while all sound is suspended, and
    // suspends it again when the application has no focus.
    static bool LoadWithSoundResumed(const std::function<bool()> &load);

    KitSysLock mLock;

private:
    // Never played: while it exists the kit's output and streaming thread stay up.
    std::unique_ptr<KitSound> mSound;
};

}  // namespace Vesk
