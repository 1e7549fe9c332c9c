// The measuring commands from typed points: the distance of two points in a box; the area and
// perimeter of a polygon picked point by point, or of the closed region around a point, in a
// box and on the command line, the region's hatch gone at the end; the polygon preview; and
// the language table's texts taken as formats only when they ask for the same arguments.
#include <cstdlib>
#include <string>
#include <vector>

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"
#include "platform/win/MessageBox.h"
#include "plugins/extools/ExToolsRegistration.h"
#include "plugins/extools/KvCaleAreaWorldDraw.h"
#include "plugins/extools/KvLanguageFormat.h"

namespace {

// One line per entity: its type.
constexpr const char* kReader = R"PY(
for e in d.modelspace():
    print(e.dxftype())
)PY";

// A language table for the life of the scope; the built-in language comes back at the end.
class LanguageScope {
 public:
  // The members are the inside of the "en" object, ready-quoted JSON pairs such as
  // "ID_ARX_distance": "Distance: %.3f", and go into the file unescaped, so a quote or backslash
  // in a text has to be escaped by the caller.
  explicit LanguageScope(const std::string& members) : m_folder("kvextoolslang") {
    const std::string file = m_folder.Write("lang.json", "{\"en\": {" + members + "}}");
    loaded = KvDrawLanguage::Instance()->Load(file.c_str(), "en");
  }
  // The body runs before m_folder is destroyed, so the language is switched back while the table's
  // file still exists.
  ~LanguageScope() { KvDrawLanguage::Instance()->Load("", "zh"); }
  // A copy's destructor would reset the language while the first scope still counts on its table.
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;
  // What Load returned. Tests assert it first, because with a table that failed to load the cases
  // expecting the built-in text would pass without testing anything.
  bool loaded = false;

 private:
  kvtest::TempFolder m_folder;
};

class MeasureCommands : public DrawCommandTest {
 protected:
  MeasureCommands() : DrawCommandTest(kReader) {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    extools::RegisterAll();
  }
  // GoogleTest runs this even when SetUp stopped early, so the unregistering is also reached with
  // nothing registered. It comes before the base class takes its part down, the reverse of the
  // order in SetUp.
  void TearDown() override {
    extools::UnregisterOnUnload();
    DrawCommandTest::TearDown();
  }
  // Runs the command on the typed answers; the texts of the boxes it showed.
  std::vector<std::string> Measure(const wchar_t* command,
                                   const std::vector<const wchar_t*>& typed) {
    // Lives until the function returns, so it covers the whole run. Three OK answers are more than
    // the tests here use: the longest run shows two boxes.
    WinMessageBoxScript boxes;
    for (int i = 0; i < 3; ++i) boxes.Answer(IDOK);
    // Without this Output() would still hold the text of an earlier command in the same test, and
    // a search in it could succeed for the wrong reason.
    Doc()->GetCmdFace()->ClearOutput();
    for (const wchar_t* text : typed) Type(text);
    Run(command);
    std::vector<std::string> texts;
    for (const WinMessageBoxRecord& box : boxes.Shown()) texts.push_back(box.text);
    return texts;
  }
  std::string Output() {
    const CString text = Doc()->GetCmdFace()->GetOutput();
    return WinWideToMultiByte(std::wstring_view(text.GetString(), text.GetLength()), CP_UTF8);
  }
  // Counts by trying to open each entity as a hatch; an entity of another type fails to open and
  // is passed over.
  int LiveHatches() {
    int count = 0;
    for (const QyDbObjectId& id : ModelSpaceEntities()) {
      QyDbObjectPointer<QyDbHatch> hatch(id, QyDb::kForRead);
      if (hatch.openStatus() == Qycore::eOk) ++count;
    }
    return count;
  }
};

TEST_F(MeasureCommands, TheDistanceOfTwoPointsShowsInABoxOnly) {
  // The legs 3 and 4 give sqrt(9 + 16) = 5, shown with the six decimals of the built-in text.
  EXPECT_EQ(Measure(L"_KvMeasurementDistance", {L"0,0", L"3,4"}),
            std::vector<std::string>{"两点距离为:5.000000"});
  EXPECT_EQ(Output().find("5.000000"), std::string::npos) << "nothing on the command line";
  input->Esc();
  EXPECT_TRUE(Measure(L"_KvMeasurementDistance", {L"1,1"}).empty()) << "a cancel ends it";
}

TEST_F(MeasureCommands, APolygonPickedPointByPointGivesItsAreaAndPerimeter) {
  const int before = ModelSpaceEntities().length();
  // The empty answer ends the picking. The side from 0,10 back to 0,0 is never picked but is
  // counted: 4 x 10 = 40.
  EXPECT_EQ(Measure(L"KvET_CaleArea", {L"0,0", L"10,0", L"10,10", L"0,10", L""}),
            std::vector<std::string>{"面积:100.00,周长:40.00"});
  EXPECT_NE(Output().find("面积:100.00,周长:40.00"), std::string::npos);
  EXPECT_TRUE(Measure(L"KvET_CaleArea", {L"0,0", L"10,0", L""}).empty()) << "two points";
  EXPECT_EQ(ModelSpaceEntities().length(), before) << "the drawing is not changed";
}

TEST_F(MeasureCommands, TheRegionAroundAPointShowsFilledAndItsHatchGoesAtTheEnd) {
  ASSERT_TRUE(OpenMade(folder->Write("frame.py", R"PY(
import sys, ezdxf
d = ezdxf.new()
m = d.modelspace()
m.add_lwpolyline([(0, 0), (4, 0), (4, 3), (0, 3)], close=True)
m.add_line((10, 0), (20, 0))
d.saveas(sys.argv[1])
)PY"),
                       "frame.dxf"));
  // Outside every closed boundary first: said, and asked again. While the exit click is
  // awaited the region shows filled.
  int shown = -1;
  Type(L"D");
  Type(L"15,5");
  Type(L"2,1.5");
  // Run returns only after the command has ended and its hatch is gone, so the count has to be
  // taken from inside the run. The -1 it starts from tells a callback that never ran from one that
  // found no hatch.
  input->Call([&] { shown = LiveHatches(); });
  // 15,5 lies above the open line and outside the frame, which gives the first box; 2,1.5 is the
  // middle of the 4 by 3 frame, with area 12 and perimeter 2 x (4 + 3) = 14.
  EXPECT_EQ(Measure(L"KvET_CaleArea", {L"30,30"}),
            (std::vector<std::string>{"未找有效边界 \n 边界不闭合，或者边界对象不可访问.",
                                      "\n 计算的面积为:12.000000,周长为:14.000000"}));
  EXPECT_NE(Output().find("计算的面积为:12.000000,周长为:14.000000"), std::string::npos);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(LiveHatches(), 0);
  std::string types;
  for (const Entity& e : Saved()) types += e.type + " ";
  EXPECT_EQ(types, "LWPOLYLINE LINE ") << "no hatch is left";
  // A cancel at the exit prompt takes the hatch away too.
  input->Esc();
  (void)Measure(L"KvET_CaleArea", {L"D", L"2,1.5"});
  EXPECT_EQ(LiveHatches(), 0);
}

TEST_F(MeasureCommands, ATranslatedFormatIsTakenOnlyWhenItAsksForTheSameNumbers) {
  // The command passes one double. Precision, the l prefix and %% leave that unchanged, so the
  // first two texts are used. The others would read a string or an int, want a second argument,
  // write through a pointer, or drop the number, and the built-in text is shown instead.
  const struct {
    const char* distance;  // the table's text for the distance
    const char* shown;
  } cases[] = {
      {"Distance: %.3f", "Distance: 5.000"},
      {"Distance: %lf mm (100%%)", "Distance: 5.000000 mm (100%)"},
      {"Distance: %s", "两点距离为:5.000000"},
      {"Distance: %lf %lf", "两点距离为:5.000000"},
      {"Distance: %n%lf", "两点距离为:5.000000"},
      {"Distance: %*lf", "两点距离为:5.000000"},
      {"Distance: %d", "两点距离为:5.000000"},
      {"Distance", "两点距离为:5.000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    // Made anew in each pass, so one case's table is gone before the next is loaded.
    LanguageScope table(std::string("\"ID_ARX_distance\": \"") + c.distance + "\"");
    ASSERT_TRUE(table.loaded);
    EXPECT_EQ(Measure(L"_KvMeasurementDistance", {L"0,0", L"3,4"}),
              std::vector<std::string>{c.shown});
  }
  // One key names the area command's prompt and both of its number texts: a prompt text never
  // becomes a format.
  LanguageScope table("\"IDNO1_\": \"Pick a point\"");
  ASSERT_TRUE(table.loaded);
  // A right triangle with legs 4 and 3: area 6, perimeter 4 + 3 + 5 = 12. The table's text has no
  // conversion, so both number texts stay built-in while the prompt shows it.
  EXPECT_EQ(Measure(L"KvET_CaleArea", {L"0,0", L"4,0", L"4,3", L""}),
            std::vector<std::string>{"面积:6.00,周长:12.00"});
  EXPECT_NE(Output().find("Pick a point"), std::string::npos);
}

TEST(LanguageFormat, TheKindsOfTheArgumentsAFormatTakes) {
  // Each argument adds its kind and a space. Flags, width and precision do not count, so %-08.3f%%
  // is just "f "; the integer sizes stay apart because they are read differently from the argument
  // list.
  const struct {
    const wchar_t* format;
    bool plain;
    const wchar_t* kinds;
  } cases[] = {
      {L"面积:%.2lf", true, L"f "},
      {L"%lf,%e %G", true, L"f f f "},
      {L"%s,%s", true, L"s s "},
      {L"%-08.3f%%", true, L"f "},
      {L"%I64d %ld %d", true, L"I64d ld d "},
      {L"%Lf", false, L""},
      {L"%*d", false, L""},
      {L"%n", false, L""},
      {L"%", false, L""},
      {L"%y", false, L""},
  };
  for (const auto& c : cases) {
    std::wstring kinds;
    EXPECT_EQ(KvLanguageFormat::ArgumentKinds(CString(c.format), kinds), c.plain)
        << WinWideToMultiByte(c.format, CP_UTF8);
    // The kinds are compared only for accepted formats; what a refused one leaves in the string is
    // not part of the check.
    if (c.plain) {
      EXPECT_EQ(kinds, std::wstring(c.kinds));
    }
  }
}

// What the preview draws, line by line.
class LineRecorder : public QyGiWorldGeometry {
 public:
  // Lifted to z = 0 and passed on, so both overloads land in the same list.
  bool line(const QyGePoint2d& a, const QyGePoint2d& b) override {
    return line(QyGePoint3d(a.x, a.y, 0), QyGePoint3d(b.x, b.y, 0));
  }
  bool line(const QyGePoint3d& a, const QyGePoint3d& b) override {
    lines.emplace_back(a, b);
    return true;
  }
  bool circle(const QyGePoint3d&, double, const QyGeVector3d&) override { return Other(); }
  bool Arc(const QyGePoint2d&, double, double, double) override { return Other(); }
  bool text(const QyGePoint3d&, const QyGeVector3d&, double, LPCTSTR, int32_t, bool,
            const QyGiTextStyle&, QyDb::TextHorzMode, QyDb::TextVertMode, double) override {
    return Other();
  }
  bool text(const QyGePoint3d&, const QyGeVector3d&, double, double, double, double, LPCTSTR,
            QyDb::TextHorzMode, QyDb::TextVertMode) override {
    return Other();
  }
  bool shape(const QyGePoint3d&, const QyGeVector3d&, double, double, double, double, short,
             const QyGiTextStyle&, QyDb::TextHorzMode, QyDb::TextVertMode) override {
    return Other();
  }
  void Ellipse(const QyGePoint3d&, double, double, double, double, double) override { Other(); }
  bool point(const QyGePoint3d&) override { return Other(); }
  bool xline(const QyGePoint3d&, const QyGePoint3d&) override { return Other(); }
  bool ray(const QyGePoint3d&, const QyGeVector3d&) override { return Other(); }
  bool polyline(uint32_t, const QyGePoint3d*, const QyGeVector3d*, int64_t) override {
    return Other();
  }
  // One view unit counts as one drawing unit; this is a conversion, not drawing, so it is not
  // added to others.
  double ViewLongToDocLong(double length) override { return length; }
  bool pline(const QyDbPolyline&, uint32_t, uint32_t, bool) override { return Other(); }

  std::vector<std::pair<QyGePoint3d, QyGePoint3d>> lines;
  // Calls that draw anything but a line. The test expects 0, so a preview that changed to
  // polyline() would be noticed instead of just missing from lines.
  int others = 0;

 private:
  bool Other() {
    ++others;
    return true;
  }
};

class RecordingDraw : public QyGiWorldDraw {
 public:
  QyGiWorldGeometry& geometry() const override { return recorder; }
  // There is no traits object to return a reference to, so a preview that asks for one ends the
  // test program.
  QyGiSubEntityTraits& subEntityTraits() const override { std::abort(); }
  bool isDragging() const override { return true; }
  QyGiRegenType regenType() const override { return kQyGiStandardDisplay; }
  bool regenAbort() const override { return false; }
  QyGiContext* context() override { return nullptr; }
  // Mutable because geometry() is const yet hands out a reference that can be changed.
  mutable LineRecorder recorder;
};

// With one pick only a to cursor is drawn, as a closing line would retrace it. With two, the
// closing line is added last. Pairs are compared exactly, so order and direction matter: the
// closing line runs from a to the cursor.
TEST(CaleAreaPreview, TheCursorIsTheNextPointAndThreeOrMoreAreClosed) {
  using Line = std::pair<QyGePoint3d, QyGePoint3d>;
  const QyGePoint3d a(0, 0, 0), b(10, 0, 0), cursor(10, 10, 0);
  const struct {
    std::vector<QyGePoint3d> picked;
    std::vector<Line> drawn;
  } cases[] = {
      {{a}, {{a, cursor}}},
      {{a, b}, {{a, b}, {b, cursor}, {a, cursor}}},
  };
  for (const auto& c : cases) {
    KvCaleAreaWorldDraw preview;
    preview.m_points = c.picked;
    RecordingDraw draw;
    EXPECT_TRUE(preview.worldDraw(&draw, cursor));
    EXPECT_EQ(draw.recorder.lines, c.drawn);
    EXPECT_EQ(draw.recorder.others, 0);
    // Were the cursor kept, every further drawing during a drag would add another corner to the
    // polygon.
    EXPECT_EQ(preview.m_points.size(), c.picked.size()) << "the cursor is not kept";
  }
}

}  // namespace
