#pragma once
// The flags of one document: red crosses at drawing points, drawn over the view on each display
// update in ascending number order. Any flag can be hidden and shown again; flags go only with
// their document and never enter the drawing.
#include <cstdint>
#include <map>

#include "drawcore/commands/CKvDrawDynamicDrawObject.h"
#include "geometry/api/QyGePoint3d.h"

class CDrawFlag : public CKvDrawDynamicDrawObject {
 public:
  struct Flag {
    QyGePoint3d position;
    bool visible = true;
  };

  explicit CDrawFlag(COcxDlg* control) : CKvDrawDynamicDrawObject(control) {}
  ~CDrawFlag() override = default;
  void Draw(CDC* dc) override;

  // The next flag number of the process: 1 for the first flag, shared by every document.
  static int32_t NextNumber();

  std::map<int32_t, Flag> m_flags;
  bool m_registered = false;
};
