// The read and write roads: the path check, a drawing made by ezdxf read from its file and from
// memory and saved to a file and into memory, the failure texts, and the options a read puts
// back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/KvReadWriteOpt.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/tests/RefusedSpline.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"

namespace {

// Runs KvReadOpt and KvWriteOpt over whole drawings and judges a save mostly through a Python
// script, which reads the written file back with ezdxf and prints it as plain text to compare. The
// expected text comes from the script's own drawing or from DirectDump, which takes the same
// drawing through KvOptDatabase without those two classes. The usual path is source file, qyDb,
// saved file, dump. Tests that need ezdxf skip without it, while the path, failure, cut-file,
// option and font-name tests use small files or strings written here and run regardless.
CString Native(const std::string& utf8) { return KvOdText::ToCString(OdString(utf8)); }
std::string Utf8(const CString& text) { return KvOdText::ToUtf8(text.GetString()); }
// A path as the family holds it: the file system's UTF-8 bytes in a narrow string, the same
// characters in a wide one.
CString PathText(const std::string& utf8) {
  // Both branches are compiled in either build because this is no template, so the casts to
  // LPCTSTR are needed even in the branch that is not taken. In a narrow build the UTF-8 bytes go
  // through as they are; in a wide build they are decoded to wide characters first.
  if constexpr (sizeof(TCHAR) == 1)
    return CString(reinterpret_cast<LPCTSTR>(utf8.c_str()));
  else
    return CString(reinterpret_cast<LPCTSTR>(WinMultiByteToWide(utf8, CP_UTF8).c_str()));
}

// The first argument picks the function and the second is the path it works on. The dump is made
// to compare well: layer names are upper-cased and sorted, so their order and case in the file do
// not count, while entities keep their model space order and numbers print with %g. Entity types
// other than LINE, CIRCLE, ARC and INSERT print nothing.
const char kDrawingScript[] = R"(
import sys
import ezdxf

def make(path):
    doc = ezdxf.new("R2018")
    doc.layers.add("WALLS", color=3)
    doc.layers.add("DOORS", color=5)
    block = doc.blocks.new("MARK")
    block.add_line((0, 0), (1, 1))
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "WALLS"})
    msp.add_line((10, 0), (10, 5), dxfattribs={"layer": "WALLS"})
    msp.add_circle((3, 3), 1.5, dxfattribs={"layer": "DOORS"})
    msp.add_arc((5, 5), 2, 0, 90)
    msp.add_blockref("MARK", (7, 7))
    doc.saveas(path)

def binary(path):
    make(path)
    ezdxf.readfile(path).saveas(path, fmt="bin")

def dump(path):
    doc = ezdxf.readfile(path)
    print(doc.dxfversion, "audit", len(doc.audit().errors))
    print("layers", sorted(l.dxf.name.upper() for l in doc.layers))
    for e in doc.modelspace():
        t = e.dxftype()
        if t == "LINE":
            print(t, e.dxf.layer, "%g,%g %g,%g" % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))
        elif t in ("CIRCLE", "ARC"):
            print(t, e.dxf.layer, "%g,%g r%g" % (e.dxf.center.x, e.dxf.center.y, e.dxf.radius))
        elif t == "INSERT":
            print(t, e.dxf.name, "%g,%g" % (e.dxf.insert.x, e.dxf.insert.y))

def created(path):
    print("%.6f" % ezdxf.readfile(path).header["$TDUCREATE"])

def make_props(path):
    doc = ezdxf.new("R2018")
    doc.header.custom_vars.append("Zeta", "last letter")
    doc.header.custom_vars.append("Alpha", "\u4e2d")
    doc.header.custom_vars.append("Empty", "")
    doc.modelspace().add_line((0, 0), (1, 0))
    doc.saveas(path)

def props(path):
    doc = ezdxf.readfile(path)
    print("audit", len(doc.audit().errors))
    for tag, value in doc.header.custom_vars:
        print("%s=%s" % (tag, value))

{"make": make, "binary": binary, "dump": dump, "created": created, "make_props": make_props,
 "props": props}[sys.argv[1]](sys.argv[2])
)";

// The dump without its first line (the version and the audit).
std::string Body(const std::string& dump) {
  // A dump "AC1032 audit 0\nlayers [...]\n..." becomes "layers [...]\n...", so drawings saved at
  // different versions can be compared. Text without a line break gives an empty string, which is
  // why callers check that the expected body holds a known entity before they rely on it.
  const size_t at = dump.find('\n');
  return at == std::string::npos ? std::string() : dump.substr(at + 1);
}

// The script and the source drawing exist only when ezdxf is there; otherwise both paths stay
// empty, so a test that uses either must skip before its first use. The folder is declared first
// and is therefore destroyed last.
class ReadWriteRoads : public bridgetest::BridgeTest {
 protected:
  void SetUp() override {
    bridgetest::BridgeTest::SetUp();
    if (bridgetest::HaveEzdxf()) {
      script = folder.Write("drawing.py", kDrawingScript);
      source = folder / "source.dxf";
      bridgetest::RunPythonFile(script, {"make", source});
    }
  }
  // What the converter alone makes of the file, saved as the kit writes it.
  std::string DirectDump(int version) {
    OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(source));
    auto drawing = std::make_unique<QyDbDatabase>();
    {
      // The inner blocks end each converter's life before its databases go on to the next step.
      KvOptDatabase reader(read.get(), drawing.get());
      KvOptDatabase::VisitedDrawings visited;
      // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
      // function that returns a string.
      EXPECT_TRUE(reader.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
    }
    OdDbDatabasePtr written = bridgetest::Services().createDatabase(true);
    {
      KvOptDatabase writer(written.get(), drawing.get());
      EXPECT_TRUE(writer.Qy2Od());
    }
    const std::string path = folder / "direct.dxf";
    written->writeFile(OdString(path), OdDb::kDxf, version);
    return bridgetest::RunPythonFile(script, {"dump", path});
  }
  kvtest::TempFolder folder{"kvroads"};
  std::string script;
  std::string source;
};

TEST_F(ReadWriteRoads, ThePathCheckNamesEmptyAndMissingPathsAndGivesTheFolder) {
  folder.MakeFolder("sub");
  const std::string present = folder.Write("sub/plan.dxf", "x");
  struct Case {
    const char* what;
    std::string path;
    bool passes;
    std::string error;
    std::string folder;
  };
  // A refused empty path leaves the folder argument as it was, but a missing file still gets its
  // folder filled in. Backslashes come back as slashes: the folder's path followed by "\none.dxf"
  // is reported with "/none.dxf". The folder is what stands before the last slash, so "///" gives
  // "//".
  const Case cases[] = {
      {"empty", "", false, "文件路径为空", "unchanged"},
      {"present", present, true, "", folder / "sub"},
      {"backslashes", folder.Path() + "\\sub\\plan.dxf", true, "", folder / "sub"},
      {"missing", folder.Path() + "\\none.dxf", false, "文件" + folder / "none.dxf" + "不存在",
       folder.Path()},
      {"only slashes", "///", true, "", "//"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The marker text shows whether the check wrote to its folder argument; an empty start value
    // could not tell "left alone" from "set to empty".
    CString out(_T("unchanged"));
    CString error;
    EXPECT_EQ(CheckReadFilePath(Native(c.path).GetString(), out, error), c.passes);
    EXPECT_EQ(Utf8(error), c.error);
    EXPECT_EQ(Utf8(out), c.folder);
  }
}

TEST_F(ReadWriteRoads, AnEzdxfDrawingReadFromFileOrMemoryHoldsWhatTheConversionGives) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  // Both sides are saved at version 27, so a difference in the bodies comes from the read and
  // write classes and not from the version.
  const std::string expected = Body(DirectDump(27));
  ASSERT_NE(expected.find("CIRCLE DOORS 3,3 r1.5"), std::string::npos) << expected;
  const std::string bytes = kvtest::ReadFile(source);
  for (const bool memory : {false, true}) {
    SCOPED_TRACE(memory ? "memory" : "file");
    // A fresh database for each round, so that the memory round does not find the entities of the
    // file round already in place.
    qyDb = std::make_unique<QyDbDatabase>();
    KvReadOpt read;
    // A path with a null buffer and length 0 reads the file; an empty path with a buffer and its
    // length reads memory. The CString that Native returns lives until the end of the full
    // expression, so its pointer holds during the call but would dangle if it were kept in a
    // variable first.
    ASSERT_TRUE(read.read(qyDb.get(), memory ? _T("") : Native(source).GetString(), 64, true,
                          nullptr, KvOptDatabase::defaultReadFlags(),
                          memory ? reinterpret_cast<const unsigned char*>(bytes.data()) : nullptr,
                          memory ? static_cast<int32_t>(bytes.size()) : 0, false, nullptr, false,
                          0))
        << Utf8(read.m_strError);
    EXPECT_TRUE(read.m_strError.IsEmpty());
    KvWriteOpt write;
    const std::string out = folder / "road.dxf";
    ASSERT_TRUE(
        write.write(qyDb.get(), Native(out).GetString(), nullptr, 27, OdDb::kDxf, nullptr, nullptr))
        << Utf8(write.m_strError);
    EXPECT_EQ(Body(bridgetest::RunPythonFile(script, {"dump", out})), expected);
  }
}

TEST_F(ReadWriteRoads, ASaveKeepsTheDrawingsCustomPropertiesInTheirOrder) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  const std::string withProperties = folder / "properties.dxf";
  bridgetest::RunPythonFile(script, {"make_props", withProperties});
  const std::string expected = "audit 0\nZeta=last letter\nAlpha=\xE4\xB8\xAD\nEmpty=\n";
  // The script's view of the source is checked first, so a later mismatch can be laid to the read
  // or the save and not to ezdxf's own file.
  ASSERT_EQ(bridgetest::RunPythonFile(script, {"props", withProperties}), expected);
  KvReadOpt read;
  ASSERT_TRUE(read.read(qyDb.get(), Native(withProperties).GetString(), 64, true, nullptr,
                        KvOptDatabase::defaultReadFlags(), nullptr, 0, false, nullptr, false, 0))
      << Utf8(read.m_strError);
  for (const int version : {27, 31}) {
    SCOPED_TRACE(version);
    KvWriteOpt write;
    const std::string out = folder / ("properties" + std::to_string(version) + ".dxf");
    ASSERT_TRUE(write.write(qyDb.get(), Native(out).GetString(), nullptr, version, OdDb::kDxf,
                            nullptr, nullptr))
        << Utf8(write.m_strError);
    EXPECT_EQ(bridgetest::RunPythonFile(script, {"props", out}), expected);
  }
}

TEST_F(ReadWriteRoads, SavesToFileAndMemoryAtTheSystemsVersionsPassEzdxfsAudit) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  KvReadOpt read;
  ASSERT_TRUE(read.read(qyDb.get(), Native(source).GetString(), 64, true, nullptr,
                        KvOptDatabase::defaultReadFlags(), nullptr, 0, false, nullptr, false, 0));
  struct Case {
    int version;
    const char* name;
  };
  // The number is the version passed to write, the name is what ezdxf must then report for the
  // file: 23 gives AC1015 and 31 gives AC1027.
  for (const Case c : {Case{23, "AC1015"}, Case{31, "AC1027"}}) {
    SCOPED_TRACE(c.version);
    KvWriteOpt write;
    const std::string file = folder / ("file" + std::to_string(c.version) + ".dxf");
    ASSERT_TRUE(write.write(qyDb.get(), Native(file).GetString(), nullptr, c.version, OdDb::kDxf,
                            nullptr, nullptr))
        << Utf8(write.m_strError);
    unsigned char* data = nullptr;
    int32_t length = 0;
    // An empty path together with both out pointers asks for a save into memory. The caller owns
    // the buffer and releases it with std::free, so it is copied to a file before that.
    ASSERT_TRUE(write.write(qyDb.get(), _T(""), nullptr, c.version, OdDb::kDxf, &data, &length));
    ASSERT_NE(data, nullptr);
    ASSERT_GT(length, 0);
    const std::string memory = folder.Write(
        "memory" + std::to_string(c.version) + ".dxf",
        std::string_view(reinterpret_cast<const char*>(data), static_cast<size_t>(length)));
    std::free(data);
    for (const std::string& path : {file, memory}) {
      const std::string dump = bridgetest::RunPythonFile(script, {"dump", path});
      // rfind with start position 0 can match only at the beginning, so this is a "starts with"
      // test: the dump must open with, for instance, "AC1015 audit 0".
      EXPECT_EQ(dump.rfind(std::string(c.name) + " audit 0\n", 0), 0u) << dump;
    }
    // The creation stamp is the fixed one, whatever the source said.
    const double stamp = std::stod(bridgetest::RunPythonFile(script, {"created", file}));
    // The stamp counts days, so 1e-5 is a little under one second. The script prints six decimals,
    // whose rounding of at most 5e-7 fits well inside that.
    EXPECT_NEAR(stamp, KvSaveCreationJulianDate(), 1e-5);
  }
}

// A spline whose fit tolerance is below 0 is refused by the kit. The save writes everything
// else, to a file and into memory, and its text names the spline by its handle with the kit's
// reason; a save without such an entity leaves the text empty.
TEST_F(ReadWriteRoads, AnEntityTheKitRefusesIsLeftOutAndNamedWhileTheRestIsSaved) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  KvReadOpt read;
  ASSERT_TRUE(read.read(qyDb.get(), Native(source).GetString(), 64, true, nullptr,
                        KvOptDatabase::defaultReadFlags(), nullptr, 0, false, nullptr, false, 0));
  const std::string expected = Body(bridgetest::RunPythonFile(script, {"dump", source}));
  std::string handle;
  {
    const QyDbObjectId refused = bridgetest::AppendRefusedSpline(qyDb.get());
    ASSERT_FALSE(refused.isNull());
    TCHAR text[20] = {};
    refused.handle().getIntoAsciiBuffer(text);
    handle = Utf8(text);
  }
  KvWriteOpt write;
  const std::string file = folder / "refused.dxf";
  // The save returns true although an entity was left out, so the return value alone does not tell
  // a caller that the file is complete; m_strError has to be read as well.
  ASSERT_TRUE(
      write.write(qyDb.get(), Native(file).GetString(), nullptr, 31, OdDb::kDxf, nullptr, nullptr))
      << Utf8(write.m_strError);
  const std::string report = Utf8(write.m_strError);
  // The report names class and handle and then gives the reason in brackets. Only the fixed
  // beginning and the words "fit data" are compared, so the rest of the kit's wording may change.
  EXPECT_EQ(report.rfind("以下实体未能保存: QyDbSpline " + handle + " (", 0), 0u) << report;
  EXPECT_NE(report.find("fit data"), std::string::npos) << report;
  const std::string dump = bridgetest::RunPythonFile(script, {"dump", file});
  EXPECT_EQ(dump.rfind("AC1027 audit 0\n", 0), 0u) << dump;
  EXPECT_EQ(Body(dump), expected);

  unsigned char* data = nullptr;
  int32_t length = 0;
  ASSERT_TRUE(write.write(qyDb.get(), _T(""), nullptr, 31, OdDb::kDxf, &data, &length));
  // The same KvWriteOpt is used again, so equal texts show that a save replaces the report of the
  // one before; an appended report would name the spline twice.
  EXPECT_EQ(Utf8(write.m_strError), report);
  std::free(data);

  // Without the spline nothing is left out and nothing is said.
  for (const QyDbObjectId& id : bridgetest::ModelSpaceEntities(qyDb.get())) {
    // Opening an entity of another class as a spline gives a status other than eOk, so the lines,
    // circle, arc and reference are passed over. Erasing needs the entity open for write.
    QyDbObjectPointer<QyDbSpline> spline(id, QyDb::kForWrite);
    if (spline.openStatus() == Qycore::eOk) spline->erase(true);
  }
  ASSERT_TRUE(
      write.write(qyDb.get(), Native(file).GetString(), nullptr, 31, OdDb::kDxf, nullptr, nullptr));
  // The object still held the earlier report when this save began, so an empty text shows that it
  // is cleared and not merely left unset.
  EXPECT_TRUE(write.m_strError.IsEmpty()) << Utf8(write.m_strError);
}

TEST_F(ReadWriteRoads, FailuresGiveTheirTextsAndLeaveTheTargetAlone) {
  const std::string dwg = folder.Write("plan.dwg", "AC1032 binary");
  KvReadOpt read;
  EXPECT_FALSE(read.read(qyDb.get(), Native(dwg).GetString(), 64, true, nullptr,
                         KvOptDatabase::defaultReadFlags(), nullptr, 0, false, nullptr, false, 0));
  const std::string text = Utf8(read.m_strError);
  EXPECT_EQ(text.rfind("读取文件" + dwg + "失败,详细信息:", 0), 0u) << text;
  EXPECT_NE(text.find("DWG format unavailable"), std::string::npos) << text;
  // The slots of the loaders this build lacks fail without touching the database.
  KvReadOpt pdf;
  // The last two arguments, true and 1, send this read to another loader than the plain read
  // above, and it must fail with a text of its own.
  EXPECT_FALSE(pdf.read(qyDb.get(), Native(dwg).GetString(), 64, true, nullptr, 0, nullptr, 0,
                        false, nullptr, true, 1));
  EXPECT_FALSE(pdf.m_strError.IsEmpty());
  KvReadOpt fast;
  EXPECT_FALSE(fast.fastRead(qyDb.get(), nullptr));
  uint32_t background = 0;
  KvReadOpt dwf;
  EXPECT_FALSE(dwf.importDwf(qyDb.get(), Native(dwg).GetString(), &background));
  EXPECT_EQ(Utf8(dwf.m_strError), "导入dwf文件失败..");
  // Writes.
  const std::string target = folder.Write("keep.dwg", "the drawing before");
  KvWriteOpt asDwg;
  EXPECT_FALSE(asDwg.write(qyDb.get(), Native(target).GetString(), nullptr, 23, OdDb::kDwg, nullptr,
                           nullptr));
  EXPECT_EQ(Utf8(asDwg.m_strError).rfind("保存文件" + target + "失败", 0), 0u);
  EXPECT_EQ(kvtest::ReadFile(target), "the drawing before");
  unsigned char* data = nullptr;
  int32_t length = 0;
  // A save into memory needs both out pointers. With only the length (first round) or only the
  // data (second round) the call counts as a save to an empty path and gives that error.
  for (const bool giveData : {false, true}) {
    KvWriteOpt half;
    EXPECT_FALSE(half.write(qyDb.get(), _T(""), nullptr, 23, OdDb::kDxf, giveData ? &data : nullptr,
                            giveData ? nullptr : &length));
    EXPECT_EQ(Utf8(half.m_strError), "文件路径为空");
  }
  KvWriteOpt exports;
  EXPECT_FALSE(exports.exportDwf(qyDb.get(), _T("")));
  EXPECT_EQ(Utf8(exports.m_strError), "文件路径为空");
  EXPECT_FALSE(exports.exportPdf(qyDb.get(), _T(""), nullptr, nullptr, nullptr, nullptr, nullptr,
                                 210, 297, false, nullptr, nullptr));
  EXPECT_EQ(Utf8(exports.m_strError), "文件路径为空");
}

// Drawings under German, Chinese and blank-holding names are read and saved under the names the
// file system holds, in both families: a path is no text of the ANSI code page. A save over such
// a file replaces it through its temporary file beside it, and a missing one is named in the
// failure text.
TEST_F(ReadWriteRoads, DrawingsUnderNamesInTheUsersLanguageAreReadAndSaved) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  const std::string expected = Body(DirectDump(27));
  ASSERT_NE(expected.find("CIRCLE DOORS 3,3 r1.5"), std::string::npos) << expected;
  const std::string bytes = kvtest::ReadFile(source);
  // The first name is split because a hex escape takes every hex digit that follows: unsplit, the
  // "be" of "bersicht" would be read as part of \x9C.
  const char* const names[] = {
      "\xC3\x9C"
      "bersicht",
      "\xE5\x9B\xBE\xE7\xBA\xB8 \xE4\xB8\x80", "a plan with blanks"};
  for (const std::string name : names) {
    SCOPED_TRACE(name);
    // Each name gets a folder of its own, so the count at the end of the round is exact: the
    // source and the saved drawing make two, and a temporary file left behind would make three.
    kvtest::TempFolder place{"kvroads"};
    const std::string from = place.Write(name + ".dxf", bytes);
    qyDb = std::make_unique<QyDbDatabase>();
    KvReadOpt read;
    ASSERT_TRUE(read.read(qyDb.get(), PathText(from).GetString(), 64, true, nullptr,
                          KvOptDatabase::defaultReadFlags(), nullptr, 0, false, nullptr, false, 0))
        << Utf8(read.m_strError);
    // The target is there before the save, so this takes the way that replaces an existing file
    // and not the one that creates a new one.
    const std::string to = place.Write("saved " + name + ".dxf", "the drawing before");
    KvWriteOpt write;
    ASSERT_TRUE(write.write(qyDb.get(), PathText(to).GetString(), nullptr, 27, OdDb::kDxf, nullptr,
                            nullptr))
        << Utf8(write.m_strError);
    EXPECT_EQ(Body(bridgetest::RunPythonFile(script, {"dump", to})), expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(place.Path()),
                            std::filesystem::directory_iterator()),
              2);
  }
  const std::string missing = folder / "\xE7\xBC\xBA \xE5\x9B\xBE\xE7\xBA\xB8.dxf";
  KvReadOpt read;
  EXPECT_FALSE(read.read(qyDb.get(), PathText(missing).GetString(), 64, true, nullptr,
                         KvOptDatabase::defaultReadFlags(), nullptr, 0, false, nullptr, false, 0));
  EXPECT_EQ(Utf8(read.m_strError), "文件" + missing + "不存在");
}

// A drawing cut short between two groups is read up to the object it ends in; the kit's
// warning, which names the section, is on the debugger output the conversion's log shows.
TEST_F(ReadWriteRoads, ADrawingCutShortIsReadAndTheCutIsToldOnTheDebugOutput) {
  // The first LINE has both end points and is complete. The second stops after its layer, at a
  // whole code and value pair, and neither ENDSEC nor EOF follows, so the end of the data is the
  // only sign of the cut.
  const std::string cut =
      folder.Write("cut.dxf",
                   "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWALLS\n10\n0\n20\n0\n11\n1\n21\n1\n"
                   "0\nLINE\n8\nWALLS\n");
  // The capture has to exist before the read, or the warning would be given with nobody listening.
  WinDebugCapture capture;
  KvReadOpt read;
  ASSERT_TRUE(read.read(qyDb.get(), Native(cut).GetString(), 64, true, nullptr,
                        KvOptDatabase::defaultReadFlags(), nullptr, 0, false, nullptr, false, 0))
      << Utf8(read.m_strError);
  EXPECT_TRUE(capture.Contains(
      "the file is cut short in its ENTITIES section; the LINE it ends in is left out"))
      << capture.Text();
}

// A drawing ezdxf writes in the binary form reads as its text form does.
TEST_F(ReadWriteRoads, AnEzdxfDrawingInTheBinaryFormReadsAsInTheTextForm) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  const std::string expected = Body(DirectDump(27));
  const std::string binary = folder / "binary.dxf";
  bridgetest::RunPythonFile(script, {"binary", binary});
  // Without this check the test would also pass if ezdxf had written a text file, and the binary
  // reader would go untested.
  ASSERT_EQ(kvtest::ReadFile(binary).rfind("AutoCAD Binary DXF", 0), 0u);
  KvReadOpt read;
  ASSERT_TRUE(read.read(qyDb.get(), Native(binary).GetString(), 64, true, nullptr,
                        KvOptDatabase::defaultReadFlags(), nullptr, 0, false, nullptr, false, 0))
      << Utf8(read.m_strError);
  KvWriteOpt write;
  const std::string out = folder / "from-binary.dxf";
  ASSERT_TRUE(
      write.write(qyDb.get(), Native(out).GetString(), nullptr, 27, OdDb::kDxf, nullptr, nullptr))
      << Utf8(write.m_strError);
  EXPECT_EQ(Body(bridgetest::RunPythonFile(script, {"dump", out})), expected);
}

TEST_F(ReadWriteRoads, AReadPutsTheHandleOptionBackAlsoWhenItFails) {
  const std::string dxf = folder.Write("small.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  // The "x" stands where the LINE's first coordinate, group 10, needs a number.
  const std::string bad = folder.Write("bad.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nx\n");
  // The option is shared by the whole process, so its value is kept here and put back at the end.
  // The checks between are EXPECT and not ASSERT, so a failed one does not return before that last
  // line.
  const bool saved = Kv::IsSupportEntHandle();
  // Both start values are tried because a read that always left the same value behind would pass
  // one round and fail the other.
  for (const bool before : {true, false}) {
    for (const std::string& path : {dxf, bad}) {
      SCOPED_TRACE(path);
      Kv::SetIsSupportEntHandle(before);
      qyDb = std::make_unique<QyDbDatabase>();
      KvReadOpt read;
      // The result is not checked on purpose: the option must come back whether the read succeeds
      // or fails. The mask clears just the keep-handles bit of the default flags.
      read.read(
          qyDb.get(), Native(path).GetString(), 64, true, nullptr,
          KvOptDatabase::defaultReadFlags() & ~uint32_t{KvOptDatabase::kReadKeepEntityHandles},
          nullptr, 0, false, nullptr, false, 0);
      EXPECT_EQ(Kv::IsSupportEntHandle(), before);
    }
  }
  Kv::SetIsSupportEntHandle(saved);
}

TEST(ShxNames, TheExtensionIsAddedOnlyWhereThereIsNone) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Only a dot in the last part of the path counts as an extension, so the one in "fonts.d" does
  // not stop ".shx" from being added. A dot with nothing after it is no extension either, hence
  // "txt..shx", and an empty name stays empty.
  const Case cases[] = {{"", ""},
                        {"txt", "txt.shx"},
                        {"txt.shx", "txt.shx"},
                        {"fonts.d\\txt", "fonts.d\\txt.shx"},
                        {"txt.", "txt..shx"},
                        {"a.b.ttf", "a.b.ttf"}};
  for (const Case& c : cases) EXPECT_EQ(Utf8(AppendShxExtension(Native(c.in))), c.out) << c.in;
  // The folder is the text before the last slash or backslash. Without a separator, or with
  // nothing in front of it as in "/b.pdf", the call returns false.
  CString out;
  EXPECT_TRUE(GetFolderOfPath(Native("/a/b/c.pdf"), out));
  EXPECT_EQ(Utf8(out), "/a/b");
  EXPECT_TRUE(GetFolderOfPath(Native("a\\b.pdf"), out));
  EXPECT_EQ(Utf8(out), "a");
  EXPECT_FALSE(GetFolderOfPath(Native("b.pdf"), out));
  EXPECT_FALSE(GetFolderOfPath(Native("/b.pdf"), out));
}

}  // namespace
