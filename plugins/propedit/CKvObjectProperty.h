#pragma once
// The property editor's hook in the drawing control: it puts the document's palette into the
// control's property pane, moves it with the pane and refreshes it when the pane is shown or
// hidden. It is the only way a palette window comes into being.
#include "drawcore/core/IKvObjectProperty.h"

namespace KvPropEdit {

class CKvObjectProperty : public IKvObjectProperty {
 public:
  // Registers itself with the control (a second registration is ignored there).
  CKvObjectProperty();
  ~CKvObjectProperty() override = default;
  CKvObjectProperty(const CKvObjectProperty&) = delete;
  CKvObjectProperty& operator=(const CKvObjectProperty&) = delete;

  int CreatePropertyEditWindow(CWnd* parent, COcxDlg* control) override;
  int MovePropertyEditWindow(const RECT& rect, COcxDlg* control) override;
  int UpdatePropertyEditWindow(COcxDlg* control) override;
};

}  // namespace KvPropEdit
