// Moving 10^5 entities with undo recording on, then undoing them all, against the same moves
// with recording off; and the undo store's batch files against one sequential write of the same
// bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/KvUndoDataTempFile.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "platform/win/FileApi.h"

namespace {
constexpr int kEntities = 100000;

// A small entity: a point and a few fields.
class BenchPoint : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(BenchPoint)

 public:
  void moveBy(double dx) {
    modifyStep();
    m_point.x += dx;
  }
  double x() const { return m_point.x; }
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override {
    QyDbEntity::dwgOutFields(filer);
    filer->writePoint3d(m_point);
    filer->writeDouble(m_size);
    filer->writeLong(m_style);
    filer->writeString(m_tag.GetString());
    return Qycore::eOk;
  }
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override {
    QyDbEntity::dwgInFields(filer);
    filer->readPoint3d(&m_point);
    filer->readDouble(&m_size);
    filer->readLong(&m_style);
    const TCHAR* tag = nullptr;
    filer->readString(tag);
    if (tag != nullptr) m_tag = tag;
    return Qycore::eOk;
  }

 private:
  QyGePoint3d m_point{1, 2, 0};
  double m_size = 2.5;
  int32_t m_style = 3;
  CString m_tag = _T("point");
};

QyRxObject* MakeBenchPoint() { return new BenchPoint(); }
}  // namespace

QYRX_DEFINE_MEMBERS(BenchPoint, QyDbEntity, &MakeBenchPoint)

namespace {
struct Drawing {
  explicit Drawing(bool recording) {
    Kv::InitArx(0, nullptr);
    BenchPoint::rxInit(_T("BENCHPOINT"), -2, nullptr);
    Kv::SetIsEnableUndo(recording);
    {
      CSetEnableRecordUndo scope;
      db = std::make_unique<QyDbDatabase>();
    }
    Kv::SetIsEnableUndo(false);
    undo = db->imp()->UndoController();
    CNoRecordUndoManager quiet(undo, true);
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    ids.reserve(kEntities);
    for (int i = 0; i < kEntities; ++i) {
      auto* point = new BenchPoint();
      QyDbObjectId id;
      space->appendAcDbEntity(id, point);
      point->close();
      ids.push_back(id);
    }
  }
  void MoveAll(double dx) {
    for (const QyDbObjectId& id : ids) {
      QyDbObject* object = nullptr;
      Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite);
      static_cast<BenchPoint*>(object)->moveBy(dx);
      object->close();
    }
  }
  std::unique_ptr<QyDbDatabase> db;
  KvUndo* undo = nullptr;
  std::vector<QyDbObjectId> ids;
};

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// undo:0 moves every entity with recording off; undo:1 moves them in one command with recording
// on and then undoes the command (every unit beyond the store's limit goes through a batch file
// and back).
void MoveAll(benchmark::State& state) {
  const bool recording = state.range(0) != 0;
  Drawing drawing(recording);
  double moveMs = 0;
  double undoMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (recording) drawing.undo->InCmdFlag(_T("MOVE"), 0);
    drawing.MoveAll(1.0);
    const auto moved = std::chrono::steady_clock::now();
    if (recording) drawing.undo->UndoCmd(false);
    const auto end = std::chrono::steady_clock::now();
    moveMs += Milliseconds(moved - start);
    undoMs += Milliseconds(end - moved);
    if (recording) drawing.undo->Clear();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["move_ms"] = moveMs / n;
  state.counters["undo_ms"] = undoMs / n;
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(MoveAll)->Arg(0)->Arg(1)->ArgName("undo")->Unit(benchmark::kMillisecond);

// The before-images of 10^5 entities as undo units.
std::vector<KvUndo::stuUdUnit*> MakeUnits(const Drawing& drawing) {
  std::vector<KvUndo::stuUdUnit*> units;
  units.reserve(drawing.ids.size());
  for (const QyDbObjectId& id : drawing.ids) {
    QyDbObjectPointer<BenchPoint> point(id, QyDb::kForRead);
    QyDbUndoFiler filer;
    point->dwgOutFields(&filer);
    auto* unit = new KvUndo::stuUdUnit(KvUndo::stuUdUnit::kFullState);
    unit->object = id;
    unit->state = filer.TakeItems();
    units.push_back(unit);
  }
  return units;
}

Drawing& SharedDrawing() {
  static Drawing drawing(false);
  return drawing;
}

// The file store taking 10^5 units: its batch files of 151 units written.
void BatchFiles(benchmark::State& state) {
  Drawing& drawing = SharedDrawing();
  double bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<KvUndo::stuUdUnit*> units = MakeUnits(drawing);
    auto store = std::make_unique<KvUndoDataTempFile>();
    state.ResumeTiming();
    for (KvUndo::stuUdUnit* unit : units) store->PushUnit(unit);
    state.PauseTiming();
    bytes = 0;
    for (const auto& file : store->batchFiles()) bytes += static_cast<double>(file.size);
    state.counters["files"] = static_cast<double>(store->batchFiles().size());
    store.reset();
    state.ResumeTiming();
  }
  state.counters["bytes"] = bytes;
}
BENCHMARK(BatchFiles)->Unit(benchmark::kMillisecond);

// Peer: the batch bytes of the same units encoded into one buffer and written in one go.
void SequentialWrite(benchmark::State& state) {
  Drawing& drawing = SharedDrawing();
  std::vector<KvUndo::stuUdUnit*> units = MakeUnits(drawing);
  // The part the store spills: what a store taking the same units does not keep.
  size_t kept = 0;
  {
    KvUndoDataTempFile store;
    for (KvUndo::stuUdUnit* unit : MakeUnits(drawing)) store.PushUnit(unit);
    kept = store.units().size();
  }
  const std::vector<KvUndo::stuUdUnit*> spilled(units.begin(),
                                                units.end() - static_cast<std::ptrdiff_t>(kept));
  const std::string path = WinTempFolder() + "kvundo-bench-sequential";
  double bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> data = KvUndoBatch::Encode(spilled);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0 || ::write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) {
      state.SkipWithError("cannot write");
    }
    if (fd >= 0) ::close(fd);
    state.PauseTiming();
    ::unlink(path.c_str());
    bytes = static_cast<double>(data.size());
    state.ResumeTiming();
  }
  state.counters["bytes"] = bytes;
  for (KvUndo::stuUdUnit* unit : units) delete unit;
}
BENCHMARK(SequentialWrite)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
