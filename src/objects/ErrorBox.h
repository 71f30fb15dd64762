// The message boxes of the scene layer, shown the way the application shows its own (logged when headless).
#pragma once

#include <string>

namespace Vesk {

// Caption "Err".
void ShowErrorBox(const std::string &text);
// Caption "Error!!!".
void ShowErrorBoxW(const std::wstring &text);
// Any caption; the texts may hold any character.
void ShowSceneMessage(const std::wstring &caption, const std::wstring &text);

}  // namespace Vesk
