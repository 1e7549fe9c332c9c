// The stamp command and functions in a control with typed points and dialog answers: the
// command drags the installed stamp drawing, read once; the placing function takes bare file
// names of the stamp folder only (found without regard to case) and addresses through the
// checked download, whose files go afterwards; the scale is asked for when none is given and the
// stamp dragged when no point is; the password asked for when allowed; the corner function
// places a 100 by 40 picture at scale 2 at (100, 40); list, delete, extents and the bar-code
// look-up; a sealed stamp drawing read with its password.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CDialog.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "platform/win/MessageBox.h"
#include "plugins/extools/ExToolsRegistration.h"
#include "plugins/extools/KvStampCommands.h"
#include "plugins/extools/KvStampEntity.h"
#include "plugins/extools/KvStampFunctions.h"
#include "plugins/extools/KvStampSource.h"

namespace {

// The edit fields of the scale and password dialogs.
constexpr int kScaleEdit = 1001;
constexpr int kPasswordEdit = 1002;

size_t TemporaryFiles() {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(WinTempFolder()))
    count += entry.is_regular_file() ? 1 : 0;
  return count;
}

class StampFunctions : public DrawCommandTest {
 protected:
  StampFunctions() : DrawCommandTest("") {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    extools::RegisterAll();
    database = KvDraw::GetDatabase(control);
  }
  void TearDown() override {
    extools::UnregisterOnUnload();
    DrawCommandTest::TearDown();
  }
  static void Answer(UiDialogScript& script, int edit, const wchar_t* text) {
    script.Then([edit, text](CDialog& d) {
      d.GetDlgItem(edit)->SetWindowText(text);
      d.SendMessage(WM_COMMAND, IDOK, 0);
    });
  }
  // A picture of the size made by Pillow in the scratch folder.
  std::string Picture(const std::string& name, int width, int height) {
    const std::string path = folder->File(name);
    kvtest::CommandOutput(
        "/usr/bin/python3 -c \"import sys; from PIL import Image; "
        "Image.new('RGB', (" +
        std::to_string(width) + ", " + std::to_string(height) +
        "), (200, 0, 0)).save(sys.argv[1], 'PNG')\" " + path);
    return path;
  }
  bool Call(bool (*function)(const KvResbuf*, KvResbuf*), const std::wstring& list) {
    KvResbuf in;
    in.AddString(list.c_str());
    out.Clear();
    return function(&in, &out);
  }
  std::vector<QyDbObjectId> Stamps() {
    std::vector<QyDbObjectId> ids;
    const QyArray<QyDbObjectId> all = ModelSpaceEntities();
    for (int i = 0; i < all.length(); ++i) {
      QyDbObjectPointer<KvStampEntity> stamp(all[i], QyDb::kForRead);
      if (stamp.openStatus() == Qycore::eOk) ids.push_back(all[i]);
    }
    return ids;
  }
  // The one stamp there is, which the test then erases.
  struct Placed {
    QyGePoint3d position;
    double scale = 0;
    CString block;
    size_t pieces = 0;
    size_t recorded = 0;
  };
  Placed TakeStamp() {
    const std::vector<QyDbObjectId> ids = Stamps();
    EXPECT_EQ(ids.size(), 1u);
    Placed placed;
    if (ids.size() != 1) return placed;
    EXPECT_EQ(out.GetCount(), 1);
    EXPECT_EQ(out.ItemDataType(0), -8000);
    QyDbObjectPointer<KvStampEntity> stamp(ids[0], QyDb::kForWrite);
    placed.position = stamp->position();
    placed.scale = stamp->scale().sx;
    placed.block = KplDbgUtils::getSymbolTableRecordName(stamp->blockId());
    placed.pieces = stamp->imagePieces().size();
    placed.recorded = extools::ReadStampImageData(*stamp.object()).size();
    stamp->erase(true);
    return placed;
  }

  QyDbDatabase* database = nullptr;
  KvResbuf out;
};

// The command drags the installed stamp drawing; a second run reuses its block.
TEST_F(StampFunctions, TheCommandDragsTheInstalledStampDrawingReadOnce) {
  Type(L"10,20");
  Run(L"KvET_DrawStamp");
  const std::vector<QyDbObjectId> first = Stamps();
  ASSERT_EQ(first.size(), 1u);
  QyDbObjectId block;
  {
    QyDbObjectPointer<KvStampEntity> stamp(first[0], QyDb::kForRead);
    EXPECT_EQ(stamp->position(), QyGePoint3d(10, 20, 0));
    EXPECT_EQ(stamp->scale().sx, 1.0);
    block = stamp->blockId();
    EXPECT_EQ(KplDbgUtils::getSymbolTableRecordName(block), CString(_T("Stamp")));
  }
  input->Esc();
  Run(L"KvET_DrawStamp");
  EXPECT_EQ(Stamps().size(), 1u) << "a cancelled drag adds nothing";
  Type(L"40,20");
  Run(L"KvET_DrawStamp");
  const std::vector<QyDbObjectId> both = Stamps();
  ASSERT_EQ(both.size(), 2u);
  QyDbObjectPointer<KvStampEntity> second(both[1], QyDb::kForRead);
  EXPECT_EQ(second->blockId(), block);
  EXPECT_EQ(extools::StampFolderPath(_T("STAMP.dxf")), extools::StampFolderPath(_T("Stamp.dxf")));
}

// A block stamp through DXF: read back with its block, position and scale, its extents the
// block reference's (the seal's rings of radius 20 around the position, scaled).
TEST_F(StampFunctions, ABlockStampGoesThroughDxf) {
  ASSERT_TRUE(Call(&extools::DrawStampFunction, L"(\"Stamp.dxf\", 30, 40, 2)"));
  const std::string path = folder->File("block-stamp.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);
  COcxDlg* other = Make();
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(KvDraw::ReadDwg(other, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                            0, nullptr, false, 0),
            1);
  QyDbDatabase* read = KvDraw::GetDatabase(other);
  QyDbObjectPointer<QyDbBlockTableRecord> space(read->modelSpace(), QyDb::kForRead);
  QyDbBlockTableRecordIterator* raw = nullptr;
  space->newIterator(raw);
  std::unique_ptr<QyDbBlockTableRecordIterator> it(raw);
  int stamps = 0;
  for (; !it->done(); it->step()) {
    QyDbObjectId id;
    it->getEntityId(id);
    QyDbObjectPointer<KvStampEntity> stamp(id, QyDb::kForRead);
    if (stamp.openStatus() != Qycore::eOk) continue;
    ++stamps;
    EXPECT_EQ(stamp->position(), QyGePoint3d(30, 40, 0));
    EXPECT_EQ(stamp->scale().sx, 2.0);
    EXPECT_EQ(KplDbgUtils::getSymbolTableRecordName(stamp->blockId()), CString(_T("Stamp")));
    QyDbExtents extents;
    ASSERT_EQ(stamp->getGeomExtents(extents), Qycore::eOk);
    EXPECT_NEAR(extents.minPoint().x, -10, 1e-6);
    EXPECT_NEAR(extents.maxPoint().y, 80, 1e-6);
  }
  EXPECT_EQ(stamps, 1);
}

// Item 0 joins the stamp folder's path: only a file name alone is taken.
TEST_F(StampFunctions, OnlyBareFileNamesOfTheStampFolderAreTaken) {
  const std::string outside = Picture("outside.png", 4, 4);
  const std::wstring names[] = {CStringW(outside.c_str()).GetString(),
                                L"../outside.png",
                                L"sub/a.png",
                                L"..\\\\a.png",
                                L"C:a.png",
                                L"..",
                                L"."};
  for (const std::wstring& name : names) {
    SCOPED_TRACE(CStringA(name.c_str()).GetString());
    EXPECT_FALSE(Call(&extools::DrawStampFunction, L"(\"" + name + L"\", 1, 2, 1)"));
  }
  EXPECT_TRUE(Stamps().empty());
  EXPECT_TRUE(extools::IsBareFileName(_T("印章 1.png")));
}

// A picture named by an address: the scale item 2 takes no question but the stamp is dragged;
// points 10 and 20 without a scale ask for the scale and place the stamp centred there; a
// cancelled scale places nothing. Plain http reaches only the loopback address and the hosts a
// setting lists; every download goes afterwards.
TEST_F(StampFunctions, AnAddressedPictureIsDraggedOrPlacedAndItsDownloadGoes) {
  // The temporary folder is the case's own: what tests running beside it leave in a shared one
  // must not count.
  const kvtest::EnvironmentScope temporary{"TMPDIR", folder->MakeFolder("temporary")};
  kvtest::LoopbackHttpServer http;
  ASSERT_NE(http.Port(), 0);
  const std::string png = Picture("seal.png", 30, 10);
  http.Serve("/seal.PNG", kvtest::ReadFile(png));
  const std::wstring address = CStringW(http.Url("/seal.PNG").c_str()).GetString();
  const size_t temporaries = TemporaryFiles();
  {
    UiDialogScript none;
    Type(L"30,40");
    ASSERT_TRUE(
        Call(&extools::DrawStampFunction, L"(\"" + address + L"\", \"NULL\", \"NULL\", 2)"));
    EXPECT_TRUE(none.Dialogs().empty());
    const Placed placed = TakeStamp();
    EXPECT_EQ(placed.position, QyGePoint3d(30, 40, 0));
    EXPECT_EQ(placed.scale, 2.0);
    EXPECT_TRUE(placed.block.IsEmpty());
    EXPECT_EQ(placed.pieces, (std::filesystem::file_size(png) + 127) / 128);
    EXPECT_EQ(placed.recorded, placed.pieces);
  }
  {
    UiDialogScript script;
    Answer(script, kScaleEdit, L"3");
    ASSERT_TRUE(Call(&extools::DrawStampFunction, L"(\"" + address + L"\", 10, 20)"));
    EXPECT_EQ(script.Pending(), 0u);
    const Placed placed = TakeStamp();
    EXPECT_EQ(placed.position, QyGePoint3d(10, 20, 0));
    EXPECT_EQ(placed.scale, 3.0);
  }
  {
    UiDialogScript script;
    script.End(IDCANCEL);
    EXPECT_FALSE(Call(&extools::DrawStampFunction, L"(\"" + address + L"\", 10, 20)"));
  }
  {
    WinDebugCapture capture;
    EXPECT_FALSE(
        Call(&extools::DrawStampFunction, L"(\"http://kvcad-stamps.invalid/a.png\", 1, 1, 1)"));
    EXPECT_TRUE(capture.Contains("plain http to a host no setting lists")) << capture.Text();
  }
  EXPECT_EQ(http.Requests("/seal.PNG"), 3);
  EXPECT_TRUE(Stamps().empty());
  EXPECT_EQ(TemporaryFiles(), temporaries) << "no download is left behind";
}

// The installed drawing by a name of another case; a drawing that reads nothing is asked the
// password of once when allowed (before the first try when none is given) and then refused with
// the message; a cancelled question is refused without it.
TEST_F(StampFunctions, ADrawingStampAndItsPassword) {
  ASSERT_TRUE(Call(&extools::DrawStampFunction, L"(\"STAMP.DXF\", 5, 5, 1, \"印章\")"));
  const Placed placed = TakeStamp();
  EXPECT_EQ(placed.position, QyGePoint3d(5, 5, 0));
  EXPECT_EQ(placed.block, CString(_T("Stamp")));
  EXPECT_EQ(placed.pieces, 0u);

  const struct {
    const wchar_t* items;
    int asked;
    bool answered;
    int boxes;
  } cases[] = {
      {L"(\"nostamp.dxf\", 1, 1, 1, \"\", \"\", \"N\")", 0, true, 1},
      {L"(\"nostamp.dxf\", 1, 1, 1, \"\", \"pw\", \"Y\")", 1, true, 1},
      {L"(\"nostamp.dxf\", 1, 1, 1, \"\", \"\", \"Y\")", 1, true, 1},
      {L"(\"nostamp.dxf\", 1, 1, 1, \"\", \"\", \"Y\")", 1, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.items).GetString());
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK);
    UiDialogScript script;
    if (c.answered) {
      Answer(script, kPasswordEdit, L"secret");
    } else {
      script.End(IDCANCEL);
    }
    EXPECT_FALSE(Call(&extools::DrawStampFunction, c.items));
    EXPECT_EQ(static_cast<int>(script.Dialogs().size()), c.asked);
    ASSERT_EQ(static_cast<int>(boxes.Shown().size()), c.boxes);
    if (c.boxes > 0) {
      EXPECT_EQ(boxes.Shown()[0].text, "打开图章信息不对，可能密码不正确");
    }
  }
  EXPECT_TRUE(Stamps().empty());
}

// A stamp drawing sealed with a password, in the stamp folder for the test's time: a wrong
// password without asking is refused with the message; with asking, the typed password reads
// it; the block then stands for the drawing, reused without reading the file again.
TEST_F(StampFunctions, ASealedStampDrawingTakesItsPassword) {
  auto* circle = new QyDbCircle(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, 5.0);
  ASSERT_EQ(KplDbgUtils::addToCurrentSpace(circle, database), Qycore::eOk);
  const QyDbObjectId circleId = circle->objectId();
  circle->close();
  const std::wstring name = L"kvtest-" + std::to_wstring(::getpid()) + L"-seal.kvg";
  const CString path = extools::StampFolderPath(name.c_str());
  struct Remove {
    std::string path;
    ~Remove() { std::filesystem::remove(path); }
  } remove{CStringA(path).GetString()};
  ASSERT_EQ(KvDraw::SaveDwg(control, path, L"secret", 409, nullptr, nullptr), 1);
  {
    QyDbObjectPointer<QyDbEntity> drawn(circleId, QyDb::kForWrite);
    drawn->erase(true);
  }
  const std::wstring items = L"(\"" + name + L"\", 1, 1, 1, \"\", \"nope\", ";
  {
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK);
    EXPECT_FALSE(Call(&extools::DrawStampFunction, items + L"\"N\")"));
    EXPECT_EQ(boxes.Shown().size(), 1u);
  }
  UiDialogScript script;
  Answer(script, kPasswordEdit, L"secret");
  ASSERT_TRUE(Call(&extools::DrawStampFunction, items + L"\"Y\")"));
  EXPECT_EQ(script.Dialogs().size(), 1u);
  const Placed placed = TakeStamp();
  EXPECT_EQ(placed.block,
            CString(L"kvtest-") + CString(std::to_wstring(::getpid()).c_str()) + CString(L"-seal"));
  std::filesystem::remove(remove.path);
  EXPECT_TRUE(Call(&extools::DrawStampFunction, items + L"\"N\")")) << "the block is reused";
}

// The corner function: a 100 by 40 picture at (0, 0) and scale 2 lies at (100, 40); a drawing,
// which counts as 10 by 10, at scale 1 at (5, 5); a missing file places nothing.
TEST_F(StampFunctions, TheCornerFunctionPlacesByTheLowerLeftCorner) {
  const struct {
    std::string path;
    double scale;
    QyGePoint3d position;
  } cases[] = {{Picture("wide.png", 100, 40), 2.0, {100, 40, 0}},
               {CStringA(extools::StampFolderPath(_T("Stamp.dxf"))).GetString(), 0.0, {5, 5, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    KvResbuf in;
    in.AddString(CString(c.path.c_str()));
    in.AddDouble(0.0);
    in.AddDouble(0.0);
    in.AddDouble(c.scale);
    in.AddString(_T("盖章"));
    out.Clear();
    ASSERT_TRUE(extools::DrawStampExFunction(&in, &out));
    EXPECT_EQ(TakeStamp().position, c.position);
  }
  KvResbuf in;
  in.AddString(CString(folder->File("missing.png").c_str()));
  EXPECT_FALSE(extools::DrawStampExFunction(&in, &out));
  EXPECT_TRUE(Stamps().empty());
}

// A stamp files its piece count as a 16-bit number: a file of more pieces is refused with the
// message rather than placed to come back cut short from an undo or a copy.
TEST_F(StampFunctions, APictureOfMorePiecesThanTheCountFilesIsRefused) {
  const size_t most = extools::kMostStampPieces * 128;
  for (const size_t size : {most, most + 1}) {
    SCOPED_TRACE(size);
    const std::string path = folder->Write("big.png", std::string(size, '\x5A'));
    KvResbuf in;
    in.AddString(CString(path.c_str()));
    out.Clear();
    EXPECT_EQ(extools::DrawStampExFunction(&in, &out), size == most);
  }
  ASSERT_EQ(Stamps().size(), 1u);
  QyDbObjectPointer<KvStampEntity> stamp(Stamps()[0], QyDb::kForRead);
  EXPECT_EQ(stamp->imagePieces().size(), extools::kMostStampPieces);
}

// The list gives x, y and handle of each stamp; the delete erases them all; the extents of a
// line by its handle; the bar-code look-up finds a stamp on its layer whose lower-left corner
// lies within a fifth of the window's diagonal of the first point.
TEST_F(StampFunctions, ListDeleteExtentsAndTheBarCodeLookUp) {
  const std::string png = Picture("code.png", 20, 20);
  KvResbuf in;
  in.AddString(CString(png.c_str()));
  in.AddDouble(0.0);
  in.AddDouble(0.0);
  in.AddDouble(1.0);
  in.AddString(_T("WdprBarCoadLayer"));
  ASSERT_TRUE(extools::DrawStampExFunction(&in, &out));
  KvResbuf other;
  other.AddString(CString(png.c_str()));
  other.AddDouble(100.0);
  other.AddDouble(0.0);
  ASSERT_TRUE(extools::DrawStampExFunction(&other, &out));

  ASSERT_TRUE(Call(&extools::GetAllStampFunction, L""));
  ASSERT_EQ(out.GetCount(), 6);
  EXPECT_EQ(out.AtDouble(0), 10.0);
  EXPECT_EQ(out.AtDouble(3), 110.0);
  CString handle;
  ASSERT_TRUE(out.AtString(2, handle));
  KvResbuf byHandle;
  byHandle.AddString(handle.GetString(), KvRb::kString);
  out.Clear();
  ASSERT_TRUE(extools::GetBoundingBoxFunction(&byHandle, &out));
  ASSERT_EQ(out.GetCount(), 4);
  EXPECT_EQ(out.AtDouble(2), 20.0);

  const struct {
    QyGePoint3d a, b;
    bool found;
  } looks[] = {{{-8, 0, 0}, {22, 40, 0}, true},     // diagonal 50, the corner 8 away
               {{-12, 0, 0}, {18, 40, 0}, false},   // 12 away
               {{92, 0, 0}, {122, 40, 0}, false}};  // a stamp of another layer
  for (const auto& look : looks) {
    KvResbuf window;
    window.AddPoint(look.a);
    window.AddPoint(look.b);
    EXPECT_EQ(extools::IsHaveBarCodeFunction(&window, nullptr), look.found) << look.a.x;
  }

  auto* line = new QyDbLine(QyGePoint3d(1, 2, 0), QyGePoint3d(7, -3, 0));
  ASSERT_EQ(KplDbgUtils::addToCurrentSpace(line, database), Qycore::eOk);
  const QyDbObjectId lineId = line->objectId();
  line->close();
  CString lineHandle;
  KplDbgUtils::objIdToHandleStr(lineId, lineHandle);
  KvResbuf lineItem;
  lineItem.AddString(lineHandle.GetString(), KvRb::kString);
  out.Clear();
  ASSERT_TRUE(extools::GetBoundingBoxFunction(&lineItem, &out));
  ASSERT_EQ(out.GetCount(), 4);
  EXPECT_EQ(out.AtDouble(0), 1.0);
  EXPECT_EQ(out.AtDouble(1), -3.0);
  EXPECT_EQ(out.AtDouble(2), 7.0);
  EXPECT_EQ(out.AtDouble(3), 2.0);
  KvResbuf unknown;
  unknown.AddString(L"FFFFFF", KvRb::kString);
  EXPECT_FALSE(extools::GetBoundingBoxFunction(&unknown, &out));

  ASSERT_TRUE(Call(&extools::DeleteAllStampFunction, L""));
  EXPECT_TRUE(Stamps().empty());
}

// The kind of a stamp is the text after the name's last ".": a picture for "jpg", "bmp" and
// "png" in any case, a drawing for anything else and for a name without a ".".
TEST(StampKind, PicturesByTheirExtensionInAnyCase) {
  const struct {
    const wchar_t* name;
    bool picture;
  } cases[] = {{L"seal.PNG", true}, {L"seal.jpg", true},      {L"seal.Bmp", true},
               {L"Stamp", false},   {L"seal.jpeg", false},    {L"seal.png.dxf", false},
               {L"seal.", false},   {L"http://h/a.png", true}};
  for (const auto& c : cases)
    EXPECT_EQ(extools::IsPictureName(c.name), c.picture) << CStringA(c.name).GetString();
}

}  // namespace
