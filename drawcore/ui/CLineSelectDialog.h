#pragma once
// The linetype selection dialog ("线型选择"): the linetypes of the current drawing with a drawn
// sample of each; the chosen name after IDOK. Its load button loads or reloads a linetype of a
// linetype file into the drawing and shows it in the list.
#include <map>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/core/CKvDrawDialog.h"
#include "drawcore/grid/CMyListCtrl.h"
#include "platform/ui/UiResources.h"

class CLineSelectDialog : public CKvDrawDialog {
 public:
  CLineSelectDialog(CWnd* parent, const CString& startName);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Runs the loading dialog and puts its linetype into the current drawing: added when new,
  // its pattern replaced when the user agrees to reload it. The id of that linetype; null when
  // cancelled, refused or when the definition gives no linetype.
  QyDbObjectId LoadLinetype();

  CMyListCtrl& List() { return m_list; }
  const CString& Name() const { return m_name; }
  // The sample image of a linetype; -1 when it has none.
  int SampleOf(const QyDbObjectId& id) const;

  static constexpr int kSampleWidth = 130;
  static constexpr int kSampleHeight = 8;
  static constexpr UINT_PTR kCloseTimer = 3242;

 private:
  // Draws the linetype's sample into the image list; false when it gets none.
  bool MakeSample(const QyDbObjectId& id);
  void FillRows();
  // Shows the loaded linetype: a new row, or the row of its name with the new sample.
  void ShowLoaded(const QyDbObjectId& id);

  CMyListCtrl m_list;
  CImageList m_images;
  std::map<QyDbObjectId, int> m_samples;
  CString m_name;
};
