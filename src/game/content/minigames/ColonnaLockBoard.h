// The Colonna Square entrance lock without drawing: nine chips, each showing one of nine symbols. A turn moves a
// chip to the next symbol, the ninth wrapping to the first, and the lock opens when every chip shows its symbol
// of the code. The board is kept as the scene integers "INDEX0" to "INDEX8", one symbol index per chip.
#pragma once

#include <array>

namespace Vesk {

class ColonnaLockBoard {
public:
    static constexpr int kChips = 9;
    static constexpr int kSymbols = 9;

    // The symbol index (0-8) the chip must show; -1 for no such chip.
    static int TargetOf(int chip);

    // Every chip a random symbol of the first eight, the one it returns to on a reset.
    void Deal();
    // Every chip from its key, keeping its symbol where the key is missing or out of range; the loaded symbols
    // are the ones a reset returns to.
    void Load();
    void Save() const;
    // The chip shows its next symbol; false for no such chip.
    bool Turn(int chip);
    // Every chip back to the symbol it was dealt or loaded with; nothing is saved.
    void RestoreInitial();
    // Every chip on its symbol of the code; nothing is saved.
    void ShowSolution();
    bool IsCodeRight() const;

    // -1 for no such chip.
    int GetSymbol(int chip) const;
    int GetInitialSymbol(int chip) const;

private:
    std::array<int, kChips> mSymbols{};
    std::array<int, kChips> mInitial{};
};

}  // namespace Vesk
