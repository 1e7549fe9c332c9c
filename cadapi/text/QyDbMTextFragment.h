#pragma once
// One laid-out run of a multi-line text: its text, place, direction, fonts, height and colour.
// The layout makes them from the contents; the DWG reader may supply them instead. Fragments
// are plain values.
#include <cstdint>

#include "cadapi/runtime/QyCmColor.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "platform/win/CString.h"

struct QyDbMTextFragment {
  enum Flag : int32_t { kFlag1 = 1, kFlag2 = 2, kUnderlined = 4, kOverlined = 8 };

  QyDbMTextFragment() { color.setColorMethod(QyCmColor::kByLayer); }

  QyGePoint3d location{0, 0, 0};
  QyGeVector3d normal{0, 0, 0};
  // Relative to the text's rotation; a zero vector counts as angle 0.
  QyGeVector3d direction{0, 0, 0};
  CString text;
  CString fontFile;
  CString bigFontFile;
  QyGePoint2d extents{0, 0};
  double height = 1.0;
  double widthFactor = 1.0;
  double obliqueAngle = 0.0;
  double trackingFactor = 1.0;
  QyCmColor color;
  int32_t flags = 0;
  QyGePoint3d underlineStart{0, 0, 0};
  QyGePoint3d underlineEnd{0, 0, 0};
  QyGePoint3d overlineStart{0, 0, 0};
  QyGePoint3d overlineEnd{0, 0, 0};
  CString typeface;
  bool bold = false;
  bool italic = false;

  bool underlined() const { return (flags & kUnderlined) != 0; }
  bool overlined() const { return (flags & kOverlined) != 0; }
};
