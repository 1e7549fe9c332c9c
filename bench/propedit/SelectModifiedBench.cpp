// A new selection of 10^5 entities (a quarter each lines, circles, texts and polylines) handed
// to a control's palette, which rebuilds its rows and fills its grid and type list, against the
// property manager's rebuild of the same ids alone, taken in turn in one case. The summary gives
// both mean times and their ratio (palette / rebuild).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/IKvObjectProperty.h"
#include "plugins/propedit/CObjectPropertyDialog.h"
#include "plugins/propedit/CObjectPropertyManager.h"
#include "plugins/propedit/RegisterPropertyProviders.h"

namespace {

constexpr int kEntities = 100000;

using kvbench::Timer;
Timer g_palette;
Timer g_build;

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

// Takes the control's pane, so that the control has a property window to show.
class PaneTaker : public IKvObjectProperty {
 public:
  int CreatePropertyEditWindow(CWnd*, COcxDlg*) override { return 1; }
  int MovePropertyEditWindow(const RECT&, COcxDlg*) override { return 1; }
  int UpdatePropertyEditWindow(COcxDlg*) override { return 1; }
};

// The property window is switched on before the control is made.
struct PropertyWindowOn {
  PropertyWindowOn() {
    static PaneTaker taker;
    KvDraw::EnablePropertyEditWindow(true);
    KvDraw::RegistPropertyEditReactor(&taker);
  }
};

struct Scene : PropertyWindowOn, kvbench::ControlBenchScene {
  Scene() : ControlBenchScene("kvselectmodified", 800, 600) {
    KvPropEdit::RegisterPropertyProviders();
    KvDraw::ShowPropertyEditWindow(control, 1);
    if (KvDraw::IsShowPropertyEditWindow(control) == 0) std::abort();
    QyDbDatabase* db = KvDraw::GetDatabase(control);
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    for (int i = 0; i < kEntities; ++i) {
      QyDbEntity* entity = Make(i);
      QyDbObjectId id;
      if (space->appendAcDbEntity(id, entity) != Qycore::eOk) std::abort();
      entity->close();
      ids.append(id);
    }
    palette = new KvPropEdit::CObjectPropertyDialog(control);
    if (!palette->Create(KvPropEdit::CObjectPropertyDialog::kTemplateId, &host)) std::abort();
  }
  ~Scene() { delete palette; }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  QyArray<QyDbObjectId> ids;
  KvPropEdit::CObjectPropertyDialog* palette = nullptr;
};

Scene& TheScene() {
  static Scene* scene = new Scene();
  return *scene;
}

void BM_PaletteSelectionAgainstRebuild(benchmark::State& state) {
  Scene& scene = TheScene();
  KvPropEdit::CObjectPropertyManager manager;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    scene.palette->SetSelection(scene.ids);
    g_palette.Add(start);
    if (scene.palette->Grid().GetPropertyCount() == 0 || scene.palette->SavedTypes().size() != 4)
      state.SkipWithError("the palette shows no rows");
    start = std::chrono::steady_clock::now();
    if (!manager.BuildProperties(scene.ids, nullptr)) state.SkipWithError("nothing was built");
    g_build.Add(start);
  }
  kvbench::SetRatioCounters(state, "palette", g_palette, "rebuild", g_build);
}
BENCHMARK(BM_PaletteSelectionAgainstRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunInTurn(argc, argv, &TheScene, "palette", g_palette, "rebuild", g_build);
}
