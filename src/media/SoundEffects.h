// The game's sound effects, played by their names in the sound-effect table through the sound manager; some
// lower the music while they play. Names may be given in any case.
#pragma once

#include <set>
#include <string>

namespace Vesk {

// While set (during a video replay) effects neither start nor stop, and IsSfxPlaying answers true.
extern bool SoundEffectsBlocked;

void LoadSfxTable();  // "res/resdb/sounds.ini"
// Loads the next effect of the table; 1 while effects remain, 0 at the end.
int PreloadNextSfx();
void PlaySfx(const std::string &name);
// Fade-in speed in volume units per tick, 0 for none. Nothing when the effect already loops.
void LoopSfx(const std::string &name, float fadeInSpeed);
void FadeOutLoopingSfx(const std::string &name, float speed);
void PauseSfx(const std::string &name, bool pause);
// Also true whenever effects cannot play at all, so that nobody waits for one.
bool IsSfxPlaying(const std::string &name);
// Stops every effect, or every one whose upper-cased name is not in `keep`.
void StopAllSfx(const std::set<std::string> *keep = nullptr);
// true pauses the effects now playing and remembers them; false resumes the remembered ones.
void PauseAllSfx(bool pause);
// true holds every sound while a video replays: samples and effects paused, no new effect starts; false lets
// them go on.
void HoldAllSounds(bool hold);
void ReleaseIdleSfx();  // unloads the effects that are not playing; they load again when next played

}  // namespace Vesk
