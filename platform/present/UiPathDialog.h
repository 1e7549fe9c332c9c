#pragma once
// What stands in for the system's file and folder choosers without zenity: a plain dialog with
// one path box (the file dialog's current path or the browser's selected folder in it) and OK
// and Cancel. A file name typed without an extension gets the first extension of the dialog's
// filter (or its default extension); OK with an empty box is no choice.
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"

class CFileDialog;
class UiFolderBrowser;

class UiPathDialog : public CDialog {
 public:
  explicit UiPathDialog(CFileDialog& fileDialog);
  explicit UiPathDialog(UiFolderBrowser& folderBrowser);
  // Runs it for the file dialog: the file dialog then holds the path and ends with OK, or ends
  // with cancel.
  static void Answer(CFileDialog& fileDialog);
  // Runs it for the folder browser: the browser then holds the folder and ends with OK, or ends
  // with cancel. OK with a path that is no folder keeps the box open with the path selected.
  static void Answer(UiFolderBrowser& folderBrowser);
  // The first extension of a "name|*.a;*.b|...||" filter, without its dot ("" for none or "*").
  static CString FirstExtension(const CString& filter);

  BOOL OnInitDialog() override;
  void OnOK() override;
  const CString& Path() const { return m_path; }

 private:
  CFileDialog* m_fileDialog = nullptr;
  UiFolderBrowser* m_folderBrowser = nullptr;
  CEdit* m_box = nullptr;
  CString m_path;
};
