/*
 * Puts a dimension's working data back to its start values, for a new object and for one that is
 * filled again. Since dimensionText, text, texts and layerName are left alone, a reused object
 * still holds the previous dimension's strings until they are overwritten.
 */
#include "cadapi/dimension/DimensionData.h"

// The reset in the body replaces both initialisers, so a new object ends with colour index 256,
// not 7.
DimensionData::DimensionData() : colorIndex(7), colorWord(0xC3000007u) {
  ResetDimensionData(*this);
}

void ResetDimensionData(DimensionData& data) {
  for (QyGePoint3d& point : data.angularPoints) point = QyGePoint3d(0, 0, 0);
  data.normal = QyGeVector3d(0, 0, 1);
  data.centre = QyGePoint3d(0, 0, 0);
  data.radius = 0;
  data.extArcStartAngle = 0;
  data.extArcEndAngle = 0;
  data.storedAngle = 0;
  data.toleranceTextHeight = 1.0;
  data.textHeightOverride = 0;
  for (QyGePoint3d* point :
       {&data.defPoint, &data.textPosition, &data.blockPosition, &data.xLine1Point,
        &data.xLine2Point, &data.chordPoint, &data.arcPoint})
    *point = QyGePoint3d(0, 0, 0);
  data.leaderLength = 0;
  data.horizontalRotation = 0;
  data.measurement = 0;
  data.rotation = 0;
  data.obliqueAngle = 0;
  data.textRotation = 0;
  data.furtherReal = 0;
  data.textRotated = 0;
  data.builderSwitches[0] = data.builderSwitches[1] = 0;
  data.mark = 1;
  data.builderSwitch = 0;
  data.typeFlags = 0;
  data.chosenOrientation = 0;
  data.lineWeight = -1;
  data.furtherWord = 0;
  data.furtherInteger = 0;
  data.colorIndex = 256;
  data.colorWord = 0xC0000000u;
  data.colorText.Empty();
  data.furtherReal2 = 1.0;
}
