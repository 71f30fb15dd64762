/*
 * Keeps two arrays indexed by a gem's place in kHomeIds: the socket each gem sits on and whether
 * its light shows. IndexOf maps a home id to that place and rejects any id outside the twelve;
 * sockets are checked the same way, since they share the home ids. A swap takes PressGem twice and
 * then FinishSwap. Save and Load move only the sockets through "Gem<id>CurID" keys; the lights
 * follow from PlaceAt and FinishSwap.
 */
#include "game/content/minigames/ConfidantGemBoard.h"

#include <algorithm>

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

constexpr std::array<int, ConfidantGemBoard::kGems> kHomeIds = {0, 1, 2, 10, 11, 12, 20, 21, 22, 30, 31, 32};
// kStarts[i] is the start socket of kHomeIds[i], and each id appears once. Gem 0 starts on socket
// 32, while gems 1 and 11 start home and so are lit from the constructor.
constexpr std::array<int, ConfidantGemBoard::kGems> kStarts = {32, 1, 21, 31, 11, 22, 30, 2, 12, 20, 10, 0};

// Home id 21 gives "Gem21CurID".
std::wstring SocketKey(int homeId) { return WidenString(FormatString("Gem%dCurID", homeId)); }

}  // namespace

const std::array<int, ConfidantGemBoard::kGems> &ConfidantGemBoard::HomeIds() { return kHomeIds; }

int ConfidantGemBoard::StartOf(int homeId) {
    const int index = IndexOf(homeId);
    return index == kNone ? kNone : kStarts[index];
}

const std::vector<ConfidantGemBoard::WaveStep> &ConfidantGemBoard::LightWave() {
    static const std::vector<int> kAll(kHomeIds.begin(), kHomeIds.end());
    // Each wave step lights the gems the step before put out, and puts out the next group, from 31
    // and 22 down to 10 and 1. The sixth step puts every light out, and the seventh lights every
    // gem.
    static const std::vector<WaveStep> kWave = {
        {{}, {31, 22}, 0.2f, 0.7f},
        {{31, 22}, {30, 21, 10}, 0.2f, 0.7f},
        {{30, 21, 10}, {20, 11, 2}, 0.2f, 0.7f},
        {{20, 11, 2}, {10, 1}, 0.2f, 0.7f},
        {{10, 1}, {}, 0.2f, 0.7f},
        {{}, kAll, 1.0f, 1.0f},
        {kAll, {}, 1.0f, 1.0f},
    };
    return kWave;
}

ConfidantGemBoard::ConfidantGemBoard() {
    for (int homeId : kHomeIds)
        PlaceAt(homeId, StartOf(homeId));
}

bool ConfidantGemBoard::PlaceAt(int homeId, int socket) {
    const int index = IndexOf(homeId);
    if (index == kNone || IndexOf(socket) == kNone)
        return false;
    mSockets[index] = socket;
    // Off as well as on: a gem reloaded away from home must not keep the light of its start socket.
    mLit[index] = socket == homeId;
    return true;
}

ConfidantGemBoard::Press ConfidantGemBoard::PressGem(int homeId) {
    // While two gems are selected, further presses are ignored until FinishSwap or ClearSelection.
    if (IndexOf(homeId) == kNone || homeId == mFirst || mSecond != kNone)
        return Press::kIgnored;
    if (mFirst == kNone) {
        mFirst = homeId;
        return Press::kFirst;
    }
    mSecond = homeId;
    // Both go dark even when one of them is home; FinishSwap lights only the gems that land home.
    SetLit(mFirst, false);
    SetLit(mSecond, false);
    return Press::kSecond;
}

void ConfidantGemBoard::FinishSwap() {
    const int first = IndexOf(mFirst), second = IndexOf(mSecond);
    // With no pair selected, both indices are kNone and only the selection is cleared.
    if (first != kNone && second != kNone) {
        std::swap(mSockets[first], mSockets[second]);
        for (int index : {first, second})
            if (mSockets[index] == kHomeIds[index])
                mLit[index] = true;
    }
    ClearSelection();
}

void ConfidantGemBoard::ClearSelection() { mFirst = mSecond = kNone; }

void ConfidantGemBoard::MoveAllToStart() {
    ClearSelection();
    mSockets = kStarts;
    // Lights go off even when every gem is home; nothing relights until PlaceAt, FinishSwap or a
    // wave step.
    mLit.fill(false);
}

void ConfidantGemBoard::MoveAllHome() {
    ClearSelection();
    mSockets = kHomeIds;
    mLit.fill(false);
}

void ConfidantGemBoard::ApplyWaveStep(const WaveStep &step) {
    for (int homeId : step.mOn)
        SetLit(homeId, true);
    for (int homeId : step.mOff)
        SetLit(homeId, false);
}

void ConfidantGemBoard::SetLit(int homeId, bool lit) {
    const int index = IndexOf(homeId);
    if (index != kNone)
        mLit[index] = lit;
}

int ConfidantGemBoard::GetSocket(int homeId) const {
    const int index = IndexOf(homeId);
    return index == kNone ? kNone : mSockets[index];
}

bool ConfidantGemBoard::AllHome() const { return mSockets == kHomeIds; }

bool ConfidantGemBoard::IsLit(int homeId) const {
    const int index = IndexOf(homeId);
    return index != kNone && mLit[index];
}

void ConfidantGemBoard::Save() const {
    for (int index = 0; index < kGems; ++index)
        SetSceneInt(SocketKey(kHomeIds[index]), mSockets[index]);
}

void ConfidantGemBoard::Load() {
    ClearSelection();
    for (int homeId : kHomeIds) {
        // A missing key falls back to the gem's start socket.
        const int socket = GetSceneInt(SocketKey(homeId), StartOf(homeId));
        if (!PlaceAt(homeId, socket)) {
            KitLog::write("ConfidantGemBoard: stored socket %d of gem %d is no socket; the gem starts again",
                          socket, homeId);
            // Cannot fail, since StartOf of a known gem is always one of the home ids.
            PlaceAt(homeId, StartOf(homeId));
        }
    }
}

int ConfidantGemBoard::IndexOf(int homeId) {
    const auto found = std::find(kHomeIds.begin(), kHomeIds.end(), homeId);
    // A linear search over the twelve ids; the position is the array index.
    return found == kHomeIds.end() ? kNone : int(found - kHomeIds.begin());
}

}  // namespace Vesk
