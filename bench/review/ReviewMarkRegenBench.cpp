// The regeneration of a drawing of 1,000 rectangle and 1,000 polygon review marks, each with its
// label placed, against the regeneration of a second control's drawing that holds the same
// marks' explode pieces as plain entities: the marks rebuild those pieces at every draw, and
// the ratio shows what that costs. Taken in turn in one case; the summary gives both mean times
// and their ratio (marks / pieces).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/cadtools/review/CKvPolygonalMarkEnt.h"
#include "plugins/cadtools/review/CKvViewMarkEnt.h"
#include "plugins/cadtools/review/KvReviewMarkClasses.h"

namespace {

using namespace CKvReviewcomments;
using kvbench::Timer;

constexpr int kWidth = 1000, kHeight = 800, kEach = 1000;

Timer g_marks;
Timer g_pieces;

void Append(QyDbDatabase* database, QyDbEntity* entity) {
  QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
  QyDbObjectId id;
  space->appendAcDbEntity(id, entity);
  entity->close();
}

// The mark into the first drawing, its pieces into the second.
void AddBoth(QyDbDatabase* marks, QyDbDatabase* pieces, CKvBaseMark* mark) {
  QyArray<void*> parts;
  mark->explode(parts);
  for (int i = 0; i < parts.length(); ++i) Append(pieces, static_cast<QyDbEntity*>(parts[i]));
  Append(marks, mark);
}

struct Scene : kvbench::ControlBenchScene {
  COcxDlg* second = nullptr;

  Scene() : ControlBenchScene("kvreviewmarks", kWidth, kHeight) {
    RegisterReviewMarkClasses();
    second = kvbench::MakeControl(host, kWidth, kHeight);
    kvbench::SettleControl();
    QyDbDatabase* marks = KvDraw::GetDatabase(control);
    QyDbDatabase* pieces = KvDraw::GetDatabase(second);
    for (int i = 0; i < kEach; ++i) {
      const double x = (i % 40) * 30.0, y = (i / 40) * 30.0;
      auto* view = new CKvViewMarkEnt();
      view->m_firstPoint = QyGePoint3d(x, y, 0);
      view->m_secondPoint = QyGePoint3d(x + 12, y + 8, 0);
      view->m_cloudStep = 1.5;
      view->m_labelPoint = QyGePoint3d(x + 16, y + 12, 0);
      view->textBox().m_text = L"尺寸缺失";
      view->textBox().m_size = 2;
      view->statusFlag().m_size = 3;
      AddBoth(marks, pieces, view);
      auto* polygon = new CKvPolygonalMarkEnt();
      polygon->m_points = {{x, y + 1200, 0}, {x + 14, y + 1200, 0}, {x + 7, y + 1212, 0}};
      polygon->m_cloudStep = 1.5;
      polygon->m_labelPoint = QyGePoint3d(x + 18, y + 1216, 0);
      polygon->textBox().m_size = 2;
      polygon->statusFlag().m_size = 3;
      AddBoth(marks, pieces, polygon);
    }
  }
};

Scene& TheScene() {
  static auto* scene = new Scene();
  return *scene;
}

void BM_MarksAgainstTheirPieces(benchmark::State& state) {
  Scene& scene = TheScene();
  KvDocArx* marks = scene.Document();
  KvDocArx* pieces = scene.second->GetDocument();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    Kv::Regen(marks->QyApDoc(), QyDbObjectId());
    g_marks.Add(start);
    start = std::chrono::steady_clock::now();
    Kv::Regen(pieces->QyApDoc(), QyDbObjectId());
    g_pieces.Add(start);
  }
  kvbench::SetRatioCounters(state, "marks_ms", g_marks, "pieces_ms", g_pieces);
}
BENCHMARK(BM_MarksAgainstTheirPieces)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunInTurn(argc, argv, &TheScene, "marks", g_marks, "pieces", g_pieces);
}
