/*
 * Keeps the scene graph in the game-state store. An edge is open while the int under
 * "HINT_GRAPH|from|to" is nonzero, and each transition stores its point and cursor under three
 * more prefixed keys. OpenEdge and CloseEdge write the flag and then tell every registered
 * listener. FindPath walks open edges breadth-first over the latest scene manager's scene list and
 * returns the stored point and cursor of the first step out of the source. AddTransitions and
 * OpenDefaultEdges seed the store from the two tables below.
 */
#include "game/scenes/HintGraph.h"

#include <set>
#include <utility>
#include <vector>

#include "game/scenes/HintGraphListener.h"
#include "game/scenes/SceneManager.h"
#include "objects/ErrorBox.h"
#include "player/GameState.h"

namespace Vesk::HintGraph {

namespace {

// A row of the table: mX, mY is where the way from mFrom to mTo leaves mFrom. With mTwoWay, the
// way back from mTo gets the shared back point and cursor, not a mirrored one.
struct Transition {
    const wchar_t *mFrom;
    const wchar_t *mTo;
    float mX, mY;
    bool mTwoWay;
};

// An edge opened by OpenDefaultEdges; mBothWays opens the reverse edge as well.
struct DefaultEdge {
    const wchar_t *mFrom;
    const wchar_t *mTo;
    bool mBothWays;
};

// In order; the way back of a two-way transition is written after its way there.
constexpr Transition kTransitions[] = {
    {L"CH1-Victoria-Street", L"CH1-Jewelry-Workshop", 314.35f, 399, true},
    {L"CH1-Victoria-Street", L"CH1-Spain-Square", 686.12f, 409, true},
    {L"CH1-Jewelry-Workshop", L"CH1-Jewelry-Workshop-Table-JewelerMG", 609.88f, 290, true},
    {L"CH1-Spain-Square", L"CH1-Circus", 186.35f, 422, true},
    {L"CH1-Spain-Square", L"CH1-Spanish-Stairway", 1070.12f, 344, true},
    {L"CH1-Spanish-Stairway", L"CH1-Spanish-Stairway-VillainPortraitMG", 777.41f, 583, true},
    {L"CH1-Spanish-Stairway", L"CH1-Fountain-Trevi", 1029.65f, 424, true},
    {L"CH1-Fountain-Trevi", L"CH1-Fountain-Trevi-FountainMG", 701.18f, 566, true},
    {L"CH1-Fountain-Trevi", L"CH1-Corsa-Street", 578.82f, 402, true},
    {L"CH1-Fountain-Trevi", L"CH2-BrunoHouse", 381.18f, 423, true},
    {L"CH2-BrunoHouse", L"CH2-BrunoBedroom", 833.88f, 290, true},
    {L"CH2-BrunoHouse", L"CH2-Bruno-House-PortraitsMG", 412.24f, 274, true},
    {L"CH1-Corsa-Street", L"CH2-Bakery", 1053.18f, 424, true},
    {L"CH1-Corsa-Street", L"CH2-PantheonExterior", 606.12f, 326, true},
    {L"CH2-PantheonExterior", L"CH2-Pantheon", 798.12f, 417, true},
    {L"CH2-PantheonExterior", L"CH2-PantheonExterior-EntryMG", 798.12f, 417, true},
    {L"CH1-Spanish-Stairway", L"CH2-PublicSquare", 536.47f, 434, true},
    {L"CH2-PublicSquare", L"CH2-OuterSantAngelo", 157.18f, 485, true},
    {L"CH2-OuterSantAngelo", L"CH2-InnerSantAngelo", 691.76f, 487, true},
    {L"CH2-InnerSantAngelo", L"CH2-GuardsRoom", 217.41f, 276, true},
    {L"CH2-InnerSantAngelo", L"CH2-InnerSantAngelo-CommodeMG", 639.06f, 198, true},
    {L"CH2-GuardsRoom", L"CH2-CastleRoof", 1071.06f, 289, true},
    {L"CH2-CastleRoof", L"CH2-CastleRoof-AngelMG", 742.59f, 253, true},
    {L"CH1-Spain-Square", L"CH2-ColonnaSquare", 433.88f, 392, true},
    {L"CH1-Spain-Square", L"CH1-Spain-Square-ColonnaSquareEntranceMG", 432.94f, 385, true},
    {L"CH2-ColonnaSquare", L"CH2-LucretiaHouse", 1055.06f, 344, true},
    {L"CH2-ColonnaSquare", L"CH2-Thermae", 516.71f, 329, true},
    {L"CH2-PublicSquare", L"CH2-JewelerHouse", 432.94f, 519, true},
    {L"CH2-JewelerHouse", L"CH2-JewelerHouse-ConfidantMG", 906.35f, 333, true},
    {L"CH1-Jewelry-Workshop", L"CH1-Jewelry-Workshop-SecretDoorMG", 217.41f, 293, true},
    {L"CH1-Jewelry-Workshop", L"CH3-SecretRoom", 217.41f, 293, true},
    {L"CH2-OuterSantAngelo", L"CH3-Infirmary", 861.18f, 448, true},
    {L"CH2-Pantheon", L"CH2-Pantheon-MosaicMG", 640, 589, true},
    {L"CH2-PublicSquare", L"CH3-Villa-Borghese", 1031.53f, 514, true},
    {L"CH3-Villa-Borghese", L"CH3-Borghese-gardens", 222.12f, 432, true},
    {L"CH3-Villa-Borghese", L"CH3-Villa-Borghese-gallery", 649.41f, 349, true},
    {L"CH3-Villa-Borghese-gallery", L"CH3-Villa-Borghese-gallery-TrapsHalberdsMG", 612.71f, 554, true},
    {L"CH3-SecretRoom", L"CH3-Secret-room-DiamondTrapMG", 384, 203, true},
    {L"CH3-SecretRoom", L"CH3-Coliseum-exterior", 384, 203, true},
    {L"CH3-Coliseum-exterior", L"CH3-Coliseum", 569.41f, 491, true},
    {L"CH3-SecretRoom", L"CH3-Secret-room-necklaceMG", 268.24f, 467, true},
    {L"CH2-InnerSantAngelo", L"CH3-Dungeon", 835.76f, 198, true},
    {L"CE-DresdenMainSquare", L"CE-BurnedPavilion", 936.47f, 393, true},
    {L"CE-Alley", L"CE-DresdenMainSquare", 621.18f, 343, false},
    {L"CE-DresdenMainSquare", L"CE-Alley", 279.794f, 400.5f, false},
    {L"CE-PavilionCellar", L"CE-PavilionCellar-HatchMG", 200.47f, 329, true},
    {L"CE-PavilionCellar", L"CE-NoymarketSquare", 206.12f, 333, true},
    {L"CE-NoymarketSquare", L"CE-ExhibitionOrganizerEstate", 1080.47f, 382, true},
    {L"CE-NoymarketSquare", L"CE-DresdenTreasury", 790.59f, 389, true},
    {L"CE-NoymarketSquare", L"CE-Port", 208, 445, true},
    {L"CE-ExhibitionOrganizerEstate", L"CE-ExhibitionOrganizerEstate-TrapJewellerMG", 624, 325, true},
    {L"CE-DresdenTreasury", L"CE-DresdenTreasury-boxMG", 841.41f, 456, true},
    {L"CE-Port", L"CE-Alley", 791.53f, 288, true},
    {L"CE-BurnedPavilion", L"CE-SecretRoom", 835.76f, 335, true},
    {L"CE-SecretRoom", L"CE-SecretRoomMG", 422.59f, 361, true},
    {L"CE-SecretRoom", L"CE-Wharf", 224, 369, true},
    {L"CE-Wharf", L"CE-Wharf-CannonMG", 1006.12f, 197, true},
};

// Only the listed directions open: Jewelry-Workshop to Victoria-Street opens, but the way in does
// not. A pair may appear twice, as OuterSantAngelo to PublicSquare does; that just writes 1 again
// and tells the listeners again.
constexpr DefaultEdge kDefaultEdges[] = {
    {L"CH1-Jewelry-Workshop", L"CH1-Victoria-Street", false},
    {L"CH1-Spain-Square", L"CH1-Victoria-Street", false},
    {L"CH1-Jewelry-Workshop", L"CH1-Jewelry-Workshop-Table-JewelerMG", false},
    {L"CH1-Spain-Square", L"CH1-Circus", false},
    {L"CH1-Jewelry-Workshop-Table-JewelerMG", L"CH1-Jewelry-Workshop", false},
    {L"CH1-Circus", L"CH1-Spain-Square", false},
    {L"CH1-Spanish-Stairway", L"CH1-Spain-Square", false},
    {L"CH1-Spanish-Stairway", L"CH1-Spanish-Stairway-VillainPortraitMG", false},
    {L"CH1-Spanish-Stairway-VillainPortraitMG", L"CH1-Spanish-Stairway", false},
    {L"CH1-Fountain-Trevi", L"CH1-Spanish-Stairway", false},
    {L"CH1-Fountain-Trevi", L"CH1-Fountain-Trevi-FountainMG", false},
    {L"CH1-Fountain-Trevi-FountainMG", L"CH1-Fountain-Trevi", false},
    {L"CH1-Corsa-Street", L"CH1-Fountain-Trevi", false},
    {L"CH2-OuterSantAngelo", L"CH2-PublicSquare", true},
    {L"CH2-BrunoHouse", L"CH1-Fountain-Trevi", false},
    {L"CH2-BrunoBedroom", L"CH2-BrunoHouse", true},
    {L"CH2-BrunoHouse", L"CH2-BrunoBedroom", true},
    {L"CH2-Bruno-House-PortraitsMG", L"CH2-BrunoHouse", true},
    {L"CH2-Bakery", L"CH1-Corsa-Street", false},
    {L"CH2-PantheonExterior", L"CH1-Corsa-Street", false},
    {L"CH2-PantheonExterior-EntryMG", L"CH2-PantheonExterior", false},
    {L"CH2-Pantheon", L"CH2-PantheonExterior", false},
    {L"CH2-PublicSquare", L"CH1-Spanish-Stairway", false},
    {L"CH2-OuterSantAngelo", L"CH2-PublicSquare", true},
    {L"CH2-InnerSantAngelo", L"CH2-OuterSantAngelo", false},
    {L"CH2-InnerSantAngelo-CommodeMG", L"CH2-InnerSantAngelo", true},
    {L"CH2-GuardsRoom", L"CH2-InnerSantAngelo", true},
    {L"CH2-CastleRoof", L"CH2-GuardsRoom", true},
    {L"CH2-CastleRoof-AngelMG", L"CH2-CastleRoof", true},
    {L"CH2-ColonnaSquare", L"CH1-Spain-Square", false},
    {L"CH1-Spain-Square-ColonnaSquareEntranceMG", L"CH1-Spain-Square", true},
    {L"CH2-LucretiaHouse", L"CH2-ColonnaSquare", false},
    {L"CH2-Thermae", L"CH2-ColonnaSquare", true},
    {L"CH2-JewelerHouse", L"CH2-PublicSquare", false},
    {L"CH2-JewelerHouse-ConfidantMG", L"CH2-JewelerHouse", false},
    {L"CH1-Jewelry-Workshop-SecretDoorMG", L"CH1-Jewelry-Workshop", false},
    {L"CH3-SecretRoom", L"CH1-Jewelry-Workshop", false},
    {L"CH3-Infirmary", L"CH2-OuterSantAngelo", false},
    {L"CH2-Pantheon-MosaicMG", L"CH2-Pantheon", true},
    {L"CH3-Villa-Borghese", L"CH2-PublicSquare", false},
    {L"CH3-Borghese-gardens", L"CH3-Villa-Borghese", true},
    {L"CH3-Villa-Borghese-gallery", L"CH3-Villa-Borghese-gallery-TrapsHalberdsMG", true},
    {L"CH3-Villa-Borghese-gallery-TrapsHalberdsMG", L"CH3-Villa-Borghese-gallery", false},
    {L"CH3-Villa-Borghese-gallery", L"CH3-Villa-Borghese", false},
    {L"CH3-Secret-room-DiamondTrapMG", L"CH3-SecretRoom", false},
    {L"CH3-Coliseum-exterior", L"CH3-SecretRoom", false},
    {L"CH3-Coliseum", L"CH3-Coliseum-exterior", false},
    {L"CH3-SecretRoom", L"CH3-Secret-room-DiamondTrapMG", true},
    {L"CH3-Dungeon", L"CH2-InnerSantAngelo", false},
    {L"CH3-Secret-room-necklaceMG", L"CH3-SecretRoom", true},
    {L"CE-BurnedPavilion", L"CE-DresdenMainSquare", false},
    {L"CE-PavilionCellar", L"CE-PavilionCellar-HatchMG", true},
    {L"CE-NoymarketSquare", L"CE-PavilionCellar", false},
    {L"CE-ExhibitionOrganizerEstate", L"CE-NoymarketSquare", false},
    {L"CE-DresdenTreasury", L"CE-NoymarketSquare", false},
    {L"CE-Port", L"CE-NoymarketSquare", false},
    {L"CE-ExhibitionOrganizerEstate", L"CE-ExhibitionOrganizerEstate-TrapJewellerMG", true},
    {L"CE-DresdenTreasury", L"CE-DresdenTreasury-boxMG", true},
    {L"CE-Alley", L"CE-Port", false},
    {L"CE-SecretRoom", L"CE-BurnedPavilion", false},
    {L"CE-SecretRoom", L"CE-SecretRoomMG", true},
    {L"CE-Wharf", L"CE-SecretRoom", false},
    {L"CE-Wharf-CannonMG", L"CE-Wharf", false},
};

// The pointers are not owned and are ordered by address, so listeners hear events in address
// order. Each listener must be removed before it is destroyed, because OpenEdge and CloseEdge call
// through every stored pointer.
std::set<HintGraphListener *> &Listeners() {
    static std::set<HintGraphListener *> listeners;
    return listeners;
}

// "<prefix>|<from>|<to>"; the path finder builds many of these, so no format parsing.
std::wstring PairKey(const wchar_t *prefix, const std::wstring &from, const std::wstring &to) {
    // Prefix "HINT_GRAPH", from "A" and to "B" give "HINT_GRAPH|A|B". An empty to gives
    // "HINT_GRAPH|A|", the start FindPath appends scene names to. Keys stay distinct only while
    // names hold no '|'.
    return prefix + (L"|" + from) + L"|" + to;
}

std::wstring EdgeKey(const std::wstring &from, const std::wstring &to) {
    return PairKey(L"HINT_GRAPH", from, to);
}

// With no scene manager the list is empty, so FindPath reaches nothing and returns false.
const std::vector<std::wstring> &SceneList() {
    static const std::vector<std::wstring> none;
    const SceneManager *manager = SceneManager::GetLatest();
    return manager ? manager->GetSceneList() : none;
}

}  // namespace

// The flag is written before the listeners are told, so a listener that asks IsEdgeOpen sees the
// edge open. Opening an open edge still tells them.
void OpenEdge(std::wstring from, std::wstring to) {
    SetGameInt(EdgeKey(from, to), 1);
    for (HintGraphListener *listener : Listeners())
        listener->OnEdgeOpened(from, to);
}

// Two separate opens, each telling the listeners: first a to b, then b to a.
void OpenTwoWay(std::wstring a, std::wstring b) {
    OpenEdge(a, b);
    OpenEdge(b, a);
}

// Writes 0 rather than dropping the key; a missing key reads as 0 too, so both mean closed.
void CloseEdge(std::wstring from, std::wstring to) {
    SetGameInt(EdgeKey(from, to), 0);
    for (HintGraphListener *listener : Listeners())
        listener->OnEdgeClosed(from, to);
}

bool IsEdgeOpen(const std::wstring &from, const std::wstring &to) { return GetGameInt(EdgeKey(from, to), 0) != 0; }

// Each value has its own key; a later call for the same pair overwrites all three.
void SetTransition(const std::wstring &from, const std::wstring &to, int cursor, float x, float y) {
    SetGameFloat(PairKey(L"HINT_GRAPH_TRANSITION_X", from, to), x);
    SetGameFloat(PairKey(L"HINT_GRAPH_TRANSITION_Y", from, to), y);
    SetGameInt(PairKey(L"HINT_GRAPH_TRANSITION_CURSOR", from, to), cursor);
}

// The given cursor and point apply only from a to b. The way from b to a always gets kBackCursor
// at (kBackX, kBackY).
void SetTransitionTwoWay(const std::wstring &a, const std::wstring &b, int cursor, float x, float y) {
    SetTransition(a, b, cursor, x, y);
    SetTransition(b, a, kBackCursor, kBackX, kBackY);
}

// Reads (0, 0) for a pair whose transition was never set.
FPoint GetTransitionPoint(const std::wstring &from, const std::wstring &to) {
    return FPoint{GetGameFloat(PairKey(L"HINT_GRAPH_TRANSITION_X", from, to), 0),
                     GetGameFloat(PairKey(L"HINT_GRAPH_TRANSITION_Y", from, to), 0)};
}

int GetTransitionCursor(const std::wstring &from, const std::wstring &to) {
    return GetGameInt(PairKey(L"HINT_GRAPH_TRANSITION_CURSOR", from, to), 0);
}

// Each entry holds a scene and the scene it was reached from. queued keeps any scene from entering
// twice, so the walk back can find an entry by name alone. The search stops the moment target is
// queued, so the route has the fewest edges.
bool FindPath(const std::wstring &source, const std::wstring &target, FPoint &point, int &cursor) {
    struct Entry {
        std::wstring mParent, mNode;
    };
    // The source is its own parent. It is queued from the start, so no edge leads back into it.
    std::vector<Entry> queue{{source, source}};
    std::set<std::wstring> queued{source};
    // Only scenes in this list are tried, so a target absent from it is never reached.
    const std::vector<std::wstring> &scenes = SceneList();
    bool reached = false;
    // The queue grows during the walk, so it is taken by index.
    for (size_t i = 0; i < queue.size() && !reached; ++i) {
        // A copy rather than a reference, since push_back below can reallocate the queue.
        const std::wstring node = queue[i].mNode;
        // Every scene is tried from each node reached: the key's start is made once per node.
        const std::wstring edgesFrom = EdgeKey(node, std::wstring());
        for (const std::wstring &scene : scenes) {
            // edgesFrom + scene is the key EdgeKey(node, scene) makes. A queued scene is skipped
            // before the store is read.
            if (queued.count(scene) || GetGameInt(edgesFrom + scene, 0) == 0)
                continue;
            queue.push_back({node, scene});
            queued.insert(scene);
            if (scene == target) {
                reached = true;
                break;
            }
        }
    }
    if (queue.back().mNode != target)
        return false;
    if (queue.size() == 1) {
        // Only a search from a scene to itself ends here, and no caller makes one.
        ShowSceneMessage(L"error", L"bug in hint system graph path finder");
        return false;
    }
    // Walks back to the entry whose parent is the source. With open edges A to B and B to C, the
    // queue is (A,A), (A,B), (B,C). From (B,C) the parent found is (A,B), whose parent is the
    // front, so the transition from A to B is returned.
    const Entry *step = &queue.back();
    for (;;) {
        const Entry *parent = nullptr;
        for (const Entry &entry : queue) {
            if (entry.mNode == step->mParent) {
                parent = &entry;
                break;
            }
        }
        // On a one-edge route, the parent of target's entry is already the front, and step stays
        // on target.
        if (parent == &queue.front())
            break;
        step = parent;
    }
    // A first step whose transition was never set gives (0, 0) and cursor 0.
    point = GetTransitionPoint(source, step->mNode);
    cursor = GetTransitionCursor(source, step->mNode);
    return true;
}

// Rows are written in table order, and a later write for the same pair overwrites an earlier one.
// Example: the first row writes Victoria-Street to Jewelry-Workshop at (314.35, 399) with cursor
// 0. Being two-way, it also writes Jewelry-Workshop to Victoria-Street at (770.88, 639) with
// cursor 2.
void AddTransitions() {
    for (const Transition &t : kTransitions) {
        if (t.mTwoWay)
            SetTransitionTwoWay(t.mFrom, t.mTo, 0, t.mX, t.mY);
        else
            SetTransition(t.mFrom, t.mTo, 0, t.mX, t.mY);
    }
}

// Each open tells the listeners, so listeners added before this call hear every default edge.
void OpenDefaultEdges() {
    for (const DefaultEdge &e : kDefaultEdges) {
        if (e.mBothWays)
            OpenTwoWay(e.mFrom, e.mTo);
        else
            OpenEdge(e.mFrom, e.mTo);
    }
}

// A listener added twice is kept once, and one removal drops it.
void AddListener(HintGraphListener *listener) { Listeners().insert(listener); }

void RemoveListener(HintGraphListener *listener) { Listeners().erase(listener); }

}  // namespace Vesk::HintGraph
