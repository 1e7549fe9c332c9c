/*
 * Turns two world corners into one crossing selection. The constructor fixes the database, both
 * matrices, the display and the filter, and Select only reads them, so a later change of the user
 * coordinate system does not reach it. A part that could not be set up makes Select return an
 * empty list.
 */
#include "drawcore/analysis/KvCompareWindow.h"

#include <algorithm>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KplDbgDisableOrtho.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvSSGet.h"
#include "cadapi/global/KvCoordinateSystem.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "kernel/core/KvKernel.h"
#include "kernel/space/SpaceData.h"

KvCompareWindow::KvCompareWindow(const resbuf* filter) {
  auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  // The database the points are converted with: the document's, else the current drawing's.
  QyDbDatabase* converting = document != nullptr ? document->DataBase() : nullptr;
  if (converting == nullptr) converting = Kv::qydbCurDwg();
  if (converting != nullptr) Kv::getWcsToUcsMatrix(m_toUser, converting);
  // The database selected in: the document's, else the working one.
  m_database = document != nullptr && document->GetDatabase() != nullptr
                   ? document->GetDatabase()
                   : KvServices::ActiveDocument().workingDatabase();
  // Leaves the display null and the filter marked as not built, and no guard is made.
  if (m_database == nullptr) return;
  m_noOrtho = std::make_unique<QyEdImpJigOrthoTmpDisable>(m_database);
  m_noSnap = std::make_unique<QyEdImpJigOsnapTmpDisable>(m_database);
  m_toWorld = m_database->getUcsMatrix();
  m_display = document != nullptr ? document->DisplayHandle() : nullptr;
  m_filterBuilt = m_filter.Build(filter);
}

// The guards put the point-input status back in the reverse order of their making.
KvCompareWindow::~KvCompareWindow() {
  m_noSnap.reset();
  m_noOrtho.reset();
}

void KvCompareWindow::Select(const QyGePoint3d& low, const QyGePoint3d& high,
                             std::vector<QyDbObjectId>& ids) const {
  ids.clear();
  if (m_database == nullptr || !m_filterBuilt || m_display == nullptr) return;
  QyGePoint3d a = low, b = high;
  a.transformBy(m_toUser);
  b.transformBy(m_toUser);
  // The rectangle is square to the user axes, so in the world it may be turned, and the box around
  // its corners larger than the given window. With user axes turned by 45 degrees, the corners (0,
  // 0) and (2, 0) give a box from (0, -1) to (2, 1).
  const QyGePoint3d user[4] = {a, b, QyGePoint3d(a.x, b.y, a.z), QyGePoint3d(b.x, a.y, a.z)};
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  for (int i = 0; i < 4; ++i) {
    QyGePoint3d w = user[i];
    w.transformBy(m_toWorld);
    // The first corner replaces the initial zeros, which would otherwise pull the box towards the
    // origin.
    x1 = i == 0 ? w.x : std::min(x1, w.x);
    y1 = i == 0 ? w.y : std::min(y1, w.y);
    x2 = i == 0 ? w.x : std::max(x2, w.x);
    y2 = i == 0 ? w.y : std::max(y2, w.y);
  }
  Kv::SSRectIds(x1, y1, x2, y2, SpaceData::kGetCross, m_display, m_filter, nullptr, ids);
}
