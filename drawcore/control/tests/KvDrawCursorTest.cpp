// The cursor of a control through its static members: which cursor the view shows (read back
// from the window system after a mouse move over the view), what the display draws at the
// cursor and how large, where the cursor stands, the answers without a control, for bad input and
// while the document goes; and the Delete key over a drawing that ezdxf writes and reads back.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/commands/ViewCursorManager.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/KvCursorDrawManager.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/FreshProcess.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CursorFile.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/WinMessage.h"

namespace {

// A 32 x 32 monochrome cursor file with its hot spot at (5, 7): the directory, then the image
// as a bitmap of twice the height (the XOR mask, then the AND mask).
std::string CursorFileBytes() {
  std::string bytes;
  auto word = [&bytes](int value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
  };
  auto dword = [&word](int value) {
    word(value & 0xFFFF);
    word((value >> 16) & 0xFFFF);
  };
  constexpr int kImage = 40 + 8 + 128 + 128;
  word(0), word(2), word(1);
  bytes.push_back(32), bytes.push_back(32), bytes.push_back(2), bytes.push_back(0);
  word(5), word(7), dword(kImage), dword(22);
  dword(40), dword(32), dword(64), word(1), word(1), dword(0), dword(256), dword(0), dword(0);
  dword(2), dword(0);
  dword(0x000000), dword(0xFFFFFF);
  for (int row = 0; row < 32; ++row) dword(row % 2 == 0 ? 0x0F0F0F0F : 0x00FF00FF);
  for (int row = 0; row < 32; ++row) dword(0);
  return bytes;
}

class Cursor : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The control's built-in cursors come from a module of this test: the pan hand and the
    // magnifier.
    for (int kind : {static_cast<int>(kPanHandCursor), static_cast<int>(kMagnifierCursor)})
      ASSERT_TRUE(
          UiAddCursorResource(Module(), KvResourcesManager::ResourceOf(kind), 24, 24, 2, 2));
    resources = std::make_unique<KvResourcesManager>(Module());
    resources->Load();
    savedResources = KvDrawData::Get().resourcesManager;
    KvDrawData::Get().resourcesManager = resources.get();
    control = Make();
    ASSERT_NE(control, nullptr);
    cursorFile = folder->File("pen.cur");
    std::ofstream(cursorFile, std::ios::binary) << CursorFileBytes();
  }
  void TearDown() override {
    KvDrawData::Get().resourcesManager = savedResources;
    ControlTest::TearDown();
    resources.reset();
    UiRemoveCursorResources(Module());
  }
  static HINSTANCE Module() {
    static int anchor = 0;
    return static_cast<HINSTANCE>(&anchor);
  }
  COcxDoc* Doc() { return control->GetDocument(); }
  // What the window system shows after the mouse moved over the view.
  HCURSOR ShownAfterMove(int x = 200, int y = 150) {
    ::SetCursor(nullptr);
    InputInjector input(Doc()->GetViewWindow(), Doc()->GetCmdFace()->GetWindow());
    input.Move(x, y);
    input.RunToEnd();
    return ::GetCursor();
  }

  std::unique_ptr<KvResourcesManager> resources;
  KvResourcesManager* savedResources = nullptr;
  COcxDlg* control = nullptr;
  std::string cursorFile;
};

// Each way of naming a cursor: the cursor it makes current (and the view shows after a move),
// the previous current cursor as the answer; a name that gives no cursor changes nothing.
TEST_F(Cursor, EachWayOfNamingACursorMakesItCurrentAndShown) {
  const HCURSOR hand = resources->GetResource(kPanHandCursor);
  const HCURSOR magnifier = resources->GetResource(kMagnifierCursor);
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(magnifier, nullptr);
  const HCURSOR cross = ::LoadCursor(nullptr, IDC_CROSS);
  const HCURSOR fromFile = KvDrawData::Get().loadCursorFile(CString(cursorFile.c_str()));
  ASSERT_NE(fromFile, nullptr);
  const HCURSOR original = Doc()->Cursors().DefaultCursor();
  // The view shows the arrow for a document without a cursor of its own.
  auto shown = [](HCURSOR cursor) {
    return cursor != nullptr ? cursor : ::LoadCursor(nullptr, IDC_ARROW);
  };
  struct Case {
    const char* name;
    std::function<HCURSOR()> set;
    HCURSOR current;  // the current cursor afterwards
    bool changes;     // false: the answer is null
  };
  const Case cases[] = {
      {"an icon", [&] { return KvDraw::SetCursor(control, cross); }, cross, true},
      {"a built-in kind", [&] { return KvDraw::SetCursor(control, kPanHandCursor); }, hand, true},
      {"another kind", [&] { return KvDraw::SetCursor(control, kMagnifierCursor); }, magnifier,
       true},
      {"a kind that did not load",
       [&] { return KvDraw::SetCursor(control, static_cast<KvDraw::InternalCursorType>(26)); },
       magnifier, false},
      {"a kind past the last",
       [&] { return KvDraw::SetCursor(control, static_cast<KvDraw::InternalCursorType>(31)); },
       magnifier, false},
      {"a negative kind",
       [&] { return KvDraw::SetCursor(control, static_cast<KvDraw::InternalCursorType>(-1)); },
       magnifier, false},
      {"a cursor file", [&] { return KvDraw::SetCursor(control, CString(cursorFile.c_str())); },
       fromFile, true},
      {"a file that is not there",
       [&] { return KvDraw::SetCursor(control, CString(folder->File("none.cur").c_str())); },
       fromFile, false},
      {"the default kind", [&] { return KvDraw::SetCursor(control, kViewDefaultCursor); }, original,
       true},
      {"an icon again", [&] { return KvDraw::SetCursor(control, cross); }, cross, true},
      {"no icon: the default", [&] { return KvDraw::SetCursor(control, HCURSOR{}); }, original,
       true},
  };
  HCURSOR before = KvDraw::GetCursor(control);
  EXPECT_EQ(before, original);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.set(), c.changes ? before : nullptr);
    EXPECT_EQ(KvDraw::GetCursor(control), c.current);
    EXPECT_EQ(ShownAfterMove(), shown(c.current));
    before = c.current;
  }
}

// The default cursor: current and default at once, shown by the view, drawn as an icon; none
// brings the cross back. A file gives its cursor; a missing file changes nothing. Without a
// control the kernel's default cursor is set, which documents made later start with.
TEST_F(Cursor, TheDefaultCursorIsCurrentShownAndDrawnAsAnIcon) {
  void* display = Doc()->DisplayHandle();
  ASSERT_NE(display, nullptr);
  const HCURSOR cross = ::LoadCursor(nullptr, IDC_CROSS);
  KvDraw::SetDefaultCursor(cross, control);
  EXPECT_EQ(KvDraw::GetCursor(control), cross);
  EXPECT_EQ(Doc()->Cursors().DefaultCursor(), cross);
  EXPECT_EQ(KvCursorDrawManager::GetCursorType(display), KvCursorDrawManager::kIconCursor);
  EXPECT_EQ(ShownAfterMove(), cross);
  KvDraw::SetCursor(control, ::LoadCursor(nullptr, IDC_HAND));
  EXPECT_EQ(KvDraw::SetCursor(control, HCURSOR{}), ::LoadCursor(nullptr, IDC_HAND));
  EXPECT_EQ(KvDraw::GetCursor(control), cross);

  KvDraw::SetDefaultCursor(CString(folder->File("none.cur").c_str()), control);
  EXPECT_EQ(KvDraw::GetCursor(control), cross);
  KvDraw::SetDefaultCursor(CString(cursorFile.c_str()), control);
  const HCURSOR fromFile = KvDrawData::Get().loadCursorFile(CString(cursorFile.c_str()));
  EXPECT_EQ(KvDraw::GetCursor(control), fromFile);
  EXPECT_EQ(ShownAfterMove(), fromFile);

  KvDraw::SetDefaultCursor(HCURSOR{}, control);
  EXPECT_EQ(KvCursorDrawManager::GetCursorType(display), KvCursorDrawManager::kCrossCursor);
  EXPECT_EQ(ShownAfterMove(), ::LoadCursor(nullptr, IDC_ARROW));

  const HCURSOR kernelDefault = Kv::GetDefaultCursor();
  KvDraw::SetDefaultCursor(cross, nullptr);
  EXPECT_EQ(Kv::GetDefaultCursor(), cross);
  COcxDlg* later = Make();
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(KvDraw::GetCursor(later), cross);
  Kv::SetDefaultCursor(kernelDefault);
}

// What the display draws at the cursor, seen in the view's picture after a move: the cross
// across the view, the cross of a set length, nothing for an icon cursor. A type that is
// neither changes nothing; the answer is always the type before.
TEST_F(Cursor, TheDrawnCursorFollowsItsTypeAndLength) {
  CDC* picture = Doc()->GetViewDC();
  ASSERT_NE(picture, nullptr);
  const COLORREF cross = ~Doc()->ViewData()->GetBkColor() & 0x00FFFFFF;
  struct Case {
    const char* name;
    int type;
    int length;
    KvDraw::DrawCursorType answer;
    POINT at;                      // where the mouse moves
    std::vector<POINT> drawn;      // pixels of the cross afterwards
    std::vector<POINT> untouched;  // pixels that are not
  };
  // Each case moves to its own row and column, away from the lines of the cases before.
  const Case cases[] = {
      {"the cross across the view",
       1,
       0,
       KvDraw::kDrawCursorCross,
       {300, 200},
       {{3, 200}, {590, 200}, {300, 5}},
       {}},
      {"a cross 40 pixels long",
       1,
       40,
       KvDraw::kDrawCursorCross,
       {250, 120},
       {{265, 120}, {235, 120}, {250, 135}},
       {{200, 120}, {250, 170}}},
      {"an icon cursor", 3, 0, KvDraw::kDrawCursorCross, {150, 80}, {}, {{160, 80}, {150, 90}}},
      {"a type that is neither",
       2,
       0,
       KvDraw::kDrawCursorIcon,
       {120, 60},
       {},
       {{130, 60}, {120, 70}}},
      {"a length past any view",
       1,
       INT_MAX,
       KvDraw::kDrawCursorIcon,
       {100, 40},
       {{3, 40}, {590, 40}, {100, 300}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(KvDraw::SetCursorCrossLong(control, c.length, false), 1);
    EXPECT_EQ(KvDraw::SetDrawCursor(control, static_cast<KvDraw::DrawCursorType>(c.type)),
              c.answer);
    ShownAfterMove(c.at.x, c.at.y);
    for (const POINT& p : c.drawn)
      EXPECT_EQ(picture->GetPixel(p.x, p.y), cross) << p.x << "," << p.y;
    for (const POINT& p : c.untouched)
      EXPECT_NE(picture->GetPixel(p.x, p.y), cross) << p.x << "," << p.y;
  }
}

// The sizes: what a set answers and what is read back, with a display and for the kernel's
// defaults without a control, which a control made later starts from.
TEST_F(Cursor, PickBoxAndCrossHairSizes) {
  int width = -1, length = -1;
  KvDraw::GetCursorPickRect(control, width);
  EXPECT_EQ(width, Kv::CursorRectWidth());
  KvDraw::GetCursorCrossLong(control, length);
  EXPECT_EQ(length, 0);
  struct Case {
    const char* name;
    bool pickBox;
    int value;
    int answer;
    int readBack;
  };
  const Case cases[] = {
      {"a pick box", true, 5, 1, 5},
      {"no pick box", true, 0, 1, 0},
      {"a negative pick box", true, -3, 0, 0},
      {"the largest pick box", true, INT_MAX, 1, INT_MAX},
      {"a cross-hair", false, 50, 1, 50},
      {"a negative cross-hair", false, -1, 0, 50},
      {"the longest cross-hair", false, INT_MAX, 1, INT_MAX},
      {"across the view", false, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int read = -1;
    if (c.pickBox) {
      EXPECT_EQ(KvDraw::SetCursorPickRect(control, c.value), c.answer);
      KvDraw::GetCursorPickRect(control, read);
    } else {
      EXPECT_EQ(KvDraw::SetCursorCrossLong(control, c.value, false), c.answer);
      KvDraw::GetCursorCrossLong(control, read);
    }
    EXPECT_EQ(read, c.readBack);
  }
  // A pick measures its box with the document's width.
  ASSERT_EQ(KvDraw::SetCursorPickRect(control, 9), 1);
  EXPECT_FLOAT_EQ(Doc()->CursorRectWidth(), 9.0f);

  const int kernelWidth = Kv::CursorRectWidth(), kernelLength = Kv::CursorCrossLong();
  EXPECT_EQ(KvDraw::SetCursorPickRect(nullptr, 7), 1);
  EXPECT_EQ(KvDraw::SetCursorCrossLong(nullptr, 30, false), 1);
  EXPECT_EQ(KvDraw::SetCursorPickRect(nullptr, -7), 0);
  EXPECT_EQ(KvDraw::SetCursorCrossLong(nullptr, -30, true), 0);
  KvDraw::GetCursorPickRect(nullptr, width);
  KvDraw::GetCursorCrossLong(nullptr, length);
  EXPECT_EQ(width, 7);
  EXPECT_EQ(length, 30);
  COcxDlg* later = Make();
  ASSERT_NE(later, nullptr);
  KvDraw::GetCursorPickRect(later, width);
  KvDraw::GetCursorCrossLong(later, length);
  EXPECT_EQ(width, 7);
  EXPECT_EQ(length, 30);
  Kv::SetCursorRectWidth(kernelWidth);
  Kv::SetCursorCrossLong(kernelLength);
}

// The cross-hair is kept while a command runs unless the caller asks for it anyway.
TEST_F(Cursor, TheCrossHairWaitsForTheCommandUnlessAsked) {
  ASSERT_EQ(KvDraw::SetCursorCrossLong(control, 20, false), 1);
  Doc()->SetRunningCommand(true);
  int length = -1;
  EXPECT_EQ(KvDraw::SetCursorCrossLong(control, 50, false), 0);
  KvDraw::GetCursorCrossLong(control, length);
  EXPECT_EQ(length, 20);
  EXPECT_EQ(KvDraw::SetCursorCrossLong(control, 50, true), 1);
  KvDraw::GetCursorCrossLong(control, length);
  EXPECT_EQ(length, 50);
  // The pick box has no such rule.
  EXPECT_EQ(KvDraw::SetCursorPickRect(control, 4), 1);
  Doc()->SetRunningCommand(false);
}

// Pan mode shows the pan hand as the current and default cursor, drawn as an icon; off, the
// cursors are cleared (the view shows the arrow) and the cross is drawn again. While a command
// runs a switch asked for idle time only changes nothing.
TEST_F(Cursor, PanModeShowsThePanHandAndTheCrossComesBackAfter) {
  void* display = Doc()->DisplayHandle();
  ASSERT_NE(display, nullptr);
  const HCURSOR hand = resources->GetResource(kPanHandCursor);
  const HCURSOR before = KvDraw::GetCursor(control);
  Doc()->SetRunningCommand(true);
  KvDraw::SetFirstRunPan(control, true, true);
  Doc()->SetRunningCommand(false);
  EXPECT_EQ(KvDraw::GetCursor(control), before);
  EXPECT_EQ(KvCursorDrawManager::GetCursorType(display), KvCursorDrawManager::kCrossCursor);

  KvDraw::SetFirstRunPan(control, true, true);
  EXPECT_TRUE(KvDraw::IsFirstRunPanStaus(control));
  EXPECT_EQ(KvDraw::GetCursor(control), hand);
  EXPECT_EQ(Doc()->Cursors().DefaultCursor(), hand);
  EXPECT_EQ(KvCursorDrawManager::GetCursorType(display), KvCursorDrawManager::kIconCursor);
  EXPECT_EQ(ShownAfterMove(), hand);

  KvDraw::SetFirstRunPan(control, false, false);
  EXPECT_FALSE(KvDraw::IsFirstRunPanStaus(control));
  EXPECT_EQ(KvDraw::GetCursor(control), nullptr);
  EXPECT_EQ(KvCursorDrawManager::GetCursorType(display), KvCursorDrawManager::kCrossCursor);
  EXPECT_EQ(ShownAfterMove(), ::LoadCursor(nullptr, IDC_ARROW));
}

// The cursor set at a drawing point is drawn at its pixel, read back at the point, and shown in
// the status bar's coordinates in the current UCS with z 0.
TEST_F(Cursor, TheInputCursorStandsWhereItWasSet) {
  EXPECT_EQ(KvDraw::GetInputCursorPos(control), QyGePoint3d(0, 0, 0));
  QyDbDatabase* database = Doc()->GetDatabase();
  ASSERT_NE(database, nullptr);
  const QyGeMatrix3d ucs = QyGeMatrix3d::translation(QyGeVector3d(10, 20, 0));
  KvDraw::SetUcsMatrix(control, ucs);
  const QyGePoint3d point(KvDraw::ViewToDocCoord(control, CPoint(200, 100)));
  KvDraw::SetInputCursorPos(control, QyGePoint3d(point.x, point.y, 5));
  QyGePoint2d pixel;
  ASSERT_TRUE(KvCursorDrawManager::GetBakCursorPos(Doc()->DisplayHandle(), pixel));
  // The pixel of a drawing point may round to its neighbour.
  EXPECT_NEAR(pixel.x, 200, 1.0);
  EXPECT_NEAR(pixel.y, 100, 1.0);
  const QyGePoint3d back = KvDraw::GetInputCursorPos(control);
  // A pixel's rounding to its neighbour is a whole pixel away, give or take the arithmetic's
  // last digits.
  const double pixelSize = KvDraw::ViewLongToDocCoord(control, 1) * (1 + 1e-9);
  EXPECT_NEAR(back.x, point.x, pixelSize);
  EXPECT_NEAR(back.y, point.y, pixelSize);
  double x = 0, y = 0, z = -1;
  Doc()->GetInformationFace()->GetCursorCoord(x, y, z);
  EXPECT_NEAR(x, point.x - 10, 1e-9);
  EXPECT_NEAR(y, point.y - 20, 1e-9);
  EXPECT_EQ(z, 0.0);
}

// Without a control, and while the control's document goes, the members answer their defaults
// and change nothing.
TEST_F(Cursor, WithoutAControlOrWhileTheDocumentGoesNothingChanges) {
  const HCURSOR cross = ::LoadCursor(nullptr, IDC_CROSS);
  struct Case {
    const char* name;
    COcxDlg* control;
  };
  ASSERT_EQ(KvDraw::SetCursorPickRect(control, 6), 1);
  ASSERT_EQ(KvDraw::SetCursorCrossLong(control, 60, false), 1);
  ASSERT_EQ(KvDraw::SetDrawCursor(control, KvDraw::kDrawCursorIcon), KvDraw::kDrawCursorCross);
  const HCURSOR current = KvDraw::GetCursor(control);
  for (const bool going : {false, true}) {
    SCOPED_TRACE(going ? "a document in its fast exit" : "no control");
    COcxDlg* target = going ? control : nullptr;
    Doc()->SetFastExit(going);
    EXPECT_EQ(KvDraw::GetCursor(target), nullptr);
    EXPECT_EQ(KvDraw::SetCursor(target, cross), nullptr);
    EXPECT_EQ(KvDraw::SetCursor(target, kPanHandCursor), nullptr);
    EXPECT_EQ(KvDraw::SetCursor(target, CString(cursorFile.c_str())), nullptr);
    EXPECT_EQ(KvDraw::SetDrawCursor(target, KvDraw::kDrawCursorIcon), KvDraw::kDrawCursorCross);
    if (going) {
      EXPECT_EQ(KvDraw::SetCursorPickRect(target, 11), 1);
      EXPECT_EQ(KvDraw::SetCursorCrossLong(target, 11, true), 1);
    }
    Doc()->SetFastExit(false);
  }
  EXPECT_EQ(KvDraw::GetCursor(control), current);
  int width = 0, length = 0;
  KvDraw::GetCursorPickRect(control, width);
  KvDraw::GetCursorCrossLong(control, length);
  EXPECT_EQ(width, 6);
  EXPECT_EQ(length, 60);
  EXPECT_EQ(KvDraw::SetDrawCursor(control, KvDraw::kDrawCursorCross), KvDraw::kDrawCursorIcon);
  EXPECT_EQ(KvDraw::GetInputCursorPos(nullptr), QyGePoint3d(0, 0, 0));
  KvDraw::SetInputCursorPos(nullptr, QyGePoint3d(1, 2, 3));
}

// While the drawing system goes down no size changes, with a control or without; it runs in a
// process of its own, as the flag stays set once raised.
TEST_F(Cursor, NoSizeChangesWhileTheSystemGoesDown) {
  KV_IN_FRESH_PROCESS();
  int width = 0, length = 0;
  KvDraw::GetCursorPickRect(control, width);
  KvDraw::GetCursorCrossLong(control, length);
  const int kernelWidth = Kv::CursorRectWidth(), kernelLength = Kv::CursorCrossLong();
  Kv::SystemEventManager().FireSystemDestroyStarted();
  for (COcxDlg* target : {control, static_cast<COcxDlg*>(nullptr)}) {
    SCOPED_TRACE(target != nullptr ? "a control" : "no control");
    EXPECT_EQ(KvDraw::SetCursorPickRect(target, width + 3), 0);
    EXPECT_EQ(KvDraw::SetCursorCrossLong(target, length + 3, true), 0);
  }
  int read = -1;
  KvDraw::GetCursorPickRect(control, read);
  EXPECT_EQ(read, width);
  KvDraw::GetCursorCrossLong(control, read);
  EXPECT_EQ(read, length);
  EXPECT_EQ(Kv::CursorRectWidth(), kernelWidth);
  EXPECT_EQ(Kv::CursorCrossLong(), kernelLength);
}

// Lines from (10 i, 0) to (10 i, 30) for i = 1 to 3, the third on a frozen layer and a fourth
// at x 40 on a locked one; the read prints the start x of every line.
constexpr const char* kScript = R"PY(
import sys, ezdxf
if sys.argv[1] == 'make':
    d = ezdxf.new('R2010')
    d.layers.add('FROZEN').freeze()
    d.layers.add('LOCKED').lock()
    m = d.modelspace()
    for x, layer in ((10, '0'), (20, '0'), (30, 'FROZEN'), (40, 'LOCKED')):
        m.add_line((x, 0), (x, 30), dxfattribs={'layer': layer})
    d.saveas(sys.argv[2])
else:
    d = ezdxf.readfile(sys.argv[2])
    print(' '.join(str(round(e.dxf.start.x)) for e in d.modelspace().query('LINE')))
)PY";

class DeleteKey : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    script = folder->Write("lines.py", kScript);
    const std::string path = folder->File("lines.dxf");
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " make " + path).c_str()), 0);
    defaultOn = KvDrawData::Get().enableDeleteKey;
  }
  void TearDown() override {
    KvDrawData::Get().enableDeleteKey = defaultOn;
    ControlTest::TearDown();
  }
  COcxDlg* Open() {
    COcxDlg* control = Make();
    EXPECT_NE(control, nullptr);
    if (control == nullptr) return nullptr;
    EXPECT_EQ(KvDraw::ReadDwg(control, CString(folder->File("lines.dxf").c_str()), false,
                              Qycore::kReadAll, nullptr, nullptr, 0, nullptr, false, 0),
              Kv::kReadDrawOk);
    return control;
  }
  // Selects the lines of the start x's through the control, presses Delete and answers the
  // start x's of the lines of the saved drawing.
  std::set<int> PressDelete(COcxDlg* control, const std::set<int>& selected) {
    COcxDoc* doc = control->GetDocument();
    QyArray<QyDbObjectId> ids;
    QyDbObjectPointer<QyDbBlockTableRecord> space(doc->GetDatabase()->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* walk = nullptr;
    EXPECT_EQ(space->newIterator(walk), Qycore::eOk);
    for (walk->start(); !walk->done(); walk->step()) {
      QyDbObjectId id;
      walk->getEntityId(id);
      QyDbObjectPointer<QyDbLine> line(id, QyDb::kForRead);
      if (line.openStatus() == Qycore::eOk &&
          selected.count(static_cast<int>(std::lround(line->startPoint().x))) != 0)
        ids.append(id);
    }
    delete walk;
    space.close();
    EXPECT_EQ(KvDraw::AddCurrentSelect(control, ids, 1, 0), 1);
    InputInjector input(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
    input.SetExhaustedHandler([](const char*) {});
    input.Key(VK_DELETE);
    input.RunToEnd();
    const std::string out = folder->File("saved.dxf");
    EXPECT_NE(KvDraw::SaveDwg(control, CString(out.c_str()), nullptr, 409, nullptr, nullptr), 0);
    std::istringstream text(kvtest::CommandOutput("/usr/bin/python3 " + script + " read " + out));
    std::set<int> left;
    for (int x = 0; text >> x;) left.insert(x);
    return left;
  }

  std::string script;
  bool defaultOn = true;
};

// The key erases what is selected on layers neither frozen nor locked, only while its switch is
// on; a control made after the process default changed starts with the new default.
TEST_F(DeleteKey, ErasesTheSelectionOnlyWhileSwitchedOn) {
  struct Case {
    const char* name;
    int processDefault;  // -1: left as it is
    int controlSwitch;   // -1: left as the control started
    std::set<int> selected;
    std::set<int> left;
  };
  const Case cases[] = {
      {"on by default", -1, -1, {10}, {20, 30, 40}},
      {"switched off", -1, 0, {10}, {10, 20, 30, 40}},
      {"switched off, then on", -1, 1, {20}, {10, 30, 40}},
      {"off by the process default", 0, -1, {10}, {10, 20, 30, 40}},
      {"frozen and locked layers stay", -1, -1, {10, 30, 40}, {20, 30, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvDrawData::Get().enableDeleteKey = defaultOn;
    if (c.processDefault >= 0) {
      EXPECT_EQ(KvDraw::EnableDeleteKey(nullptr, c.processDefault), 1);
    }
    COcxDlg* control = Open();
    ASSERT_NE(control, nullptr);
    if (c.controlSwitch == 1) {
      EXPECT_EQ(KvDraw::EnableDeleteKey(control, 0), 1);
    }
    if (c.controlSwitch >= 0) {
      EXPECT_EQ(KvDraw::EnableDeleteKey(control, c.controlSwitch), c.controlSwitch == 1 ? 0 : 1);
    }
    EXPECT_EQ(PressDelete(control, c.selected), c.left);
    KvDraw::FreeKvDrawMem(control);
  }
}

// While a command runs the key is the command's: nothing is erased.
TEST_F(DeleteKey, IsLeftToARunningCommand) {
  COcxDlg* control = Open();
  ASSERT_NE(control, nullptr);
  control->GetDocument()->SetRunningCommand(true);
  const std::set<int> left = PressDelete(control, {10});
  control->GetDocument()->SetRunningCommand(false);
  EXPECT_EQ(left, (std::set<int>{10, 20, 30, 40}));
}

}  // namespace
