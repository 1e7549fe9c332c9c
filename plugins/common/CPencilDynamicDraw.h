#pragma once
// The stroke so far drawn over the control's view: one pixel wide, black on a white view and
// white on any other.
#include <vector>

#include "drawcore/commands/CKvDrawDynamicDrawObject.h"
#include "geometry/api/QyGePoint3d.h"
#include "plugins/common/CPencilNamespace.h"

namespace KV_PENCIL_NAMESPACE {

class CPencilDynamicDraw : public CKvDrawDynamicDrawObject {
 public:
  explicit CPencilDynamicDraw(COcxDlg* control) : CKvDrawDynamicDrawObject(control) {}
  ~CPencilDynamicDraw() override = default;
  void Draw(CDC* dc) override;

  std::vector<QyGePoint3d> m_points;
};

}  // namespace KV_PENCIL_NAMESPACE
