#pragma once
// The type of every window: "MS Sans Serif" at 8 points, which on the screens
// the windows were drawn for is 11 pixels high. The windows are laid out to
// the pixel, so the font is asked for in pixels as well: text and layout then
// grow together at every display scale, whatever dots per inch the desktop
// claims.
//
// Where "MS Sans Serif" is missing (every Linux desktop), Liberation Sans
// stands in: it has the widths of Arial, the nearest free match, installed
// with the program's dependencies. Arial, then the system's sans font, follow
// it. MS Sans Serif is a little narrower than Arial, so the fixed layouts
// leave a right-aligned caption room to grow to the left.
#include <QFont>

class ProgramFont
{
public:
    // Height of the program's type in pixels.
    static constexpr int PixelSize = 11;

    static QFont standard();
};
