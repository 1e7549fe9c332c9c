#pragma once
// The batch print dialog: a list of areas printed one after the other with the settings of the
// embedded settings dialog, or only what its preview shows. A job that fails does not stop the
// batch; the dialog tells how many did.
#include <memory>
#include <vector>

#include "drawcore/output/CPrintDialogBase.h"
#include "drawcore/output/stuBatchPrintData.h"

class CMyListCtrl;

class CBatchPrintDialog : public CPrintDialogBase {
 public:
  static constexpr UINT kTemplateId = 4090;
  static constexpr UINT kPrintCurrent = 1012;
  static constexpr UINT kListFrame = 4042;
  static constexpr UINT kSettingsFrame = 4043;
  static constexpr UINT kList = 5356;

  CBatchPrintDialog(CKvPrintPreView* holder, CKvPrintData* printData,
                    const KvPrintSetTarget& target, const std::vector<stuBatchPrintData>& areas);
  ~CBatchPrintDialog() override;
  CBatchPrintDialog(const CBatchPrintDialog&) = delete;
  CBatchPrintDialog& operator=(const CBatchPrintDialog&) = delete;
  static void RegisterTemplate();

  BOOL OnInitDialog() override;
  // Prints every area in turn; an input error stops with the dialog open, a failed job does
  // not. Closes with OK after the last area.
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  CMyListCtrl* List() const { return m_list.get(); }
  // The jobs of this dialog that failed, and the reason of the last.
  int m_failedJobs = 0;
  CString m_lastFailure;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowEntry(int index);
  // One print; false for an input error (reported with the cancel text after it).
  bool PrintOnce();

  std::vector<stuBatchPrintData> m_areas;
  std::unique_ptr<CMyListCtrl> m_list;
};
