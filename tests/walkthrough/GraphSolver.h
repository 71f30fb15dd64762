// A solver of the rope mechanism's graph through its moves, for the board's own tests and the puzzle's: the
// graph drawn with one of its short cycles as the outer ring and every other node pulled to the middle of its
// neighbours, which draws a three-connected planar graph without crossings. The moves are the nodes' new centres.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/FPoint.h"
#include "game/content/minigames/GraphBoard.h"

namespace Graph {

using Board = Vesk::GraphBoard;

struct Move {
    int mNode;  // index in the board's nodes
    Vesk::FPoint mTo;
};

// The simple cycles of up to `most` nodes through the nodes, each found from its lowest node.
inline void Cycles(const Board &board, size_t most, std::vector<int> &path, std::vector<std::vector<int>> &found) {
    const auto &nodes = board.GetNodes();
    const auto &edges = board.GetEdges();
    const int last = path.back();
    for (int edge : nodes[size_t(last)].mEdges) {
        const int next = edges[size_t(edge)].mNode1 == last ? edges[size_t(edge)].mNode2 : edges[size_t(edge)].mNode1;
        if (next == path.front() && path.size() >= 3) {
            found.push_back(path);
        } else if (next > path.front() && path.size() < most &&
                   std::find(path.begin(), path.end(), next) == path.end()) {
            path.push_back(next);
            Cycles(board, most, path, found);
            path.pop_back();
        }
    }
}

// The barycentric drawing with the cycle as its ring, inside the board.
inline std::vector<Move> Drawing(const Board &board, const std::vector<int> &ring) {
    const auto &nodes = board.GetNodes();
    const auto &edges = board.GetEdges();
    std::vector<Vesk::FPoint> at(nodes.size(), Vesk::FPoint(640, 320));
    std::vector<bool> fixed(nodes.size(), false);
    for (size_t i = 0; i < ring.size(); ++i) {
        const double angle = 2 * 3.141592653589793 * double(i) / double(ring.size());
        at[size_t(ring[i])] = Vesk::FPoint(float(640 + 400 * std::cos(angle)), float(320 + 230 * std::sin(angle)));
        fixed[size_t(ring[i])] = true;
    }
    for (int round = 0; round < 400; ++round)
        for (size_t node = 0; node < nodes.size(); ++node) {
            if (fixed[node] || nodes[node].mEdges.empty())
                continue;
            float x = 0, y = 0;
            for (int edge : nodes[node].mEdges) {
                const int other = edges[size_t(edge)].mNode1 == int(node) ? edges[size_t(edge)].mNode2
                                                                         : edges[size_t(edge)].mNode1;
                x += at[size_t(other)].mX;
                y += at[size_t(other)].mY;
            }
            at[node] = Vesk::FPoint(x / float(nodes[node].mEdges.size()), y / float(nodes[node].mEdges.size()));
        }
    std::vector<Move> moves;
    for (size_t node = 0; node < nodes.size(); ++node)
        moves.push_back({int(node), Vesk::FPoint(std::round(at[node].mX), std::round(at[node].mY))});
    return moves;
}

// A point of the node's picture (74 x 82 about its centre) that no other node covers, to take it with the mouse;
// false when every point tried is covered.
inline bool GripOf(const Board &board, int node, Vesk::FPoint &grip) {
    const auto &nodes = board.GetNodes();
    const Vesk::FPoint at = nodes[size_t(node)].mPos;
    for (float dy : {0.0f, -30.0f, 30.0f})
        for (float dx : {0.0f, -27.0f, 27.0f}) {
            grip = Vesk::FPoint(at.mX + dx, at.mY + dy);
            bool covered = false;
            for (size_t other = 0; other < nodes.size(); ++other)
                covered = covered || (int(other) != node && std::abs(nodes[other].mPos.mX - grip.mX) < 38 &&
                                      std::abs(nodes[other].mPos.mY - grip.mY) < 42);
            if (!covered)
                return true;
        }
    return false;
}

// Moves that untangle the board, tried on a copy; empty when no ring of up to six nodes gives one.
inline std::vector<Move> Solve(const Board &board) {
    for (int start = 0; start < int(board.GetNodes().size()); ++start) {
        std::vector<int> path = {start};
        std::vector<std::vector<int>> rings;
        Cycles(board, 6, path, rings);
        for (const std::vector<int> &ring : rings) {
            Board tried = board;
            const std::vector<Move> moves = Drawing(board, ring);
            for (const Move &move : moves)
                tried.MoveNode(move.mNode, move.mTo);
            if (tried.IsSolved())
                return moves;
        }
    }
    return {};
}

}  // namespace Graph
