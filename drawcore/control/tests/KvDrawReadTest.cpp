// Reading drawings into a control: the roads by extension and content, the view, layout and
// line-weight display a read drawing brings, the reactors told of every read with its status,
// and what a failed read leaves on screen. Drawings are DXFs ezdxf makes at test time; what
// ezdxf reads back from them is the comparison.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/editor/KvDocArx.h"
#include "base/core/KvBaseDll.h"
#include "drawcore/commands/CPreviewFileDialog.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CDialog.h"

namespace {

// Makes the drawings and says what ezdxf reads from them.
constexpr const char* kScript = R"PY(
import sys, ezdxf
from ezdxf import bbox

def make(path, lwdisplay, layout, extra):
    d = ezdxf.new('R2010')
    d.modelspace().add_line((0, 0), (100, 60))
    d.modelspace().add_line((100, 60), (120, -10))
    vp = d.viewports.get('*Active')[0]
    vp.dxf.center = (50, 30)
    vp.dxf.height = 20
    vp.dxf.aspect_ratio = 1.5
    d.header['$LWDISPLAY'] = lwdisplay
    if layout == 'NoView':
        d.viewports.delete_config('*Active')
        layout = 'Model'
    sheet = d.layouts.new('Sheet A')
    sheet.add_line((0, 0), (10, 10))
    if layout != 'Model':
        d.layouts.set_active_layout(layout)
        d.header['$TILEMODE'] = 0
    d.saveas(path)
    if extra:
        text = open(path).read().replace('  9\n$LWDISPLAY\n', '  9\n$LWSCALE\n 40\n' + extra + '\n  9\n$LWDISPLAY\n', 1)
        open(path, 'w').write(text)

def read(path):
    d = ezdxf.readfile(path)
    vp = d.viewports.get('*Active')[0]
    box = bbox.extents(d.modelspace())
    print(vp.dxf.center[0], vp.dxf.center[1], vp.dxf.height, vp.dxf.height * vp.dxf.aspect_ratio,
          d.header.get('$LWDISPLAY', 0), d.header.get('$LWSCALE', 0.0),
          'Model' if d.header.get('$TILEMODE', 1) else d.layouts.active_layout().name.replace(' ', '_'),
          box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y)

def picture(path):
    from PIL import Image
    Image.new('RGB', (40, 30), (255, 0, 0)).save(path)

def many(path, count):
    d = ezdxf.new('R2010')
    for i in range(count):
        d.modelspace().add_line((i, 0), (i, 10))
    d.saveas(path)

if sys.argv[1] == 'many':
    many(sys.argv[2], int(sys.argv[3]))
elif sys.argv[1] == 'picture':
    picture(sys.argv[2])
elif sys.argv[1] == 'make':
    make(sys.argv[2], int(sys.argv[3]), sys.argv[4].replace('_', ' '), sys.argv[5] if len(sys.argv) > 5 else '')
else:
    read(sys.argv[2])
)PY";

struct EzdxfReading {
  double cx = 0, cy = 0, height = 0, width = 0;
  int lwdisplay = 0;
  double lwscale = 0;
  std::string layout;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Records the status each file-opened event carries.
class OpenedReactor : public KvSystemEventReactor {
 public:
  void OcxOpenDwgFile(KvDocBase*) override { statuses.push_back(Kv::OpenedDrawFileStatus()); }
  std::vector<int> statuses;
};

class DrawingRead : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    script = folder->Write("drawings.py", kScript);
    control = Make();
    ASSERT_NE(control, nullptr);
    Kv::SystemEventManager().RegisterReactor(&reactor);
  }
  void TearDown() override {
    Kv::SystemEventManager().RemoveReactor(&reactor);
    KvDraw::SetIsAutoZoomAll(false);
    ControlTest::TearDown();
  }
  std::string Drawing(const std::string& name, int lwdisplay, const std::string& layout,
                      const std::string& lwscale = "") {
    const std::string path = folder->File(name);
    const std::string command = "/usr/bin/python3 " + script + " make " + path + " " +
                                std::to_string(lwdisplay) + " " + layout + " " + lwscale;
    EXPECT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
    return path;
  }
  EzdxfReading Ezdxf(const std::string& path) {
    std::istringstream out(kvtest::CommandOutput("/usr/bin/python3 " + script + " read " + path));
    EzdxfReading r;
    out >> r.cx >> r.cy >> r.height >> r.width >> r.lwdisplay >> r.lwscale >> r.layout >> r.minX >>
        r.minY >> r.maxX >> r.maxY;
    return r;
  }
  int Read(const std::string& path, unsigned long timeOut = 0) {
    return KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                           nullptr, 0, nullptr, false, timeOut);
  }
  COcxDoc* Document() { return control->GetDocument(); }
  KvViewData* View() { return Document()->ViewData(); }
  // The drawing window the view shows.
  void Shown(double& minX, double& minY, double& maxX, double& maxY) {
    QyGePoint3d low, high;
    View()->GetViewDocBound(low, high);
    minX = low.x, minY = low.y, maxX = high.x, maxY = high.y;
  }

  std::string script;
  COcxDlg* control = nullptr;
  OpenedReactor reactor;
};

std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

bool Contains(const CString& text, const wchar_t* part) { return text.Find(part) >= 0; }

// Each drawing saved with a zoomed-in view opens showing exactly that rectangle, in the layout
// its TILEMODE names (the bridge's CTAB), with the line-weight switch on for 1 alone.
TEST_F(DrawingRead, TheSavedViewLayoutAndLineWeightsAreTheDrawingsOwn) {
  const struct {
    const char* name;
    int lwdisplay;
    const char* layout;
    bool keepModelSpace;
  } cases[] = {
      {"model, weights shown", 1, "Model", false},
      {"model, weights hidden", 0, "Model", false},
      {"a paper layout", 1, "Sheet_A", false},
      {"a paper layout kept in model space", 0, "Sheet_A", true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path =
        Drawing("plan" + std::to_string(++n) + ".dxf", c.lwdisplay, c.layout, "0.5");
    const EzdxfReading e = Ezdxf(path);
    KvDraw::SetDefaultShowModle(control, c.keepModelSpace);
    ASSERT_EQ(Read(path), Kv::kReadDrawOk) << Narrow(Kv::ErrObj().Get());
    const bool paper = e.layout != "Model" && !c.keepModelSpace;
    EXPECT_EQ(KvDraw::IsModelSpace(control), !paper);
    EXPECT_EQ(Document()->IsLineWeightShown(), e.lwdisplay == 1);
    EXPECT_EQ(KvDisplay::IsShowWidth(Document()->DisplayHandle()), e.lwdisplay == 1);
    // The bridge carries no LWSCALE from a DXF (ezdxf reads 0.5 here): the view takes the
    // drawing's value as the read left it.
    double scale = -1;
    Document()->DataBase()->imp()->SysVar().GetSysVar(_T("LWSCALE"), scale);
    EXPECT_DOUBLE_EQ(Document()->LineWeightScale(), scale);
    if (paper) continue;
    double minX, minY, maxX, maxY;
    Shown(minX, minY, maxX, maxY);
    EXPECT_NEAR((minX + maxX) / 2, e.cx, 1e-6);
    EXPECT_NEAR((minY + maxY) / 2, e.cy, 1e-6);
    // The window fills the view in one direction and fits in the other.
    const double fitsX = (maxX - minX) - e.width, fitsY = (maxY - minY) - e.height;
    EXPECT_GE(fitsX, -1e-6);
    EXPECT_GE(fitsY, -1e-6);
    EXPECT_NEAR(std::min(fitsX, fitsY), 0.0, 1e-6);
  }
  KvDraw::SetDefaultShowModle(control, false);
  EXPECT_FALSE(KvDraw::IsDefaultShowModle(control));
}

// ezdxf writes LWDISPLAY 2 as it is given; the bridge keeps the variable as a flag, so the
// drawing the control reads holds 1 and shows line weights. The switch follows what was read.
TEST_F(DrawingRead, TheLineWeightSwitchFollowsTheVariableAsRead) {
  const std::string path = Drawing("two.dxf", 2, "Model");
  EXPECT_EQ(Ezdxf(path).lwdisplay, 2);
  ASSERT_EQ(Read(path), Kv::kReadDrawOk);
  int value = -1;
  Document()->DataBase()->imp()->SysVar().GetSysVar(_T("LWDISPLAY"), value);
  EXPECT_EQ(Document()->IsLineWeightShown(), value == 1);
}

TEST_F(DrawingRead, AutoZoomShowsTheExtents) {
  const std::string path = Drawing("plan.dxf", 0, "Model");
  const EzdxfReading e = Ezdxf(path);
  KvDraw::SetIsAutoZoomAll(true);
  EXPECT_TRUE(KvDraw::IsAutoZoomAll());
  ASSERT_EQ(Read(path), Kv::kReadDrawOk);
  double minX, minY, maxX, maxY;
  Shown(minX, minY, maxX, maxY);
  EXPECT_LE(minX, e.minX + 1e-6);
  EXPECT_LE(minY, e.minY + 1e-6);
  EXPECT_GE(maxX, e.maxX - 1e-6);
  EXPECT_GE(maxY, e.maxY - 1e-6);
  EXPECT_NEAR((minX + maxX) / 2, (e.minX + e.maxX) / 2, 1e-6);
  // Not the saved 30 x 20 window around (50, 30).
  EXPECT_GT(maxX - minX, 100.0);
}

// The reactors hear of every read, the failed ones too, each with its status; a failed read
// leaves an empty drawing that shows the region on screen before it, however often it fails.
TEST_F(DrawingRead, AFailedReadKeepsTheRegionAndTellsTheReactorsSo) {
  ASSERT_EQ(Read(Drawing("plan.dxf", 0, "Model")), Kv::kReadDrawOk);
  double minX, minY, maxX, maxY;
  Shown(minX, minY, maxX, maxY);
  const std::string missing = folder->File("missing.dwg");
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_EQ(Read(missing), Kv::kReadDrawFailed);
    const CString text = Kv::ErrObj().Get();
    EXPECT_TRUE(Contains(text, CString(missing.c_str()).GetString())) << Narrow(text);
    ASSERT_NE(View(), nullptr);
    double a, b, c, d;
    Shown(a, b, c, d);
    EXPECT_NEAR(a, minX, 1e-6);
    EXPECT_NEAR(b, minY, 1e-6);
    EXPECT_NEAR(c, maxX, 1e-6);
    EXPECT_NEAR(d, maxY, 1e-6);
    EXPECT_EQ(CString(Document()->FileName()), CString());
  }
  EXPECT_EQ(reactor.statuses,
            (std::vector<int>{Kv::kReadDrawOk, Kv::kReadDrawFailed, Kv::kReadDrawFailed}));
  EXPECT_EQ(Kv::OpenedDrawFileStatus(), Kv::kReadDrawFailed);
}

// A read drawing keeps the password it was read with for saving it back (the DWG module's DXF
// read has no use for one and reads the file), none for a drawing read without one, and none
// after a failed read, which leaves an empty drawing.
TEST_F(DrawingRead, TheDrawingKeepsThePasswordItWasReadWith) {
  const std::string path = Drawing("plan.dxf", 0, "Model");
  const auto read = [&](const std::string& file, const wchar_t* password) {
    return KvDraw::ReadDwg(control, CString(file.c_str()), false, Qycore::kReadAll, password,
                           nullptr, 0, nullptr, false, 0);
  };
  ASSERT_EQ(read(path, L"secret"), Kv::kReadDrawOk);
  EXPECT_EQ(Document()->ReadPassword(), CString(L"secret"));
  ASSERT_EQ(read(path, nullptr), Kv::kReadDrawOk);
  EXPECT_EQ(Document()->ReadPassword(), CString());
  ASSERT_EQ(read(path, L"secret"), Kv::kReadDrawOk);
  EXPECT_EQ(read(folder->File("missing.dwg"), L"secret"), Kv::kReadDrawFailed);
  EXPECT_EQ(Document()->ReadPassword(), CString());
}

// Without a text of the reader's the failure names the file and 3200; a DWG fails with the DWG
// module boundary's text.
TEST_F(DrawingRead, FailureTexts) {
  const std::string dwg = folder->Write("x.dwg", std::string("AC1032") + std::string(200, '\0'));
  EXPECT_EQ(Read(dwg), Kv::kReadDrawFailed);
  EXPECT_TRUE(Contains(Kv::ErrObj().Get(), L"DWG format unavailable"))
      << Narrow(Kv::ErrObj().Get());
  EXPECT_EQ(KvDraw::ReadDwg(nullptr, _T("a.dxf"), false, Qycore::kReadAll, nullptr, nullptr, 0,
                            nullptr, false, 0),
            Kv::kReadDrawFailed);
  CString expected;
  expected.Format(_T("读取文件%s失败,错误码:%d"), _T("a.dxf"), 3200);
  EXPECT_TRUE(Contains(Kv::ErrObj().Get(), expected.GetString())) << Narrow(Kv::ErrObj().Get());
  // The imports of a file that is not there fail and are told as failed reads.
  const CString missing(folder->File("missing.pdf").c_str());
  EXPECT_EQ(KvDraw::ImportPdf(control, missing, 1), Kv::kReadDrawFailed);
  EXPECT_EQ(KvDraw::ImportDwf(control, missing), Kv::kReadDrawFailed);
  EXPECT_FALSE(Kv::ErrObj().Get().IsEmpty());
  EXPECT_EQ(reactor.statuses,
            (std::vector<int>{Kv::kReadDrawFailed, Kv::kReadDrawFailed, Kv::kReadDrawFailed}));
}

// The own format is read by the ".kvg" extension in any case, when forced without memory data,
// and for memory data that carries its mark whatever the extension; everything else goes to the
// DWG module, which reads the DXF. A memory read leaves the document without a file name.
TEST_F(DrawingRead, TheReaderFollowsTheExtensionAndTheContent) {
  const std::string bytes = kvtest::ReadFile(Drawing("plan.dxf", 0, "Model"));
  ASSERT_FALSE(bytes.empty());
  std::string marked(128, '\0');
  const char16_t mark[] = u"KvDraw File";
  std::memcpy(marked.data(), mark, sizeof mark);
  enum Road { kFile, kKvgFile, kMemory, kKvgMemory };
  const struct {
    const char* name;
    Road road;
    const char* fileName;
    const std::string* data;
    bool dwgRoad;
  } cases[] = {
      {"no extension", kFile, "plan", &bytes, true},
      {"upper-case KVG", kFile, "plan.KVG", &bytes, false},
      {"mixed-case kvg", kFile, "plan.Kvg", &bytes, false},
      {"forced own format", kKvgFile, "forced.dxf", &bytes, false},
      {"memory DXF", kMemory, "memory.dxf", &bytes, true},
      {"memory DXF, forced", kKvgMemory, "memory.dxf", &bytes, true},
      {"memory with the mark", kMemory, "marked.dxf", &marked, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder->File(c.fileName);
    std::vector<unsigned char> data(c.data->begin(), c.data->end());
    int result = -1;
    switch (c.road) {
      case kFile:
        kvtest::WriteFile(path, *c.data);
        result = Read(path);
        break;
      case kKvgFile:
        kvtest::WriteFile(path, *c.data);
        result = KvDraw::ReadKvg(control, CString(path.c_str()), nullptr, nullptr, 0);
        break;
      case kMemory:
        result = KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                                 data.data(), static_cast<int32_t>(data.size()), nullptr, false, 0);
        break;
      case kKvgMemory:
        result = KvDraw::ReadKvg(control, CString(path.c_str()), nullptr, data.data(),
                                 static_cast<int32_t>(data.size()));
        break;
    }
    // This build has no own-format module: that road fails, the DWG module's reads the DXF.
    EXPECT_EQ(result, c.dwgRoad ? Kv::kReadDrawOk : Kv::kReadDrawFailed)
        << Narrow(Kv::ErrObj().Get());
    if (!c.dwgRoad) continue;
    const bool memory = c.road == kMemory || c.road == kKvgMemory;
    EXPECT_EQ(CString(Document()->FileName()), memory ? CString() : CString(path.c_str()));
  }
}

// A time-out of 0 never reports the display time-out; a generous one is not reached.
// A display generation that stops at the time-out leaves the drawing loaded: the read answers
// the time-out's own status, not the failure's, and the reactors hear that status.
TEST_F(DrawingRead, ADisplayThatStopsAtTheTimeOutIsLoadedWithAStatusOfItsOwn) {
  const std::string path = folder->File("many.dxf");
  ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " many " + path + " 20000").c_str()), 0);
  EXPECT_EQ(Read(path, 1), Kv::kReadDrawDisplayTimedOut) << Narrow(Kv::ErrObj().Get());
  EXPECT_TRUE(Contains(Kv::ErrObj().Get(), L"生成显示超时"));
  EXPECT_EQ(CString(Document()->FileName()), CString(path.c_str()));
  EXPECT_EQ(reactor.statuses, std::vector<int>{Kv::kReadDrawDisplayTimedOut});
}

TEST_F(DrawingRead, ATimeOutOfZeroIsNone) {
  const std::string path = Drawing("plan.dxf", 0, "Model");
  for (const unsigned long timeOut : {0ul, 60000ul}) {
    SCOPED_TRACE(timeOut);
    EXPECT_EQ(Read(path, timeOut), Kv::kReadDrawOk);
    EXPECT_FALSE(Contains(Kv::ErrObj().Get(), L"生成显示超时"));
  }
}

// The file the image definition of the name refers to; empty when there is none.
CString SourceOfImage(QyDbDatabase* database, const TCHAR* name) {
  QyDbDictionary* named = nullptr;
  if (database->getNamedObjectsDictionary(named, QyDb::kForRead) != Qycore::eOk) return CString();
  QyDbObjectId images;
  named->getAt(QyDbRasterImageDef::kImageDictionaryName, images);
  named->close();
  QyDbObjectPointer<QyDbDictionary> dictionary(images, QyDb::kForRead);
  QyDbObjectId id;
  if (dictionary.openStatus() != Qycore::eOk || dictionary->getAt(name, id) != Qycore::eOk)
    return CString();
  QyDbObjectPointer<QyDbRasterImageDef> definition(id, QyDb::kForRead);
  return definition.openStatus() == Qycore::eOk ? CString(definition->sourceFileName()) : CString();
}

// A picture becomes a new drawing of one raster image, one drawing unit per pixel from the
// origin, its definition naming the file; the view shows it whole.
TEST_F(DrawingRead, APictureOpensAsADrawingOfOneImage) {
  const std::string path = folder->File("photo.PNG");
  ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " picture " + path).c_str()), 0);
  ASSERT_EQ(Read(path), Kv::kReadDrawOk) << Narrow(Kv::ErrObj().Get());
  QyDbDatabase* database = Document()->DataBase();
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  ASSERT_TRUE(Kv::GetQyDbDatabaseBound(database, minX, minY, maxX, maxY, database->modelSpace()));
  EXPECT_NEAR(minX, 0, 1e-9);
  EXPECT_NEAR(minY, 0, 1e-9);
  EXPECT_NEAR(maxX, 40, 1e-9);
  EXPECT_NEAR(maxY, 30, 1e-9);
  EXPECT_EQ(SourceOfImage(database, _T("photo")), CString(path.c_str()));
  double a, b, c, d;
  Shown(a, b, c, d);
  EXPECT_LE(a, 0.0);
  EXPECT_GE(c, 40.0);
  // Another picture of the same name in another folder is placed from its own file, never
  // through a definition of the first.
  const std::string other = folder->MakeFolder("other") + "/photo.png";
  ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " picture " + other).c_str()), 0);
  ASSERT_EQ(Read(other), Kv::kReadDrawOk);
  EXPECT_EQ(SourceOfImage(Document()->DataBase(), _T("photo")), CString(other.c_str()));
  // A file that is no picture makes the empty drawing and fails.
  EXPECT_EQ(Read(folder->Write("broken.png", "not a picture")), Kv::kReadDrawFailed);
}

// Through the DXF module: with it the drawing opens at its extents, without it the read fails
// with the module's road's text; the reactors hear of the read either way.
TEST_F(DrawingRead, TheDxfModuleReadsOrFailsWithItsText) {
  const std::string path = Drawing("plan.dxf", 0, "Model");
  const int result = KvDraw::MyReadDxfFile(control, CString(path.c_str()));
  ASSERT_EQ(reactor.statuses.size(), 1u);
  EXPECT_EQ(reactor.statuses[0], result);
  ASSERT_NE(View(), nullptr);
  if (IKvDxf::Get() == nullptr) {
    EXPECT_EQ(result, 0);
    CString expected;
    expected.Format(_T("读取文件%s失败"), CString(path.c_str()).GetString());
    EXPECT_TRUE(Contains(Kv::ErrObj().Get(), expected.GetString())) << Narrow(Kv::ErrObj().Get());
  } else {
    EXPECT_EQ(result, 1);
    double minX, minY, maxX, maxY;
    Shown(minX, minY, maxX, maxY);
    EXPECT_LE(minX, 0.0);
    EXPECT_GE(maxX, 120.0);
  }
  EXPECT_EQ(KvDraw::MyReadDxfFile(nullptr, CString(path.c_str())), 0);
}

// Emptying a drawing leaves a display of the empty drawing; the modified flag is the drawing's.
TEST_F(DrawingRead, EmptyingAndTheModifiedFlag) {
  ASSERT_EQ(Read(Drawing("plan.dxf", 0, "Model")), Kv::kReadDrawOk);
  QyDbDatabase* database = Document()->DataBase();
  double minX, minY, maxX, maxY;
  ASSERT_TRUE(Kv::GetQyDbDatabaseBound(database, minX, minY, maxX, maxY, database->modelSpace()));
  EXPECT_FALSE(KvDraw::IsModifyed(control));
  KvDraw::SetIsModifyed(true, control);
  EXPECT_TRUE(KvDraw::IsModifyed(control));
  KvDraw::ClearAllData(control);
  EXPECT_FALSE(Kv::GetQyDbDatabaseBound(database, minX, minY, maxX, maxY, database->modelSpace()));
  EXPECT_NE(View(), nullptr);
  KvDraw::ClearAllData(nullptr);
}

using FileDialogs = ControlTest;

TEST_F(FileDialogs, ThePreviewDialogStartsInTheFolderAndAnswersTheChosenPath) {
  for (const int button : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(button);
    UiDialogScript script;
    CString folderShown;
    script.Then([&](CDialog& d) {
      auto& dialog = static_cast<CPreviewFileDialog&>(d);
      folderShown = dialog.GetFolderPath();
      dialog.UiSelectFile(_T("/plans/a.dxf"));
      dialog.EndDialog(button);
    });
    const CString chosen = KvDraw::DoPreviewFileDialog(true, _T("dxf"), _T("ignored.dxf"), 0,
                                                       nullptr, nullptr, _T("/plans"), 1);
    EXPECT_EQ(folderShown, CString(_T("/plans")));
    EXPECT_EQ(chosen, button == IDOK ? CString(_T("/plans/a.dxf")) : CString());
  }
}

}  // namespace
