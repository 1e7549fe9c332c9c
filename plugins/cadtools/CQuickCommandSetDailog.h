#pragma once
// The quick-command settings: categories, their commands and the aliases of the chosen command,
// edited in three lists and saved to the user's quick-command file.
#include "drawcore/grid/CMyListCtrl.h"
#include "platform/ui/CDialog.h"
#include "plugins/cadtools/KvQuickCommandSet.h"

class CQuickCommandSetDailog : public CDialog {
 public:
  enum : UINT {
    IDD = 15064,
    kCategoryFrame = 15172,
    kCommandFrame = 15167,
    kAliasFrame = 15168,
    kAdd = 15169,
    kDelete = 15041,
    kExport = 15170,
    kImport = 15171,
    kRestore = 15173,
    kCommandList = 9301,
    kAliasList = 9302,
    kCategoryList = 9303,
  };

  explicit CQuickCommandSetDailog(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  // The user's file and the host program's default file.
  static CString UserFile();
  static CString DefaultFile();

  CMyListCtrl& categoryList() { return m_categoryList; }
  CMyListCtrl& commandList() { return m_commandList; }
  CMyListCtrl& aliasList() { return m_aliasList; }
  const cadtools::KvQuickCommandSet& maps() const { return m_set; }
  const CString& currentCategory() const { return m_category; }
  const CString& currentCommand() const { return m_command; }

 private:
  LRESULT OnListEvent(const MyListEvent& event);
  LRESULT OnAliasEdited(int item);
  void FillCategories();
  void FillCommands();
  void FillAliases();
  void OnAdd();
  void OnDelete();
  void OnRestore();
  void OnExport();
  void OnImport();
  // The path chosen in a file dialog offering the settings files; empty when cancelled.
  CString ChooseSettingsFile(BOOL open);

  cadtools::KvQuickCommandSet m_set;
  CMyListCtrl m_categoryList;
  CMyListCtrl m_commandList;
  CMyListCtrl m_aliasList;
  CString m_category;
  CString m_command;
  CString m_editedText;
};
