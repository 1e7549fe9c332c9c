#pragma once
// What a drawing drawn into device contexts keeps: the hidden host of its control (null until a
// file was opened) and the centre of the view it draws.
#include <memory>

#include "drawcore/commands/CDrawToDCDialog.h"
#include "geometry/api/QyGePoint3d.h"

class CKvDrawToDCImp {
 public:
  CKvDrawToDCImp() = default;
  // Destroying the host frees its control.
  virtual ~CKvDrawToDCImp();
  CKvDrawToDCImp(const CKvDrawToDCImp&) = delete;
  CKvDrawToDCImp& operator=(const CKvDrawToDCImp&) = delete;

  // Whether a host exists and read its file.
  bool IsOpened() const { return m_dialog != nullptr && m_dialog->IsOpened(); }
  // Destroys the host and its control, if any.
  void DropDialog();

  std::unique_ptr<CDrawToDCDialog> m_dialog;
  QyGePoint3d m_centre{0, 0, 0};
};
