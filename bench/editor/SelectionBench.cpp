// Window ("W") and crossing ("C") selection with the filter (0 "LINE", 8 "WALL*") over 10^5 and
// 10^6 entities, through the selection engine on the display data, against a plain scan that
// opens every entity of model space and applies the same geometric test and the same filter,
// and against a scan of a vector of plain structs holding the same geometry, kind and layer.
// The window holds 1 % or 100 % of the drawing. Goals: the engine 10 times faster than the scans
// at 1 %, within 2 times of the opening scan at 100 %, and its cost per hit within 2 times
// between the two sizes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/CKvLogicTree.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/runtime/KvServices.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceData.h"
#include "kernel/view/KvViewData.h"

namespace {

constexpr double kSide = 10000.0;

class WorkingDatabase : public KvActiveDocument {
 public:
  explicit WorkingDatabase(QyDbDatabase* database) : m_database(database) {}
  QyDbDatabase* workingDatabase() override { return m_database; }
  QyDbHostApplicationServices* appServices() override { return nullptr; }

 private:
  QyDbDatabase* m_database;
};

QyDbObjectId AddLayer(QyDbDatabase& db, LPCTSTR name) {
  QyDbSymbolTable* table = nullptr;
  db.getLayerTable(table, QyDb::kForWrite);
  auto* layer = new QyDbLayerTableRecord();
  layer->setName(name);
  QyDbObjectId id;
  table->add(id, layer);
  layer->close();
  table->close();
  return id;
}

// What the vector scan holds of each entity: a line's two ends or a circle's centre and radius,
// its kind and its layer's place among the three.
struct Plain {
  bool circle;
  int layer;
  double x1, y1, x2, y2;
};

// One drawing for each size: lines of up to 100 units and some circles, spread over a square of
// 10,000, on the layers WALL1, WALL2 and DOOR, shown whole in a 1000 x 1000 view. The entities
// are also kept as plain structs for the vector scan.
struct Drawing {
  explicit Drawing(int entities) {
    static const bool initialized = (Kv::InitArx(0, nullptr), true);
    (void)initialized;
    db = std::make_unique<QyDbDatabase>();
    const QyDbObjectId layers[3] = {AddLayer(*db, _T("WALL1")), AddLayer(*db, _T("WALL2")),
                                    AddLayer(*db, _T("DOOR"))};
    std::mt19937 random(39);
    std::uniform_real_distribution<double> at(0.0, kSide), step(-50.0, 50.0);
    plain.reserve(entities);
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    for (int i = 0; i < entities; ++i) {
      const double x = at(random), y = at(random);
      QyDbEntity* entity = nullptr;
      if (i % 10 == 9) {
        entity = new QyDbCircle(QyGePoint3d(x, y, 0), QyGeVector3d::kZAxis, 10.0);
        plain.push_back(Plain{true, i % 3, x, y, 10.0, 0.0});
      } else {
        const double dx = step(random), dy = step(random);
        entity = new QyDbLine(QyGePoint3d(x, y, 0), QyGePoint3d(x + dx, y + dy, 0));
        plain.push_back(Plain{false, i % 3, x, y, x + dx, y + dy});
      }
      space->appendAcDbEntity(entity);
      entity->setLayer(layers[i % 3]);
      entity->close();
      ids.push_back(entity->objectId());
    }
    space->close();
    doc = new KvDocArx();
    doc->SetDatabase(db.get());
    active = std::make_unique<WorkingDatabase>(db.get());
    display = doc->DispalyTable()->CreateRecord(nullptr);
    Activate();
    KvViewData* view = KvDisplay::ViewData(display);
    view->setViewSize(1000, 1000);
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(-100, -100, 0), QyGePoint3d(kSide + 100, kSide + 100, 0), recomputed);
    QyDbObjectId model = db->modelSpace();
    KvBulidSpaceDataOpt::Do(display, model, nullptr, false, false, 0.0);
    filter = Kv::qyutNewRb(0);
    filter->resval.rstring = Kv::NewString(_T("LINE"));
    filter->rbnext = Kv::qyutNewRb(8);
    filter->rbnext->resval.rstring = Kv::NewString(_T("WALL*"));
  }
  // Makes this drawing the one the selection works on.
  void Activate() {
    Kv::SetActiveDoc(doc);
    KvServices::Exchange<KvActiveDocument>(active.get());
    doc->DispalyTable()->SetCurDisplayData(display);
  }
  std::unique_ptr<QyDbDatabase> db;
  KvDocArx* doc = nullptr;
  std::unique_ptr<WorkingDatabase> active;
  void* display = nullptr;
  resbuf* filter = nullptr;
  std::vector<Plain> plain;
  std::vector<QyDbObjectId> ids;
};

// The drawings stay for the whole run; the one asked for becomes the active one.
Drawing& TheDrawing(int entities) {
  static std::map<int, std::unique_ptr<Drawing>> drawings;
  static Drawing* current = nullptr;
  std::unique_ptr<Drawing>& drawing = drawings[entities];
  if (!drawing) drawing = std::make_unique<Drawing>(entities);
  if (current != drawing.get()) drawing->Activate();
  current = drawing.get();
  return *drawing;
}

// The window of the run: a square at the middle holding 1 % of the drawing, or all of it.
void WindowOf(int percent, double low[3], double high[3]) {
  const double half = percent >= 100 ? kSide / 2 + 100 : kSide / 20;
  low[0] = kSide / 2 - half;
  low[1] = kSide / 2 - half;
  high[0] = kSide / 2 + half;
  high[1] = kSide / 2 + half;
  low[2] = high[2] = 0;
}

bool Inside(const QyGePoint3d& p, const double low[3], const double high[3]) {
  return low[0] <= p.x && p.x <= high[0] && low[1] <= p.y && p.y <= high[1];
}

bool Meets(const QyGePoint3d& a, const QyGePoint3d& b, const double low[3], const double high[3]) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - low[0], high[0] - a.x, a.y - low[1], high[1] - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// Range: crossing (0 window, 1 crossing), percent of the drawing in the window, entities.
void BM_Engine(benchmark::State& state) {
  Drawing& drawing = TheDrawing(static_cast<int>(state.range(2)));
  double low[3], high[3];
  WindowOf(static_cast<int>(state.range(1)), low, high);
  const TCHAR* mode = state.range(0) == 0 ? _T("W") : _T("C");
  int64_t found = 0;
  for (auto _ : state) {
    int32_t name[2] = {0, 0};
    QyGePoint3d p1, p2;
    Kv::qyedSSGetImp(mode, low, high, drawing.filter, name, p1, p2, nullptr, 0, false);
    if (const QyDbObjectIdArray* members = KvSelectionSet::Members(name)) found = members->length();
    KvSelectionSet::Free(name);
  }
  state.counters["selected"] = static_cast<double>(found);
  state.counters["per_hit"] =
      benchmark::Counter(static_cast<double>(found) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Scan(benchmark::State& state) {
  Drawing& drawing = TheDrawing(static_cast<int>(state.range(2)));
  double low[3], high[3];
  WindowOf(static_cast<int>(state.range(1)), low, high);
  const bool crossing = state.range(0) == 1;
  int64_t found = 0;
  for (auto _ : state) {
    CKvLogicTree tree;
    tree.Build(drawing.filter);
    QyDbObjectIdArray selected;
    QyDbObjectPointer<QyDbBlockTableRecord> space(drawing.db->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* walk = nullptr;
    space->newIterator(walk);
    for (; !walk->done(); walk->step()) {
      QyDbEntity* entity = nullptr;
      if (walk->getEntity(entity) != Qycore::eOk) continue;
      bool take = false;
      if (const QyDbLine* line = QyDbLine::cast(entity)) {
        const QyGePoint3d a = line->startPoint(), b = line->endPoint();
        take = crossing ? Meets(a, b, low, high) : Inside(a, low, high) && Inside(b, low, high);
      } else if (const QyDbCircle* circle = QyDbCircle::cast(entity)) {
        const QyGePoint3d c = circle->center();
        const double r = circle->radius();
        take = crossing ? c.x + r >= low[0] && c.x - r <= high[0] && c.y + r >= low[1] &&
                              c.y - r <= high[1]
                        : Inside(QyGePoint3d(c.x - r, c.y - r, 0), low, high) &&
                              Inside(QyGePoint3d(c.x + r, c.y + r, 0), low, high);
      }
      if (take && tree.TestEntity(entity)) selected.append(entity->objectId());
      entity->close();
    }
    delete walk;
    found = selected.length();
  }
  state.counters["selected"] = static_cast<double>(found);
}

// The kernel's search alone (window, or the box query the crossing starts from), with the ids of
// what it finds: what the engine spends before it reads any id record.
void BM_KernelSearch(benchmark::State& state) {
  Drawing& drawing = TheDrawing(static_cast<int>(state.range(2)));
  double low[3], high[3];
  WindowOf(static_cast<int>(state.range(1)), low, high);
  const SpaceData::GetFlag flag = state.range(0) == 0 ? SpaceData::kGetWindow : SpaceData::kGetBox;
  int64_t found = 0;
  for (auto _ : state) {
    std::vector<int64_t> ids;
    KvDisplay::GetFastSelectIds(low[0], low[1], high[0], high[1], drawing.display, flag, ids);
    found = static_cast<int64_t>(ids.size());
    benchmark::DoNotOptimize(ids.data());
  }
  state.counters["found"] = static_cast<double>(found);
}

// The same tests over the vector of plain structs; the layer filter is matched once per layer.
void BM_VectorScan(benchmark::State& state) {
  Drawing& drawing = TheDrawing(static_cast<int>(state.range(2)));
  double low[3], high[3];
  WindowOf(static_cast<int>(state.range(1)), low, high);
  const bool crossing = state.range(0) == 1;
  int64_t found = 0;
  for (auto _ : state) {
    const bool layerPasses[3] = {true, true, false};
    std::vector<QyDbObjectId> selected;
    const std::vector<Plain>& plain = drawing.plain;
    for (size_t i = 0; i < plain.size(); ++i) {
      const Plain& e = plain[i];
      if (e.circle || !layerPasses[e.layer]) continue;
      const QyGePoint3d a(e.x1, e.y1, 0), b(e.x2, e.y2, 0);
      if (crossing ? Meets(a, b, low, high) : Inside(a, low, high) && Inside(b, low, high))
        selected.push_back(drawing.ids[i]);
    }
    found = static_cast<int64_t>(selected.size());
    benchmark::DoNotOptimize(selected.data());
  }
  state.counters["selected"] = static_cast<double>(found);
}

// The drawing of 10^5 entities first, then that of 10^6.
BENCHMARK(BM_Engine)->ArgsProduct({{0, 1}, {1, 100}, {100000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan)->ArgsProduct({{0, 1}, {1, 100}, {100000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorScan)->ArgsProduct({{0, 1}, {1, 100}, {100000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelSearch)
    ->ArgsProduct({{0, 1}, {1, 100}, {100000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine)->ArgsProduct({{0, 1}, {1, 100}, {1000000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan)->ArgsProduct({{0, 1}, {1, 100}, {1000000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorScan)->ArgsProduct({{0, 1}, {1, 100}, {1000000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelSearch)
    ->ArgsProduct({{0, 1}, {1, 100}, {1000000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
