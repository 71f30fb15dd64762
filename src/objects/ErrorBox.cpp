#include "objects/ErrorBox.h"

#include "app/EngineAppBase.h"
#include "core/Strings.h"
#include "kit/KitMiscTools.h"

namespace Vesk {

void ShowErrorBox(const std::string &text) { ShowSceneMessage(L"Err", WidenString(text)); }

void ShowErrorBoxW(const std::wstring &text) { ShowSceneMessage(L"Error!!!", text); }

void ShowSceneMessage(const std::wstring &caption, const std::wstring &text) {
    // The application's own box narrows its texts, which would lose the Cyrillic ones.
    EngineAppBase *app = gEngineAppBase;
    const bool windowed = app && app->GetWindow();
    if (windowed)
        app->LeaveFullScreenForDialog();
    KitMiscTools::messageBox(caption, text);
    if (windowed)
        app->AfterMessage();
}

}  // namespace Vesk
