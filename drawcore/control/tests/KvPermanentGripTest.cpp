// Permanent grips of a plug-in's entity in a control: the grip points its grip data marks are
// drawn as markers without any selection, stay through a selection, Esc and commands, are picked
// by a click and dragged while the entity stays unselected, and go with the entity or the switch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliGridEdit.h"
#include "drawcore/commands/KvGripObject.h"
#include "drawcore/commands/KvGripOpt.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/KvCursorPosPrecisionMag.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/WinMessage.h"

namespace {

// Grip data that marks its grip permanent or not.
class MarkedGrip : public QyDbGridPointData {
 public:
  explicit MarkedGrip(bool permanent) : m_permanent(permanent) {}
  bool IsPermanentGrid() const override { return m_permanent; }

 private:
  bool m_permanent;
};

}  // namespace

// A plug-in's entity: a bar between two points with a tab away from it. Its grips are the start
// (0), the middle (1), the end (2) and the tab (3); all but the middle are permanent. The tab
// is drawn by nothing but its marker.
class KeptGripBar : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(KeptGripBar)
 public:
  enum { kStart, kMiddle, kEnd, kTab };
  KeptGripBar() = default;
  KeptGripBar(const QyGePoint3d& start, const QyGePoint3d& end, const QyGePoint3d& tab)
      : m_start(start), m_end(end), m_tab(tab) {}

  QyGePoint3d Grip(int index) const {
    assertReadEnabled();
    switch (index) {
      case kStart:
        return m_start;
      case kMiddle:
        return m_start + (m_end - m_start) / 2;
      case kEnd:
        return m_end;
      default:
        return m_tab;
    }
  }
  bool worldDraw(QyGiWorldDraw* draw) override {
    assertReadEnabled();
    draw->geometry().line(m_start, m_end);
    return true;
  }
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                    QyArray<int>&) const override {
    for (int i = kStart; i <= kTab; ++i) points.append(Grip(i));
    return Qycore::eOk;
  }
  QyDbGridPointData* getGripPointData(int index) override {
    return new MarkedGrip(index != kMiddle);
  }
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override {
    AssertWrite(ChangeKind::kGraphics);
    for (int i = 0; i < indices.length(); ++i) {
      if (indices[i] == kStart || indices[i] == kMiddle) m_start += offset;
      if (indices[i] == kEnd || indices[i] == kMiddle) m_end += offset;
      if (indices[i] == kTab) m_tab += offset;
    }
    return Qycore::eOk;
  }
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override {
    const Qycore::ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
    filer->writePoint3d(m_start);
    filer->writePoint3d(m_end);
    filer->writePoint3d(m_tab);
    return Qycore::eOk;
  }
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override {
    const Qycore::ErrorStatus status = QyDbEntity::dwgInFields(filer);
    if (status != Qycore::eOk) return status;
    filer->readPoint3d(&m_start);
    filer->readPoint3d(&m_end);
    filer->readPoint3d(&m_tab);
    return Qycore::eOk;
  }

 private:
  QyGePoint3d m_start, m_end, m_tab;
};

namespace {
QyRxObject* NewKeptGripBar() { return new KeptGripBar(); }
}  // namespace

// Registered in the fixture as a plug-in registers its class: not one of the system's own.
QYRX_DEFINE_MEMBERS_EXCEPT_INIT(KeptGripBar)

namespace {

// A line for the built-in side and the commands, a locked layer and the editing lock's
// application; the view shows (0, 0) to (150, 100).
constexpr const char* kScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
d.appids.new('KvDisableEditing')
d.layers.add('LOCKED').lock()
d.modelspace().add_line((10, 80), (90, 80))
vp = d.viewports.get('*Active')[0]
vp.dxf.center = (50, 40)
vp.dxf.height = 120
vp.dxf.aspect_ratio = 1.5
d.saveas(sys.argv[1])
)PY";

// The marker colour, 15570 as 0x00BBGGRR.
constexpr COLORREF kMarker = RGB(0xD2, 0x3C, 0x00);

class GripEvents : public QyEditorReactor {
 public:
  void gripEditEnded(QyDbDatabase*, QyDbObjectId entity, int index) override {
    ended.emplace(entity, index);
  }
  void gripEditCancelled(QyDbDatabase*, QyDbObjectId entity, int index) override {
    cancelled.emplace(entity, index);
  }
  std::set<std::pair<QyDbObjectId, int>> ended, cancelled;
};

class PermanentGrips : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_NE(Kv::newQyRxClass(_T("KeptGripBar"), _T("QyDbEntity"), &NewKeptGripBar,
                               _T("KEPTGRIPBAR"), nullptr),
              nullptr);
    KvDraw::EnablePermanentGrid(true);
    control = Make();
    ASSERT_NE(control, nullptr);
    const std::string script = folder->Write("line.py", kScript);
    const std::string path = folder->File("line.dxf");
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + path).c_str()), 0);
    ASSERT_NE(KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              0);
    {
      QyDbObjectPointer<QyDbBlockTableRecord> model(Doc()->GetDatabase()->modelSpace(),
                                                    QyDb::kForRead);
      QyDbBlockTableRecordIterator* walk = nullptr;
      ASSERT_EQ(model->newIterator(walk), Qycore::eOk);
      walk->start();
      ASSERT_FALSE(walk->done());
      walk->getEntityId(line);
      delete walk;
    }
    // Two bars meeting at (40, 20), their tabs above their middles.
    left = Append(QyGePoint3d(10, 20, 0), QyGePoint3d(40, 20, 0), QyGePoint3d(25, 35, 0));
    right = Append(QyGePoint3d(40, 20, 0), QyGePoint3d(70, 20, 0), QyGePoint3d(55, 35, 0));
    Kv::qyedEditor()->addReactor(&events);
    input = std::make_unique<InputInjector>(control->GetViewWnd()->GetSafeHwnd(),
                                            Doc()->GetCmdFace()->GetWindow());
    input->SetExhaustedHandler([](const char*) {});
  }
  void TearDown() override {
    input.reset();
    if (control != nullptr) Kv::qyedEditor()->removeReactor(&events);
    KvDraw::EnablePermanentGrid(false);
    ControlTest::TearDown();
  }
  QyDbObjectId Append(const QyGePoint3d& start, const QyGePoint3d& end, const QyGePoint3d& tab) {
    QyDbObjectPointer<QyDbBlockTableRecord> model(Doc()->GetDatabase()->modelSpace(),
                                                  QyDb::kForWrite);
    QyDbObjectId id;
    auto* bar = new KeptGripBar(start, end, tab);
    EXPECT_EQ(model->appendAcDbEntity(id, bar), Qycore::eOk);
    EXPECT_EQ(bar->setLayer(_T("0")), Qycore::eOk);
    bar->close();
    return id;
  }
  COcxDoc* Doc() { return control->GetDocument(); }
  IntelliGridEdit* Handler() {
    return IntelliCmdDocDataContainer::Get().docData(Doc()->QyApDoc())->GridEdit();
  }
  POINT Pixel(const QyGePoint3d& p) {
    const QyGePoint3d v = KvTempObjects::DrawingToClient(*Doc()->ViewData(), p);
    return POINT{static_cast<LONG>(std::lround(v.x)), static_cast<LONG>(std::lround(v.y))};
  }
  QyGePoint3d GripOf(const QyDbObjectId& bar, int index) {
    QyDbObjectPointer<KeptGripBar> entity(bar, QyDb::kForRead);
    EXPECT_NE(entity.object(), nullptr);
    return entity.object() != nullptr ? entity->Grip(index) : QyGePoint3d();
  }
  // Whether the view's picture, drawn again, shows a grip marker at the drawing point: the
  // marker's colour next to its pixel (the bar's own line may pass through the pixel).
  bool MarkerAt(const QyGePoint3d& p) {
    Doc()->RedrawView();
    const POINT at = Pixel(p);
    CDC* dc = Doc()->GetViewDC();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dc->GetPixel(at.x + dx, at.y + dy) == kMarker) return true;
    return false;
  }
  size_t GripCount() {
    return KvTempDisplayObjectControl::Get(Doc()->DisplayHandle(), &KvGripObject::classKvGripObject)
        .size();
  }
  void Click(const QyGePoint3d& p) {
    const POINT at = Pixel(p);
    input->Move(at.x, at.y).LClick(at.x, at.y);
  }
  static void Pump() {
    MSG m{};
    while (GetMessage(&m, nullptr, 0, 0))
      if (!UiPreTranslateMessage(&m)) DispatchMessage(&m);
  }

  COcxDlg* control = nullptr;
  QyDbObjectId line, left, right;
  GripEvents events;
  std::unique_ptr<InputInjector> input;
};

}  // namespace

namespace {

// A drawing point expected to show a marker, or not.
struct Marker {
  QyGePoint3d at;
  bool shown;
};

// Where markers are after each step, no bar being selected at the end: the marked grips of both
// bars and not the middle, whatever was selected, cancelled or run before; gone with an erased
// bar, and with the switch once the drawing is regenerated.
TEST_F(PermanentGrips, MarkersShowWithoutSelectionAndGoWithTheEntityOrTheSwitch) {
  const std::vector<Marker> all = {{{10, 20, 0}, true}, {{25, 20, 0}, false}, {{40, 20, 0}, true},
                                   {{25, 35, 0}, true}, {{70, 20, 0}, true},  {{55, 35, 0}, true},
                                   {{10, 80, 0}, false}};
  const struct {
    const char* name;
    std::function<void()> step;
    std::vector<Marker> markers;
  } cases[] = {
      {"unselected", [] {}, all},
      {"selected, then Esc",
       [&] {
         Click(QyGePoint3d(18, 20, 0));
         Pump();
         EXPECT_EQ(GripCount(), 4u);
         input->Esc();
         Pump();
       },
       all},
      {"a command on another entity",
       [&] {
         KvGripOpt(Doc()).AddEntityGrips(line);
         Click(QyGePoint3d(90, 80, 0));
         Click(QyGePoint3d(90, 90, 0));
         Pump();
         EXPECT_EQ(events.ended.size(), 1u);
         KvGripOpt(Doc()).RemoveAll();
       },
       all},
      {"regenerated", [&] { Kv::Regen(Doc()->QyApDoc(), QyDbObjectId()); }, all},
      {"the left bar erased",
       [&] {
         QyDbObjectPointer<QyDbEntity> bar(left, QyDb::kForWrite);
         ASSERT_EQ(bar->erase(true), Qycore::eOk);
       },
       {{{10, 20, 0}, false},
        {{25, 35, 0}, false},
        {{40, 20, 0}, true},
        {{70, 20, 0}, true},
        {{55, 35, 0}, true}}},
      {"switched off and regenerated",
       [&] {
         KvDraw::EnablePermanentGrid(false);
         Kv::Regen(Doc()->QyApDoc(), QyDbObjectId());
       },
       {{{40, 20, 0}, false}, {{70, 20, 0}, false}, {{55, 35, 0}, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.step();
    EXPECT_EQ(GripCount(), 0u);
    for (const Marker& m : c.markers)
      EXPECT_EQ(MarkerAt(m.at), m.shown) << m.at.x << ", " << m.at.y;
  }
}

// A marker holds neither the hover nor the cursor: only the grips of a selection do.
TEST_F(PermanentGrips, AMarkerTakesNoHover) {
  const POINT at = Pixel(QyGePoint3d(25, 35, 0));
  input->Move(at.x + 1, at.y + 1);
  Pump();
  EXPECT_FALSE(Handler()->HasHoverFocus());
  const QyGePoint2d cursor = KvCursorPosPrecisionMag::GetCurCursorPos(Doc());
  EXPECT_EQ(static_cast<int>(cursor.x), at.x + 1);
  EXPECT_EQ(static_cast<int>(cursor.y), at.y + 1);
}

// What a click on a bar does: on a marked grip of an unselected bar it starts "GridEdit" with
// that grip, with every marked grip on the spot, and the bar stays unselected; on the middle, or
// with the switch off, it selects the bar; a selected bar's grips are its ordinary grips.
TEST_F(PermanentGrips, AClickOnAMarkedGripDragsItWithoutSelecting) {
  using Picked = std::set<std::pair<QyDbObjectId, int>>;
  enum Then { kTarget, kEsc, kNothing };
  const QyGePoint3d target(30, 45, 0);
  const struct {
    const char* name;
    bool on;
    bool selectFirst;  // the left bar selected before the click
    QyGePoint3d click;
    Then then;
    Picked ended, cancelled;
    size_t grips;  // grip objects at the end
  } cases[] = {
      {"an end", true, false, {70, 20, 0}, kTarget, {{right, KeptGripBar::kEnd}}, {}, 0},
      {"the common end",
       true,
       false,
       {40, 20, 0},
       kTarget,
       {{left, KeptGripBar::kEnd}, {right, KeptGripBar::kStart}},
       {},
       0},
      {"Esc in the drag", true, false, {10, 20, 0}, kEsc, {}, {{left, KeptGripBar::kStart}}, 0},
      {"the middle", true, false, {25, 20, 0}, kNothing, {}, {}, 4},
      {"switched off", false, false, {10, 20, 0}, kNothing, {}, {}, 4},
      {"a selected bar", true, true, {10, 20, 0}, kTarget, {{left, KeptGripBar::kStart}}, {}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KvDraw::ClearCurrentSelect(control, 0);
    KvGripOpt(Doc()).RemoveAll();
    events.ended.clear();
    events.cancelled.clear();
    KvDraw::EnablePermanentGrid(c.on);
    const QyDbObjectId bars[] = {left, right};
    std::vector<std::vector<QyGePoint3d>> before;
    for (const QyDbObjectId& bar : bars) {
      before.emplace_back();
      for (int i = KeptGripBar::kStart; i <= KeptGripBar::kTab; ++i)
        before.back().push_back(GripOf(bar, i));
    }
    if (c.selectFirst) {
      Click(QyGePoint3d(18, 20, 0));
      Pump();
      ASSERT_EQ(GripCount(), 4u);
    }
    Click(c.click);
    const POINT to = Pixel(target);
    if (c.then == kTarget) input->Move(to.x, to.y).LClick(to.x, to.y);
    if (c.then == kEsc) input->Move(to.x, to.y).Esc();
    Pump();
    EXPECT_EQ(events.ended, c.ended);
    EXPECT_EQ(events.cancelled, c.cancelled);
    EXPECT_EQ(GripCount(), c.grips);
    // The picked grips end on the entered point, the drawing point under the pixel clicked;
    // every other grip keeps its place.
    const QyGePoint3d entered =
        KvTempObjects::ClientToDrawing(*Doc()->ViewData(), QyGePoint3d(to.x, to.y, 0));
    for (int b = 0; b < 2; ++b)
      for (int i = KeptGripBar::kStart; i <= KeptGripBar::kTab; ++i) {
        if (i == KeptGripBar::kMiddle) continue;
        const bool moved = c.ended.count({bars[b], i}) != 0;
        const QyGePoint3d now = GripOf(bars[b], i);
        const QyGePoint3d& expected = moved ? entered : before[b][i];
        EXPECT_NEAR(now.x, expected.x, 1e-9) << "bar " << b << " grip " << i;
        EXPECT_NEAR(now.y, expected.y, 1e-9) << "bar " << b << " grip " << i;
        EXPECT_EQ(now.z, 0.0);
      }
    // The marker went with its grip (a selected bar's grip boxes cover its markers).
    if (!c.ended.empty() && c.grips == 0) {
      EXPECT_TRUE(MarkerAt(entered));
      EXPECT_FALSE(MarkerAt(c.click));
    }
    // Put back for the next case.
    for (int b = 0; b < 2; ++b) {
      QyDbObjectPointer<KeptGripBar> bar(bars[b], QyDb::kForWrite);
      ASSERT_NE(bar.object(), nullptr);
      for (int i : {KeptGripBar::kStart, KeptGripBar::kEnd, KeptGripBar::kTab}) {
        QyArray<int> index;
        index.append(i);
        bar->moveGripPointsAt(index, before[b][i] - bar->Grip(i));
      }
    }
  }
}

// A locked bar's marked grips drag nothing, as its grips would not show when selected: on a
// locked layer, or under the editing lock while it is honoured.
TEST_F(PermanentGrips, LockedBarsKeepTheirMarkedGrips) {
  const struct {
    const char* name;
    bool lockedLayer;
    bool editingLock;
    bool honoured;
    bool dragged;
  } cases[] = {
      {"a locked layer", true, false, false, false},
      {"the editing lock honoured", false, true, true, false},
      {"the editing lock not honoured", false, true, false, true},
  };
  const QyGePoint3d start(10, 50, 0), target(30, 45, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.ended.clear();
    KvDrawData::Get().customEditControl = c.honoured;
    const QyDbObjectId bar = Append(start, QyGePoint3d(40, 50, 0), QyGePoint3d(25, 60, 0));
    {
      QyDbObjectPointer<KeptGripBar> entity(bar, QyDb::kForWrite);
      ASSERT_NE(entity.object(), nullptr);
      if (c.lockedLayer) {
        ASSERT_EQ(entity->setLayer(_T("LOCKED")), Qycore::eOk);
      }
      if (c.editingLock) {
        ASSERT_TRUE(entity->SetxData(_T("KvDisableEditing"), int32_t{1}, 1071, 0));
      }
    }
    ASSERT_TRUE(MarkerAt(start));
    Click(start);
    // Dropped where no entity lies: without a drag the click only begins a window, which Esc
    // ends.
    const POINT to = Pixel(target);
    input->Move(to.x, to.y).LClick(to.x, to.y).Esc();
    Pump();
    const QyGePoint3d entered =
        KvTempObjects::ClientToDrawing(*Doc()->ViewData(), QyGePoint3d(to.x, to.y, 0));
    const QyGePoint3d now = GripOf(bar, KeptGripBar::kStart);
    EXPECT_EQ(events.ended.size(), c.dragged ? 1u : 0u);
    EXPECT_NEAR(now.x, c.dragged ? entered.x : start.x, 1e-9);
    EXPECT_NEAR(now.y, c.dragged ? entered.y : start.y, 1e-9);
    EXPECT_EQ(GripCount(), 0u);
    QyDbObjectPointer<QyDbEntity> entity(bar, QyDb::kForWrite);
    ASSERT_EQ(entity->erase(true), Qycore::eOk);
  }
}

}  // namespace
