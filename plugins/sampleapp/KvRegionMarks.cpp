#include "plugins/sampleapp/KvRegionMarks.h"

#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/KplDbgRbList.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/sampleapp/KvWorkingDatabase.h"

namespace sampleapp {

const TCHAR* const kRegionNumberApp = _T("Number");
const TCHAR* const kRegionOutlineApp = _T("Regon");
const TCHAR* const kRegionFillApp = _T("FillObj");
const TCHAR* const kRegionMarkLayer = _T("BhLayer");
const TCHAR* const kRegionFillLayer = _T("FillBlock");

namespace {

constexpr short kHandleCode = 1000;
constexpr short kPointCode = 1010;
constexpr short kNumberCode = 1071;
constexpr short kApplicationCode = 1001;

// An extended-data copy freed at the end of the scope.
struct XData {
  XData(const QyDbEntity* entity, const TCHAR* application)
      : list(entity != nullptr ? entity->xData(application) : nullptr) {}
  ~XData() { Kv::qyutRelRb(list); }
  XData(const XData&) = delete;
  XData& operator=(const XData&) = delete;
  // The item after the application's name, or null.
  const resbuf* First() const { return list != nullptr ? list->rbnext : nullptr; }
  resbuf* list;
};

QyCmColor TrueColour(int32_t red, int32_t green, int32_t blue) {
  QyCmColor colour;
  colour.setRGB(static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue));
  return colour;
}

// The outline's corners in the plane: the fill's loop.
QyArray<QyGePoint2d> PlaneVertices(const QyDbEntity* mark) {
  QyArray<QyGePoint2d> vertices;
  const QyArray<QyGePoint3d> points = RegionOutlineOf(mark);
  for (int32_t i = 0; i < points.length(); ++i)
    vertices.append(QyGePoint2d(points[i].x, points[i].y));
  return vertices;
}

// Makes the region's fill and records its handle on the mark (open for write).
void AddFill(QyDbText* mark, int32_t red, int32_t green, int32_t blue) {
  std::unique_ptr<QyDbHatch> hatch(CreateSolidHatch(_T("SOLID"), PlaneVertices(mark)));
  // One or two corners outline no area: no fill, and no fill layer left empty either.
  if (hatch == nullptr) return;
  const QyDbObjectId layer = GetOrCreateLayer(kRegionFillLayer);
  hatch->setColor(TrueColour(red, green, blue), true);
  // Under the lines and texts of the region, which must stay readable.
  KvDraw::SetEntityDrawOrder(hatch.get(), -100);
  if (KplDbgUtils::addToCurrentSpace(hatch.get(), WorkingDatabase()) != Qycore::eOk) return;
  QyDbHatch* fill = hatch.release();  // the drawing owns it now
  QyDbHandle handle;
  fill->getAcDbHandle(handle);
  TCHAR text[32] = {};
  handle.getIntoAsciiBuffer(text);
  if (!layer.isNull()) fill->setLayer(layer, true);
  fill->close();
  (void)Kv::qydbRegApp(kRegionFillApp);
  resbuf* data = Kv::qyutBuildList(kApplicationCode, kRegionFillApp, kHandleCode, text, 0);
  mark->setXData(data);
  Kv::qyutRelRb(data);
}

void Recolour(const QyDbObjectId& fillId, int32_t red, int32_t green, int32_t blue) {
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, fillId, QyDb::kForWrite, false) != Qycore::eOk ||
      object == nullptr)
    return;
  if (QyDbHatch* hatch = QyDbHatch::cast(object); hatch != nullptr)
    hatch->setColor(TrueColour(red, green, blue), true);
  object->close();
}

}  // namespace

void ScanModelSpace(const std::function<void(const QyDbObjectId&, const QyDbEntity*)>& visit) {
  QyDbDatabase* database = WorkingDatabase();
  if (database == nullptr) return;
  QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForRead);
  if (space.openStatus() != Qycore::eOk) return;
  QyDbBlockTableRecordIterator* iterator = nullptr;
  if (space->newIterator(iterator, true, true) != Qycore::eOk || iterator == nullptr) return;
  std::unique_ptr<QyDbBlockTableRecordIterator> walk(iterator);
  for (; !iterator->done(); iterator->step(true, true)) {
    QyDbObjectId id;
    if (iterator->getEntityId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() == Qycore::eOk) visit(id, entity.object());
  }
}

QyDbObjectId FindLayer(const TCHAR* name) {
  QyDbDatabase* database = WorkingDatabase();
  if (database == nullptr || name == nullptr) return QyDbObjectId();
  QyDbSymbolTableRecordPointer<QyDbLayerTableRecord> layer(name, database, QyDb::kForRead);
  return layer.openStatus() == Qycore::eOk ? layer->objectId() : QyDbObjectId();
}

QyDbObjectId GetOrCreateLayer(const TCHAR* name) {
  const QyDbObjectId found = FindLayer(name);
  QyDbDatabase* database = WorkingDatabase();
  if (!found.isNull() || database == nullptr || name == nullptr) return found;
  auto record = std::make_unique<QyDbLayerTableRecord>();
  record->setIsFrozen(false);
  QyCmColor colour;
  colour.setColorIndex(3);
  record->setColor(colour);
  record->setIsOff(false);
  record->setIsLocked(false);
  record->setName(name);
  QyDbObjectPointer<QyDbLayerTable> table(database->layerTableId(), QyDb::kForWrite);
  if (table.openStatus() != Qycore::eOk) return QyDbObjectId();
  QyDbObjectId id;
  if (table->add(id, record.get()) != Qycore::eOk) return QyDbObjectId();
  record.release()->close();  // the table owns it now
  return id;
}

QyDbObjectId CreateRegionMark(const QyArray<QyGePoint3d>& points, int32_t number) {
  if (points.isEmpty()) return QyDbObjectId();
  QyDbExtents box;
  box.set(points[0], points[0]);
  for (int32_t i = 1; i < points.length(); ++i) box.addPoint(points[i]);
  const QyGePoint3d low = box.minPoint(), high = box.maxPoint();
  // The middle of the box, not the points' average: a mark stays central however the corners
  // crowd on one side.
  const QyGePoint3d centre(low.x + (high.x - low.x) * 0.5, low.y + (high.y - low.y) * 0.5, 0);

  auto text = std::make_unique<QyDbText>();
  text->setHeight(0.8);
  CString label;
  label.Format(_T("%d"), number);
  text->setTextString(label.GetString());
  text->setVerticalMode(QyDb::kTextVertMid);
  text->setHorizontalMode(QyDb::kTextCenter);
  text->setPosition(centre);
  text->setAlignmentPoint(centre);
  const QyDbObjectId layer = GetOrCreateLayer(kRegionMarkLayer);
  if (!layer.isNull()) text->setLayer(layer, true);
  if (KplDbgUtils::addToCurrentSpace(text.get(), WorkingDatabase()) != Qycore::eOk)
    return QyDbObjectId();
  QyDbText* mark = text.release();  // the drawing owns it now

  resbuf* numberData = Kv::qyutBuildList(kApplicationCode, kRegionNumberApp, kNumberCode,
                                         static_cast<int>(number), 0);
  mark->setXData(numberData);
  Kv::qyutRelRb(numberData);
  (void)Kv::qydbRegApp(kRegionOutlineApp);
  KplDbgRbList outline(Kv::qyutBuildList(kApplicationCode, kRegionOutlineApp, 0));
  for (int32_t i = 0; i < points.length(); ++i) {
    resbuf* point = Kv::qyutNewRb(kPointCode);
    point->resval.rpoint[0] = points[i].x;
    point->resval.rpoint[1] = points[i].y;
    point->resval.rpoint[2] = points[i].z;
    outline.addTail(point);
  }
  mark->setXData(outline);
  const QyDbObjectId id = mark->objectId();
  mark->close();
  return id;
}

bool RegionNumberOf(const QyDbEntity* entity, int32_t& number) {
  if (entity == nullptr || QyDbText::cast(entity) == nullptr) return false;
  if (XData outline(entity, kRegionOutlineApp); outline.list == nullptr) return false;
  const XData data(entity, kRegionNumberApp);
  const resbuf* first = data.First();
  if (first == nullptr || first->restype != kNumberCode) return false;
  number = first->resval.rlong;
  return true;
}

QyArray<QyGePoint3d> RegionOutlineOf(const QyDbEntity* entity) {
  QyArray<QyGePoint3d> points;
  const XData data(entity, kRegionOutlineApp);
  for (const resbuf* item = data.First(); item != nullptr; item = item->rbnext)
    if (item->restype == kPointCode)
      points.append(
          QyGePoint3d(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]));
  return points;
}

QyDbObjectId RegionFillOf(const QyDbEntity* mark) {
  QyDbDatabase* database = WorkingDatabase();
  const XData data(mark, kRegionFillApp);
  const resbuf* first = data.First();
  if (database == nullptr || first == nullptr || first->restype != kHandleCode ||
      first->resval.rstring == nullptr)
    return QyDbObjectId();
  QyDbObjectId id;
  if (database->getAcDbObjectId(id, false, QyDbHandle(first->resval.rstring), 0) != Qycore::eOk)
    return QyDbObjectId();
  return id;
}

std::set<int32_t> CollectRegionNumbers() {
  std::set<int32_t> numbers;
  ScanModelSpace([&](const QyDbObjectId&, const QyDbEntity* entity) {
    int32_t number = 0;
    if (RegionNumberOf(entity, number)) numbers.insert(number);
  });
  return numbers;
}

std::map<int32_t, QyDbObjectId> CollectRegionMarks(const QyDbObjectId& layerId) {
  std::map<int32_t, QyDbObjectId> marks;
  ScanModelSpace([&](const QyDbObjectId& id, const QyDbEntity* entity) {
    if (!layerId.isNull() && entity->layerId() != layerId) return;
    int32_t number = 0;
    if (RegionNumberOf(entity, number)) marks.emplace(number, id);  // the first one stays
  });
  return marks;
}

bool FillRegionMark(const QyDbObjectId& markId, int32_t red, int32_t green, int32_t blue) {
  QyDbObjectPointer<QyDbText> mark(markId, QyDb::kForWrite);
  if (mark.openStatus() != Qycore::eOk) return false;
  const QyDbObjectId fill = RegionFillOf(mark.object());
  if (fill.isNull()) {
    AddFill(mark.object(), red, green, blue);
  } else {
    Recolour(fill, red, green, blue);
  }
  return true;
}

QyDbHatch* CreateSolidHatch(const CString& patternName, const QyArray<QyGePoint2d>& vertices) {
  if (vertices.length() < 3) return nullptr;
  const CString name = patternName.CompareNoCase(_T("SOLID")) == 0 ? patternName : _T("SOLID");
  auto* hatch = new QyDbHatch();
  hatch->setHatchStyle(QyDbHatch::kNormal);
  hatch->setHatchObjectType(QyDbHatch::kHatchObject);
  hatch->setPatternScale(1.0);
  hatch->setPattern(QyDbHatch::kPreDefined, name.GetString());
  QyArray<double> bulges;
  for (int32_t i = 0; i < vertices.length(); ++i) bulges.append(0.0);
  hatch->appendLoop(KvHatchLoop::kPolyline, vertices, bulges);
  return hatch;
}

}  // namespace sampleapp
