// Image marks: the label of a mark without a picture, the pictures of flashing redraws, the
// painting of a draw record on a device context (size, scale, transparency), pictures kept
// inside the mark as hexadecimal pieces, filing with its limits, and the box geometry. Both
// families; the server one has no grip data and no choice of a twinkle picture as the picture.
#include "cadapi/picture/QyDbKvImageMark.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#ifndef KV_SERVER_FAMILY
#include "base/core/KvBaseDll.h"
#endif
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/picture/tests/PictureTestStart.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/ui/CDC.h"
#include "platform/ui/GdiplusGraphics.h"
#include "platform/win/FileApi.h"
#include "platform/win/KvFamily.h"
#include "platform/win/WinPath.h"

namespace {

// A private scratch folder, removed with its files.
struct Scratch {
  std::string path;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvmarkXXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A PNG file of one colour and the size.
std::string WritePng(const std::string& path, int width, int height, COLORREF color) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, width, height);
  dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, width, height, color);
  EXPECT_TRUE(bitmap.WritePng(path.c_str()));
  return path;
}

// A PNG file of varied pixels, so that it does not compress to a few bytes.
std::string WriteNoisyPng(const std::string& path, int width, int height) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, width, height);
  dc.SelectObject(&bitmap);
  unsigned state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 214013 + 2531011;
      dc.SetPixel(x, y, RGB((state >> 16) & 0xFF, (state >> 8) & 0xFF, 40));
    }
  EXPECT_TRUE(bitmap.WritePng(path.c_str()));
  return path;
}

#ifdef KV_SERVER_FAMILY
CString Text(const std::string& native) { return CString(native.c_str()); }
#else
CString Text(const std::string& utf8) { return CString(WinWidePath(utf8).c_str()); }
#endif

// Keeps what a mark hands to the kernel geometry; the records are freed with it.
class MarkRecorder : public QyGiWorldGeometryImp {
 public:
  MarkRecorder() : QyGiWorldGeometryImp(nullptr) {}
  ~MarkRecorder() override {
    for (const Unit& unit : units) unit.free(unit.record);
  }
  bool OwnerDraw(const QyGePoint2d& lowerLeft, const QyGePoint2d& upperRight, void* record,
                 KvOwnerDrawProc draw, KvOwnerFreeProc free, bool cdcDraw, bool drawFlag) override {
    units.push_back({lowerLeft, upperRight, record, draw, free, cdcDraw, drawFlag});
    return true;
  }
  bool text(const QyGePoint3d& position, const QyGeVector3d&, double rotation, double height,
            double widthFactor, double, LPCTSTR text, QyDb::TextHorzMode horz,
            QyDb::TextVertMode vert) override {
    labels.push_back({position, rotation, height, widthFactor, CString(text), horz, vert});
    return true;
  }
  using QyGiWorldGeometryImp::text;
  bool SelectLine(const QyGePoint2d&, const QyGePoint2d&) override {
    ++selectLines;
    return true;
  }
  struct Unit {
    QyGePoint2d lowerLeft, upperRight;
    void* record;
    KvOwnerDrawProc draw;
    KvOwnerFreeProc free;
    bool cdcDraw, drawFlag;
    KvImageMarkDrawData* data() const { return static_cast<KvImageMarkDrawData*>(record); }
  };
  struct Label {
    QyGePoint3d position;
    double rotation, height, widthFactor;
    CString text;
    QyDb::TextHorzMode horz;
    QyDb::TextVertMode vert;
  };
  std::vector<Unit> units;
  std::vector<Label> labels;
  int selectLines = 0;
};

void Draw(QyDbKvImageMark& mark, MarkRecorder& geometry, QyGiRegenType kind = kQyGiStandardDisplay,
          unsigned short color = 7) {
  QyGiSubEntityTraitsImp traits(nullptr, nullptr, 1.0);
  traits.setColor(color);
  QyGiWorldDrawImp draw(&geometry, &traits, false, kind);
  EXPECT_TRUE(mark.worldDraw(&draw));
}

// A device context over a black picture of the size.
struct Screen {
  CDC dc;
  CBitmap bitmap;
  int width, height;
  Screen(int w, int h) : width(w), height(h) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, w, h);
    dc.SelectObject(&bitmap);
  }
  // The box of the pixels that are not black.
  void Painted(int& w, int& h) const {
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (dc.GetPixel(x, y) != RGB(0, 0, 0)) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    w = right < 0 ? 0 : right - left + 1;
    h = bottom < 0 ? 0 : bottom - top + 1;
  }
};

// Paints the unit's record at the centre of the screen.
int Paint(const MarkRecorder::Unit& unit, Screen& screen, int paintKind, int deviceHeight = 0,
          bool first = false, bool second = true) {
  return unit.draw(&screen.dc, screen.width / 2, screen.height / 2, 0, deviceHeight, 0, 0,
                   paintKind, nullptr, first, second, 0.0, unit.record);
}

class ImageMark : public ::testing::Test {
 protected:
  void SetUp() override { KvTestStart::Picture(); }
};

TEST_F(ImageMark, RegistersAsACustomEntityClass) {
  QyRxClass* cls = QyDbKvImageMark::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(CString(cls->name()), CString(_T("QyDbKvImageMark")));
  EXPECT_EQ(CString(cls->DXF0()), CString(_T("KvImageMark")));
  EXPECT_EQ(cls->GetParent(), QyDbEntity::desc());
  EXPECT_EQ(CString(cls->App()), CString(_T("Kv Image Mark Entity")));
  std::unique_ptr<QyRxObject> made(cls->create());
  ASSERT_NE(QyDbKvImageMark::cast(made.get()), nullptr);
#ifndef KV_SERVER_FAMILY
  EXPECT_EQ(cls->myParent(), QyDbEntity::desc());
  EXPECT_EQ(CString(made->appName()), CString(_T("Kv Image Mark Entity")));
#endif
}

// A mark without a picture shows its label: the text, else the file name, else
// "EmptyFileName" (which a flashing redraw leaves out), at a height of 2 for a flat box.
TEST_F(ImageMark, WithoutAPictureTheLabelIsDrawn) {
  Scratch folder;
  const std::string missing = folder / "missing.png";
  struct Row {
    const char* what;
    std::string file;
    LPCTSTR text;
    double height;
    QyGiRegenType kind;
    LPCTSTR label;  // null: nothing drawn
    double drawnHeight;
  };
  const Row rows[] = {
      {"new mark", "", _T(""), 0, kQyGiStandardDisplay, _T("EmptyFileName"), 2.0},
      {"flashing tick", "", _T(""), 0, static_cast<QyGiRegenType>(7), nullptr, 0},
      {"flashing redraw", "", _T(""), 0, static_cast<QyGiRegenType>(9), nullptr, 0},
      {"missing file", missing, _T(""), 0, kQyGiStandardDisplay, nullptr, 2.0},
      {"text first", missing, _T("Pump 3"), 5, kQyGiStandardDisplay, _T("Pump 3"), 5.0},
      {"tif never loads", "", _T(""), 0.005, kQyGiStandardDisplay, nullptr, 2.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QyDbKvImageMark mark;
    mark.setPosition(QyGePoint3d(3, 4, 1));
    mark.setTextOffsetPosition(QyGePoint3d(0.5, -1, 9));
    std::string file = row.file;
    if (std::string(row.what) == "tif never loads")
      file = WritePng(folder / "scan.tif", 4, 4, RGB(1, 2, 3));
    if (!file.empty()) mark.setImageFile(Text(file));
    mark.setText(CString(row.text));
    if (row.height > 0) mark.setHeight(row.height);
    MarkRecorder geometry;
    Draw(mark, geometry, row.kind);
    EXPECT_TRUE(geometry.units.empty());
    const CString expected = row.label != nullptr ? CString(row.label) : Text(file);
    if (row.label == nullptr && file.empty()) {
      EXPECT_TRUE(geometry.labels.empty());
      continue;
    }
    ASSERT_EQ(geometry.labels.size(), 1u);
    const MarkRecorder::Label& label = geometry.labels[0];
    EXPECT_EQ(label.text, expected);
    EXPECT_DOUBLE_EQ(label.height, row.drawnHeight);
    EXPECT_DOUBLE_EQ(label.position.x, 3.5);
    EXPECT_DOUBLE_EQ(label.position.y, 3);
    EXPECT_DOUBLE_EQ(label.position.z, 1);
    EXPECT_EQ(label.horz, QyDb::kTextCenter);
    EXPECT_EQ(label.vert, QyDb::kTextVertMid);
    EXPECT_DOUBLE_EQ(label.widthFactor, 1.0);
  }
}

// Three twinkle pictures (files, or embedded) and three flashing ticks show the second, the
// third and the first picture; a redraw of kind 9 repeats the current one.
TEST_F(ImageMark, FlashingTicksShowTheTwinklePicturesInTurn) {
  Scratch folder;
  const std::string files = WritePng(folder / "a.png", 10, 6, RGB(255, 0, 0)) + "," +
                            WritePng(folder / "b.png", 20, 6, RGB(0, 255, 0)) + "," +
                            WritePng(folder / "c.png", 30, 6, RGB(0, 0, 255));
  for (bool embedded : {false, true}) {
    SCOPED_TRACE(embedded ? "embedded" : "files");
    QyDbKvImageMark mark;
    mark.setScale(1);
    if (embedded)
      ASSERT_TRUE(mark.ReadTwinkeImageData(Text(files)));
    else
      mark.setTwinkeImageFile(Text(files));
    MarkRecorder geometry;
    for (int tick = 0; tick < 3; ++tick) Draw(mark, geometry, static_cast<QyGiRegenType>(7));
    Draw(mark, geometry, static_cast<QyGiRegenType>(9));
    ASSERT_EQ(geometry.units.size(), 4u);
    std::vector<int> widths;
    for (const MarkRecorder::Unit& unit : geometry.units) {
      EXPECT_EQ(unit.data()->picture, nullptr);
      Screen screen(60, 20);
      // Only the flashing paint kind paints a record without a picture of its own.
      EXPECT_EQ(Paint(unit, screen, 1), 0);
      EXPECT_EQ(Paint(unit, screen, 3), -1);
      int w = 0, h = 0;
      screen.Painted(w, h);
      widths.push_back(w);
    }
    EXPECT_EQ(widths, (std::vector<int>{20, 30, 10, 10}));
#ifndef KV_SERVER_FAMILY
    EXPECT_EQ(mark.getTwinke(), 0);
#endif
  }
}

// The files of this process that hold pictures written from embedded pieces.
int WrittenPictureFiles() {
  const std::string prefix = "KvImageMark" + std::to_string(::getpid()) + "-";
  int count = 0;
  std::error_code ignored;
#ifdef KV_SERVER_FAMILY
  const std::string folder = WinTempFolder();
#else
  const std::string folder = WinNativePath(Kv::GetTempPathW().GetString());
#endif
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
  return count;
}

// Embedded twinkle pieces that are no picture draw nothing and leave no files behind, however
// often the flashing tries them; pictures that load keep their files until they are freed.
TEST_F(ImageMark, FlashingLeavesNoFilesOfPiecesThatAreNoPicture) {
  Scratch folder;
  { std::ofstream(folder / "junk.png") << "no picture at all"; }
  const std::string good = WritePng(folder / "good.png", 4, 4, RGB(9, 9, 9));
  const int before = WrittenPictureFiles();
  QyDbKvImageMark junk;
  ASSERT_TRUE(junk.ReadTwinkeImageData(Text(folder / "junk.png")));
  MarkRecorder geometry;
  for (int tick = 0; tick < 3; ++tick) Draw(junk, geometry, static_cast<QyGiRegenType>(7));
  EXPECT_TRUE(geometry.units.empty());
  EXPECT_EQ(WrittenPictureFiles(), before);
  QyDbKvImageMark mark;
  ASSERT_TRUE(mark.ReadTwinkeImageData(Text(good + "," + good)));
  Draw(mark, geometry, static_cast<QyGiRegenType>(7));
  EXPECT_EQ(WrittenPictureFiles(), before + 2);
  mark.FreeImage();
  EXPECT_EQ(WrittenPictureFiles(), before);
}

// The mark lets go of its flashing pictures (FreeImage, a new list, erasing, destruction)
// while units made before still paint them: the units hold a share of each picture.
TEST_F(ImageMark, UnitsKeepPaintingPicturesTheMarkLetGoOf) {
  Scratch folder;
  const std::string files = WritePng(folder / "a.png", 8, 8, RGB(255, 0, 0)) + "," +
                            WritePng(folder / "b.png", 12, 8, RGB(0, 255, 0));
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    auto mark = std::make_unique<QyDbKvImageMark>();
    mark->setScale(1);
    mark->ReadTwinkeImageData(Text(files));
    MarkRecorder geometry;
    Draw(*mark, geometry, static_cast<QyGiRegenType>(7));
    ASSERT_EQ(geometry.units.size(), 1u);
    if (way == 0) mark->FreeImage();
    if (way == 1) mark->setTwinkeImageFile(_T(""));
    if (way == 2) mark.reset();
    Screen screen(40, 20);
    EXPECT_EQ(Paint(geometry.units[0], screen, 3), -1);
    int w = 0, h = 0;
    screen.Painted(w, h);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(screen.dc.GetPixel(20, 10), RGB(0, 255, 0));
  }
}

struct SizeCase {
  const char* name;
  double scale;
  int deviceHeight;
  int width, height;
};

class ImageMarkSize : public ImageMark, public ::testing::WithParamInterface<SizeCase> {};

// A 200 x 100 picture painted at a scale is that many device units whatever the zoom; a scale
// of 0 fits it to the device height; a scale above 10000 counts as 1.
TEST_P(ImageMarkSize, ThePaintedSizeFollowsTheScale) {
  const SizeCase& c = GetParam();
  Scratch folder;
  QyDbKvImageMark mark;
  mark.setImageFile(Text(WritePng(folder / "p.png", 200, 100, RGB(200, 200, 0))));
  mark.setPosition(QyGePoint3d(10, 10, 0));
  mark.setWidth(8);
  mark.setHeight(4);
  mark.setScale(c.scale);
  MarkRecorder geometry;
  Draw(mark, geometry);
  ASSERT_EQ(geometry.units.size(), 1u);
  Screen screen(300, 200);
  EXPECT_EQ(Paint(geometry.units[0], screen, 1, c.deviceHeight), -1);
  int w = 0, h = 0;
  screen.Painted(w, h);
  EXPECT_EQ(w, c.width);
  EXPECT_EQ(h, c.height);
}

INSTANTIATE_TEST_SUITE_P(Scales, ImageMarkSize,
                         ::testing::Values(SizeCase{"Half", 0.5, 0, 100, 50},
                                           SizeCase{"HalfWhateverTheDevice", 0.5, 77, 100, 50},
                                           SizeCase{"Whole", 1, 0, 200, 100},
                                           SizeCase{"Fitted", 0, 40, 80, 40},
                                           SizeCase{"Enormous", 20000, 0, 200, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// The unit covers the box; at scale 0 it covers the fitted picture with a net of 16 lines each
// way to pick it by.
TEST_F(ImageMark, TheUnitCoversTheBoxOrTheFittedPicture) {
  Scratch folder;
  QyDbKvImageMark mark;
  mark.setImageFile(Text(WritePng(folder / "p.png", 200, 100, RGB(9, 9, 9))));
  mark.setPosition(QyGePoint3d(10, 20, 0));
  mark.setWidth(8);
  mark.setHeight(4);
  mark.setCDCDraw(false);
  mark.setDrawFlag(true);
  for (double scale : {1.0, 0.0}) {
    SCOPED_TRACE(scale);
    mark.setScale(scale);
    MarkRecorder geometry;
    Draw(mark, geometry);
    ASSERT_EQ(geometry.units.size(), 1u);
    const MarkRecorder::Unit& unit = geometry.units[0];
    const double half = scale > 0 ? 4 : 4;  // v = 200 x 4 / 100 = 8: the same width here
    EXPECT_DOUBLE_EQ(unit.lowerLeft.x, 10 - half);
    EXPECT_DOUBLE_EQ(unit.lowerLeft.y, 18);
    EXPECT_DOUBLE_EQ(unit.upperRight.x, 10 + half);
    EXPECT_DOUBLE_EQ(unit.upperRight.y, 22);
    EXPECT_FALSE(unit.cdcDraw);
    EXPECT_TRUE(unit.drawFlag);
    EXPECT_EQ(geometry.selectLines, scale > 0 ? 0 : 32);
  }
  mark.setWidth(20);
  mark.setScale(0);
  MarkRecorder geometry;
  Draw(mark, geometry);
  EXPECT_DOUBLE_EQ(geometry.units[0].lowerLeft.x, 6);
  EXPECT_DOUBLE_EQ(geometry.units[0].upperRight.x, 14);
}

// Transparency 100 paints the picture opaque; 40 paints it at 40 % alpha over what is there.
TEST_F(ImageMark, TransparencyScalesThePicturesAlpha) {
  Scratch folder;
  const std::string file = WritePng(folder / "p.png", 10, 10, RGB(255, 0, 0));
  for (int percent : {100, 40, 0}) {
    SCOPED_TRACE(percent);
    QyDbKvImageMark mark;
    mark.setImageFile(Text(file));
    mark.setScale(1);
    mark.setTransparent(percent);
    MarkRecorder geometry;
    Draw(mark, geometry);
    ASSERT_EQ(geometry.units.size(), 1u);
    EXPECT_EQ(geometry.units[0].data()->transparency, percent);
    Screen screen(20, 20);
    Paint(geometry.units[0], screen, 1);
    EXPECT_NEAR(GetRValue(screen.dc.GetPixel(10, 10)), 255 * percent / 100.0, 1.0);
  }
}

// The label of a record is painted below the centre in the colour of the traits' index, also
// when the picture is turned.
TEST_F(ImageMark, TheLabelIsPaintedBelowInTheTraitsColour) {
  Scratch folder;
  QyDbKvImageMark mark;
  mark.setImageFile(Text(WritePng(folder / "p.png", 10, 10, RGB(0, 0, 0))));
  mark.setScale(1);
  mark.setText(_T("Valve"));
  mark.setTextHeight(14);
  mark.setAngel(0.7);
  MarkRecorder geometry;
  Draw(mark, geometry, kQyGiStandardDisplay, 1);  // index 1: red
  ASSERT_EQ(geometry.units.size(), 1u);
  EXPECT_EQ(geometry.units[0].data()->color, RGB(255, 0, 0));
  Screen screen(80, 60);
  Paint(geometry.units[0], screen, 1);
  int red = 0, above = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) {
      const COLORREF c = screen.dc.GetPixel(x, y);
      if (GetRValue(c) > 100 && GetGValue(c) < 60) {
        ++red;
        above += y < 30 ? 1 : 0;
      }
    }
  EXPECT_GT(red, 10);
  EXPECT_EQ(above, 0);
  // Index 7 is white on a dark view, and so is an index without a table colour.
  MarkRecorder white;
  Draw(mark, white, kQyGiStandardDisplay, 256);
  EXPECT_EQ(white.units[0].data()->color, 0xFFFFFFu);
}

// The lines `xxd -p -u -c 128` prints for a file.
std::vector<std::string> XxdLines(const std::string& file) {
  std::vector<std::string> lines;
  const std::string command = "xxd -p -u -c 128 '" + file + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return lines;
  std::string line;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  ::pclose(pipe);
  return lines;
}

// An embedded picture is the file's bytes as upper-case hex in pieces of 256 digits, the
// lines of `xxd -p -u -c 128`; drawing writes them back into a file identical to the first.
TEST_F(ImageMark, EmbeddedPiecesAreTheFilesHexLines) {
  Scratch folder;
  const std::string file = WriteNoisyPng(folder / "p.JPG", 37, 23);
  const std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 1000u);
  QyDbKvImageMark mark;
  ASSERT_TRUE(mark.ReadImageData(Text(file)));
  const std::vector<std::string> lines = XxdLines(file);
  ASSERT_EQ(mark.GetImageData().size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(mark.GetImageData()[i], Text(lines[i])) << i;
  mark.setScale(1);
  MarkRecorder geometry;
  Draw(mark, geometry);
  ASSERT_EQ(geometry.units.size(), 1u);
  const std::vector<CString>& written = geometry.units[0].data()->tempFiles;
  ASSERT_EQ(written.size(), 1u);
  const std::string back = WinNativePath(written[0].GetString());
  const std::string command = "cmp -s '" + file + "' '" + back + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  // Freeing the record deletes the file it was painted from.
  geometry.units[0].free(geometry.units[0].record);
  geometry.units.clear();
  EXPECT_FALSE(std::filesystem::exists(back));

  struct Row {
    const char* name;
    bool embedded;
  };
  for (const Row& row : {Row{"plain", true}, Row{"a.Png", true}, Row{"b.bmp", true},
                         Row{"c.gif", false}, Row{"d.jpeg", false}}) {
    SCOPED_TRACE(row.name);
    std::filesystem::copy_file(file, folder / row.name);
    EXPECT_EQ(mark.ReadImageData(Text(folder / row.name)), row.embedded);
    EXPECT_EQ(mark.GetImageData().empty(), !row.embedded);
  }
  EXPECT_FALSE(mark.ReadImageData(Text(folder / "none.png")));
}

#ifndef KV_SERVER_FAMILY
TEST_F(ImageMark, TwinklePicturesBecomeThePicture) {
  Scratch folder;
  const std::string a = WritePng(folder / "a.png", 3, 3, RGB(1, 1, 1));
  const std::string b = WritePng(folder / "b.png", 5, 5, RGB(2, 2, 2));
  QyDbKvImageMark mark;
  mark.setTwinkeImageFile(Text(a + "," + b));
  mark.setTwinkeImageToImage(1);
  EXPECT_EQ(mark.imagFile(), Text(b));
  mark.setTwinkeImageToImage(7);
  EXPECT_EQ(mark.imagFile(), Text(a));
  ASSERT_TRUE(mark.ReadTwinkeImageData(Text(a + "," + folder / "x.gif" + "," + b)));
  mark.setTwinkeImageToImage(1);
  QyDbKvImageMark other;
  ASSERT_TRUE(other.ReadImageData(Text(b)));
  EXPECT_EQ(mark.GetImageData(), other.GetImageData());
  EXPECT_TRUE(mark.ClearTwinkeImageData());
  mark.ClearImageData();
  EXPECT_TRUE(mark.GetImageData().empty());
}
#endif

// Filing: every item comes back; the picture size only through copies (seen in the grips).
TEST_F(ImageMark, FilingKeepsTheItemsAndCopiesThePictureSize) {
  Scratch folder;
  QyDbKvImageMark mark;
  mark.setImageFile(Text(WritePng(folder / "p.png", 200, 100, RGB(5, 5, 5))));
  mark.setPosition(QyGePoint3d(1, 2, 3));
  mark.setWidth(6);
  mark.setHeight(10);
  mark.setCDCDraw(false);
  mark.setDrawFlag(true);
  mark.setScale(0.25);
  mark.setTwinkeImageFile(_T("x.png,y.png"));
  mark.setText(_T("标记"));
  mark.setTextHeight(3);
  mark.setAngel(0.5);
  mark.setTextOffsetPosition(QyGePoint3d(1, 1, 0));
  mark.setTransparent(60);
  mark.SetImageData({_T("0A0B"), _T("FF")});
  MarkRecorder geometry;
  Draw(mark, geometry);  // the embedded bytes are no picture: the label
  mark.setImageFile(mark.imagFile());
  mark.SetImageData({});
  Draw(mark, geometry);
  for (QyDb::FilerType type :
       {QyDb::kCopyFiler, QyDb::kUndoFiler, QyDb::kDeepCloneFiler, QyDb::kDrawControlFiler}) {
    SCOPED_TRACE(static_cast<int>(type));
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(mark.dwgOutFields(&filer), Qycore::eOk);
    filer.Rewind();
    QyDbKvImageMark copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(copy.imagFile(), mark.imagFile());
    EXPECT_EQ(copy.position(), mark.position());
    EXPECT_EQ(copy.wdith(), 6);
    EXPECT_EQ(copy.height(), 10);
    EXPECT_FALSE(copy.isCDCDraw());
    EXPECT_TRUE(copy.isDrawFlag());
    EXPECT_EQ(copy.scale(), 0.25);
    EXPECT_EQ(copy.twinkeImageFile(), CString(_T("x.png,y.png")));
    EXPECT_EQ(copy.text(), CString(_T("标记")));
    EXPECT_EQ(copy.textHeight(), 3);
    EXPECT_EQ(copy.angel(), 0.5);
    EXPECT_EQ(copy.textOffsetPosition(), QyGePoint3d(1, 1, 0));
    EXPECT_EQ(copy.Transparent(), 60);
    // Grips: half width = picture width x height / picture height / 2.
    QyArray<QyGePoint3d> grips;
    QyArray<int> modes, ids;
    copy.setAngel(0);
    copy.getGripPoints(grips, modes, ids);
    ASSERT_EQ(grips.length(), 2);
    const bool sized = type != QyDb::kUndoFiler;
    EXPECT_DOUBLE_EQ(grips[0].x, 1 - (sized ? 10 : 5));
    EXPECT_DOUBLE_EQ(grips[1].y, 2 + 5);
  }
}

// The record's version and counts as the family files them: 32-bit values in the server.
void PutCount(QyDbDwgFiler& filer, int32_t value) {
  if constexpr (kv::kServerFamily)
    filer.writeInt32(value);
  else
    filer.writeInt(value);
}

// A record of an older version leaves the fields it does not hold as they were; the server's
// fifth version adds the label's attachment, which a write files again at the end.
TEST_F(ImageMark, OlderRecordsLeaveTheLaterFieldsAsTheyWere) {
  std::vector<int32_t> versions = {2, 3, 4};
  if constexpr (kv::kServerFamily) versions.push_back(5);
  for (const int32_t version : versions) {
    SCOPED_TRACE(version);
    QyDbKvImageMark plain;
    QyDbDwgFiler filer(QyDb::kFileFiler, QyDb::kCurrentEntityVersion);
    plain.QyDbEntity::dwgOutFields(&filer);
    PutCount(filer, version);
    filer.writeString(_T("f.png"));
    filer.writePoint3d(QyGePoint3d(1, 2, 0));
    filer.writeDouble(4);
    filer.writeDouble(5);
    filer.writeBoolean(false);
    filer.writeBoolean(true);
    filer.writeDouble(2);
    filer.writeString(_T(""));
    filer.writeString(_T("label"));
    filer.writeDouble(1.5);
    filer.writeDouble(0.25);
    PutCount(filer, 0);
    PutCount(filer, 0);
    if (version > 2) filer.writePoint3d(QyGePoint3d(7, 8, 0));
    if (version > 3) PutCount(filer, 40);
    if (version > 4) PutCount(filer, 3);
    filer.Rewind();
    QyDbKvImageMark mark;
    mark.setTextOffsetPosition(QyGePoint3d(1, 1, 0));
    mark.setTransparent(60);
    ASSERT_EQ(mark.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(mark.text(), CString(_T("label")));
    EXPECT_EQ(mark.textHeight(), 1.5);
    EXPECT_EQ(mark.angel(), 0.25);
    EXPECT_EQ(mark.textOffsetPosition(), version > 2 ? QyGePoint3d(7, 8, 0) : QyGePoint3d(1, 1, 0));
    EXPECT_EQ(mark.Transparent(), version > 3 ? 40 : 60);
    if constexpr (kv::kServerFamily) {
      QyDbDwgFiler out(QyDb::kFileFiler, QyDb::kCurrentEntityVersion);
      ASSERT_EQ(mark.dwgOutFields(&out), Qycore::eOk);
      const resbuf* last = out.firstItem();
      while (last != nullptr && last->rbnext != nullptr) last = last->rbnext;
      ASSERT_NE(last, nullptr);
      EXPECT_EQ(last->resval.rlong, version > 4 ? 3 : 5);
    }
  }
}

// Counts and pieces are checked against what the filer holds before anything is made.
TEST_F(ImageMark, ReadingRefusesCountsAndPiecesThatDoNotFit) {
  struct Row {
    const char* what;
    int imagePieces;
    std::vector<std::string> pieces;
    int twinkles;
    bool ok;
  };
  const std::string full(256, 'A');
  const Row rows[] = {
      {"fits", 2, {full, "0F"}, 0, true},
      {"count beyond the data", 1000000, {"0F"}, 0, false},
      {"negative count", -1, {}, 0, false},
      {"piece too long", 1, {full + "00"}, 0, false},
      {"odd piece", 1, {"ABC"}, 0, false},
      {"not hex", 1, {"G0"}, 0, false},
      {"twinkles beyond the data", 0, {}, 50000, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QyDbKvImageMark plain;
    QyDbDwgFiler filer(QyDb::kFileFiler, QyDb::kCurrentEntityVersion);
    plain.QyDbEntity::dwgOutFields(&filer);
    PutCount(filer, 4);
    filer.writeString(_T("f.png"));
    filer.writePoint3d(QyGePoint3d(0, 0, 0));
    filer.writeDouble(1);
    filer.writeDouble(1);
    filer.writeBool(true);
    filer.writeBool(false);
    filer.writeDouble(1);
    filer.writeString(_T(""));
    filer.writeString(_T(""));
    filer.writeDouble(1);
    filer.writeDouble(0);
    PutCount(filer, row.imagePieces);
    for (const std::string& piece : row.pieces) filer.writeString(Text(piece).GetString());
    PutCount(filer, row.twinkles);
    filer.writePoint3d(QyGePoint3d(0, 0, 0));
    PutCount(filer, 100);
    filer.Rewind();
    QyDbKvImageMark mark;
    EXPECT_EQ(mark.dwgInFields(&filer) == Qycore::eOk, row.ok);
    if (row.ok) {
      EXPECT_EQ(mark.GetImageData().size(), row.pieces.size());
    }
  }
}

TEST_F(ImageMark, BoxGeometry) {
  QyDbKvImageMark mark;
  mark.setWidth(0);
  EXPECT_EQ(mark.wdith(), 1e-5);
  mark.setHeight(-3);
  EXPECT_EQ(mark.height(), 1e-5);
  mark.setPosition(QyGePoint3d(10, 20, 0));
  mark.setWidth(8);
  mark.setHeight(4);
  mark.setAngel(0.3);
  QyDbExtents extents;
  ASSERT_EQ(mark.getGeomExtents(extents), Qycore::eOk);
  EXPECT_EQ(extents.minPoint(), QyGePoint3d(6, 18, 0));
  EXPECT_EQ(extents.maxPoint(), QyGePoint3d(14, 22, 0));

  // Grip 1 turns the mark by the angle its corner is dragged through.
  mark.setAngel(0);
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  mark.getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length(), 2);
  const QyGeVector3d corner = grips[1] - QyGePoint3d(10, 20, 0);  // (2, 2): picture 1 x 1
  QyArray<int> one;
  one.append(1);
  const QyGeVector3d turnedCorner(-corner.y, corner.x, 0);  // a quarter turn
  mark.moveGripPointsAt(one, turnedCorner - corner);
  EXPECT_NEAR(mark.angel(), 3.14159265358979 / 2, 1e-12);
  QyArray<int> zero;
  zero.append(0);
  mark.moveGripPointsAt(zero, QyGeVector3d(1, 1, 0));
  EXPECT_EQ(mark.position(), QyGePoint3d(11, 21, 0));

  // Scaling by 2 and turning by a quarter.
  mark.setAngel(0.25);
  mark.setScale(0.5);
  mark.setTextHeight(1.5);
  QyGeMatrix3d transform =
      QyGeMatrix3d::rotation(3.14159265358979 / 2, QyGeVector3d::kZAxis, QyGePoint3d(0, 0, 0)) *
      QyGeMatrix3d::scaling(2, QyGePoint3d(0, 0, 0));
  ASSERT_EQ(mark.transformBy(transform), Qycore::eOk);
  EXPECT_NEAR(mark.position().x, -42, 1e-9);
  EXPECT_NEAR(mark.position().y, 22, 1e-9);
  EXPECT_NEAR(mark.wdith(), 16, 1e-9);
  EXPECT_NEAR(mark.height(), 8, 1e-9);
  EXPECT_NEAR(mark.scale(), 1, 1e-9);
  EXPECT_NEAR(mark.textHeight(), 3, 1e-9);
  EXPECT_NEAR(mark.angel(), 0.25 + 3.14159265358979 / 2, 1e-9);

  QyArray<void*> pieces;
  ASSERT_EQ(mark.explode(pieces), Qycore::eOk);
  ASSERT_EQ(pieces.length(), 4);
  const QyGePoint3d p = mark.position();
  const QyGePoint3d expected[4] = {
      QyGePoint3d(p.x - 8, p.y - 4, 0), QyGePoint3d(p.x - 8, p.y + 4, 0),
      QyGePoint3d(p.x + 8, p.y + 4, 0), QyGePoint3d(p.x + 8, p.y - 4, 0)};
  for (int i = 0; i < 4; ++i) {
    std::unique_ptr<QyDbLine> line(static_cast<QyDbLine*>(pieces[i]));
    EXPECT_EQ(line->colorIndex(), 7);
    EXPECT_TRUE(line->startPoint().isEqualTo(expected[i]));
    EXPECT_TRUE(line->endPoint().isEqualTo(expected[(i + 1) % 4]));
  }
#ifndef KV_SERVER_FAMILY
  std::unique_ptr<QyDbGridPointData> data(mark.getGripPointData(1));
  auto* grip = dynamic_cast<QyDbKvImageMarkGridPointData*>(data.get());
  ASSERT_NE(grip, nullptr);
  EXPECT_EQ(grip->GripIndex(), 1);
  EXPECT_FALSE(grip->IsPermanentGrid());
  EXPECT_FALSE(grip->DragWhenXorDraw());
#endif
}

}  // namespace
