/*
 * Holds a puzzle graph: nodes read from XML with home positions kept inside the board rectangle,
 * and edges joining them. An edge is green when no edge that shares none of its nodes crosses it,
 * and the board is solved when no edge is red. Each node lists the indices of its edges, which
 * Crosses uses to skip neighbours. Every change of position, in Load, MoveNode, ResetNodes and
 * LoadNodes, ends with RefreshColours. Positions are stored in the scene by node id, each as one
 * int holding two 12-bit coordinates.
 */
#include "game/content/minigames/GraphBoard.h"

#include <algorithm>

#include "core/Buffer.h"
#include "core/Strings.h"
#include "core/XMLParser.h"
#include "kit/KitLog.h"
#include "objects/SegmentsIntersect.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Each coordinate keeps 12 bits, from 0 to 4095, and together the pair fills the low 24 bits of a
// packed value.
constexpr int kCoordinateMask = 0xFFF;
constexpr int kCoordinateBits = 12;
constexpr unsigned int kPackedMask = 0xFFFFFF;

// An edge's end as the file names it, before the nodes are known.
struct EdgeEnds {
    int mNode1, mNode2;
};

bool OnBoard(FPoint point) {
    return point.mX >= GraphBoard::kLeft && point.mX <= GraphBoard::kRight && point.mY >= GraphBoard::kTop &&
           point.mY <= GraphBoard::kBottom;
}

}  // namespace

FPoint GraphBoard::Clamp(FPoint point) {
    return FPoint(std::clamp(point.mX, kLeft, kRight), std::clamp(point.mY, kTop, kBottom));
}

int GraphBoard::Pack(FPoint point) {
    // Coordinates are truncated to ints and wrapped to 12 bits, so (100.7, 200) packs to 100 | 200
    // << 12 = 819300.
    const int x = int(point.mX) & kCoordinateMask, y = int(point.mY) & kCoordinateMask;
    return x | (y << kCoordinateBits);
}

FPoint GraphBoard::Unpack(int value) {
    // Bits above the low 24 are dropped here, and LoadNodes refuses any value that has them.
    const unsigned int bits = unsigned(value) & kPackedMask;
    return FPoint(float(bits & kCoordinateMask), float((bits >> kCoordinateBits) & kCoordinateMask));
}

// For example, node id 7 is stored under "Node-7".
std::wstring GraphBoard::NodeKey(int id) { return WidenString(FormatString("Node-%d", id)); }

bool GraphBoard::ProperlyCross(FPoint a1, FPoint a2, FPoint b1, FPoint b2) {
    return SegmentsIntersect(a1.mX, a1.mY, a2.mX, a2.mY, b1.mX, b1.mY, b2.mX, b2.mY);
}

bool GraphBoard::LoadFile(const std::wstring &path) {
    // Load runs only when the file opens; otherwise the result is false.
    XMLParser parser;
    return parser.OpenFile(path) && Load(parser, NarrowString(path));
}

bool GraphBoard::LoadText(const std::string &text, const std::string &name) {
    Buffer buffer;
    buffer.SetData(text.data(), text.size());
    XMLParser parser;
    return parser.OpenBuffer(buffer, WidenString(name)) && Load(parser, name);
}

bool GraphBoard::Load(XMLParser &parser, const std::string &name) {
    mNodes.clear();
    mEdges.clear();
    std::vector<int> edgeIds;
    std::vector<EdgeEnds> ends;
    XMLElement element;
    while (parser.NextElement(element)) {
        if (element.mSection == L"GraphNodes" && element.mValue == L"Node") {
            Node node;
            node.mId = element.GetAttributeInt(L"ID", -1);
            const auto [x, y] = element.GetAttributePoint(L"pos", {0.0f, 0.0f});
            if (FindNode(node.mId) >= 0) {
                // Its position would be saved under the key of the first one.
                KitLog::write("GraphBoard: \"%s\": node %d is given twice; the second is left out", name.c_str(),
                              node.mId);
                continue;
            }
            // A node outside the board is moved to the nearest point on its edge, and that point
            // becomes its home.
            node.mHome = Clamp(FPoint(x, y));
            if (!(node.mHome == FPoint(x, y)))
                KitLog::write("GraphBoard: \"%s\": node %d lies off the board; it is put on its edge", name.c_str(),
                              node.mId);
            node.mPos = node.mHome;
            mNodes.push_back(node);
        } else if (element.mSection == L"GraphEdges" && element.mValue == L"Edge") {
            edgeIds.push_back(element.GetAttributeInt(L"ID", -1));
            ends.push_back({element.GetAttributeInt(L"node1", -1), element.GetAttributeInt(L"node2", -1)});
        }
    }
    // After a parse error the graph keeps what was read so far, and Load still returns true.
    if (parser.HasFailed())
        KitLog::write("GraphBoard: \"%s\": %s; the graph is read up to there", name.c_str(),
                      NarrowString(parser.GetErrorText()).c_str());
    // Edges are joined to the nodes once the whole file is read.
    for (size_t i = 0; i < ends.size(); ++i) {
        Edge edge;
        edge.mId = edgeIds[i];
        // File ids become indices into mNodes. An edge naming a missing node is dropped and takes
        // no index, so edge indices have no gaps.
        edge.mNode1 = FindNode(ends[i].mNode1);
        edge.mNode2 = FindNode(ends[i].mNode2);
        if (edge.mNode1 < 0 || edge.mNode2 < 0) {
            KitLog::write("GraphBoard: \"%s\": edge %d names no node %d; it is left out", name.c_str(), edge.mId,
                          edge.mNode1 < 0 ? ends[i].mNode1 : ends[i].mNode2);
            continue;
        }
        const int index = int(mEdges.size());
        mEdges.push_back(edge);
        // Both end nodes list the edge's index, and Crosses relies on these lists.
        mNodes[size_t(edge.mNode1)].mEdges.push_back(index);
        mNodes[size_t(edge.mNode2)].mEdges.push_back(index);
    }
    RefreshColours();
    return true;
}

void GraphBoard::MoveNode(int node, FPoint point) {
    if (node < 0 || node >= int(mNodes.size()))
        return;
    // Node indices out of range are ignored, and the position is clamped, so a drag off the board
    // stops at its edge.
    mNodes[size_t(node)].mPos = Clamp(point);
    RefreshColours();
}

void GraphBoard::ResetNodes() {
    for (Node &node : mNodes)
        node.mPos = node.mHome;
    RefreshColours();
}

void GraphBoard::RefreshColours() {
    // Each edge is tested against every other one, so a refresh takes time in proportion to the
    // square of the edge count.
    for (Edge &edge : mEdges)
        edge.mGreen = !Crosses(edge);
}

// A graph with no edges counts as solved.
bool GraphBoard::IsSolved() const { return RedCount() == 0; }

int GraphBoard::RedCount() const {
    return int(std::count_if(mEdges.begin(), mEdges.end(), [](const Edge &edge) { return !edge.mGreen; }));
}

// A node with no edges counts as final; an index outside the list does not.
bool GraphBoard::IsNodeFinal(int node) const {
    if (node < 0 || node >= int(mNodes.size()))
        return false;
    const std::vector<int> &edges = mNodes[size_t(node)].mEdges;
    return std::all_of(edges.begin(), edges.end(), [this](int edge) { return mEdges[size_t(edge)].mGreen; });
}

int GraphBoard::FindNode(int id) const {
    const auto found = std::find_if(mNodes.begin(), mNodes.end(), [id](const Node &node) { return node.mId == id; });
    return found == mNodes.end() ? -1 : int(found - mNodes.begin());
}

// Only the current position is stored, under the node's id rather than its index.
void GraphBoard::SaveNode(int node) const {
    if (node >= 0 && node < int(mNodes.size()))
        SetSceneInt(NodeKey(mNodes[size_t(node)].mId), Pack(mNodes[size_t(node)].mPos));
}

void GraphBoard::SaveNodes() const {
    for (int node = 0; node < int(mNodes.size()); ++node)
        SaveNode(node);
}

bool GraphBoard::LoadNodes() {
    std::vector<FPoint> stored;
    for (const Node &node : mNodes) {
        // A missing entry reads as 0, which unpacks to (0, 0) and then has to pass the board
        // check.
        const int value = GetSceneInt(NodeKey(node.mId), 0);
        const FPoint point = Unpack(value);
        // One bad value refuses the whole set: any bits above the packed 24 (a negative value
        // among them) or a point off the board. Every node then goes home, the homes are saved
        // over the stored values, and false is returned.
        if ((unsigned(value) & ~kPackedMask) != 0 || !OnBoard(point)) {
            KitLog::write("GraphBoard: the stored position %d of node %d is refused; the graph starts over", value,
                          node.mId);
            ResetNodes();
            SaveNodes();
            return false;
        }
        stored.push_back(point);
    }
    // Positions are applied only after every stored value has passed, so a refusal never leaves
    // the graph partly loaded.
    for (size_t i = 0; i < mNodes.size(); ++i)
        mNodes[i].mPos = stored[i];
    RefreshColours();
    return true;
}

bool GraphBoard::Crosses(const Edge &edge) const {
    const Node &a1 = mNodes[size_t(edge.mNode1)], &a2 = mNodes[size_t(edge.mNode2)];
    // Tells whether an edge index is in a node's list of edges.
    const auto endsAt = [](const Node &node, int other) {
        return std::find(node.mEdges.begin(), node.mEdges.end(), other) != node.mEdges.end();
    };
    for (int other = 0; other < int(mEdges.size()); ++other) {
        // Lines that share a node, the edge itself among them, are never tested against each other.
        if (endsAt(a1, other) || endsAt(a2, other))
            continue;
        const Edge &b = mEdges[size_t(other)];
        if (ProperlyCross(a1.mPos, a2.mPos, mNodes[size_t(b.mNode1)].mPos, mNodes[size_t(b.mNode2)].mPos))
            return true;
    }
    return false;
}

}  // namespace Vesk
