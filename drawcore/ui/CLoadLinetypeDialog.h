#pragma once
// The linetype loading dialog ("线型加载或重载"): the linetypes of a linetype file, the one
// chosen handed back with its name, description and definition, and a reload of every linetype
// of the file into the current drawing at once.
#include <vector>

#include "drawcore/core/CKvDrawDialog.h"
#include "drawcore/grid/CMyListCtrl.h"

class CLoadLinetypeDialog : public CKvDrawDialog {
 public:
  explicit CLoadLinetypeDialog(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Empties the list and fills it from the linetype file; "加载线型文件 %s失败" when the file
  // cannot be read.
  void ReadFile(const CString& path);
  // Adds or overwrites every linetype of the file in the current drawing, one command-line line
  // for each definition that gives no linetype, then closes the dialog with IDCANCEL.
  void ReloadAll();

  CMyListCtrl& List() { return m_list; }
  const CString& Path() const { return m_path; }
  const CString& Name() const { return m_name; }
  const CString& Description() const { return m_description; }
  const CString& Definition() const { return m_definition; }

  static constexpr UINT_PTR kCloseTimer = 232;

 private:
  // Takes the three texts of the row; false for a row without valid data.
  bool TakeRow(int row);
  void ChooseFile();

  CMyListCtrl m_list;
  CString m_path;
  std::vector<CString> m_names;
  std::vector<CString> m_descriptions;
  std::vector<CString> m_definitions;
  CString m_name;
  CString m_description;
  CString m_definition;
};
