#pragma once
// The geometry and state of the dimension being built into its block: filled from the
// dimension entity, laid out by the builders, and the computed values written back. Points
// are in the dimension's own coordinates, angles in radians. The DXF group of a field that
// has one is named beside it.
#include <cstdint>

#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "platform/win/CString.h"

struct DimensionData {
  // Resets every field (see ResetDimensionData).
  DimensionData();

  // A two-line angular dimension's points of groups 13, 14, 15 and 10, in that order.
  QyGePoint3d angularPoints[4];
  QyGeVector3d normal;
  // The centre of the measured arc or circle.
  QyGePoint3d centre;
  double radius;
  double extArcStartAngle;
  double extArcEndAngle;
  // Used by the radial builders instead of the computed direction in one of their modes.
  double storedAngle;
  // DIMTXT x DIMSCALE x DIMTFAC of the dimension that was read.
  double toleranceTextHeight;
  // Above 1e-11 in magnitude, the linear builder's text height instead of DIMTXT x DIMSCALE.
  double textHeightOverride;
  QyGePoint3d defPoint;       // 10
  QyGePoint3d textPosition;   // 11
  QyGePoint3d blockPosition;  // 12
  QyGePoint3d xLine1Point;    // 13
  QyGePoint3d xLine2Point;    // 14
  QyGePoint3d chordPoint;     // 15
  QyGePoint3d arcPoint;       // 16
  double leaderLength;        // 40
  double horizontalRotation;  // 51
  double measurement;         // 42
  double rotation;            // 50
  double obliqueAngle;        // 52
  double textRotation;        // 53
  double furtherReal;
  int32_t textRotated;
  int32_t builderSwitches[2];
  int32_t mark;
  int32_t builderSwitch;
  // 70: type in bits 0 to 2, 32 always, 64 ordinate along X, 128 text at a user position.
  int32_t typeFlags;
  // A rotated dimension whose direction the builder chose: 1 horizontal, 2 vertical, 0 none.
  int32_t chosenOrientation;
  int32_t lineWeight;
  CString dimensionText;  // 1
  CString texts[2];
  uint64_t furtherWord;
  int32_t furtherInteger;
  CString text;
  // 256 by layer.
  int32_t colorIndex;
  // DWG entity-colour encoding: 0xC0 by layer, 0xC3 by index with the index in the low byte.
  uint32_t colorWord;
  CString colorText;
  double furtherReal2;
  CString layerName;
};

// Gives every field its start value: zeros, the normal (0, 0, 1), tolerance text height 1, mark
// 1, line weight -1 (by layer), colour index 256 with colour word 0xC0000000, the second
// further real 1; the colour text is emptied and the other texts keep their contents.
void ResetDimensionData(DimensionData& data);
