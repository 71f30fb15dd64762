// An emitter of the engine as the program holds it: its state, its update and its rendering through the atlases.
#pragma once

#include "particles/Emit.h"

namespace Vesk {

class EM_Emitter {
public:
    enum State {
        kStopped = 0,      // not updated or drawn; its particles are gone
        kRunning = 1,
        kInterrupted = 2,  // no new particles; the living ones run out, then it stops
    };

    explicit EM_Emitter(EmitEmitter emitter) : mEmitter(emitter) {}
    ~EM_Emitter();
    EM_Emitter(const EM_Emitter &) = delete;
    EM_Emitter &operator=(const EM_Emitter &) = delete;

    EmitEmitter GetEmitter() const { return mEmitter; }
    int GetState() const { return mState; }
    void SetState(int state);
    // Milliseconds; the emitter stops once it has finished.
    void Update(double ms);
    void GetPosition(float &x, float &y) const;
    // The living particles come along when the emitter's position mode is on.
    void SetPosition(float x, float y);
    void SetScale(float scale);
    // A running or interrupted emitter inside its interval hands its particles to the atlases.
    void Render(void *object);

private:
    EmitEmitter mEmitter;
    int mState = kStopped;
};

}  // namespace Vesk
