/*
 * Hosts a drawing control in a dialog and has it paint a chosen view into a caller's device
 * context. OnInitDialog must have run first: it creates the control, opens the file and records
 * the result that DrawViewToDC checks. DrawViewToDC then writes the view record and passes the
 * matching window corners to the control.
 */
#include "drawcore/commands/CDrawToDCDialog.h"

#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/core/KvDrawServices.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGePoint2d.h"

namespace {
// A tool bar file list that names no file, so that the hosted control has no tool bars.
constexpr const TCHAR* kNoToolBars = _T("1010ADA9-D8A2-43d1-A52D-D84D5C05F4EA_NOTOOLBAR.kvt");
}  // namespace

CDrawToDCDialog::CDrawToDCDialog(const CString& path, CStatusBarInformationReactor* reactor,
                                 int openMode)
    : CDialog(IDD_DRAWTODC_DIALOG, nullptr),
      m_path(path),
      m_reactor(reactor),
      m_openMode(openMode) {}

CDrawToDCDialog::~CDrawToDCDialog() {
  if (m_control != nullptr) KvDrawServices::HostedControls().FreeControl(m_control);
  m_control = nullptr;
}

BOOL CDrawToDCDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  KvHostedControls& hosted = KvDrawServices::HostedControls();
  m_control = hosted.CreateControl(this, RECT{0, 0, 1500, 1500}, CString(kNoToolBars));
  // Without a control m_opened stays false, so DrawViewToDC refuses this host.
  if (m_control == nullptr) return TRUE;
  if (m_reactor != nullptr) hosted.RegisterStatusReactor(m_control, m_reactor);
  m_opened = hosted.OpenDrawing(m_control, m_path, m_openMode) != 0;
  // The reactor is taken off straight after the open, so it need not stay registered while views
  // are drawn.
  if (m_reactor != nullptr) hosted.RemoveStatusReactor(m_control, m_reactor);
  return TRUE;
}

bool DrawViewToDC(CDrawToDCDialog* host, CDC* dc, int width, int height, const QyGePoint3d& centre,
                  double angle, double unitsPerPixel) {
  if (host == nullptr || host->HostedControl() == nullptr || !host->IsOpened()) return false;
  KvHostedControls& hosted = KvDrawServices::HostedControls();
  COcxDlg* control = host->HostedControl();
  // Pixels times units per pixel: 200 x 100 pixels at 0.5 units give a view 100 units wide and 50
  // high.
  const double viewWidth = width * unitsPerPixel;
  const double viewHeight = height * unitsPerPixel;
  {
    // The inner scope ends the record's write access before the control draws.
    QyDbObjectPointer<QyDbViewportTableRecord> record(hosted.CurrentViewportId(control),
                                                      QyDb::kForWrite);
    if (record.openStatus() != Qycore::eOk) return false;
    record->setWidth(viewWidth);
    record->setHeight(viewHeight);
    record->setCenterPoint(QyGePoint2d(centre.x, centre.y));
    record->setViewTwist(angle);
  }
  const QyGePoint2d middle(centre.x, centre.y);
  QyGePoint2d corner1(centre.x - viewWidth / 2, centre.y - viewHeight / 2);
  QyGePoint2d corner2(centre.x + viewWidth / 2, centre.y + viewHeight / 2);
  // A quarter turn takes a corner at (50, 25) from the centre to (-25, 50); an angle within the
  // epsilon of zero needs no turn.
  if (std::fabs(angle) > KvBase::kDblEpsilon) {
    const QyGeMatrix2d rotation = QyGeMatrix2d::rotation(angle, middle);
    corner1.transformBy(rotation);
    corner2.transformBy(rotation);
  }
  return hosted.DrawWindowToDC(control, dc, width, height, corner1, corner2);
}
