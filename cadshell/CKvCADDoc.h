#pragma once
// A drawing document of the program. It holds nothing of the drawing: it connects the frame's
// open, save and modified-flag protocol to the drawing control of its first view, which owns
// the drawing. Opening only records the file in the view (the view reads it once its control
// exists); saving always writes the own format beside the file that was opened.
#include "platform/ui/CDocument.h"

class CKvCADView;
class COcxDlg;

class CKvCADDoc : public CDocument {
  DECLARE_DYNCREATE(CKvCADDoc)

 public:
  // The file dialogs' filters.
  static constexpr const wchar_t* kOwnFormatFilter = L"KVG files (*.kvg)|*.kvg||";
  static constexpr const wchar_t* kDwgFirstFilter =
      L"DWG files (*.dwg)|*.dwg|KVG files (*.kvg)|*.kvg|DXF files (*.dxf)|*.dxf||";
  // Save (Ctrl+S), save in the own format, save as DWG.
  static constexpr UINT kSaveCommand = 57603;
  static constexpr UINT kSaveAsCommand = 57604;
  static constexpr UINT kSaveAsDwgCommand = 312;
  // The configured default DWG version of the saves.
  static constexpr int kDefaultVersion = 409;

  CKvCADDoc();
  ~CKvCADDoc() override;

  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCTSTR path) override;
  BOOL OnSaveDocument(LPCTSTR path) override;
  BOOL IsModified() override;
  BOOL DoFileSave() override;

  // The first view when it is a drawing view, and its control; null otherwise.
  CKvCADView* DrawingView() const;
  COcxDlg* Control() const;

 private:
  // The save dialog with the default extension and filter: the chosen file (its folder is
  // remembered), or empty when cancelled.
  CString AskForFile(const wchar_t* extension, const wchar_t* filter);
  // Saves to the file and makes it the document's path; FALSE when the save failed.
  BOOL SaveTo(const CString& file);
  void OnSaveAs(const wchar_t* extension, const wchar_t* filter);
};
