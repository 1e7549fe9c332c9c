#pragma once
// The conversion dialogs' common base: a list of items shown as 200 by 200 pictures with an
// add item last, an output folder, a black-and-white box, a progress bar and the label of the
// item being converted. Here the items are areas picked in the current drawing; the batch
// dialogs keep files instead and override what differs.
#include <memory>
#include <utility>
#include <vector>

#include "cadapi/global/CMdUiDialog.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/ui/UiResources.h"

#include "platform/ui/CProgressCtrl.h"

// The click notice of the list: the header and the clicked item (-1 beside the items).
struct KvListClickNotice {
  NMHDR hdr;
  int item;
};

class UtilDwgCut : public CMdUiDialog {
 public:
  enum : UINT {
    kStart = 3002,
    kExit = 3003,
    kChoosePath = 3004,
    kFolderLabel = 3010,
    kList = 3090,
    kProgress = 3095,
    kCurrentLabel = 3096,
    kCurrent = 3097,
    kBlackWhite = 3098,
    kFolder = 3103,
    kAddBitmap = 15002,
  };
  // The profile section shared by every conversion dialog, and its folder entry.
  static constexpr const wchar_t* kSection = L"CDWGToPDFDialog";
  static constexpr const wchar_t* kSavePath = L"SavePath";
  static constexpr int kPictureSide = 200;
  // The list's click notice code.
  static constexpr UINT kClickCode = static_cast<UINT>(-2);

  struct Area {
    QyGePoint3d min;
    QyGePoint3d max;
  };
  struct Item {
    CString text;
    int picture = 0;
  };

  UtilDwgCut(UINT templateId, CWnd* parent);

  virtual void SetFileExt(const CString& extension);
  virtual void OnExit();
  virtual BOOL InitConvertDialog();
  virtual void SaveState();
  virtual void OnListClick(int item);
  virtual void OnChoosePath();
  virtual void OnStartConvert();
  virtual bool AddItem();
  virtual bool RemoveItem(int index);

  const std::vector<Area>& areas() const { return m_areas; }
  const std::vector<Item>& items() const { return m_items; }
  // The image list: picture 0 is the add picture.
  const std::vector<UiImage>& pictures() const { return m_pictures; }
  const CString& drawingName() const { return m_drawingName; }
  const CString& fileExt() const { return m_extension; }
  // The name part of a document's file name: after the last backslash or slash, before the
  // last dot.
  static CString DrawingNameOf(const CString& fileName);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCancel() override;

  // The list's items and pictures.
  void InsertItem(int position, const CString& text, int picture);
  void DeleteItem(int position);
  void AppendAddItem();
  int AddPicture(const UiImage& picture);
  void RemovePicture(int index);
  void ClearPictures();
  void UpdateStartButton();
  // The output folder typed or chosen; empty when it is not an existing folder.
  CString ExistingFolder() const;
  bool BlackWhite() const;
  CProgressCtrl* Progress() const;
  void SetCurrent(const CString& text);

  std::vector<Area> m_areas;
  std::vector<Item> m_items;
  std::vector<UiImage> m_pictures;
  CString m_drawingName;
  CString m_extension = _T("dwg");
  // Kept while the window lives, so that the state is still known once its controls are gone.
  bool m_blackWhite = false;
  bool m_saveState = true;

  std::unique_ptr<CProgressCtrl> m_ownedBar;

 private:
  bool PickArea(Area& area);
  bool PictureOf(const Area& area, UiImage& picture);
  void RebuildFrom(int position);
};
