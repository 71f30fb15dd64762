// The scene graph: which ways between scenes are open now and where each way leaves its scene. All of it lives
// in the game-state store, so open ways persist with the player's profile.
#pragma once

#include <string>

#include "core/FPoint.h"

namespace Vesk {

class HintGraphListener;

namespace HintGraph {

// Walk cursor of every way back of a two-way transition, and its point.
constexpr int kBackCursor = 2;
constexpr float kBackX = 770.88f, kBackY = 639;

void OpenEdge(std::wstring from, std::wstring to);
void OpenTwoWay(std::wstring a, std::wstring b);
void CloseEdge(std::wstring from, std::wstring to);
bool IsEdgeOpen(const std::wstring &from, const std::wstring &to);
void SetTransition(const std::wstring &from, const std::wstring &to, int cursor, float x, float y);
// The way back from b to a gets the back point and cursor.
void SetTransitionTwoWay(const std::wstring &a, const std::wstring &b, int cursor, float x, float y);
FPoint GetTransitionPoint(const std::wstring &from, const std::wstring &to);
int GetTransitionCursor(const std::wstring &from, const std::wstring &to);
// A breadth-first route of open edges over the scene list; point and cursor are the first step's transition.
bool FindPath(const std::wstring &source, const std::wstring &target, FPoint &point, int &cursor);
void AddTransitions();
// Opens, never closes.
void OpenDefaultEdges();

void AddListener(HintGraphListener *listener);
void RemoveListener(HintGraphListener *listener);

}  // namespace HintGraph

}  // namespace Vesk
