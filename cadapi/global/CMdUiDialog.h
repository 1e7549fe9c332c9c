#pragma once
// The modal dialog base of the API for the desktop program and plug-ins. Beyond a modal dialog
// it disables the program's main frame while it runs, lets a derived dialog step aside so that
// the user can pick in the drawing and come back (the editor-command calls), and gives every
// dialog the API's icon and a caption that starts with the build name. Desktop family only.
#include "platform/ui/CDialog.h"

class CMdUiDialogImp;

// Found by its class name "CMdUiDialog" among the window classes.
class CMdUiDialog : public CDialog {
  DECLARE_DYNAMIC(CMdUiDialog)

 public:
  // The dialog template's id, the parent (null: the main window) and the module whose
  // resources hold the template (null: the current resource module).
  CMdUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
  ~CMdUiDialog() override;
  CMdUiDialog(const CMdUiDialog&) = delete;
  CMdUiDialog& operator=(const CMdUiDialog&) = delete;

  // Modeless, from the template of the id.
  BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
  // -1 without a template or when creating or running the dialog fails; else its result.
  INT_PTR DoModal() override;
  // Sets the icons and the caption "build-[caption]" (the build name alone for an empty one).
  BOOL OnInitDialog() override;

 protected:
  // While DoModal runs: hands the drawing back to the user and hides the dialog.
  void BeginEditorCommand();
  // Ends the pick phase: shows the dialog again (non-zero) or ends it as with OK.
  void CompleteEditorCommand(int restoreDialog = TRUE);
  // Ends the pick phase and cancels the dialog.
  void CancelEditorCommand();

 private:
  // The first two steps of ending the pick phase.
  void TakeTheDrawingBack();
  CMdUiDialogImp* m_imp;
};
