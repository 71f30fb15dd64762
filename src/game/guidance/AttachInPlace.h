// Attaches an object to a parent where it stands now, so that it keeps its place relative to the parent.
#pragma once

namespace Vesk {

class BaseGameObj;

bool AttachInPlace(BaseGameObj *child, BaseGameObj *parent, bool inheritRotation, bool inheritMirrorAndVisibility,
                   bool inheritColor, bool removeWithParent);

}  // namespace Vesk
