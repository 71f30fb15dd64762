// The pieces every front-end window is built from: buttons, captions and labels attached to the window, and the
// dialog font.
#pragma once

#include <string>

namespace Vesk {

class BaseGameObj;
class ButtonWithText;
class ObjMouseListener;
class Sprite;
class Text;
class TextML;
class VeskScene;

// "FONT_COURIER" in Russian, else "FONT_GABRIOLA60".
std::wstring GetDialogFontName();

// Null, and nothing created, without a parent. (x, y) is the attach offset in the parent's half-size units
// (a scene position through ScreenToLocal); the id is stored as the button's tag.
ButtonWithText *CreateDialogButton(BaseGameObj *parent, float x, float y, const std::wstring &textKey,
                                   ObjMouseListener *listener, int id, int mouseLayer, int kind);
// A window title, attached at the offset (x, y).
Text *CreateDialogCaption(VeskScene *scene, int mouseLayer, BaseGameObj *parent, float x, float y,
                          const std::wstring &textKey);
// A label inside a window, attached at the offset (x, y).
Text *CreateDialogText(VeskScene *scene, int mouseLayer, BaseGameObj *parent, float x, float y,
                       const std::wstring &textKey);

// An invisible layer over the whole scene on that mouse layer: nothing drawn below it takes a click.
BaseGameObj *CreateMouseShield(VeskScene *scene, int mouseLayer);
// The darkening layer of a modal window: black, centred on the scene, fading in to half over the seconds.
Sprite *CreateDialogBackdrop(VeskScene *scene, int mouseLayer, float width, float height, float fadeSeconds);
// The message of a box, wrapped and centred in the box's text area, hidden until FitDialogBody shows it.
TextML *CreateDialogBody(VeskScene *scene, int mouseLayer, BaseGameObj *box, const std::wstring &textKey);
// Once the box is laid out: the body takes its text's height and shows.
void FitDialogBody(TextML *body);
// A box and its backdrop fade out over 0.22 s; the backdrop ends itself, the box gets its timer 0 then.
void FadeOutDialog(BaseGameObj *box, BaseGameObj *backdrop);
// The offset in the parent's half-size units of a scene position.
void AttachAtScenePos(BaseGameObj *child, BaseGameObj *parent, float sceneX, float sceneY, bool inheritRotation);
// Moves an attached label (or caption) to a scene position and gives it its box.
void PlaceDialogLabel(Text *label, float sceneX, float sceneY, float width, float height);
// True for the layouts of "jp" and "ru".
bool IsAsianOrRussianLayout();

}  // namespace Vesk
