#include "app/ui/model/ShellGeometry.h"

#include <algorithm>

CRect GetStatusProgressRect(int cx, int cy) {
    const int x = cx > 150 ? cx - 150 : 0;
    // A bar squeezed below its margins (the frame is resized while it starts) gets an empty
    // gauge, never a negative size.
    return {x, 7, std::max(x, cx - 4), std::max(7, 7 + cy - 10)};
}

CPoint GetCenteredOrigin(CSize client, CSize image) {
    return {(client.cx - image.cx) / 2, (client.cy - image.cy) / 2};
}

CRect GetSplashRect(CSize screen, CSize image) {
    const CPoint at = GetCenteredOrigin(screen, image);
    return {at.x, at.y, at.x + image.cx, at.y + image.cy};
}
