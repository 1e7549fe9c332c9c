// The marks drawn by hand in a control with injected clicks, moves, touches and keys: the
// pencil's and the signature's strokes, the revision cloud's bulged outline, each a polyline on
// the dimension layer tagged as a stroke; strokes too short for a polyline making none; the
// previews' colours and the pen's picture on the view; and the saved marks as ezdxf reads them.
#include <cmath>
#include <string>
#include <vector>

#include "cadapi/runtime/QyCmColor.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/WinMessage.h"
#include "plugins/extools/CArcDynamicDraw.h"
#include "plugins/extools/CSignNameDynamicDraw.h"
#include "plugins/extools/tests/KvMarkFixture.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The pen picture's body colour (pen/make_pen.py).
constexpr COLORREF kPenBody = RGB(20, 40, 140);

class HandMarks : public MarkTest {
 protected:
  void SetUp() override {
    MarkTest::SetUp();
    if (SetUpStopped()) return;
    // Strokes take points 4 pixels apart, clouds 20.
    ASSERT_EQ(KvDraw::SetCursorPickRect(control, 4), 1);
  }
  void Touch(int x, int y, DWORD flags) { input->Touch({{x, y, flags | TOUCHEVENTF_PRIMARY}}); }
  void SetCurrentColour(const QyCmColor& colour) {
    ASSERT_EQ(database->setCecolor(colour), Qycore::eOk);
  }
  static QyCmColor Index(std::uint16_t index) {
    QyCmColor colour;
    (void)colour.setColorIndex(index);
    return colour;
  }
  static QyCmColor Rgb(int r, int g, int b) {
    QyCmColor colour;
    (void)colour.setRGB(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                        static_cast<std::uint8_t>(b));
    return colour;
  }
};

// A stroke of a start pick, three moves and the closing pick gives three vertices; a stroke of
// the two picks alone gives none (no polyline without vertices); Esc ends the command.
TEST_F(HandMarks, PencilStrokesAreTaggedPolylinesAndAOnePointStrokeMakesNone) {
  input->Move(100, 100).LClick(100, 100).Move(150, 120).Move(151, 120).Move(220, 180);
  input->Move(300, 150).LClick(300, 150);
  input->Move(400, 300).LClick(400, 300).LClick(400, 300);
  input->Esc();
  Run(L"KvET_Pencil");
  const std::vector<Mark> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  ASSERT_EQ(marks[0].points.size(), 3u);
  ExpectAt(marks[0].points[0], 150, 120);
  ExpectAt(marks[0].points[1], 220, 180);
  ExpectAt(marks[0].points[2], 300, 150);
  EXPECT_TRUE(marks[0].onDimensionLayer);
  EXPECT_TRUE(marks[0].tagged);
  EXPECT_TRUE(marks[0].alwaysShowsWeight);
}

// Touch down, moves (one closer than the step to the last point), up: the points but the last
// one, where the touch went up. A touch down and up alone makes nothing; Esc ends the command.
TEST_F(HandMarks, SignatureStrokesFollowTheTouchAndAOnePointStrokeMakesNone) {
  Touch(100, 100, TOUCHEVENTF_DOWN);
  Touch(160, 110, TOUCHEVENTF_MOVE);
  Touch(162, 111, TOUCHEVENTF_MOVE);
  Touch(230, 170, TOUCHEVENTF_MOVE);
  Touch(300, 160, TOUCHEVENTF_UP);
  Touch(400, 300, TOUCHEVENTF_DOWN);
  Touch(400, 300, TOUCHEVENTF_UP);
  input->Esc();
  Run(L"KvET_SignName");
  const std::vector<Mark> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  ASSERT_EQ(marks[0].points.size(), 3u);
  ExpectAt(marks[0].points[0], 100, 100);
  ExpectAt(marks[0].points[1], 160, 110);
  ExpectAt(marks[0].points[2], 230, 170);
  EXPECT_TRUE(marks[0].onDimensionLayer);
  EXPECT_TRUE(marks[0].tagged);
}

// A current colour by layer becomes white (index 7) and stays so; any other stays as it was.
// The polyline takes the current colour, whatever the preview showed: black on a black view is
// painted white, but the stroke stays black.
TEST_F(HandMarks, TheSignatureTurnsACurrentColourByLayerToWhite) {
  (void)KvDraw::SetViewColor(control, kBlack, true);
  const struct {
    QyCmColor before, after;
  } cases[] = {{Index(256), Index(7)}, {Index(1), Index(1)}, {Rgb(0, 0, 0), Rgb(0, 0, 0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after.color());
    SetCurrentColour(c.before);
    Touch(100, 100, TOUCHEVENTF_DOWN);
    Touch(200, 150, TOUCHEVENTF_MOVE);
    Touch(300, 150, TOUCHEVENTF_MOVE);
    Touch(300, 150, TOUCHEVENTF_UP);
    input->Esc();
    Run(L"KvET_SignName");
    EXPECT_TRUE(database->cecolor() == c.after);
    const std::vector<Mark> marks = Marks();
    ASSERT_EQ(marks.size(), 1u);
    QyDbObjectPointer<QyDbEntity> stroke(marks[0].id, QyDb::kForWrite);
    EXPECT_TRUE(stroke->color() == c.after);
    (void)stroke->erase(true);
  }
}

// The signature's pen: the current colour, but white for black on a black view and black for
// white on a white view, so that the stroke shows; its picture shows about the pen's position.
TEST_F(HandMarks, TheSignaturePreviewShowsOnAnyViewAndItsPenPicture) {
  const struct {
    QyCmColor colour;
    COLORREF view, pen;
  } cases[] = {{Rgb(0, 0, 0), kBlack, kWhite},
               {Rgb(0, 0, 0), kWhite, kBlack},
               {Index(7), kWhite, kBlack},
               {Index(7), kBlack, kWhite},
               {Rgb(255, 0, 0), kBlack, RGB(255, 0, 0)},
               {Index(256), RGB(33, 40, 48), kWhite}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pen);
    SetCurrentColour(c.colour);
    (void)KvDraw::SetViewColor(control, c.view, true);
    EXPECT_EQ(extools::CSignNameDynamicDraw::PenColour(control), c.pen);
    extools::CSignNameDynamicDraw preview(control, 2.7, At(400, 300), extools::PenImageFile());
    ASSERT_TRUE(preview.HasPenImage()) << "pen.png lies beside the libraries";
    EXPECT_EQ(preview.PenPixels(), 2);
    preview.m_points = {At(100, 200), At(300, 200), At(300, 300)};
    const int strokeBefore = Count(c.pen, RECT{90, 190, 310, 310});
    const int penBefore = Count(kPenBody, RECT{380, 280, 420, 320});
    preview.Draw(Doc()->GetViewDC());
    EXPECT_GE(Count(c.pen, RECT{90, 190, 310, 310}) - strokeBefore, 450) << "two pixels wide";
    EXPECT_GT(Count(kPenBody, RECT{380, 280, 420, 320}) - penBefore, 20);
  }
}

// Without the pen's picture only the strokes show; the signature works as before.
TEST_F(HandMarks, AMissingPenPictureLeavesTheStrokes) {
  (void)KvDraw::SetViewColor(control, kBlack, true);
  extools::CSignNameDynamicDraw preview(control, 0, At(400, 300),
                                        CString(folder->File("none.png").c_str()));
  EXPECT_FALSE(preview.HasPenImage());
  preview.m_points = {At(100, 200), At(300, 200)};
  const int before = Count(kWhite);
  preview.Draw(Doc()->GetViewDC());
  EXPECT_GE(Count(kWhite) - before, 190);
  EXPECT_EQ(Count(kPenBody), 0);
}

// A point taken by the preview shows at once on the view's window, before any display update.
TEST_F(HandMarks, ASignaturePointShowsAtOnce) {
  (void)KvDraw::SetViewColor(control, kBlack, true);
  SetCurrentColour(Rgb(0, 255, 0));
  extools::CSignNameDynamicDraw preview(control, 0, At(100, 100), extools::PenImageFile());
  CDC* window = control->GetViewWnd()->GetDC();
  auto green = [&] {
    int n = 0;
    for (int x = 95; x <= 305; ++x)
      if ((window->GetPixel(x, 100) & 0xFFFFFF) == RGB(0, 255, 0)) ++n;
    return n;
  };
  const int before = green();
  preview.addPoint(At(100, 100));
  EXPECT_EQ(green(), before) << "one point draws nothing";
  preview.addPoint(At(300, 100));
  EXPECT_GE(green() - before, 190);
}

// The first point typed, moves far enough from the last point taken and the closing pick give
// the cloud; every vertex bulges by -0.9 and the closing pick is its last vertex.
TEST_F(HandMarks, TheRevisionCloudTakesMovesAStepApartAndKeepsTheClosingPick) {
  const QyGePoint3d first = At(100, 100);
  CString typed;
  typed.Format(L"%.6f,%.6f", first.x, first.y);
  Type(typed.GetString());
  input->Move(150, 100).Move(160, 104).Move(200, 160).Move(260, 200).LClick(260, 200);
  Run(L"_Revcloud");
  const std::vector<Mark> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  ASSERT_EQ(marks[0].points.size(), 5u);
  ExpectAt(marks[0].points[0], 100, 100);
  ExpectAt(marks[0].points[1], 150, 100);
  ExpectAt(marks[0].points[2], 200, 160);
  ExpectAt(marks[0].points[3], 260, 200);
  ExpectAt(marks[0].points[4], 260, 200);
  for (double bulge : marks[0].bulges) EXPECT_DOUBLE_EQ(bulge, -0.9);
  EXPECT_TRUE(marks[0].onDimensionLayer);
  EXPECT_TRUE(marks[0].tagged);
  EXPECT_FALSE(marks[0].alwaysShowsWeight);
}

// Esc at the first point, or during the drag, draws nothing; the previews shown during the
// drag are gone (a view drawn again afterwards would paint them).
TEST_F(HandMarks, ACancelledRevisionCloudLeavesNothing) {
  input->Esc();
  Run(L"_Revcloud");
  input->Text(L"0,0").Enter().Move(150, 100).Move(250, 150).Move(300, 250).Esc();
  Run(L"_Revcloud");
  EXPECT_TRUE(Marks().empty());
  KvDraw::UpdateDisplay(control);
  (void)KvDraw::SetViewColor(control, kBlack, true);
  EXPECT_EQ(Count(kWhite, RECT{140, 90, 310, 260}), 0);
}

// A segment bulging by 0.9 reaches about 90 pixels off its 200-pixel chord; one bulging by no
// more than 0.001 is drawn straight.
TEST_F(HandMarks, ACloudSegmentPreviewIsItsArcOrAStraightLine) {
  (void)KvDraw::SetViewColor(control, kWhite, true);
  const struct {
    double bulge;
    int least, most;
  } cases[] = {{-0.9, 80, 95}, {0.9, 80, 95}, {0.0005, 0, 1}, {0, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bulge);
    KvDraw::UpdateDisplay(control);
    extools::CArcDynamicDraw preview(control, At(200, 200), At(400, 200), c.bulge);
    preview.Draw(Doc()->GetViewDC());
    CDC* dc = Doc()->GetViewDC();
    int farthest = -1;
    for (int y = 0; y < 400; ++y)
      for (int x = 190; x <= 410; ++x)
        if ((dc->GetPixel(x, y) & 0xFFFFFF) == kBlack)
          farthest = std::max(farthest, std::abs(y - 200));
    EXPECT_GE(farthest, c.least);
    EXPECT_LE(farthest, c.most);
  }
}

// Saved as DXF, the pencil's stroke and the cloud are LWPOLYLINEs on "KvDimLayer" carrying the
// stroke tag; the cloud's bulges are -0.9.
TEST_F(HandMarks, EzdxfReadsTheSavedStrokesOnTheDimensionLayer) {
  input->Move(100, 100).LClick(100, 100).Move(150, 120).Move(220, 180).Move(300, 150);
  input->LClick(300, 150).Esc();
  Run(L"KvET_Pencil");
  input->Text(L"0,0").Enter().Move(150, 100).Move(250, 150).LClick(250, 150);
  Run(L"_Revcloud");
  const std::string path = folder->File("marks.dxf");
  ASSERT_NE(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 0);
  const std::string script = folder->Write("marks.py", R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace().query('LWPOLYLINE'):
    bulges = sorted({round(b, 3) for x, y, b in e.get_points('xyb')})
    print(e.dxf.layer, len(e), e.has_xdata('TouchStroke'), bulges)
)PY");
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path),
            "KvDimLayer 3 True [0.0]\nKvDimLayer 4 True [-0.9]\n");
}

}  // namespace
