#pragma once
// Colours between the kit and the CAD API. Both keep a colour method and red, green and blue;
// the kit's methods are the DWG codes (0xC0 by layer … 0xC8 none). A by-colour QyDb colour
// whose RGB is a palette entry is written as that colour index, so a kit true colour equal to a
// palette colour comes back from a read and a write as the index colour of the same RGB.
#include "cadapi/runtime/QyCmColor.h"
#include "dwgbridge/sdk/OdCmColor.h"

// The kit colour read into a QyDb colour.
QyCmColor OdColorToQyColor(const OdCmColor& color);
// The same rules on a bare kit colour value (text fragments and proxy graphics hand these).
QyCmColor OdEntityColorToQyColor(const OdCmEntityColor& color);
// A fresh kit colour for a QyDb colour.
OdCmColor QyColorToOdColor(const QyCmColor& color);
