// Whether two segments cross, a helper of the scenes' gesture code.
#pragma once

namespace Vesk {

// Segment 1-2 and segment 3-4 cross properly: each one's ends lie strictly on opposite sides of the other's
// line. Touching or collinear segments do not cross.
bool SegmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

}  // namespace Vesk
