// The rope mechanism's graph without drawing: points (nodes) joined by lines (edges), read from the graph file.
// The player drags the nodes about the board; a line that properly crosses another line with no node in common
// is red, any other line green, and the graph is untangled when every line is green. Each node's position is kept
// as the scene integer "Node-<id>", x in bits 0-11 and y in bits 12-23.
#pragma once

#include <string>
#include <vector>

#include "core/FPoint.h"

namespace Vesk {

class XMLParser;

class GraphBoard {
public:
    // The area the centres of the nodes stay in: a whole node shows in a 4:3 window and above the bar.
    static constexpr float kLeft = 165, kTop = 60, kRight = 1115, kBottom = 580;

    struct Node {
        int mId = -1;
        FPoint mPos;
        FPoint mHome;              // where the file puts it
        std::vector<int> mEdges;   // indices of the edges that end at it, in file order
    };
    struct Edge {
        int mId = -1;
        int mNode1 = -1, mNode2 = -1;  // indices of its nodes
        bool mGreen = false;
    };

    static FPoint Clamp(FPoint point);
    // Each coordinate truncated toward zero and kept to 12 bits.
    static int Pack(FPoint point);
    static FPoint Unpack(int value);
    static std::wstring NodeKey(int id);
    // Segment a1-a2 and segment b1-b2 cross properly: touching, collinear or zero-length segments do not.
    static bool ProperlyCross(FPoint a1, FPoint a2, FPoint b1, FPoint b2);

    // The graph file; false, with the graph empty, when it cannot be read. A node whose id was given before and an
    // edge naming no node are left out with a log line; a node off the board is put on its edge. Colours refreshed.
    bool LoadFile(const std::wstring &path);
    // The same over the text; `name` stands for the file in log lines.
    bool LoadText(const std::string &text, const std::string &name);

    // The node's centre to the point, kept on the board; colours refreshed. An index out of range does nothing.
    void MoveNode(int node, FPoint point);
    // Every node back where the file put it; colours refreshed.
    void ResetNodes();
    // Every edge's colour from the crossing test.
    void RefreshColours();
    // Every edge green; true for a graph without edges.
    bool IsSolved() const;
    int RedCount() const;
    // A node without edges, or with every edge green.
    bool IsNodeFinal(int node) const;
    // The first node of the id, -1 when none.
    int FindNode(int id) const;

    const std::vector<Node> &GetNodes() const { return mNodes; }
    const std::vector<Edge> &GetEdges() const { return mEdges; }

    void SaveNode(int node) const;
    void SaveNodes() const;
    // A stored position that is no packed value or lies off the board refuses the whole layout with a log line:
    // every node goes back where the file put it and is saved so. False then. Colours refreshed.
    bool LoadNodes();

private:
    bool Load(XMLParser &parser, const std::string &name);
    // The edge crosses one it shares no node with.
    bool Crosses(const Edge &edge) const;

    std::vector<Node> mNodes;
    std::vector<Edge> mEdges;
};

}  // namespace Vesk
