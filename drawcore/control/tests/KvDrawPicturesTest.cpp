// Pictures of a control's drawing written by the static face and read back by Pillow: the
// current layout at the sizes its rules give, a window of it, the writer each extension takes,
// the refusal of a picture too large to hold, and a picture uploaded to the loopback server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/network/tests/NetTestServers.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CDC.h"
#include "platform/win/CodePage.h"

namespace {

CString Text(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }

// A drawing of lines spanning 20 by 10 units, and one 0.01 wide and 10 high.
constexpr const char* kDrawing = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
if sys.argv[2] == 'wide':
    m.add_line((0, 0), (20, 10))
    m.add_line((0, 10), (20, 0))
    m.add_lwpolyline([(0, 0), (20, 0), (20, 10), (0, 10)], close=True)
else:
    m.add_line((0, 0), (0.01, 10))
d.saveas(sys.argv[1])
)PY";

struct Picture {
  std::string format;
  int width = 0;
  int height = 0;
  std::string corner;
  std::string last;
  int drawn = 0;  // pixels clearly unlike the corner's
};

class ControlPictures : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is not installed";
    temporaryFolder =
        std::make_unique<kvtest::EnvironmentScope>("TMPDIR", folder->MakeFolder("temporary"));
    control = Make();
    ASSERT_NE(control, nullptr);
    Open("wide");
  }
  void TearDown() override {
    temporaryFolder.reset();
    ControlTest::TearDown();
  }
  void Open(const std::string& kind) {
    const std::string script = folder->Write("drawing.py", kDrawing);
    const std::string path = folder->File(kind + ".dxf");
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + path + " " + kind).c_str()), 0);
    ASSERT_NE(KvDraw::OpenWebDwg(control, Text(path), Qycore::kReadAll, nullptr, false), 0);
  }
  static Picture Probe(const std::string& path) {
    std::istringstream line(
        kvtest::CommandOutput("/usr/bin/python3 " KV_PICTURE_PROBE " '" + path + "'"));
    Picture picture;
    line >> picture.format >> picture.width >> picture.height >> picture.corner >> picture.last >>
        picture.drawn;
    return picture;
  }
  // The plain files of the folder: the folders the system makes there on first use are not
  // the pictures' business.
  static int FilesIn(const std::string& path) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path))
      if (entry.is_regular_file()) ++files;
    return files;
  }

  // A red line 100 wide and 2 high in the control's model space.
  QyDbObjectId AddStrip() {
    QyDbDatabase* database = control->GetDocument()->DataBase();
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(100, 2, 0));
    QyCmColor red;
    red.setColorIndex(1);
    line->setColor(red);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
    line->close();
    return id;
  }
  // The picture a data text carries, decoded by Python into a file of the folder.
  std::string Decoded(const std::string& text, const std::string& name) {
    const std::string textFile = folder->Write(name + ".txt", text);
    const std::string out = folder->File(name + ".decoded");
    const std::string script = folder->Write(
        "decode.py",
        "import base64, sys\n"
        "t = open(sys.argv[1]).read()\n"
        "open(sys.argv[2], 'wb').write(base64.b64decode(t.split(',', 1)[1], validate=True))\n");
    EXPECT_EQ(std::system(("/usr/bin/python3 " + script + " " + textFile + " " + out).c_str()), 0);
    return out;
  }

  std::unique_ptr<kvtest::EnvironmentScope> temporaryFolder;
  COcxDlg* control = nullptr;
};

TEST_F(ControlPictures, TheLayoutIsWrittenAtItsSizeRulesByTheWriterOfItsExtension) {
  struct Case {
    bool jpg;  // WriteJpg, else WriteBmp
    const char* name;
    int width, height;
    const char* format;
    int wantWidth, wantHeight;
  };
  // The extents are 20 by 10 with 1 % on each side: the height follows at half the width.
  const Case cases[] = {
      {false, "a.bmp", 0, 0, "BMP", 4000, 2000},
      {false, "b.png", 300, 0, "BMP", 300, 150},  // WriteBmp writes BMP whatever the name
      {true, "c.PNG", 301, 0, "PNG", 301, 150},
      {true, "d", 200, 7, "JPEG", 200, 4000},
      {true, "e.jpeg", 11, -2, "JPEG", 11, 4000},
      {true, "f.bmp", 120, 60, "BMP", 120, 60},  // a BMP name gets BMP data
      {true, "g.jpg", -1, -1, "JPEG", 4000, 4000},
  };
  unsigned long red = 0x0000FF;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder->File(c.name);
    const int written = c.jpg ? KvDraw::WriteJpg(control, Text(path), c.width, c.height, &red)
                              : KvDraw::WriteBmp(control, Text(path), c.width, c.height, &red);
    ASSERT_EQ(written, 1) << KvDraw::GetLastError().GetString();
    const Picture picture = Probe(path);
    EXPECT_EQ(picture.format, c.format);
    EXPECT_EQ(picture.width, c.wantWidth);
    EXPECT_EQ(picture.height, c.wantHeight);
    // The lines are drawn over the red ground.
    EXPECT_GT(picture.drawn, 0);
    if (std::string(c.format) != "JPEG") {
      EXPECT_EQ(picture.corner, "ff0000");
    }
  }
}

TEST_F(ControlPictures, APictureTooLargeIsRefusedAndAnEmptyPathAsksForOne) {
  Open("narrow");
  // 0.012 by 10.2 units at 4000 pixels across would be millions of rows.
  const std::string path = folder->File("tall.png");
  EXPECT_EQ(KvDraw::WriteJpg(control, Text(path), 4000, 0, nullptr), 0);
  EXPECT_NE(KvDraw::GetLastError().Find(_T("太大")), -1);
  EXPECT_FALSE(std::filesystem::exists(path));
  // Without a display the save dialog is cancelled: nothing is written.
  const int before = FilesIn(folder->Path());
  EXPECT_EQ(KvDraw::WriteJpg(control, CString(), 100, 100, nullptr), 0);
  EXPECT_EQ(FilesIn(folder->Path()), before);
  EXPECT_EQ(KvDraw::WriteBmp(nullptr, Text(path), 100, 100, nullptr), 0);
}

TEST_F(ControlPictures, AWindowIsDrawnAtTheSizeItsSidesGive) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    int width, height;
    const char* format;
    int wantWidth, wantHeight;
  };
  const Case cases[] = {
      {"a.jpg", 0, 0, 20, 10, -1, -1, "JPEG", 1000, 1000},
      {"b.png", 0, 0, 20, 10, -1, 300, "PNG", 600, 300},
      {"c.bmp", 20, 10, 0, 0, 90, -1, "BMP", 90, 45},  // corners in any order
      {"d.BMP", 0, 0, 20, 10, 1, 1, "BMP", 2, 2},      // no side below 2
      // 300 rows of a window 20 by 0.001 would be 6 million columns: held at 16384.
      {"e.jpg", 0, 0, 20, 0.001, -1, 300, "JPEG", 16384, 300},
      {"f.jpg", 0, 0, 20, 10, 40000, 8, "JPEG", 16384, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder->File(c.name);
    ASSERT_EQ(
        KvDraw::DrawToJpg(control, Text(path), c.x1, c.y1, c.x2, c.y2, c.width, c.height, nullptr),
        1);
    const Picture picture = Probe(path);
    EXPECT_EQ(picture.format, c.format);
    EXPECT_EQ(picture.width, c.wantWidth);
    EXPECT_EQ(picture.height, c.wantHeight);
  }
  // The active control stands in for none.
  EXPECT_EQ(KvDraw::DrawToJpg(nullptr, Text(folder->File("n.png")), 0, 0, 20, 10, 50, 50, nullptr),
            KvDraw::GetCurOcxHandle() != nullptr ? 1 : 0);
  // A window of no height or width is refused whatever size is asked, rather than taken as
  // 0.01 and sized to millions of pixels.
  for (const int width : {-1, 50}) {
    EXPECT_EQ(
        KvDraw::DrawToJpg(control, Text(folder->File("z.png")), 0, 5, 20, 5, width, -1, nullptr),
        0);
    EXPECT_EQ(KvDraw::DrawToJpg(control, Text(folder->File("z.png")), 3, 0, 3, 9, -1, 30, nullptr),
              0);
  }
  EXPECT_FALSE(std::filesystem::exists(folder->File("z.png")));
  EXPECT_EQ(KvDraw::DrawToJpg(control, CString(), 0, 0, 20, 10, 50, 50, nullptr), 0);
  // 30000 pixels across a window 0.001 wide and 20 high would be 600 million rows.
  EXPECT_EQ(
      KvDraw::DrawToJpg(control, Text(folder->File("g.png")), 0, 0, 0.001, 20, 30000, -1, nullptr),
      0);
  EXPECT_NE(KvDraw::GetLastError().Find(_T("太大")), -1);
}

TEST_F(ControlPictures, APictureIsUploadedUnderTheTagsTypeAndItsTemporaryFileGoes) {
  kvtest::LoopbackHttpServer http;
  ASSERT_NE(http.Port(), 0);
  http.Serve("/up", "stored");
  const std::string temporary = folder->File("temporary");
  const int left = FilesIn(temporary);
  struct Case {
    const char* tag;
    bool window;
    const char* format;
    int wantWidth, wantHeight;
  };
  const Case cases[] = {
      {"shot.png", false, "PNG", 160, 80},
      {"shot", false, "JPEG", 160, 80},  // no extension: the writer's JPEG
      {"view.bmp", true, "BMP", 160, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const size_t before = http.Requests().size();
    CString reply;
    ASSERT_NE(KvDraw::WriteJpgToURL(control, _T("http://127.0.0.1"), _T("/up"), _T("pictures"),
                                    Text(std::to_string(http.Port())), reply, Text(c.tag), 160,
                                    c.window ? 40 : 0, nullptr, c.window, 0, 0, 20, 5),
              0)
        << reply.GetString();
    EXPECT_EQ(FilesIn(temporary), left);
    const auto received = http.Requests();
    ASSERT_EQ(received.size(), before + 1);
    const std::string head = received.back().head;
    const size_t at = head.find("Content-Type: ");
    ASSERT_NE(at, std::string::npos);
    const auto parts = kvnettest::ParseForm(head.substr(at + 14, head.find("\r\n", at) - at - 14),
                                            received.back().body, folder->Path());
    ASSERT_EQ(parts.count("file"), 1u);
    EXPECT_EQ(parts.at("senddata").jsonTag, c.tag);
    const Picture picture =
        Probe(folder->Write(std::string("sent-") + c.tag, parts.at("file").data));
    EXPECT_EQ(picture.format, c.format);
    EXPECT_EQ(picture.width, c.wantWidth);
    EXPECT_EQ(picture.height, c.wantHeight);
  }
  // A picture that cannot be drawn is never sent.
  const size_t before = http.Requests().size();
  CString reply;
  EXPECT_EQ(KvDraw::WriteJpgToURL(control, _T("http://127.0.0.1"), _T("/up"), _T("pictures"),
                                  Text(std::to_string(http.Port())), reply, _T("x.png"), 50, 50,
                                  nullptr, true, 0, 5, 20, 5),
            0);
  EXPECT_EQ(reply, CString(_T("保存文件失败")));
  EXPECT_EQ(http.Requests().size(), before);
  EXPECT_EQ(FilesIn(temporary), left);
}

// The data texts of a window and of an entity: the fixed head, then Base64 that Python decodes
// into a JPEG Pillow opens at the size asked; the temporary file is gone after.
TEST_F(ControlPictures, DataTextsCarryAJpegPictureAfterTheirHead) {
  const std::string temporary = folder->File("temporary");
  const int left = FilesIn(temporary);
  const QyDbObjectId strip = AddStrip();
  QyDbObjectPointer<QyDbEntity> entity(strip, QyDb::kForRead);
  ASSERT_EQ(entity.openStatus(), Qycore::eOk);
  struct Case {
    const char* name;
    bool ofEntity;
    int width, height;
    int wantWidth, wantHeight;
  };
  const Case cases[] = {
      {"window", false, -1, 300, 600, 300},
      {"entity", true, 0, -5, 1000, 1000},  // sides of 0 or less are 1000
      {"entity-sized", true, 320, 40, 320, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "old";
    const int made = c.ofEntity ? KvDraw::DrawEntityToJpgBase64(entity.object(), text, c.width,
                                                                c.height, nullptr, nullptr)
                                : KvDraw::DrawToJpgBase64(control, text, 0, 0, 20, 10, c.width,
                                                          c.height, nullptr);
    ASSERT_EQ(made, 1);
    ASSERT_EQ(text.rfind("data:image/jpg;base64,", 0), 0u);
    const Picture picture = Probe(Decoded(text, c.name));
    EXPECT_EQ(picture.format, "JPEG");
    EXPECT_EQ(picture.width, c.wantWidth);
    EXPECT_EQ(picture.height, c.wantHeight);
    EXPECT_GT(picture.drawn, 0);
    EXPECT_EQ(FilesIn(temporary), left);
  }
  // A picture that could not be drawn gives no text at all, not the head alone.
  std::string text = "old";
  EXPECT_EQ(KvDraw::DrawToJpgBase64(control, text, 0, 5, 20, 5, 40, 40, nullptr), 0);
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(KvDraw::DrawEntityToJpgBase64(nullptr, text, 40, 40, nullptr, nullptr), 0);
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(FilesIn(temporary), left);
}

// An entity 100 wide and 2 high fitted with its margin: at 10 pixels a unit the ink starts as
// many pixels in from the left and the top as the margin has tenths of a unit.
TEST_F(ControlPictures, AnEntityIsFittedWithTheMarginItsSidesAllow) {
  const QyDbObjectId strip = AddStrip();
  QyDbObjectPointer<QyDbEntity> entity(strip, QyDb::kForRead);
  ASSERT_EQ(entity.openStatus(), Qycore::eOk);
  struct Case {
    double margin;
    double used;  // the margin drawn
  };
  const Case cases[] = {
      {-1, 0.2},   // a tenth of the larger side is 10, more than the smaller: a tenth of that
      {0.5, 0.5},  // below the smaller side: as given
      {2, 0.2},    // not below the smaller side
      {7, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.margin);
    const int width = static_cast<int>(std::lround((100 + 2 * c.used) * 10));
    const int height = static_cast<int>(std::lround((2 + 2 * c.used) * 10));
    CDC screen;
    CDC memory;
    CBitmap bitmap;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, width, height));
    memory.SelectObject(&bitmap);
    unsigned long white = 0xFFFFFF;
    ASSERT_EQ(
        KvDraw::DrawEntityToDc(entity.object(), width, height, &memory, &white, nullptr, c.margin),
        1);
    int leftmost = width, topmost = height;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (memory.GetPixel(x, y) != 0xFFFFFF) {
          leftmost = std::min(leftmost, x);
          topmost = std::min(topmost, y);
        }
    const int inset = static_cast<int>(std::lround(c.used * 10));
    EXPECT_NEAR(leftmost, inset, 1);
    EXPECT_NEAR(topmost, inset, 1);
  }
  // A window of no width draws nothing into the DC.
  CDC screen;
  CDC memory;
  CBitmap bitmap;
  ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 40, 40));
  memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, 40, 40, 0x123456);
  EXPECT_EQ(KvDraw::DrawToDc(control, &memory, 0, 0, 40, 40, 5, 0, 5, 10, nullptr, 1, 1), 0);
  EXPECT_EQ(memory.GetPixel(20, 20), 0x123456u);
  EXPECT_EQ(KvDraw::DrawToDc(control, &memory, 0, 0, 40, 40, 20, 10, 0, 0, nullptr, 1, 1), 1);
  EXPECT_EQ(KvDraw::DrawToDc(nullptr, &memory, 0, 0, 40, 40, 0, 0, 20, 10, nullptr, 1, 1), 0);
}

TEST_F(ControlPictures, AnImageSizeIsReadFromThePictureOrLeftAtTen) {
  const std::string path = folder->File("sized.png");
  ASSERT_EQ(KvDraw::DrawToJpg(control, Text(path), 0, 0, 20, 10, 123, 45, nullptr), 1);
  int width = 0, height = 0;
  EXPECT_EQ(KvDraw::GetImageSize(Text(path), width, height), 1);
  EXPECT_EQ(width, 123);
  EXPECT_EQ(height, 45);
  const std::string junk = folder->Write("junk.png", "not a picture");
  for (const std::string& bad : {junk, folder->File("missing.png")}) {
    width = height = 0;
    EXPECT_EQ(KvDraw::GetImageSize(Text(bad), width, height), 0);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 10);
  }
}

// Records the main print dialog's window.
class PrintDialogSpy : public KvOutputService {
 public:
  int ShowMainPrintDialog(CWnd* /*parent*/, bool windowGiven, const QyGePoint2d& centre,
                          double width, double height, bool& repick, int /*mode*/,
                          double& /*fixedRatio*/) override {
    given = windowGiven;
    seen = {centre.x, centre.y, width, height};
    repick = false;
    return 2;
  }
  bool given = false;
  std::vector<double> seen;
};

TEST_F(ControlPictures, ThePrintDialogGetsTheWindowOrTheDefaultOneAndAnswersOne) {
  PrintDialogSpy spy;
  KvScopedService<KvOutputService> installed(&spy);
  QyGePoint2d centre(3, 4);
  EXPECT_EQ(KvDraw::PrintDialog(control, &centre, 30, 20), 1);
  EXPECT_TRUE(spy.given);
  EXPECT_EQ(spy.seen, (std::vector<double>{3, 4, 30, 20}));
  EXPECT_EQ(KvDraw::PrintDialog(control, nullptr, 30, 20), 1);
  EXPECT_FALSE(spy.given);
  EXPECT_EQ(spy.seen, (std::vector<double>{0, 0, 10, 10}));
}

// A device that tells no size in millimetres, as a memory DC: nothing can be placed on it.
TEST_F(ControlPictures, TheViewIsNotPrintedOnADeviceWithoutASize) {
  CDC screen;
  CDC memory;
  CBitmap bitmap;
  ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 100, 100));
  memory.SelectObject(&bitmap);
  ASSERT_EQ(memory.GetDeviceCaps(HORZSIZE), 0);
  memory.FillSolidRect(0, 0, 100, 100, 0xFFFFFF);
  EXPECT_EQ(KvDraw::PrintEntityInViewToDc(control, &memory, CRect(0, 0, 100, 100), 1), 0);
  EXPECT_EQ(KvDraw::PrintEntityInViewToDc(nullptr, &memory, CRect(0, 0, 100, 100), 1), 0);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(memory.GetPixel(x, y), 0xFFFFFFu);
}

}  // namespace
