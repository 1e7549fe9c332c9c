// The property manager's rebuild over a selection of 10^5 entities (a quarter each lines,
// circles, texts and polylines) against a plain loop reading the values of the same rows
// through direct reads, taken in turn in one case. The summary gives both mean times and their
// ratio (rebuild / loop).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/CPropManagerReactorControl.h"
#include "drawcore/core/IKvObjectProperty.h"
#include "drawcore/core/KvDrawData.h"
#include "plugins/propedit/CObjectPropertyManager.h"
#include "plugins/propedit/RegisterPropertyProviders.h"

namespace {

// Divisible by 4, so Make yields exactly 25,000 entities of each kind.
constexpr int kEntities = 100000;

using kvbench::Timer;
// Both timers are at file level because main prints them after the benchmark has returned. They
// keep adding up over repeated calls of the benchmark function.
Timer g_build;
Timer g_loop;

// Lays the entities out on a grid 1000 wide and picks the kind from i % 4. For i = 2503, x is 503,
// y is 2 (integer division drops the rest) and the kind is 3, a polyline with vertices from x =
// 503 to 503.3. The caller gets a new entity that is in no database yet.
QyDbEntity* Make(int i) {
  const double x = i % 1000;
  const double y = i / 1000;
  switch (i % 4) {
    case 0:
      return new QyDbLine(QyGePoint3d(x, y, 0), QyGePoint3d(x + 0.5, y + 0.25, 0));
    case 1:
      return new QyDbCircle(QyGePoint3d(x, y, 0), QyGeVector3d::kZAxis, 0.3);
    case 2: {
      auto* text = new QyDbText();
      text->setTextString(L"abc");
      text->setPosition(QyGePoint3d(x, y, 0));
      return text;
    }
    default: {
      auto* polyline = new QyDbPolyline();
      for (unsigned v = 0; v < 4; ++v) polyline->addVertexAt(v, QyGePoint2d(x + v * 0.1, y));
      return polyline;
    }
  }
}

// A palette that takes nothing: the providers are registered only while the property window
// is available, which needs a switch and an editor.
class NoPalette : public IKvObjectProperty {
 public:
  int CreatePropertyEditWindow(CWnd*, COcxDlg*) override { return 0; }
  int MovePropertyEditWindow(const RECT&, COcxDlg*) override { return 0; }
  int UpdatePropertyEditWindow(COcxDlg*) override { return 0; }
};

struct Scene : kvbench::ControlBenchScene {
  Scene() : ControlBenchScene("kvbuildprops", 800, 600) {
    // Static because its address is handed to KvDraw, so it must outlive this constructor's body.
    static NoPalette palette;
    KvDraw::EnablePropertyEditWindow(true);
    KvDraw::RegistPropertyEditReactor(&palette);
    KvPropEdit::RegisterPropertyProviders();
    // Registration is over, so the palette is taken out again and the switch turned off. Both
    // steps have to stay after RegisterPropertyProviders, which needs the window available.
    KvDrawData::Get().propertyEditReactors->RemoveReactor(&palette);
    KvDraw::EnablePropertyEditWindow(false);
    QyDbDatabase* db = Document()->DataBase();
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    for (int i = 0; i < kEntities; ++i) {
      QyDbEntity* entity = Make(i);
      QyDbObjectId id;
      // A failed append ends the run, since a shorter selection would make the times stand for
      // fewer entities than the summary prints.
      if (space->appendAcDbEntity(id, entity) != Qycore::eOk) std::abort();
      // The entity is closed once it is in the space, because later reads reach it through its id.
      entity->close();
      ids.append(id);
    }
  }
  // Both timed sides walk this same list, so they cover the same entities.
  QyArray<QyDbObjectId> ids;
};

// The values the rows of one entity would show, read the plain way.
size_t ReadValues(const QyDbObjectId& id) {
  // The entity pointer comes from this reader, so it is used only while the reader is in scope.
  QyDbDirectRead read(id);
  const QyDbEntity* entity = QyDbEntity::cast(read.GetObjectW());
  if (entity == nullptr) return 0;
  // Each value is folded into the sum so that its read has a use. The sum itself has no meaning
  // beyond that.
  size_t sum = static_cast<size_t>(entity->layerEx().GetLength());
  sum += static_cast<size_t>(entity->linetypeEx().GetLength());
  sum += entity->color().color() & 1u;
  sum += entity->linetypeScale() > 0 ? 1 : 0;
  sum += static_cast<size_t>(entity->lineWeight()) & 1u;
  sum += entity->normal().z > 0 ? 1 : 0;
  // A text matches none of these casts and adds only the common values above. A polyline made by
  // Make adds 4, its vertex count.
  if (const QyDbLine* line = QyDbLine::cast(entity))
    sum += line->startPoint().x + line->endPoint().y > 0 ? 1 : 0;
  else if (const QyDbCircle* circle = QyDbCircle::cast(entity))
    sum += circle->radius() > 0 ? 1 : 0;
  else if (const QyDbPolyline* polyline = QyDbPolyline::cast(entity))
    sum += polyline->numVerts();
  return sum;
}

// Times one rebuild and one direct loop per iteration. The scene is static because the library may
// enter this function several times while it settles the iteration count, and the 100,000 entities
// should be built once.
void BM_BuildPropertiesAgainstDirectReads(benchmark::State& state) {
  static Scene scene;
  KvPropEdit::CObjectPropertyManager manager;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const bool built = manager.BuildProperties(scene.ids, nullptr);
    g_build.Add(start);
    // The four classes are lines, circles, texts and polylines. The check comes after g_build.Add,
    // so it is not part of the measured time.
    if (!built || manager.classCounts.size() != 4) state.SkipWithError("no categories were built");
    start = std::chrono::steady_clock::now();
    size_t read = 0;
    for (int i = 0; i < scene.ids.length(); ++i) read += ReadValues(scene.ids[i]);
    g_loop.Add(start);
    // Keeps the compiler from dropping the direct reads, whose result is otherwise unused.
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_BuildPropertiesAgainstDirectReads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Printed after the run, when the timers are filled. The factor 1e3 turns seconds into
  // milliseconds, and the ratio falls back to 0 rather than dividing by a zero loop time.
  std::printf("%d entities: build %.3f ms, direct reads %.3f ms, ratio %.2f\n", kEntities,
              g_build.Get() * 1e3, g_loop.Get() * 1e3,
              g_loop.Get() > 0 ? g_build.Get() / g_loop.Get() : 0.0);
  benchmark::Shutdown();
  return 0;
}
