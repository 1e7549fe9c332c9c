// The layouts of a control's drawing and the viewports placed into them.
#include <cmath>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CLayoutControl.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {

// Lengths up to this size count as zero. The viewport makers below divide by such lengths, so they
// refuse them first.
constexpr double kSizeTolerance = 1e-8;

// The current control can be missing too, so a caller tests the answer before using it.
COcxDlg* OrCurrent(COcxDlg* control) {
  return control != nullptr ? control : KvDraw::GetCurOcxHandle();
}

bool Sized(double value) { return std::fabs(value) > kSizeTolerance; }

// Needs a control that is not null. A document without a layout control has no tabs to refresh and
// is passed over.
void UpdateTabs(COcxDlg* control) {
  if (CLayoutControl* layouts = control->GetDocument()->LayoutControl())
    layouts->UpdateLayoutTabs();
}

// Appends the viewport to the record, or to the current space without one; the null id when
// neither takes it (the viewport is then deleted).
QyDbObjectId Place(QyDbViewport* viewport, QyDbBlockTableRecord* record) {
  QyDbObjectId id;
  if (record != nullptr) {
    // Until the append succeeds the viewport belongs to this function, which must delete it on
    // failure. Afterwards the database owns it and it may only be closed.
    if (record->appendAcDbEntity(id, viewport) != Qycore::eOk) {
      delete viewport;
      return QyDbObjectId();
    }
    viewport->close();
    return id;
  }
  // HasTarget must have answered true before this point: the active document is used here without
  // a test.
  KvDocArx* document = Kv::ActiveArxDoc();
  QyDbObjectPointer<QyDbBlockTableRecord> space(document->GetCurLayoutBlockTableRecordId(),
                                                QyDb::kForWrite);
  if (space.openStatus() != Qycore::eOk || space->appendAcDbEntity(id, viewport) != Qycore::eOk) {
    delete viewport;
    return QyDbObjectId();
  }
  viewport->close();
  return id;
}

// Without a record the viewport goes into the current space, which must be a paper space.
bool HasTarget(QyDbBlockTableRecord* record) {
  // A given record is accepted as it is, even when model space is current. CreateLayout relies on
  // this to fill a new sheet without switching to it first.
  if (record != nullptr) return true;
  KvDocArx* document = Kv::ActiveArxDoc();
  return document != nullptr && !document->IsModelSpace();
}

}  // namespace

// A layout is built from the bottom up: a paper space block record, a first viewport inside it,
// then the layout object that is entered in the dictionary under the name and pointed at the
// record. The null id means that one of these steps failed or that there was no name, control or
// database.
QyDbObjectId KvDraw::CreateLayout(COcxDlg* control, const CString& name) {
  control = OrCurrent(control);
  if (name.IsEmpty() || control == nullptr) return QyDbObjectId();
  QyDbDatabase* database = control->GetDocument()->DataBase();
  if (database == nullptr) return QyDbObjectId();
  QyDbObjectPointer<QyDbDictionary> layouts(database->layoutDictionaryId(), QyDb::kForWrite);
  if (layouts.openStatus() != Qycore::eOk) return QyDbObjectId();
  QyDbObjectId existing;
  // A name already in use is no error: the caller gets the id of the layout that has it, and
  // nothing is created or changed.
  if (layouts->getAt(name.GetString(), existing) == Qycore::eOk && !existing.isNull())
    return existing;
  QyDbObjectId recordId;
  {
    QyDbObjectPointer<QyDbSymbolTable> blocks(database->blockTableId(), QyDb::kForWrite);
    if (blocks.openStatus() != Qycore::eOk) return QyDbObjectId();
    auto* record = new QyDbBlockTableRecord();
    // The name must be set before the record is added, because the table files a record under its
    // name.
    record->setName(_T("*PAPER*"));
    if (blocks->add(recordId, record) != Qycore::eOk) {
      delete record;
      return QyDbObjectId();
    }
    // The record is still open and is handed over directly, so the current space plays no part.
    // Sheet window and model window are both 100 by 100, which gives a centre of (50, 50) and a
    // view height of 100, a one to one view.
    const QyDbObjectId viewportId =
        CreateViewport1(QyGePoint3d(0, 0, 0), QyGePoint3d(100, 100, 0), QyGePoint3d(0, 0, 0),
                        QyGePoint3d(100, 100, 0), record);
    if (!viewportId.isNull()) {
      // CreateViewport1 has already closed the viewport, so it is opened again by its id to be
      // switched off.
      QyDbObjectPointer<QyDbViewport> viewport(viewportId, QyDb::kForWrite);
      if (viewport.openStatus() == Qycore::eOk) {
        viewport->setOff();
        viewport->setIsValid(false);
      }
    }
    // The record is closed here and the block table at the end of this scope, so neither is still
    // open when the layout is linked to the record by id.
    record->close();
  }
  auto* layout = new QyDbLayout();
  QyDbObjectId layoutId;
  if (layouts->setAt(name.GetString(), layout, layoutId) != Qycore::eOk) {
    delete layout;
    return QyDbObjectId();
  }
  layout->setBlockTableRecordId(recordId);
  layout->setLayoutName(name.GetString());
  layout->close();
  // The pointer would otherwise keep the dictionary open for writing until the return. Closing it
  // here lets the tabs be refreshed with the new entry finished.
  layouts.close();
  UpdateTabs(control);
  return layoutId;
}

// Takes the layout apart in the reverse sense of CreateLayout: the dictionary entry goes first,
// then the layout object, then its block record. The model layout is refused, as are unknown
// names.
bool KvDraw::DeleteLayout(COcxDlg* control, const CString& name) {
  control = OrCurrent(control);
  if (control == nullptr) return false;
  COcxDoc* document = control->GetDocument();
  QyDbDatabase* database = document->DataBase();
  if (database == nullptr) return false;
  const QyDbObjectId layoutId = KplDbgUtils::getLayoutId(database, name.GetString());
  if (layoutId.isNull()) return false;
  {
    // This look is for reading only, and its scope closes the layout again before it is opened for
    // writing further down.
    QyDbObjectPointer<QyDbLayout> layout(layoutId, QyDb::kForRead);
    if (layout.openStatus() != Qycore::eOk || layout->IsModelSpace()) return false;
  }
  // Lives until the method returns, so the removals, the erasures and the change of layout all run
  // under it.
  CNoRecordUndoManager noUndo(database->imp()->UndoController(), false);
  QyDbObjectId makeCurrent;
  // Whether the doomed layout is the current one is settled before anything is removed. The id
  // stays null for a layout that is not current, and then no switch is made at the end.
  if (database->currentLayoutId() == layoutId) {
    makeCurrent = KplDbgUtils::getLayoutId(database, _T("Model"));
  }
  {
    QyDbObjectPointer<QyDbDictionary> layouts(database->layoutDictionaryId(), QyDb::kForWrite);
    if (layouts.openStatus() != Qycore::eOk) return false;
    layouts->remove(name.GetString());
  }
  QyDbObjectId recordId;
  {
    QyDbObjectPointer<QyDbLayout> layout(layoutId, QyDb::kForWrite);
    if (layout.openStatus() == Qycore::eOk) {
      // The record's id has to be read before the layout is erased, since it is the only link to
      // the block that must go too.
      recordId = layout->getBlockTableRecordId();
      layout->erase();
    }
  }
  if (!recordId.isNull()) {
    {
      QyDbObjectPointer<QyDbSymbolTable> blocks(database->blockTableId(), QyDb::kForWrite);
      if (blocks.openStatus() == Qycore::eOk) blocks->remove(recordId);
    }
    QyDbObjectPointer<QyDbBlockTableRecord> record(recordId, QyDb::kForWrite);
    if (record.openStatus() == Qycore::eOk) record->erase();
  }
  if (!makeCurrent.isNull()) {
    if (QyDbLayoutManager* manager = document->HostApplicationServices()->layoutManager())
      manager->setCurrentLayoutId(makeCurrent);
  }
  UpdateTabs(control);
  return true;
}

// Each pair of points gives opposite corners of a window, first on the sheet and then in the
// model. Their order is free, because only absolute differences and midpoints are used. A window
// without width or height gives the null id.
QyDbObjectId KvDraw::CreateViewport1(const QyGePoint3d& paper1, const QyGePoint3d& paper2,
                                     const QyGePoint3d& model1, const QyGePoint3d& model2,
                                     QyDbBlockTableRecord* record) {
  if (!HasTarget(record)) return QyDbObjectId();
  const double paperWidth = std::fabs(paper2.x - paper1.x);
  const double paperHeight = std::fabs(paper2.y - paper1.y);
  const double modelWidth = std::fabs(model2.x - model1.x);
  const double modelHeight = std::fabs(model2.y - model1.y);
  if (!Sized(paperWidth) || !Sized(paperHeight) || !Sized(modelWidth) || !Sized(modelHeight))
    return QyDbObjectId();
  auto* viewport = new QyDbViewport();
  viewport->setHeight(paperHeight);
  viewport->setWidth(paperWidth);
  viewport->setCenterPoint(
      QyGePoint3d((paper1.x + paper2.x) / 2, (paper1.y + paper2.y) / 2, (paper1.z + paper2.z) / 2));
  viewport->setViewTarget(
      QyGePoint3d((model1.x + model2.x) / 2, (model1.y + model2.y) / 2, (model1.z + model2.z) / 2));
  // The model window fits the sheet on the side that limits it.
  const bool paperWider = paperWidth / paperHeight > modelWidth / modelHeight;
  // The whole model window stays visible. On a 200 by 100 sheet window, a 100 by 100 model window
  // gives 2 > 1 and a view height of 100. A 400 by 100 one gives 2 < 4 and 100 / 200 * 400 = 200,
  // so its full width of 400 fits.
  viewport->setViewHeight(paperWider ? modelHeight : paperHeight / paperWidth * modelWidth);
  // The target already lies in the middle of the model window, and the view centre is counted from
  // it.
  viewport->setViewCenter(QyGePoint2d(0, 0));
  viewport->setTwistAngle(0);
  viewport->setOn();
  return Place(viewport, record);
}

// Shows a model rectangle that may be turned. The edge from p1 to p4 runs along the viewport's
// width, and p1 and p3 are opposite corners, so p2 adds nothing. The caller gives only the width
// on the sheet; the height follows from the rectangle.
QyDbObjectId KvDraw::CreateViewport2(const QyGePoint3d& centre, double width, const QyGePoint3d& p1,
                                     const QyGePoint3d& p2, const QyGePoint3d& p3,
                                     const QyGePoint3d& p4, QyDbBlockTableRecord* record) {
  (void)p2;
  if (!HasTarget(record)) return QyDbObjectId();
  const QyGeVector3d down = -QyGeVector3d::kZAxis;
  // Measured about the downward axis from the edge to X: an edge 30 degrees counterclockwise of X
  // gives 30 degrees, and turning by that about the same axis lays it along X.
  const double angle = (p4 - p1).angleTo(QyGeVector3d::kXAxis, down);
  const QyGePoint3d target((p1.x + p3.x) / 2, (p1.y + p3.y) / 2, (p1.z + p3.z) / 2);
  const QyGeMatrix3d upright = QyGeMatrix3d::rotation(angle, down, target);
  // Two turned corners are enough to measure the rectangle. With p1 (0, 0), p3 (-2, 4) and p4 (0,
  // 4) the turn is 90 degrees, and the rectangle measures 4 wide and 2 high.
  QyGePoint3d first = p1, third = p3;
  first.transformBy(upright);
  third.transformBy(upright);
  const double modelWidth = std::fabs(third.x - first.x);
  const double modelHeight = std::fabs(third.y - first.y);
  if (!Sized(modelWidth) || !Sized(modelHeight)) return QyDbObjectId();
  // Keeps the rectangle's proportions: a width of 10 for a 4 by 2 rectangle gives a height of 5.
  // The model width was tested above, so the division holds.
  const double height = width * modelHeight / modelWidth;
  if (!Sized(width) || !Sized(height)) return QyDbObjectId();
  auto* viewport = new QyDbViewport();
  viewport->setHeight(height);
  viewport->setWidth(width);
  viewport->setCenterPoint(centre);
  viewport->setViewTarget(target);
  // Sheet and model windows have the same proportions here, so no side has to be fitted as in
  // CreateViewport1.
  viewport->setViewHeight(modelHeight);
  viewport->setViewCenter(QyGePoint2d(0, 0));
  // Turns the view back by the edge's angle, so the edge from p1 to p4 lies level on the sheet.
  viewport->setTwistAngle(-angle);
  viewport->setOn();
  return Place(viewport, record);
}
