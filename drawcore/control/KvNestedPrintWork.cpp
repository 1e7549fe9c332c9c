#include "drawcore/control/KvNestedPrintWork.h"

#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/output/CKvNestedPrint.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/view/KvViewData.h"

KvNestedPrintWork::KvNestedPrintWork() = default;
KvNestedPrintWork::KvNestedPrintWork(const KvNestedPrintWork& other) = default;
KvNestedPrintWork& KvNestedPrintWork::operator=(const KvNestedPrintWork& other) = default;
// The job's own destructor finishes it when the last holder lets it go.
KvNestedPrintWork::~KvNestedPrintWork() = default;

int KvNestedPrintWork::BeginPrint(const wchar_t* printerName, const wchar_t* paperName,
                                  int orientation, const wchar_t* text, const wchar_t* jobName) {
  if (m_job != nullptr) {
    m_job->Finish();
    m_job.reset();
  }
  auto job = std::make_shared<CKvNestedPrint>();
  if (!job->Begin(printerName, paperName, orientation, text, jobName)) return 0;
  m_job = std::move(job);
  return 1;
}

int KvNestedPrintWork::Print(COcxDlg* control, QyGePoint3d corner1, QyGePoint3d corner2,
                             CRect* margins, const wchar_t* /*unused*/, int marginsAreArea,
                             QyGePoint3d* centre, double scale) {
  if (m_job == nullptr || control == nullptr) return 0;
  COcxDoc* document = control->GetDocument();
  if (document == nullptr) return 0;
  KvNestedWindow window;
  window.document = document;
  const KvViewData* view = document->ViewData();
  window.angle = view != nullptr ? view->GetViewAng() : 0.0;
  window.first = QyGePoint2d(corner1.x, corner1.y);
  window.second = QyGePoint2d(corner2.x, corner2.y);
  window.margins = margins;
  window.marginsAreArea = marginsAreArea;
  const QyGePoint2d centrePoint =
      centre != nullptr ? QyGePoint2d(centre->x, centre->y) : QyGePoint2d();
  window.centre = centre != nullptr ? &centrePoint : nullptr;
  window.scale = scale;
  window.imageBackground = control->ImageBackground();
  return m_job->Print(window);
}

int KvNestedPrintWork::EndPrint() {
  if (m_job == nullptr) return 0;
  const int result = m_job->Finish();
  m_job.reset();
  return result;
}
