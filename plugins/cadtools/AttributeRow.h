#pragma once
// One attribute of a block reference as the enhanced attribute editor edits it: a copy, which
// reaches the drawing only when the editor applies its rows.
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

namespace cadtools {

struct AttributeRow {
  CString value;
  // Always empty: a reference's attributes carry no prompt of their own.
  CString prompt;
  CString tag;
  CString textStyleName;
  double height = 0;
  double widthFactor = 1;
  double rotation = 0;
  double oblique = 0;
  QyCmColor color;
  QyDbObjectId id;
};

}  // namespace cadtools
