#pragma once
// One coordinate (X, Y or Z) of a point row in the grid, with a button that asks the palette to
// pick the point in the drawing. The three entries of a point share a coordinate group, which
// the X entry makes and frees; a picked point is shown through the group and then committed as
// a whole.
#include "geometry/api/QyGePoint3d.h"
#include "platform/ui/CMFCPropertyGridProperty.h"

namespace KvPropEdit {

class CObjectPropertyData;
struct CoordinateGroup;

class CKvGridCoordProperty : public CMFCPropertyGridProperty {
 public:
  CKvGridCoordProperty(const CString& name, const CString& value, LPCTSTR description,
                       CObjectPropertyData* row);
  ~CKvGridCoordProperty() override;

  void OnDrawButton(CDC* dc, CRect rectButton) override;
  void OnClickButton(CPoint point) override;

  bool picked = false;
  QyGePoint3d pickedPoint;
  CoordinateGroup* group = nullptr;
  bool ownsGroup = false;
};

}  // namespace KvPropEdit
