/*
 * Keeps the arrangement in mSockets, indexed by gem and holding that gem's socket. Only Reset,
 * Solve, Rotate and a Load that passes its checks change it, so the array stays an arrangement of
 * the eight sockets. Rotate returns the moves it made so a caller can animate them; Save and Load
 * carry the array through the game-wide integers.
 */
#include "game/content/minigames/AngelGemBoard.h"

#include <algorithm>

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Screen positions of the sockets and buttons, indexed by number; kGroups lists each button's
// three socket numbers.
const FPoint kSockets[AngelGemBoard::kGems] = {
    {292.3f, 168.64f}, {407, 334.5f},    {471.19f, 234.16f}, {640, 378.58f},
    {638.74f, 523},    {806.29f, 235.5f}, {879.36f, 339.8f},  {983.92f, 165.96f},
};
const FPoint kButtonPositions[AngelGemBoard::kButtons] = {
    {383, 245}, {514.15f, 331.23f}, {591.91f, 436.2f}, {697.25f, 436.71f}, {770, 334.32f}, {904.46f, 244.35f},
};
const std::array<int, 3> kGroups[AngelGemBoard::kButtons] = {
    {0, 1, 2}, {1, 2, 3}, {1, 3, 4}, {3, 4, 6}, {3, 5, 6}, {5, 6, 7},
};
// Buttons whose gems are taken from the highest socket down.
constexpr bool kDescending[AngelGemBoard::kButtons] = {true, false, false, true, false, true};

std::wstring Key(int gem) { return WidenString(FormatString("Gem_%d", gem)); }

}  // namespace

FPoint AngelGemBoard::SocketPosition(int socket) {
    return socket >= 0 && socket < kGems ? kSockets[socket] : FPoint();
}

FPoint AngelGemBoard::ButtonPosition(int button) {
    return button >= 0 && button < kButtons ? kButtonPositions[button] : FPoint();
}

const std::array<int, 3> &AngelGemBoard::SocketsOf(int button) { return kGroups[button]; }

void AngelGemBoard::Reset() {
    for (int gem = 0; gem < kGems; ++gem)
        mSockets[gem] = kGems - 1 - gem;
}

void AngelGemBoard::Solve() {
    for (int gem = 0; gem < kGems; ++gem)
        mSockets[gem] = gem;
}

// Collects the gems on the group's sockets, orders them by socket (ascending or descending per
// button) and gives each the socket of the next, the last wrapping to the first. E.g. button 1
// (sockets 1, 2, 3, ascending) moves socket 1 to 2, 2 to 3 and 3 to 1; button 0 after Reset moves
// gem 5 from 2 to 1, gem 6 from 1 to 0 and gem 7 from 0 to 2.
std::vector<AngelGemBoard::Move> AngelGemBoard::Rotate(int button) {
    std::vector<Move> moves;
    if (button < 0 || button >= kButtons)
        return moves;
    const std::array<int, 3> &group = kGroups[button];
    for (int gem = 0; gem < kGems; ++gem)
        if (std::find(group.begin(), group.end(), mSockets[gem]) != group.end())
            moves.push_back({gem, mSockets[gem], 0});
    std::stable_sort(moves.begin(), moves.end(), [button](const Move &a, const Move &b) {
        return kDescending[button] ? a.mFrom > b.mFrom : a.mFrom < b.mFrom;
    });
    for (size_t k = 0; k < moves.size(); ++k) {
        // mTo comes from the next move's mFrom, not from mSockets, so writing mSockets inside the
        // loop does not disturb later moves.
        moves[k].mTo = moves[(k + 1) % moves.size()].mFrom;
        mSockets[moves[k].mGem] = moves[k].mTo;
    }
    return moves;
}

bool AngelGemBoard::IsSolved() const {
    for (int gem = 0; gem < kGems; ++gem)
        if (mSockets[gem] != gem)
            return false;
    return true;
}

// Returns -1 when no gem lies on the socket, as for any socket out of range.
int AngelGemBoard::GemOn(int socket) const {
    for (int gem = 0; gem < kGems; ++gem)
        if (mSockets[gem] == socket)
            return gem;
    return -1;
}

void AngelGemBoard::Save() const {
    for (int gem = 0; gem < kGems; ++gem)
        SetGameInt(Key(gem), mSockets[gem]);
}

// An unwritten key reads as the gem's current socket. Values go into a copy, checked for range and
// repeats, and are applied only when all eight pass; e.g. two gems stored on socket 3 stop the
// load at the second, with the board unchanged.
bool AngelGemBoard::Load() {
    std::array<int, kGems> stored{};
    std::array<bool, kGems> taken{};
    for (int gem = 0; gem < kGems; ++gem) {
        stored[gem] = GetGameInt(Key(gem), mSockets[gem]);
        if (stored[gem] < 0 || stored[gem] >= kGems || taken[stored[gem]]) {
            KitLog::write("AngelGemBoard: stored socket %d of gem %d does not fit the board, the board stays",
                          stored[gem], gem);
            return false;
        }
        taken[stored[gem]] = true;
    }
    mSockets = stored;
    return true;
}

}  // namespace Vesk
