#pragma once
// One dimension variable in the dimension block builder's table: name, DXF group code, the
// number the builder gives the variable (35659 upward for the older variables, 50205 to 50220
// for the newer ones), the result-buffer type of its value (5001 real, 5003 integer, 5005
// text) and the value in the slot of that type. Every field starts empty or zero.
#include <cstdint>

#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

struct DimVarRow {
  CString name;
  int16_t groupCode = 0;
  int32_t variableNumber = 0;
  int16_t valueType = 0;
  double realValue = 0.0;
  int32_t intValue = 0;
  CString textValue;
  // The object of a variable that names one (text style, arrow block).
  QyDbObjectId id;
};

using DimVariableEntry = DimVarRow;
