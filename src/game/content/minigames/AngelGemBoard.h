// The angel's gems without drawing: eight gems on eight sockets and six buttons, each turning the three gems of
// its group of sockets one place on. The board is solved when every gem lies on the socket of its own number.
// Each gem's socket is kept as the game-wide integer "Gem_%d" with the gem's number.
#pragma once

#include <array>
#include <vector>

#include "core/FPoint.h"

namespace Vesk {

class AngelGemBoard {
public:
    static constexpr int kGems = 8;
    static constexpr int kButtons = 6;

    struct Move {
        int mGem, mFrom, mTo;  // sockets
    };

    AngelGemBoard() { Reset(); }

    static FPoint SocketPosition(int socket);
    static FPoint ButtonPosition(int button);
    static const std::array<int, 3> &SocketsOf(int button);

    // Gem g on socket 7 - g.
    void Reset();
    // Every gem on its own socket.
    void Solve();
    // The button's three gems move on; nothing for a button out of range.
    std::vector<Move> Rotate(int button);
    bool IsSolved() const;

    int SocketOf(int gem) const { return mSockets[gem]; }
    int GemOn(int socket) const;

    void Save() const;
    // Stored sockets that are no arrangement of the eight gems are logged and the board stays as it was.
    bool Load();

private:
    std::array<int, kGems> mSockets{};
};

}  // namespace Vesk
