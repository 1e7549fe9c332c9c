// The view, layer and display commands of a control run from injected input over a drawing that
// ezdxf writes: the zoom's keywords, the previous view, the pan, the 45-degree turn, printing
// with its window from the arguments or picked, the layer shortcuts, the delete key's command,
// undo and redo, the display switches and the selection rectangle. Where the drawing changes it
// is saved as DXF and read back with ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CDsViewerClientDialog.h"
#include "drawcore/commands/KvDrawDsViewer.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "drawcore/core/KvDrawServices.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/InputInjector.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Six lines from x 0 to 100, one per layer: "A" at y 0 (on), "B" at 10 and "C" at 20 (off),
// "F" at 30 (frozen), "L" at 40 (locked) and "0" at 50.
constexpr const char* kDrawing = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
for name, y in (('A', 0), ('B', 10), ('C', 20), ('F', 30), ('L', 40), ('0', 50)):
    if name != '0':
        layer = d.layers.add(name)
        if name in 'BC':
            layer.off()
        if name == 'F':
            layer.freeze()
        if name == 'L':
            layer.lock()
    m.add_line((0, y), (100, y), dxfattribs={'layer': name})
d.saveas(sys.argv[1])
)PY";

// The line-weight switch, the layers (on, frozen) and the lines of the model space.
constexpr const char* kReader = R"PY(
print('LWDISPLAY', int(d.header.get('$LWDISPLAY', 0)))
for l in d.layers:
    print('LAYER:' + l.dxf.name, int(l.is_on()), int(l.is_frozen()))
for e in d.modelspace():
    if e.dxftype() == 'LINE':
        print('LINE:' + e.dxf.layer, *e.dxf.start, *e.dxf.end)
)PY";

class ViewCommands : public DrawCommandTest {
 protected:
  ViewCommands() : DrawCommandTest(kReader) {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    drawing = folder->File("layers.dxf");
    const std::string script = folder->Write("layers.py", kDrawing);
    ASSERT_EQ(
        std::system(("/usr/bin/python3 " + script + " " + drawing + " >/dev/null 2>&1").c_str()),
        0);
    Open();
  }
  // Reads the drawing again, as ezdxf wrote it, and shows all of it.
  void Open() {
    ASSERT_EQ(KvDraw::ReadDwg(control, CString(drawing.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              Kv::kReadDrawOk);
    ShowWindow(QyGePoint3d(-50, -50, 0), QyGePoint3d(150, 100, 0));
  }
  std::string drawing;

  void ShowWindow(const QyGePoint3d& low, const QyGePoint3d& high) {
    bool recomputed = false;
    ASSERT_TRUE(Doc()->ViewData()->ZoomW(low, high, recomputed));
  }
  // The drawing point at the centre of the view.
  QyGePoint3d Centre() {
    RECT client{};
    control->GetViewWnd()->GetClientRect(&client);
    return Drawing(POINT{client.right / 2, client.bottom / 2});
  }
  // The drawing length one pixel spans.
  double PixelSize() { return Drawing(POINT{1, 0}).x - Drawing(POINT{0, 0}).x; }
  CString Output() { return Doc()->GetCmdFace()->GetOutput(); }
  void ClearOutput() { Doc()->GetCmdFace()->ClearOutput(); }

  // The line of each layer of the model space.
  std::map<CString, QyDbObjectId> LinesByLayer() {
    std::map<CString, QyDbObjectId> lines;
    QyDbObjectPointer<QyDbBlockTableRecord> space(Doc()->GetDatabase()->modelSpace(),
                                                  QyDb::kForRead);
    QyDbBlockTableRecordIterator* walk = nullptr;
    if (space.openStatus() != Qycore::eOk || space->newIterator(walk) != Qycore::eOk) return lines;
    for (walk->start(); !walk->done(); walk->step()) {
      QyDbObjectId id;
      walk->getEntityId(id);
      QyDbObjectPointer<QyDbLine> line(id, QyDb::kForRead);
      if (line.openStatus() != Qycore::eOk) continue;
      QyDbObjectPointer<QyDbLayerTableRecord> layer(line->layerId(), QyDb::kForRead);
      CString name;
      if (layer.openStatus() == Qycore::eOk) layer->getNameEx(name);
      lines[name] = id;
    }
    delete walk;
    return lines;
  }
  double Twist() {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> view(Doc()->GetAcitveViewportId(),
                                                        QyDb::kForRead);
    EXPECT_EQ(view.openStatus(), Qycore::eOk);
    return view.openStatus() == Qycore::eOk ? view->viewTwist() : -1.0;
  }
  // The saved entries of one kind ("LAYER", "LINE"), by the name after the colon.
  std::map<std::string, std::vector<double>> SavedOf(const std::string& kind) {
    std::map<std::string, std::vector<double>> found;
    for (const Entity& e : Saved())
      if (e.type.rfind(kind + ":", 0) == 0) found[e.type.substr(kind.size() + 1)] = e.numbers;
    return found;
  }
  // The lines of the model space that are not erased.
  size_t LiveLines() {
    size_t count = 0;
    QyDbObjectPointer<QyDbBlockTableRecord> space(Doc()->GetDatabase()->modelSpace(),
                                                  QyDb::kForRead);
    QyDbBlockTableRecordIterator* walk = nullptr;
    if (space.openStatus() != Qycore::eOk || space->newIterator(walk) != Qycore::eOk) return 0;
    for (walk->start(); !walk->done(); walk->step()) {
      QyDbObjectId id;
      walk->getEntityId(id);
      QyDbObjectPointer<QyDbLine> line(id, QyDb::kForRead);
      count += line.openStatus() == Qycore::eOk ? 1 : 0;
    }
    delete walk;
    return count;
  }
  size_t SavedLines() {
    size_t lines = 0;
    for (const Entity& e : Saved()) lines += e.type.rfind("LINE:", 0) == 0 ? 1 : 0;
    return lines;
  }
};

// --- The zoom and the view ---

TEST_F(ViewCommands, ZoomsKeywordsChooseExtentsWindowOrTheDragZoom) {
  if (SetUpStopped()) return;
  // E: the shown lines (y 0 to 50) fill the view; W: the two clicked corners do; Enter: the
  // drag zoom waits for its drag until Esc; Esc at the prompt changes nothing.
  struct Case {
    const char* name;
    std::function<void()> script;
    QyGePoint3d centre;
    bool dragZoom;
  };
  const Case cases[] = {
      {"E", [this] { Type(L"E"); }, QyGePoint3d(50, 25, 0), false},
      {"W",
       [this] {
         Type(L"W");
         Click(0, 0);
         Click(20, 20);
       },
       QyGePoint3d(10, 10, 0), false},
      {"Enter",
       [this] {
         // 40 pixels up doubles the scale about the view's centre.
         input->Enter().Move(200, 150).LButtonDown(200, 150).Move(200, 110);
         input->LButtonUp(200, 110).Esc();
       },
       QyGePoint3d(50, 25, 0), true},
      {"Esc", [this] { input->Esc(); }, QyGePoint3d(50, 25, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowWindow(QyGePoint3d(-50, -50, 0), QyGePoint3d(150, 100, 0));
    const double before = PixelSize();
    ClearOutput();
    c.script();
    Run(L"Zoom");
    EXPECT_NE(Output().Find(L"[范围(E)/窗口(W)]<实时>:"), -1) << CStringA(Output()).GetString();
    EXPECT_EQ(Output().Find(L"*取消*"), -1);
    // Inside the running command the drag zoom is a nested cycle with its own exit text.
    EXPECT_EQ(Output().Find(L"按 Esc 或 Enter 键退出") != -1, c.dragZoom);
    const QyGePoint3d centre = Centre();
    const double tolerance = 2 * PixelSize();
    EXPECT_NEAR(centre.x, c.centre.x, tolerance);
    EXPECT_NEAR(centre.y, c.centre.y, tolerance);
    if (std::string(c.name) == "Esc") {
      EXPECT_DOUBLE_EQ(PixelSize(), before);
    }
    if (c.dragZoom) {
      EXPECT_NEAR(PixelSize(), before / 2, before * 1e-6);
    }
    if (std::string(c.name) == "W") {
      EXPECT_LT(PixelSize(), before / 5);
    }
  }
}

TEST_F(ViewCommands, TheExtentsAndThePreviousViewComeAndGo) {
  if (SetUpStopped()) return;
  ShowWindow(QyGePoint3d(1000, 1000, 0), QyGePoint3d(1100, 1100, 0));
  Run(L"ZoomE");
  EXPECT_NEAR(Centre().x, 50, 2 * PixelSize());
  EXPECT_NEAR(Centre().y, 25, 2 * PixelSize());
  const QyGePoint3d extents = Centre();
  // The turn is one step of the previous views; the previous view takes it back.
  Run(L"DViewTW45");
  ASSERT_NEAR(Twist(), kPi / 4, 1e-9);
  Run(L"ZoomP");
  EXPECT_NEAR(Twist(), 0.0, 1e-9);
  EXPECT_NEAR(Centre().x, extents.x, 1e-6);
  EXPECT_NEAR(Centre().y, extents.y, 1e-6);
  EXPECT_EQ(Output().Find(L"*取消*"), -1);
}

TEST_F(ViewCommands, ThePanMovesTheViewWithTheDragUntilEsc) {
  if (SetUpStopped()) return;
  // With the kernel's temporary message cycles the pan runs nested in its command; without them
  // it is a temporary view command that outlives the callback. Both pan with the drag.
  struct Case {
    bool nested;
    const wchar_t* exitText;
  };
  const bool before = Kv::IsUseTmpMessageCycle();
  for (const Case& c : {Case{true, L"按 Esc 或 Enter 键退出，或单击右键显示快捷菜单"},
                        Case{false, L"按 Esc 退出，或单击右键显示快捷菜单"}}) {
    SCOPED_TRACE(c.nested);
    Kv::SetIsUseTmpMessageCycle(c.nested);
    const QyGePoint3d grabbed = Drawing(POINT{200, 150});
    input->Move(200, 150).LButtonDown(200, 150).Move(230, 170).Move(260, 190);
    input->LButtonUp(260, 190).Esc();
    ClearOutput();
    Run(L"P");
    EXPECT_NE(Output().Find(c.exitText), -1) << CStringA(Output()).GetString();
    const QyGePoint3d now = Drawing(POINT{260, 190});
    EXPECT_NEAR(now.x, grabbed.x, 1e-6);
    EXPECT_NEAR(now.y, grabbed.y, 1e-6);
  }
  Kv::SetIsUseTmpMessageCycle(before);
}

TEST_F(ViewCommands, EightTurnsOf45DegreesEndAtNoTwistNeverAtAFullTurn) {
  if (SetUpStopped()) return;
  ASSERT_NEAR(Twist(), 0.0, 1e-12);
  for (int turn = 1; turn <= 8; ++turn) {
    SCOPED_TRACE(turn);
    Run(L"DViewTW45");
    const double twist = Twist();
    if (turn < 8) {
      EXPECT_NEAR(twist, turn * kPi / 4, 1e-9);
    } else {
      EXPECT_LT(std::fabs(twist), 1e-4);
    }
  }
  EXPECT_EQ(Output().Find(L"*取消*"), -1);
}

TEST_F(ViewCommands, TheTurnOutsideModelSpaceSaysSoAndChangesNothing) {
  if (SetUpStopped()) return;
  Doc()->HostApplicationServices()->layoutManager()->setCurrentLayout(L"Layout1");
  ASSERT_FALSE(Doc()->IsModelSpace());
  const double before = Twist();
  ClearOutput();
  Run(L"DViewTW45");
  EXPECT_NE(Output().Find(L"视图的旋转命令只能在模形空间中使用"), -1);
  EXPECT_DOUBLE_EQ(Twist(), before);
}

// --- Printing ---

// Records how the print dialog was shown and asks for a pick of the window the first
// `repicks` times.
class PrintDialogSpy : public KvOutputService {
 public:
  struct Call {
    bool given;
    double x, y, width, height;
    int mode;
  };
  int ShowMainPrintDialog(CWnd* parent, bool windowGiven, const QyGePoint2d& centre, double width,
                          double height, bool& repick, int mode, double& fixedRatio) override {
    calls.push_back({windowGiven, centre.x, centre.y, width, height, mode});
    seenParent = parent;
    repick = static_cast<int>(calls.size()) <= repicks;
    fixedRatio = 0;
    return 1;
  }
  std::vector<Call> calls;
  int repicks = 0;
  CWnd* seenParent = nullptr;
};

TEST_F(ViewCommands, PrintingShowsTheDialogWithTheArgumentsWindowOrAPickedOne) {
  if (SetUpStopped()) return;
  using Call = PrintDialogSpy::Call;
  struct Case {
    const char* name;
    std::vector<QyGePoint3d> arguments;
    int repicks;
    std::vector<const wchar_t*> typed;  // the picked corners, "Esc" for Esc
    std::vector<Call> calls;
    bool tooSmall;
    double ucsX = 0;  // the user system's origin on the world's x axis
  };
  const Case cases[] = {
      {"one point: the default window", {{5, 5, 0}}, 0, {}, {{false, 0, 0, 10, 10, 1}}, false},
      {"two points: their extents",
       {{40, -20, 0}, {10, 20, 0}},
       0,
       {},
       {{true, 25, 0, 30, 40, 1}},
       false},
      {"three points: the default window",
       {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}},
       0,
       {},
       {{false, 0, 0, 10, 10, 1}},
       false},
      {"a picked window shows the dialog again",
       {},
       1,
       {L"30,20", L"0,0"},
       {{false, 0, 0, 10, 10, 1}, {true, 15, 10, 30, 20, 1}},
       false},
      {"a picked window without width", {}, 1, {L"0,0", L"0,20"}, {{false, 0, 0, 10, 10, 1}}, true},
      {"Esc at the first corner", {}, 1, {L"Esc"}, {{false, 0, 0, 10, 10, 1}}, false},
      {"picked corners are world points",
       {},
       1,
       {L"30,20", L"0,0"},
       {{false, 0, 0, 10, 10, 1}, {true, 115, 10, 30, 20, 1}},
       false,
       100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintDialogSpy spy;
    spy.repicks = c.repicks;
    KvScopedService<KvOutputService> installed(&spy);
    Doc()->GetDatabase()->imp()->setUcsMatrix(
        QyGeMatrix3d::translation(QyGeVector3d(c.ucsX, 0, 0)));
    for (const wchar_t* text : c.typed) {
      if (std::wstring(text) == L"Esc")
        input->Esc();
      else
        Type(text);
    }
    resbuf* arguments = nullptr;
    for (auto it = c.arguments.rbegin(); it != c.arguments.rend(); ++it) {
      const double point[3] = {it->x, it->y, it->z};
      resbuf* node = Kv::qyutBuildList(5002, point, 0);
      node->rbnext = arguments;
      arguments = node;
    }
    ClearOutput();
    ASSERT_TRUE(
        KvDraw::SendStringToExecute(control, L"PLOT", true, false, true, arguments, false, false));
    input->RunToEnd();
    EXPECT_EQ(KvDraw::IsRuningCommand(nullptr), 0);
    ASSERT_EQ(spy.calls.size(), c.calls.size());
    for (size_t i = 0; i < c.calls.size(); ++i) {
      EXPECT_EQ(spy.calls[i].given, c.calls[i].given) << i;
      EXPECT_NEAR(spy.calls[i].x, c.calls[i].x, 1e-9) << i;
      EXPECT_NEAR(spy.calls[i].y, c.calls[i].y, 1e-9) << i;
      EXPECT_NEAR(spy.calls[i].width, c.calls[i].width, 1e-9) << i;
      EXPECT_NEAR(spy.calls[i].height, c.calls[i].height, 1e-9) << i;
      EXPECT_EQ(spy.calls[i].mode, 1);
    }
    EXPECT_EQ(spy.seenParent, control);
    EXPECT_EQ(Output().Find(L"打印范围太小") != -1, c.tooSmall) << CStringA(Output()).GetString();
  }
}

TEST_F(ViewCommands, PrintingWithoutAnOutputServiceEndsQuietly) {
  if (SetUpStopped()) return;
  ClearOutput();
  Run(L"PLOT");
  EXPECT_EQ(Output().Find(L"点取打印范围"), -1);
  EXPECT_EQ(Output().Find(L"*取消*"), -1);
}

// --- Layers ---

TEST_F(ViewCommands, OpeningAllLayersNamesOnlyTheLayersThatWereOff) {
  if (SetUpStopped()) return;
  ClearOutput();
  Run(L"_OpenAllLayer");
  const CString output = Output();
  EXPECT_NE(output.Find(L"\n 已经打开图层:B"), -1) << CStringA(output).GetString();
  EXPECT_NE(output.Find(L"\n 已经打开图层:C"), -1);
  for (const wchar_t* on : {L"A", L"F", L"L", L"0"})
    EXPECT_EQ(output.Find(CString(L"已经打开图层:") + on), -1) << CStringA(on).GetString();
  const auto layers = SavedOf("LAYER");
  for (const char* name : {"A", "B", "C", "F", "L", "0"}) {
    ASSERT_EQ(layers.count(name), 1u) << name;
    EXPECT_EQ(layers.at(name)[0], 1) << name << " is on";
  }
  EXPECT_EQ(layers.at("F")[1], 1) << "a frozen layer stays frozen";
}

TEST_F(ViewCommands, PickedEntitiesTurnTheirLayersOffUntilAPickMisses) {
  if (SetUpStopped()) return;
  struct Case {
    const char* name;
    bool missFirst;
    std::vector<std::string> off;
  };
  const Case cases[] = {{"two picks, then Esc", false, {"A", "0"}},
                        {"a miss ends the picks", true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    if (c.missFirst) Click(50, 75);
    Click(50, 0);
    Click(50, 50);
    input->Esc();
    ClearOutput();
    Run(L"_SelOffLayer");
    const CString output = Output();
    EXPECT_NE(output.Find(L"选择需要关闭图层的实体:"), -1);
    EXPECT_EQ(output.Find(L"关闭图层: A") != -1, !c.missFirst) << CStringA(output).GetString();
    EXPECT_EQ(output.Find(L"关闭图层: 0") != -1, !c.missFirst);
    const auto layers = SavedOf("LAYER");
    for (const char* name : {"A", "0", "L"}) {
      const bool off = std::find(c.off.begin(), c.off.end(), name) != c.off.end();
      EXPECT_EQ(layers.at(name)[0], off ? 0 : 1) << name;
    }
  }
}

// A translated notice comes from the language file: its first "%s" takes the layer's name and
// nothing else in it is read as a format.
TEST_F(ViewCommands, ATranslatedLayerNoticeIsNeverTakenAsAFormat) {
  if (SetUpStopped()) return;
  const std::string file = folder->Write(
      "language.json", R"json({"en": {"ID_ARX_OFFLAYER2": "\n 100% off %d%n%x: %s (%s)"}})json");
  ASSERT_TRUE(KvDraw::LoadLanguage(L"en", CString(file.c_str())));
  Click(50, 0);
  input->Esc();
  ClearOutput();
  Run(L"_SelOffLayer");
  const CString output = Output();
  KvDraw::LoadLanguage(L"zh", CString());
  KvDrawLanguage::Free();
  EXPECT_NE(output.Find(L"\n 100% off %d%n%x: A (%s)"), -1) << CStringA(output).GetString();
}

TEST_F(ViewCommands, TheDeleteKeysCommandKeepsEntitiesOnFrozenAndLockedLayers) {
  if (SetUpStopped()) return;
  std::map<CString, QyDbObjectId> lines = LinesByLayer();
  ASSERT_EQ(lines.size(), 6u);
  QyArray<QyDbObjectId> picked;
  for (const wchar_t* layer : {L"A", L"F", L"L", L"0"}) picked.append(lines[layer]);
  ASSERT_NE(KvDraw::AddCurrentSelect(control, picked, 0, 0), 0);
  ASSERT_EQ(Doc()->GetDatabase()->imp()->CurSelectEntId().size(), 4u);
  Run(L"Kv_DeleteHotKey");
  const auto saved = SavedOf("LINE");
  EXPECT_EQ(saved.count("A"), 0u);
  EXPECT_EQ(saved.count("0"), 0u);
  for (const char* kept : {"B", "C", "F", "L"}) EXPECT_EQ(saved.count(kept), 1u) << kept;
}

// --- Undo and redo ---

TEST_F(ViewCommands, UndoTakesTheLastCommandBackAndRedoBringsItAgain) {
  if (SetUpStopped()) return;
  Doc()->GetDatabase()->imp()->UndoController()->SetRecordUndo(true);
  Type(L"0,-10");
  Type(L"100,-10");
  input->Esc();
  Run(L"_Line");
  ASSERT_EQ(LiveLines(), 7u);
  // A save writes into the drawing, which ends what can be redone: the drawing is saved once,
  // at the end.
  struct Step {
    const wchar_t* command;
    size_t lines;
  };
  for (const Step& step : {Step{L"U", 6}, Step{L"Redo", 7}, Step{L"U", 6}, Step{L"Redo", 7}}) {
    SCOPED_TRACE(CStringA(step.command).GetString());
    ClearOutput();
    Run(step.command);
    EXPECT_EQ(Output().Find(L"*取消*"), -1);
    EXPECT_EQ(LiveLines(), step.lines);
  }
  EXPECT_EQ(SavedLines(), 7u);
}

// --- Display switches ---

TEST_F(ViewCommands, TheDisplaySwitchesToggleAndSayWhichWay) {
  if (SetUpStopped()) return;
  struct Case {
    const wchar_t* command;
    std::function<bool()> state;
    const wchar_t* on;
    const wchar_t* off;
  };
  const Case cases[] = {
      {L"_DrawModle", [this] { return Doc()->Settings().highQuality; }, L"\n 切换到高质量绘图模式",
       L"\n 切换到快速绘图模式"},
      {L"_ShowLineWeight", [this] { return KvDraw::GetIsShowWeight(control) != 0; },
       L"\n 切换到显示线重状态", L"\n 切换到不显示线重状态"},
      {L"KvFullScreen", [this] { return control->IsFullScreen(); }, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.command).GetString());
    const bool before = c.state();
    for (int time = 0; time < 2; ++time) {
      ClearOutput();
      Run(c.command);
      const bool now = c.state();
      EXPECT_EQ(now, time == 0 ? !before : before) << "toggled " << time + 1 << " times";
      EXPECT_EQ(Output().Find(L"*取消*"), -1);
      if (c.on != nullptr) {
        EXPECT_NE(Output().Find(now ? c.on : c.off), -1);
      }
    }
  }
}

// A regeneration centres the logic square on the view again: a view moved off its centre sees
// the logic point of a drawing point change. Switched on, high-quality drawing regenerates;
// switched off it does not; "Re" always does.
TEST_F(ViewCommands, HighQualityDrawingRegeneratesOnlyWhenSwitchedOn) {
  if (SetUpStopped()) return;
  struct Case {
    const wchar_t* command;
    bool regenerates;
  };
  ASSERT_FALSE(Doc()->Settings().highQuality);
  for (const Case& c : {Case{L"_DrawModle", true}, Case{L"_DrawModle", false}, Case{L"Re", true}}) {
    SCOPED_TRACE(CStringA(c.command).GetString());
    ShowWindow(QyGePoint3d(-50, -50, 0), QyGePoint3d(150, 100, 0));
    Run(L"Re");
    ShowWindow(QyGePoint3d(40, 30, 0), QyGePoint3d(90, 60, 0));
    const QyGePoint3d before = Doc()->ViewData()->DToL(QyGePoint3d(0, 0, 0));
    Run(c.command);
    const QyGePoint3d after = Doc()->ViewData()->DToL(QyGePoint3d(0, 0, 0));
    EXPECT_EQ(before.distanceTo(after) > 1e-6, c.regenerates)
        << before.x << "," << before.y << " -> " << after.x << "," << after.y;
  }
}

// The embedded aerial view works its area out again after "Re" and after a new background, so
// that a line added since shows in it; a command that leaves the view alone does not.
TEST_F(ViewCommands, RegeneratingAndANewBackgroundRefreshTheAerialView) {
  if (SetUpStopped()) return;
  KvDraw::CreateDsView(control, RECT{10, 10, 210, 160}, &host);
  ASSERT_NE(control->DsViewer()->Window(), nullptr);
  struct Case {
    const wchar_t* command;
    double farEnd;
    bool refreshed;
  };
  for (const Case& c : {Case{L"Kv_ToolbarOption", 500, false}, Case{L"Re", 1000, true},
                        Case{L"_ViewColor", 3000, true}}) {
    SCOPED_TRACE(CStringA(c.command).GetString());
    const double before = control->DsViewer()->Window()->Mapping().AreaWidth();
    {
      QyDbObjectPointer<QyDbBlockTableRecord> model(Doc()->GetDatabase()->modelSpace(),
                                                    QyDb::kForWrite);
      QyDbObjectId id;
      auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(c.farEnd, 0, 0));
      ASSERT_EQ(model->appendAcDbEntity(id, line), Qycore::eOk);
      line->close();
    }
    // Added outside a command: no command's modification refreshes the aerial view.
    Doc()->GetDatabase()->imp()->SetCommandModifyed(false);
    UiDialogScript script;
    script.End(IDOK);
    Run(c.command);
    const double after = control->DsViewer()->Window()->Mapping().AreaWidth();
    if (c.refreshed) {
      EXPECT_GT(after, 2 * before);
    } else {
      EXPECT_DOUBLE_EQ(after, before);
    }
  }
}

TEST_F(ViewCommands, TheLineWeightSwitchReachesTheSavedDrawing) {
  if (SetUpStopped()) return;
  const bool before = KvDraw::GetIsShowWeight(control) != 0;
  Run(L"_ShowLineWeight");
  bool seen = false;
  for (const Entity& e : Saved()) {
    if (e.type != "LWDISPLAY") continue;
    seen = true;
    EXPECT_EQ(e.numbers.at(0), before ? 0 : 1);
  }
  EXPECT_TRUE(seen);
}

TEST_F(ViewCommands, TheBackgroundTakesTheColourChosenInTheDialog) {
  if (SetUpStopped()) return;
  const COLORREF before = KvDraw::GetViewColor(control);
  const COLORREF chosen = before == RGB(0, 0, 255) ? RGB(0, 128, 0) : RGB(0, 0, 255);
  struct Case {
    int end;
    COLORREF expected;
  };
  for (const Case& c : {Case{IDCANCEL, before}, Case{IDOK, chosen}}) {
    SCOPED_TRACE(c.end);
    UiDialogScript script;
    script.Then([&](CDialog& d) { static_cast<CColorDialog&>(d).UiSetColor(chosen); }).End(c.end);
    Run(L"_ViewColor");
    EXPECT_EQ(KvDraw::GetViewColor(control), c.expected);
    EXPECT_EQ(script.Pending(), 0u);
  }
}

TEST_F(ViewCommands, TheToolbarOptionShowsNothingWithoutCommandBars) {
  if (SetUpStopped()) return;
  UiDialogScript script;
  ClearOutput();
  Run(L"Kv_ToolbarOption");
  EXPECT_TRUE(script.Dialogs().empty());
  EXPECT_EQ(Output().Find(L"*取消*"), -1);
}

// --- The selection rectangle ---

TEST_F(ViewCommands, TheSelectionRectangleSelectsWhatLiesInsideIt) {
  if (SetUpStopped()) return;
  // Nested in its command the rectangle is a drag with the input aids off; otherwise it is a
  // temporary view command. A click on empty space gives the first corner either way; the
  // command takes the second.
  const bool before = Kv::IsUseTmpMessageCycle();
  for (const bool nested : {true, false}) {
    SCOPED_TRACE(nested);
    Kv::SetIsUseTmpMessageCycle(nested);
    KvDraw::ClearCurrentSelect(control, 0);
    int statusWhileDragging = 0;
    Click(-20, 60);
    input->RunToEnd();
    input->Move(100, 100).Call([&] {
      Doc()->GetDatabase()->imp()->SysVar().GetSysVar(_T("GETPOINTESTATUS"), statusWhileDragging);
    });
    Click(120, 45);
    ClearOutput();
    Run(L"IntelliSel");
    EXPECT_NE(Output().Find(L"指定对角点:"), -1);
    std::map<CString, QyDbObjectId> lines = LinesByLayer();
    const std::set<QyDbObjectId> selected = Doc()->GetDatabase()->imp()->CurSelectEntId();
    EXPECT_EQ(selected.count(lines[L"0"]), 1u);
    EXPECT_EQ(selected.count(lines[L"A"]), 0u) << "below the rectangle";
    if (nested) {
      EXPECT_EQ(statusWhileDragging & 118, 118) << statusWhileDragging;
    }
  }
  Kv::SetIsUseTmpMessageCycle(before);
}

}  // namespace
