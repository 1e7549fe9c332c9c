/*
 * Creates the kernel display of a layout, decides which window it shows and writes that window to
 * the view record. CreateDisplayHandle drives this: it makes the display, ties it to the record,
 * sets colour and mode, then calls DecideWindow and StoreWindow. Deciding the window can also move
 * or resize the layout's sheet. The composite at the end owns a group of such viewports, creates
 * the displays of all its children and answers queries from the active one.
 */
#include "cadapi/layout/KvLayoutViewport.h"

#include <algorithm>
#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/layout/QyDbLayoutBackground.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/core/KvKernel.h"
#include "kernel/view/KvViewData.h"

namespace {

// The view record of an id without opening it; null for another class or a dead id.
QyDbAbstractViewTableRecord* ViewRecordOf(const QyDbObjectId& id) {
  if (id.isNull() || id.record() == nullptr) return nullptr;
  return QyDbAbstractViewTableRecord::cast(id.record()->object);
}

// The planar extents of the entities of a block record; false when none gives extents.
bool SpaceBounds(const QyDbObjectId& blockRecord, double& minX, double& minY, double& maxX,
                 double& maxY) {
  // The outputs are zeroed first, so they hold defined values even when the function returns
  // false.
  minX = minY = maxX = maxY = 0.0;
  QyDbObjectPointer<QyDbBlockTableRecord> record(blockRecord, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return false;
  QyDbExtents extents;
  if (record->blockImp()->getGeomExtents(extents) != Qycore::eOk || !extents.IsValid())
    return false;
  minX = extents.minPoint().x;
  minY = extents.minPoint().y;
  maxX = extents.maxPoint().x;
  maxY = extents.maxPoint().y;
  return true;
}

// Grows the bounds to their union with the sheet and never shrinks them: X from 0 to 10 with a
// sheet from -5 to 8 becomes -5 to 10. A sheet without valid extents changes nothing.
void Widen(const QyDbLayoutBackground& background, double& minX, double& minY, double& maxX,
           double& maxY) {
  QyDbExtents extents;
  if (background.getGeomExtents(extents) != Qycore::eOk || !extents.IsValid()) return;
  minX = std::min(minX, extents.minPoint().x);
  minY = std::min(minY, extents.minPoint().y);
  maxX = std::max(maxX, extents.maxPoint().x);
  maxY = std::max(maxY, extents.maxPoint().y);
}

}  // namespace

// Only stores its arguments; the display stays null until CreateDisplayHandle. The document may be
// null and is then looked up from the view record's database.
KvLayoutViewport::KvLayoutViewport(QyDbLayoutImp* layout, const QyDbObjectId& viewRecordId,
                                   KvDocBase* document, const QyDbObjectId& layoutBackgroundId,
                                   const QyDbObjectId& customBackgroundId)
    : m_viewRecordId(viewRecordId),
      m_document(document),
      m_layout(layout),
      m_layoutBackgroundId(layoutBackgroundId),
      m_customBackgroundId(customBackgroundId) {}

KvLayoutViewport::~KvLayoutViewport() {
  if (m_display == nullptr) return;
  // A display made by the document's table is removed through that table; it is released directly
  // only when the table can no longer be reached.
  if (m_document != nullptr && m_document->DispalyTable() != nullptr)
    m_document->DispalyTable()->RemoveRcord(m_display);
  else
    KvDisplay::Release(m_display);
  m_display = nullptr;
}

// Has to run before destruction, because the destructor gives up the display without touching the
// view record, which would keep pointing at its data.
void KvLayoutViewport::Untie() {
  QyDbAbstractViewTableRecord* record = ViewRecordOf(m_viewRecordId);
  if (record == nullptr || m_display == nullptr) return;
  // The record may have been tied to another display since, and that tie must stay.
  if (record->viewImp()->GetLayoutViewport() == KvDisplay::ViewData(m_display))
    record->viewImp()->SetLayoutViewport(nullptr);
}

QyDbObjectId KvLayoutViewport::getBlockTableRecordId() {
  return m_layout != nullptr ? m_layout->getBlockTableRecordId() : QyDbObjectId();
}

QyDbObjectId KvLayoutViewport::GeLayoutId() {
  return m_layout != nullptr ? m_layout->GeLayoutId() : QyDbObjectId();
}

// Does nothing once a display exists. If no document, view or table is found, the display stays
// null and a later call tries again.
void KvLayoutViewport::CreateDisplayHandle() {
  if (m_display != nullptr) return;
  if (m_document == nullptr) {
    // This read opening ends with its block, so the record is closed again before StoreWindow
    // opens it for write.
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(m_viewRecordId, QyDb::kForRead);
    if (record.openStatus() == Qycore::eOk) {
      QyDbObjectId space;
      m_document = Kv::GetDatabaseDocument(record->database(), space);
    }
  }
  if (m_document == nullptr || m_document->GetView() == nullptr ||
      m_document->DispalyTable() == nullptr)
    return;
  m_display = m_document->DispalyTable()->CreateRecord(m_document->GetView());
  if (m_display == nullptr || m_layout == nullptr) return;
  // The view record brings its window changes to this display from now on.
  if (QyDbAbstractViewTableRecord* record = ViewRecordOf(m_viewRecordId))
    record->viewImp()->SetLayoutViewport(KvDisplay::ViewData(m_display));
  const QyDbObjectId block = m_layout->getBlockTableRecordId();
  if (block.isNull() || block.record() == nullptr || block.record()->object == nullptr) return;
  // A sheet lies on white when its paper background is drawn, else on the kernel's colour
  // for layouts; model space keeps the view's own.
  KvViewData* view = KvDisplay::ViewData(m_display);
  if (m_layout->IsModelSpace()) {
    view->SetPaperSpaceMode(false);
  } else {
    view->SetBkColor(ArxData::Get().drawLayoutBackground ? 0xFFFFFFu : Kv::GetLayoutBkColor());
    view->SetPaperSpaceMode(true);
  }
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  // Without bounds the display is kept, and the view record keeps the window it had.
  if (!DecideWindow(minX, minY, maxX, maxY)) return;
  StoreWindow(minX, minY, maxX, maxY);
}

// Model space uses the entities' bounds alone. An empty paper layout uses the sheet where it lies.
// Otherwise the sheet is placed around or against the drawing, and the window covers both.
bool KvLayoutViewport::DecideWindow(double& minX, double& minY, double& maxX, double& maxY) {
  const bool model = m_layout->IsModelSpace();
  const QyDbPlotSettingsImp& plot = *m_layout->GetOwner()->plotImp();
  const bool found = SpaceBounds(m_layout->getBlockTableRecordId(), minX, minY, maxX, maxY);
  if (model) return found;
  if (!found) {
    QyDbObjectPointer<QyDbLayoutBackground> background(m_layoutBackgroundId, QyDb::kForRead);
    if (background.openStatus() != Qycore::eOk) return false;
    QyDbExtents extents;
    if (background->getGeomExtents(extents) != Qycore::eOk || !extents.IsValid()) return false;
    minX = extents.minPoint().x;
    minY = extents.minPoint().y;
    maxX = extents.maxPoint().x;
    maxY = extents.maxPoint().y;
    return true;
  }
  QyDbObjectPointer<QyDbLayoutBackground> background(m_layoutBackgroundId, QyDb::kForWrite);
  // The entities' bounds are already a usable window, so failing to open the sheet for write still
  // counts as success.
  if (background.openStatus() != Qycore::eOk) return true;
  if (plot.m_paperWidth >= 10.0 && plot.m_paperHeight >= 10.0) {
    // The printable lower-left corner goes on the plot window's corner, or on the drawing's
    // for an extents plot; display and layout plots make the sheet the drawing's bounds.
    QyGePoint3d target(plot.m_windowMinX, plot.m_windowMinY, 0);
    if (plot.m_plotType == 1) target = QyGePoint3d(minX, minY, 0);
    QyDbLayoutBackground::Placement placed = QyDbLayoutBackground::PlacePaper(plot, target);
    if (plot.m_plotType == 0 || plot.m_plotType == 5) {
      // Only origin and size are replaced; the margins from PlacePaper stay. A drawing from (0, 0)
      // to (100, 50) gives a sheet of 100 by 50 at (0, 0).
      placed.origin = QyGePoint3d(minX, minY, 0);
      placed.width = maxX - minX;
      placed.height = maxY - minY;
    }
    background->setPlacement(placed);
  } else {
    // Paper too small to place: the sheet is fitted around the drawing instead.
    const double bw = maxX - minX;
    const double bh = maxY - minY;
    const bool flatX = KvT::IsZero(bw, KvBase::kDblEpsilon);
    const bool flatY = KvT::IsZero(bh, KvBase::kDblEpsilon);
    // A drawing flat in both directions is a single point, which gives no scale to fit to, so the
    // sheet stays put.
    if (!flatX || !flatY) {
      QyDbLayoutBackground::Placement sheet = background->placement();
      const double pw = sheet.width - sheet.leftMargin - sheet.rightMargin;
      const double ph = sheet.height - sheet.topMargin - sheet.bottomMargin;
      const double rx = flatX ? 0.0 : pw / bw;
      const double ry = flatY ? 0.0 : ph / bh;
      // The smaller ratio fits both directions. A printable area of 200 by 100 and a drawing of
      // 400 by 100 give 0.5 and 1; dividing by 0.5 doubles the sheet, and its printable area of
      // 400 by 200 holds the drawing.
      double g = std::min(rx, ry);
      // A flat direction has ratio 0 and would win the minimum, so the other direction's ratio is
      // taken instead.
      if (ry == 0.0) g = rx;
      if (rx == 0.0) g = ry;
      // A sheet without printable width or height cannot be fitted: it keeps its place
      // rather than growing without bound.
      if (g != 0.0 && std::isfinite(g)) {
        sheet.width /= g;
        sheet.height /= g;
        sheet.leftMargin /= g;
        sheet.rightMargin /= g;
        sheet.topMargin /= g;
        sheet.bottomMargin /= g;
        // Centres the whole sheet, margins included, on the drawing. For X from 0 to 400 and a
        // sheet 480 wide, the origin is 200 - 240 = -40.
        sheet.origin.x = minX + bw * 0.5 - sheet.width * 0.5;
        sheet.origin.y = minY + bh * 0.5 - sheet.height * 0.5;
        background->setPlacement(sheet);
      }
    }
  }
  // Comes after the placement, so that the window takes in the sheet's new position.
  Widen(*background.object(), minX, minY, maxX, maxY);
  return true;
}

void KvLayoutViewport::StoreWindow(double minX, double minY, double maxX, double maxY) {
  QyDbDatabase* db = m_layout->GetOwner()->database();
  // Both guards are declared before the record is opened and last until the function returns, so
  // they also cover the close.
  CNoRecordUndoManager noUndo(db != nullptr ? db->imp()->UndoController() : nullptr, false);
  CTempDisableQyDbAbstractViewTableRecordCloseEvent noCloseEvent;
  QyDbAbstractViewTableRecord* record = nullptr;
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, m_viewRecordId, QyDb::kForWrite) != Qycore::eOk) return;
  record = QyDbAbstractViewTableRecord::cast(object);
  if (record == nullptr) {
    // An object of another class was still opened for write, so it must be closed before leaving.
    object->close();
    return;
  }
  QyDbAbstractViewTableRecordImp* imp = record->viewImp();
  // The flag must be down before close() and is raised again only afterwards, so that storing the
  // window does not set off a regeneration.
  imp->SetIsAutoRegenWhenClose(false);
  record->setWidth(std::fabs(maxX - minX));
  record->setHeight(std::fabs(maxY - minY));
  // Half the size is added to the lower corner: X from -10 to 30 gives width 40 and centre 10.
  record->setCenterPoint(QyGePoint2d((maxX - minX) * 0.5 + minX, (maxY - minY) * 0.5 + minY));
  record->close();
  imp->SetIsAutoRegenWhenClose(true);
}

// --- The composite ---

KvLayoutViewportComposite::~KvLayoutViewportComposite() {
  // The composite owns its children, so each must come from new, be added once and not be deleted
  // elsewhere.
  for (KvLayoutViewportComponent* child : m_children) delete child;
}

void KvLayoutViewportComposite::Add(KvLayoutViewportComponent* child) {
  if (child == nullptr) return;
  m_children.push_back(child);
  // The first child added becomes active, so queries have an answer without a call to SetActive.
  if (m_active == nullptr) m_active = child;
}

// Null clears the active child, while a pointer that was never added is ignored and the current
// one stays.
void KvLayoutViewportComposite::SetActive(KvLayoutViewportComponent* child) {
  if (child == nullptr ||
      std::find(m_children.begin(), m_children.end(), child) != m_children.end())
    m_active = child;
}

void KvLayoutViewportComposite::CreateDisplayHandle() {
  // Inactive children get displays too, so SetActive can switch between them without creating
  // anything.
  for (KvLayoutViewportComponent* child : m_children) child->CreateDisplayHandle();
}

// With no active child this gives null, and the id queries below give a null id.
void* KvLayoutViewportComposite::DisplayHandle() {
  return m_active != nullptr ? m_active->DisplayHandle() : nullptr;
}

QyDbObjectId KvLayoutViewportComposite::ActiveViewRecordId() {
  return m_active != nullptr ? m_active->ActiveViewRecordId() : QyDbObjectId();
}

QyDbObjectId KvLayoutViewportComposite::LayoutBackgroundId() {
  return m_active != nullptr ? m_active->LayoutBackgroundId() : QyDbObjectId();
}

QyDbObjectId KvLayoutViewportComposite::getBlockTableRecordId() {
  return m_active != nullptr ? m_active->getBlockTableRecordId() : QyDbObjectId();
}

QyDbObjectId KvLayoutViewportComposite::GeLayoutId() {
  return m_active != nullptr ? m_active->GeLayoutId() : QyDbObjectId();
}
