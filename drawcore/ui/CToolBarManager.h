#pragma once
// The tool bars of one control window: which definition files the control loads, one kit tool
// bar per file with its buttons and property boxes, a command id for every button with the
// button's icon in the kit's shared image manager, and the table from command id to item
// through which the control window enables the buttons and runs their commands.
#include <map>
#include <memory>
#include <vector>

#include "drawcore/ui/ToolBarInfo.h"
#include "platform/ui/UiResources.h"
#include "platform/win/CString.h"

class CDownLoadToTempFile;
class CPropertyToolBarControl;
class CWnd;
class CXTPCommandBars;
class CXTPToolBar;
class KvDocBase;

class CToolBarManager {
 public:
  // The browser mode's one file, the express tools' file and the filter that matches no file.
  static constexpr const wchar_t* kBrowserFile = L"KVDRAW-BROWNER_TOOLBAR.KVT";
  static constexpr const wchar_t* kExpressToolsFile = L"KVDRAW-TOOLBAR-ET.KVT";
  static constexpr const wchar_t* kEmptyFilter = L"__KvDraw_Empty.kvt";
  static constexpr const wchar_t* kExpressToolsModule = L"extools";
  // The caption of the undo button that a control without undo records disables.
  static constexpr const wchar_t* kUndoCaption = L"操作回退";
  // The linetype box the manager makes itself.
  static constexpr int kLineTypeWidth = 180;
  static constexpr int kLineTypeDropHeight = 700;

  // What the manager builds on: the control window, its command bars, the keeper of its
  // property boxes and its document (whose browser flag is read). The window and the bars may
  // not be null.
  struct Site {
    CWnd* window = nullptr;
    CXTPCommandBars* bars = nullptr;
    CPropertyToolBarControl* property = nullptr;
    KvDocBase* document = nullptr;
  };

  CToolBarManager();
  ~CToolBarManager();
  CToolBarManager(const CToolBarManager&) = delete;
  CToolBarManager& operator=(const CToolBarManager&) = delete;

  // Sets the filter from the local names of the comma-separated list and downloads its web
  // entries (from listed hosts only) to temporary files, which load first.
  void SetToolBarFiles(const wchar_t* files);
  // Clears, attaches the site, sets the kit's options and loads every file found; true when
  // files were found.
  bool Init(const Site& site, bool show);
  // The files to load: the downloaded ones, then the resource folder's by the filter or the
  // browser mode, in descending order of their paths; true when there is any.
  bool GetToolBarFiles(std::vector<CString>& files) const;
  // Reads the file and builds its bar: 1 when a new bar was built, else 0 (also before Init).
  int LoadToolBar(const CString& path, bool show, const CString& webFolder = CString());
  // Removes every bar when any id exists, takes the new list and loads again; true when files
  // were found.
  bool ReLoadToolBars(const wchar_t* files, bool show);
  // Removes every bar, id, icon, property box and downloaded file; ids start again at 3024.
  void RemoveAllToolBars();
  // Removes the bar of the title with its items and ids; false when there is none.
  bool RemoveToolBar(const CString& title);
  // Enables or disables the first button, in id order, with the caption.
  void EnableControl(const CString& caption, bool enable);
  // 1 when the title has a record, else 0.
  int ShowToolBar(const CString& title, bool show);
  // Sets or clears the begin-group mark before the listed controls (all for an empty list);
  // false when the bar does not exist.
  bool SetControlSeparator(const CString& title, const CString& captions, bool on);
  // Hides or shows the listed controls (all for an empty list); false when the bar does not
  // exist.
  bool HideControls(const CString& title, const CString& captions, bool hide);
  // Shows or hides every built bar.
  void ShowAllToolBars(bool show);

  // The item of the button with the id; null for none.
  BarItem* ItemOf(int id) const;
  const std::map<int, BarItem*>& Ids() const { return m_ids; }
  // The record of the title (upper-cased); null for none.
  ToolBarInfo* Find(const CString& title) const;
  CXTPToolBar* BarOf(const CString& title) const;
  const CString& Filter() const { return m_filter; }
  // The downloaded files and the web folder each came from.
  const std::vector<CString>& ExtraFiles() const { return m_extraFiles; }
  CString WebFolderOf(const CString& path) const;
  CImageList& Images() { return m_images; }
  bool IsInitialised() const { return m_site.window != nullptr; }

 private:
  void Clear();
  void CreateImages();
  void DeleteExtraFiles();
  void LoadFiles(bool show);
  void AddItems(ToolBarInfo& info, CXTPToolBar& bar);
  // The property box a combo box row makes on the bar; null when it exists already.
  CWnd* MakeComboBox(int kind, CXTPToolBar& bar);
  void AddButton(BarItem& item, CXTPToolBar& bar, bool beginGroup);
  void Dock(const ToolBarInfo& info, CXTPToolBar& bar, CXTPToolBar* beside);
  void DropIds(const ToolBarInfo& info);
  static void RemoveIconOf(int id);

  Site m_site;
  // By upper-cased title.
  std::map<CString, std::unique_ptr<ToolBarInfo>> m_toolBars;
  std::map<int, BarItem*> m_ids;
  CImageList m_images;
  CString m_filter;
  std::vector<CString> m_extraFiles;
  std::vector<std::unique_ptr<CDownLoadToTempFile>> m_downloads;
  std::map<CString, CString> m_webFolders;
};
