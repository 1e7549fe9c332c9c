#pragma once
// The comparison panel of a control's dock bar: a preview control holds a second drawing, the
// comparison lists where the open drawing and that drawing differ, and the row chosen in the
// list is marked in both views.
#include <memory>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/grid/CMyListCtrl.h"
#include "drawcore/ui/KvDockbarBaseDialog.h"
#include "platform/ui/CDialog.h"

class KvCompare;
class KvTabDrawCircle;
class KvTabDrawMatrix;

class CCompareDialog : public KvDockbarBaseDialog {
  DECLARE_DYNCREATE(CCompareDialog)

 public:
  enum : UINT {
    IDD = 15010,
    kStart = 15029,
    kChoose = 15030,
    kListFrame = 15034,
    kList = 15035,
    kResultCaption = 15036,
    kPreviewCaption = 15037,
    kPreviewFrame = 15039,
  };

  CCompareDialog();
  ~CCompareDialog() override;

  bool createPanel(CWnd* parent) override;
  void databaseReInit() override {}
  bool isSuppordynamicCreate() const override { return false; }
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The open dialog for a drawing to compare, starting in the folder chosen last; the path, or
  // empty when cancelled.
  static CString ChooseCompareFile(COcxDlg* control, const std::vector<CString>& extensions);
  // The panel's dialog template.
  static UiDialogTemplate Template();

  CMyListCtrl& resultList() { return m_list; }
  COcxDlg* previewControl() const { return m_preview; }
  const std::vector<QyDbObjectId>& rowIds() const { return m_ids; }
  KvTabDrawMatrix* hostRectangle() const { return m_hostRectangle; }

  // Reads a drawing into the preview, as after choosing it; false when it cannot be read.
  bool ReadCompareFile(const CString& path);
  // Compares the open drawing with the preview's and shows the counts.
  void Compare();
  // Marks the difference of the row in both drawings.
  void ShowDifference(int row);

 private:
  void OnChoose();
  void ClearRows();
  void MakePreview();
  void SizeColumns();
  void AddRow(const QyDbObjectId& id, const TCHAR* kind);
  // Unregisters and deletes the marks and releases the preview; once.
  void Release();

  CMyListCtrl m_list;
  std::unique_ptr<KvCompare> m_compare;
  std::vector<QyDbObjectId> m_ids;
  KvTabDrawMatrix* m_hostRectangle = nullptr;
  KvTabDrawCircle* m_hostCircle = nullptr;
  KvTabDrawMatrix* m_previewRectangle = nullptr;
  KvTabDrawCircle* m_previewCircle = nullptr;
  COcxDlg* m_preview = nullptr;
};

namespace cadtools {
// "Kv_ComPareDialog": shows or hides the panel in the control in front.
void SwitchComparePanel();
}  // namespace cadtools
