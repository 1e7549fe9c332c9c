#pragma once
// The PDF export dialog: one PDF of the open drawing, or of a drawing file it first reads into
// the current control, with its page sizes, title, black and white, and the drawing's extents,
// the area shown or a picked area; and the conversion of every drawing of a folder by the
// desktop program's batch command.
#include <functional>
#include <vector>

#include "cadapi/global/CMdUiDialog.h"
#include "geometry/api/QyGePoint3d.h"

struct resbuf;

class CNewDwgToPdfDialog : public CMdUiDialog {
 public:
  enum : UINT {
    IDD = 15062,
    kOutput = 15157,
    kTitle = 15142,
    kWidth = 15068,
    kHeight = 15153,
    kExportLayouts = 15043,
    kBlackWhite = 15161,
    kRangeExtents = 15162,
    kRangeShown = 15163,
    kRangePicked = 15164,
    kX1 = 15152,
    kY1 = 15154,
    kX2 = 15155,
    kY2 = 15156,
    kAutoHeight = 15042,
    kUseOpen = 15041,
    kInput = 15158,
    kAutoRun = 15172,
    kChooseOutput = 15165,
    kChooseInput = 15167,
    kPick = 15166,
    kFolder = 15159,
  };
  static constexpr const wchar_t* kSection = L"KvCADCloud";

  struct Values {
    CString output;
    CString title = _T("KvCAD");
    CString width = _T("2610");
    CString height = _T("3912");
    bool exportLayouts = false;
    bool blackWhite = false;
    int rangeType = 0;
    CString x1, y1, x2, y2;
    bool autoHeight = false;
    bool useOpen = false;
    CString input;
    bool autoRun = false;
  };

  // What sends the folder conversion: the control, the command and the arguments (owned by the
  // call). The desktop program's command queue unless a test puts another.
  using BatchSender = std::function<bool(const wchar_t* command, resbuf* arguments)>;
  static void SetBatchSender(BatchSender sender);

  explicit CNewDwgToPdfDialog(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  const Values& values() const { return m_values; }
  // The drawings of a folder a folder conversion takes, in the order the folder lists them.
  static std::vector<CString> FolderDrawings(const CString& folder);
  // The output completed for the document's file name (empty: none).
  static CString CompleteOutput(const CString& output, const CString& documentFile);
  // The height that follows a window of dx by dy for the width.
  static int FollowingHeight(int width, double dx, double dy);

 private:
  void Take();
  void Put();
  void UpdateEnabled();
  void ReadSettings();
  void StoreSettings();
  void OnExport();
  void OnChooseOutput();
  void OnChooseInput();
  void OnPick();
  void OnConvertFolder();
  bool ReadInput();
  bool Sizes(int& width, int& height);
  bool Window(int width, int& height, QyGePoint3d& min, QyGePoint3d& max);
  bool ExportExtents(const CString& output, int width, int height);
  bool ExportWindow(const CString& output, int width, int height, QyGePoint3d min, QyGePoint3d max);

  Values m_values;
};
