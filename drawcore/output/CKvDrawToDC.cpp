/*
 * Reads a drawing into the control of a hidden dialog and draws it into the caller's device
 * context. CKvDrawToDC keeps its state in CKvDrawToDCImp: the dialog and the centre. OpenDwgFile
 * has to succeed before GetBound, Draw or Draw2 gives a result, while SetCenterPoint may be called
 * at any time and its centre is kept when another file is opened.
 */
#include "drawcore/output/CKvDrawToDC.h"

#include "cadapi/database/KvDatabaseBound.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/output/CKvDrawToDCImp.h"
#include "geometry/api/QyGePoint2d.h"

namespace {

// The side in pixels of a view asked with no size.
constexpr int kDefaultSide = 10;

int SideOrDefault(int side) { return side == 0 ? kDefaultSide : side; }

}  // namespace

CKvDrawToDCImp::~CKvDrawToDCImp() { DropDialog(); }

void CKvDrawToDCImp::DropDialog() {
  if (m_dialog == nullptr) return;
  // The window is destroyed first, while the dialog object is still whole and can handle the
  // messages this sends.
  if (m_dialog->GetSafeHwnd() != nullptr) m_dialog->DestroyWindow();
  m_dialog.reset();
}

CKvDrawToDC::CKvDrawToDC() : m_imp(new CKvDrawToDCImp) {}

CKvDrawToDC::~CKvDrawToDC() { delete m_imp; }

bool CKvDrawToDC::OpenDwgFile(const CString& path, CStatusBarInformationReactor* reactor,
                              int readMode) {
  // The earlier host goes before the new one is made, so a failed open leaves nothing of the
  // earlier drawing to draw.
  m_imp->DropDialog();
  CKvDrawLocalResource resources;
  m_imp->m_dialog = std::make_unique<CDrawToDCDialog>(path, reactor, readMode);
  // Made without a parent and never shown: the control only needs a window to live in.
  if (!m_imp->m_dialog->Create(IDD_DRAWTODC_DIALOG, static_cast<CWnd*>(nullptr))) return false;
  // A successful Create only means that the window exists; whether the file was read is asked
  // separately.
  return m_imp->m_dialog->IsOpened();
}

COcxDlg* CKvDrawToDC::GetOcxHandle() const {
  return m_imp->m_dialog != nullptr ? m_imp->m_dialog->HostedControl() : nullptr;
}

void CKvDrawToDC::SetCenterPoint(const QyGePoint3d& centre) { m_imp->m_centre = centre; }

bool CKvDrawToDC::GetBound(QyGePoint3d& minimum, QyGePoint3d& maximum) const {
  if (!m_imp->IsOpened()) return false;
  QyDbDatabase* database = KvDrawServices::HostedControls().Database(GetOcxHandle());
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  const bool found = Kv::GetQyDbDatabaseBound(database, minX, minY, maxX, maxY, QyDbObjectId());
  minimum.x = minX;
  minimum.y = minY;
  maximum.x = maxX;
  maximum.y = maxY;
  return found;
}

bool CKvDrawToDC::Draw(CDC* dc, int width, int height, double angle, double scale) {
  if (dc == nullptr) return false;
  width = SideOrDefault(width);
  height = SideOrDefault(height);
  if (scale == 0) scale = 1;
  if (!m_imp->IsOpened()) return false;
  return DrawViewToDC(m_imp->m_dialog.get(), dc, width, height, m_imp->m_centre, angle, scale);
}

bool CKvDrawToDC::Draw2(CDC* dc, int width, int height, const QyGePoint2d& first,
                        const QyGePoint2d& second) {
  if (dc == nullptr || !m_imp->IsOpened()) return false;
  // The view comes from the two corners alone; the stored centre, which Draw uses, plays no part.
  return KvDrawServices::HostedControls().DrawWindowToDC(GetOcxHandle(), dc, SideOrDefault(width),
                                                         SideOrDefault(height), first, second);
}
