// The builder's working record after construction and after a reset, and a fresh variable row.
#include "cadapi/dimension/DimensionData.h"

#include <gtest/gtest.h>

#include "cadapi/dimension/DimVarRow.h"

namespace {

// Holds construction and reset to one set of start values, since the test below calls it for both.
void ExpectResetValues(const DimensionData& data) {
  EXPECT_EQ(data.normal, QyGeVector3d(0, 0, 1));
  EXPECT_EQ(data.lineWeight, -1);
  EXPECT_EQ(data.colorIndex, 256);
  EXPECT_EQ(data.colorWord, 0xC0000000u);
  EXPECT_EQ(data.mark, 1);
  EXPECT_EQ(data.toleranceTextHeight, 1.0);
  EXPECT_EQ(data.furtherReal2, 1.0);
  EXPECT_EQ(data.defPoint, QyGePoint3d(0, 0, 0));
  EXPECT_EQ(data.angularPoints[3], QyGePoint3d(0, 0, 0));
  EXPECT_EQ(data.measurement, 0);
  EXPECT_EQ(data.typeFlags, 0);
  EXPECT_EQ(data.colorText, CString());
}

TEST(DimensionData, ConstructionAndResetGiveTheStartValuesAndKeepTexts) {
  DimensionData data;
  ExpectResetValues(data);
  // Each field changed from here to typeFlags gets a value unlike its start value, so a reset that
  // left one untouched would fail the second check.
  data.normal = QyGeVector3d(1, 0, 0);
  data.lineWeight = 25;
  data.colorIndex = 3;
  data.colorWord = 0xC3000003u;
  data.mark = 0;
  data.defPoint = QyGePoint3d(1, 2, 3);
  data.angularPoints[3] = QyGePoint3d(4, 5, 6);
  data.measurement = 12.5;
  data.typeFlags = 33;
  data.dimensionText = _T("<>mm");
  data.layerName = _T("DIM");
  data.text = _T("t");
  // Of the four texts set here this is the one the reset must clear; the other three have to come
  // through unchanged.
  data.colorText = _T("red");
  ResetDimensionData(data);
  ExpectResetValues(data);
  EXPECT_EQ(data.dimensionText, CString(_T("<>mm")));
  EXPECT_EQ(data.layerName, CString(_T("DIM")));
  EXPECT_EQ(data.text, CString(_T("t")));
}

TEST(DimensionData, AVariableRowStartsEmpty) {
  // A const object without an initializer compiles only while the type supplies its own defaults,
  // so removing a default can break the build here.
  const DimVariableEntry row;
  EXPECT_EQ(row.name, CString());
  EXPECT_EQ(row.groupCode, 0);
  EXPECT_EQ(row.variableNumber, 0);
  EXPECT_EQ(row.valueType, 0);
  EXPECT_EQ(row.realValue, 0.0);
  EXPECT_EQ(row.intValue, 0);
  EXPECT_EQ(row.textValue, CString());
  EXPECT_TRUE(row.id.isNull());
}

}  // namespace
