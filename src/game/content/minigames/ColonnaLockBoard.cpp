/*
 * Keeps two nine-entry arrays of 0-based symbol indices: the live symbols the player turns, and
 * the initial ones that Deal or Load set and RestoreInitial copies back. The code is a fixed table
 * of 1-based symbols, turned into 0-based targets by TargetOf. Save and Load move only the live
 * symbols through the "INDEX<chip>" scene integers.
 */
#include "game/content/minigames/ColonnaLockBoard.h"

#include <string>

#include "kit/KitLog.h"
#include "kit/KitRand.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// 1-based symbol numbers, one per chip.
constexpr int kCode[ColonnaLockBoard::kChips] = {8, 3, 4, 7, 1, 5, 9, 2, 6};

// The dealt symbols leave out the ninth.
constexpr int kDealtSymbols = 8;

bool IsChip(int chip) { return chip >= 0 && chip < ColonnaLockBoard::kChips; }

std::wstring IndexKey(int chip) { return L"INDEX" + std::to_wstring(chip); }

}  // namespace

// Converts the 1-based table entry to an index: chip 0, coded 8, must show index 7.
int ColonnaLockBoard::TargetOf(int chip) { return IsChip(chip) ? kCode[chip] - 1 : -1; }

void ColonnaLockBoard::Deal() {
    // The modulo gives 0-7, so index 8 is reached only by turning a chip.
    for (int chip = 0; chip < kChips; ++chip)
        mSymbols[chip] = mInitial[chip] = KitRand::next() % kDealtSymbols;
}

void ColonnaLockBoard::Load() {
    for (int chip = 0; chip < kChips; ++chip) {
        // The present symbol is the default, so a missing key keeps it and passes the range test.
        const int symbol = GetSceneInt(IndexKey(chip), mSymbols[chip]);
        if (symbol < 0 || symbol >= kSymbols)
            KitLog::write("ColonnaLockBoard: stored symbol %d of chip %d out of range, keeping %d", symbol, chip,
                          mSymbols[chip]);
        else
            mSymbols[chip] = symbol;
        // Set after the check so that a reset returns to whatever the chip now shows, loaded or
        // kept.
        mInitial[chip] = mSymbols[chip];
    }
}

void ColonnaLockBoard::Save() const {
    for (int chip = 0; chip < kChips; ++chip)
        SetSceneInt(IndexKey(chip), mSymbols[chip]);
}

bool ColonnaLockBoard::Turn(int chip) {
    if (!IsChip(chip))
        return false;
    // Wraps the last index back to the first: 8 becomes 0.
    mSymbols[chip] = (mSymbols[chip] + 1) % kSymbols;
    return true;
}

void ColonnaLockBoard::RestoreInitial() { mSymbols = mInitial; }

void ColonnaLockBoard::ShowSolution() {
    for (int chip = 0; chip < kChips; ++chip)
        mSymbols[chip] = TargetOf(chip);
}

bool ColonnaLockBoard::IsCodeRight() const {
    for (int chip = 0; chip < kChips; ++chip)
        if (mSymbols[chip] != TargetOf(chip))
            return false;
    return true;
}

int ColonnaLockBoard::GetSymbol(int chip) const { return IsChip(chip) ? mSymbols[chip] : -1; }

int ColonnaLockBoard::GetInitialSymbol(int chip) const { return IsChip(chip) ? mInitial[chip] : -1; }

}  // namespace Vesk
