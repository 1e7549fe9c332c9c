// Pictures of a control's drawing written by the static face and read back by Pillow: the
// current layout at the sizes its rules give, a window of it, the writer each extension takes,
// the refusal of a picture too large to hold, and a picture uploaded to the loopback server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "base/core/KvError.h"
#include "cadapi/database/QyDbDatabase.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/network/tests/NetTestServers.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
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
  // The active control stands in for none; a window of no height draws nothing.
  EXPECT_EQ(KvDraw::DrawToJpg(nullptr, Text(folder->File("e.png")), 0, 0, 20, 10, 50, 50, nullptr),
            KvDraw::GetCurOcxHandle() != nullptr ? 1 : 0);
  EXPECT_EQ(KvDraw::DrawToJpg(control, Text(folder->File("f.png")), 0, 5, 20, 5, -1, 30, nullptr),
            0);
  EXPECT_FALSE(std::filesystem::exists(folder->File("f.png")));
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

}  // namespace
