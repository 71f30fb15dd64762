// The confidant's case without drawing: twelve gems of four colours on twelve sockets. A socket is named by the
// home id of the gem that belongs there (10 x colour + k - 1). Two gems pressed one after the other change
// places; a gem on its own socket shows its light, and all twelve home solve the case. The sockets are kept as
// the scene integers "Gem%dCurID".
#pragma once

#include <array>
#include <vector>

namespace Vesk {

class ConfidantGemBoard {
public:
    static constexpr int kGems = 12;
    static constexpr int kNone = -1;

    enum class Press { kIgnored, kFirst, kSecond };

    // One step of the light wave after a win: the lights that come on and go off, over the fade (seconds), and
    // the delay (seconds) before the next step.
    struct WaveStep {
        std::vector<int> mOn;
        std::vector<int> mOff;
        float mFade;
        float mNext;
    };

    // Home ids in socket order: 0, 1, 2, 10, 11, 12, 20, 21, 22, 30, 31, 32.
    static const std::array<int, kGems> &HomeIds();
    // The socket a gem starts on; kNone for an unknown gem.
    static int StartOf(int homeId);
    // Step 0 starts with the win; the last step lights every gem.
    static const std::vector<WaveStep> &LightWave();

    // Every gem on its start socket, lit when that is its home.
    ConfidantGemBoard();

    // The gem goes onto the socket at once; its light shows whether it is home. False, and nothing changes, for
    // an unknown gem or socket.
    bool PlaceAt(int homeId, int socket);
    // The first press selects; a press on another gem selects it second and both lights go off until the swap
    // ends; a press on the first again, or while two are selected, is ignored.
    Press PressGem(int homeId);
    // The two selected gems have changed places: they swap sockets and light when home.
    void FinishSwap();
    void ClearSelection();
    // Every gem to its start (reset) or home (skip) socket, every light off.
    void MoveAllToStart();
    void MoveAllHome();
    void ApplyWaveStep(const WaveStep &step);
    void SetLit(int homeId, bool lit);

    int GetSocket(int homeId) const;
    bool IsHome(int homeId) const { return GetSocket(homeId) == homeId; }
    bool AllHome() const;
    bool IsLit(int homeId) const;
    int GetFirst() const { return mFirst; }
    int GetSecond() const { return mSecond; }

    void Save() const;
    // A stored socket that names no gem leaves the gem on its start socket, with a log line.
    void Load();

private:
    static int IndexOf(int homeId);

    std::array<int, kGems> mSockets{};
    std::array<bool, kGems> mLit{};
    int mFirst = kNone;
    int mSecond = kNone;
};

}  // namespace Vesk
