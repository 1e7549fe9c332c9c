// Opening drawings as kit databases and saving kit databases: the error texts, the memory
// contract, the protection of a password save, and a failed save that leaves the target alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/app/KvOdDatabaseFile.h"
#include "dwgbridge/values/tests/KitTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"

namespace {

CString Native(const std::string& utf8) { return KvOdText::ToCString(OdString(utf8)); }
std::string Utf8(const CString& text) { return KvOdText::ToUtf8(text.GetString()); }

// One LINE on layer WALLS from (0,0,0) to (1,1,0), written as pairs of group code and value,
// without a header section.
const char kMinimalDxf[] =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWALLS\n10\n0\n20\n0\n30\n0\n"
    "11\n1\n21\n1\n31\n0\n0\nENDSEC\n0\nEOF\n";

// Prints the version, the number of audit errors and the number of lines in the model space, for
// example "AC1015 0 1". ezdxf thus judges the file independently of the kit that wrote it.
const char kAuditScript[] = R"(
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
print(doc.dxfversion, len(doc.audit().errors), len(doc.modelspace().query("LINE")))
)";

// The names in the folder: a failed save leaves no temporary file behind.
std::vector<std::string> Names(const kvtest::TempFolder& folder) {
  // Directory iteration has no fixed order, so the names are sorted to make two listings
  // comparable.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class OdDatabaseFile : public ::testing::Test {
 protected:
  // Opens the text above from memory; the name mem.dxf needs no file on disk. The size is one less
  // than the array's, which leaves out the terminating null. A failure is reported but the
  // function still returns, so the caller may receive a null database.
  OdDbDatabasePtr Drawing() {
    OdDbDatabasePtr db;
    CString error;
    EXPECT_TRUE(OpenOdDatabase(_T("mem.dxf"), nullptr, db, error, 64, true, nullptr,
                               reinterpret_cast<const unsigned char*>(kMinimalDxf),
                               sizeof kMinimalDxf - 1, false, false, false))
        << Utf8(error);
    return db;
  }
  kvtest::TempFolder folder{"kvodfile"};
};

TEST_F(OdDatabaseFile, OpeningGivesADatabaseOrTheReadFailureText) {
  const std::string dxf = folder.Write("plan.dxf", kMinimalDxf);
  const std::string dwg = folder.Write("plan.dwg", "AC1032 not really");
  struct Case {
    const char* what;
    std::string path;
    std::string image;  // a memory image when not empty
    bool opens;
    std::string detail;  // in the error text after "详细信息:"
  };
  // The image rows show that a given image is read in place of the path: one has no path at all
  // and image.dwg does not exist on disk. The path then serves the error text alone.
  const Case cases[] = {
      {"a DXF file", dxf, "", true, ""},
      {"a DXF image", "", kMinimalDxf, true, ""},
      {"a DWG file", dwg, "", false, "DWG format unavailable"},
      {"a DWG image", "image.dwg", "AC1027 binary", false, "DWG format unavailable"},
      {"a missing file", folder / "none.dxf", "", false, "none.dxf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdDbDatabasePtr db;
    // A successful open must leave the error text alone, which this marker makes visible.
    CString error(_T("untouched"));
    const auto* image = reinterpret_cast<const unsigned char*>(c.image.data());
    // A row without an image passes a null pointer and length 0, which makes the call read from
    // the path.
    const bool opened = OpenOdDatabase(Native(c.path).GetString(), nullptr, db, error, 64, true,
                                       nullptr, c.image.empty() ? nullptr : image,
                                       static_cast<int32_t>(c.image.size()), false, false, false);
    EXPECT_EQ(opened, c.opens);
    EXPECT_EQ(db.isNull(), !c.opens);
    if (c.opens) {
      EXPECT_EQ(Utf8(error), "untouched");
      continue;
    }
    const std::string text = Utf8(error);
    // rfind with position 0 matches only at the start, so this checks the prefix. The detail after
    // it is searched for anywhere in the text.
    EXPECT_EQ(text.rfind("读取文件" + c.path + "失败,详细信息:", 0), 0u) << text;
    EXPECT_NE(text.find(c.detail), std::string::npos) << text;
  }
}

// The fast open's options change the host for that read only: a later plain read would
// otherwise run multi-threaded and without recomputing dimension blocks.
TEST_F(OdDatabaseFile, TheFastReadOptionsHoldForTheirReadOnly) {
  CKvDwg50App& app = KvDwgApp();
  // The application object is shared with the other tests, so its settings are kept here and put
  // back at the end.
  const int mode = app.getMtMode();
  const bool recompute = app.getRecomputeDimBlocksRequired();
  // Both are set to the opposite of what a fast read uses, so a setting that was not put back
  // would show.
  app.setMtMode(0);
  app.setRecomputeDimBlocksRequired(true);
  OdDbDatabasePtr db;
  CString error;
  const std::string dxf = folder.Write("fast.dxf", kMinimalDxf);
  // The three true arguments at the end ask for the fast read; the other opens in these tests pass
  // false for them.
  ASSERT_TRUE(OpenOdDatabase(Native(dxf).GetString(), nullptr, db, error, 64, false, nullptr,
                             nullptr, 0, true, true, true));
  EXPECT_EQ(app.getMtMode(), 0);
  EXPECT_TRUE(app.getRecomputeDimBlocksRequired());
  // A read that fails puts them back as well.
  EXPECT_FALSE(OpenOdDatabase(Native(folder.File("missing.dxf")).GetString(), nullptr, db, error,
                              64, false, nullptr, nullptr, 0, true, true, true));
  EXPECT_EQ(app.getMtMode(), 0);
  EXPECT_TRUE(app.getRecomputeDimBlocksRequired());
  app.setMtMode(mode);
  app.setRecomputeDimBlocksRequired(recompute);
}

TEST_F(OdDatabaseFile, SavesAtTheSystemsVersionsAreReadByEzdxfWithACleanAudit) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  const std::string script = folder.Write("audit.py", kAuditScript);
  struct Case {
    int version;
    const char* name;
  };
  // The kit's version numbers and the names the written file must carry: 23 gives AC1015 and 31
  // gives AC1027.
  for (const Case c : {Case{23, "AC1015"}, Case{31, "AC1027"}}) {
    SCOPED_TRACE(c.version);
    // Each version starts from a newly opened drawing, so nothing the audit or an earlier save did
    // to a database carries over.
    OdDbDatabasePtr db = Drawing();
    ASSERT_FALSE(db.isNull());
    const std::string path = folder / ("out" + std::to_string(c.version) + ".dxf");
    CString error;
    WinDebugCapture capture;
    // Without a buffer and a length to fill, the save goes to the path.
    ASSERT_TRUE(SaveOdDatabaseWithAudit(Native(path).GetString(), db.get(), error, nullptr,
                                        c.version, OdDb::kDxf, false, nullptr, nullptr))
        << Utf8(error);
    EXPECT_TRUE(capture.Contains("Audit : ok.")) << capture.Text();
    EXPECT_EQ(bridgetest::RunPythonFile(script, {path}), std::string(c.name) + " 0 1\n");
    // The same drawing into memory: a malloc'd buffer the caller frees.
    unsigned char* data = reinterpret_cast<unsigned char*>(1);
    // Neither starting value could be a real result, pointer 1 or length -1, so the checks below
    // prove that the save sets both.
    int32_t length = -1;
    // An empty path together with the two output arguments selects the save into memory.
    ASSERT_TRUE(SaveOdDatabaseWithAudit(_T(""), db.get(), error, nullptr, c.version, OdDb::kDxf,
                                        false, &data, &length));
    ASSERT_NE(data, nullptr);
    ASSERT_GT(length, 0);
    // The script reads files only, so the buffer is written out first. The view carries the length
    // because the buffer is not taken to end in a null.
    const std::string memory = folder.Write(
        "mem" + std::to_string(c.version) + ".dxf",
        std::string_view(reinterpret_cast<const char*>(data), static_cast<size_t>(length)));
    std::free(data);
    EXPECT_EQ(bridgetest::RunPythonFile(script, {memory}), std::string(c.name) + " 0 1\n");
  }
}

TEST_F(OdDatabaseFile, AFailedSaveLeavesTheTargetAsItWasAndNoTemporaryFile) {
  struct Case {
    const char* what;
    int type;
    int version;
    const wchar_t* password;
    std::string detail;
  };
  // Version 22 has no fixed detail text. Searching for an empty string succeeds at once, so that
  // row checks the prefix alone.
  const Case cases[] = {
      {"DWG", OdDb::kDwg, 23, nullptr, "DWG format unavailable"},
      {"an unknown version", OdDb::kDxf, 22, nullptr, ""},
      {"a password on a DXF", OdDb::kDxf, 23, L"s3cr3t", "DXF文件不能设置密码"},
  };
  const std::string target = folder.Write("keep.dxf", "the drawing before");
  // The temporary file is placed next to its target, so a leftover would show as an extra name in
  // this listing.
  const std::vector<std::string> before = Names(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdDbDatabasePtr db = Drawing();
    CString error;
    const CString password = c.password != nullptr ? CString(c.password) : CString();
    // A null pointer means that no password was given, and it is passed as such rather than as an
    // empty text.
    EXPECT_FALSE(SaveOdDatabaseWithAudit(Native(target).GetString(), db.get(), error,
                                         c.password != nullptr ? password.GetString() : nullptr,
                                         c.version, c.type, false, nullptr, nullptr));
    const std::string text = Utf8(error);
    EXPECT_EQ(text.rfind("保存文件" + target + "失败,详细信息:", 0), 0u) << text;
    EXPECT_NE(text.find(c.detail), std::string::npos) << text;
    // The error text may reach the user or a log, so the password must not be part of it.
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos);
    EXPECT_EQ(kvtest::ReadFile(target), "the drawing before");
    EXPECT_EQ(Names(folder), before);
    // Into memory the same failure hands out nothing.
    unsigned char* data = nullptr;
    // A length of 7 shows that a failing save resets it to 0 rather than leaving it.
    int32_t length = 7;
    EXPECT_FALSE(SaveOdDatabase(_T(""), db.get(), error,
                                c.password != nullptr ? password.GetString() : nullptr, c.version,
                                c.type, false, &data, &length));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0);
  }
}

TEST_F(OdDatabaseFile, ASaveWithAPasswordRecordsRc4With40BitKeysAndWithoutNone) {
  OdDbDatabasePtr db = Drawing();
  OdSecurityParams params;
  CString error;
  unsigned char* data = nullptr;
  int32_t length = 0;
  // The DXF writer cannot protect: the save fails, and nothing was recorded for it.
  EXPECT_FALSE(
      SaveOdDatabase(_T(""), db.get(), error, _T("pw"), 23, OdDb::kDxf, false, &data, &length));
  // False means that the database carries no protection record at all.
  EXPECT_FALSE(db->securityParams(params));
  // A DWG save records the protection before the kit refuses the format.
  EXPECT_FALSE(
      SaveOdDatabase(_T(""), db.get(), error, _T("pw"), 23, OdDb::kDwg, false, &data, &length));
  // The record is kept in the database, so it can be read after a save that failed. That is the
  // only way to see it here, as the kit writes no DWG.
  ASSERT_TRUE(db->securityParams(params));
  EXPECT_EQ(params.nFlags, 1u);
  EXPECT_EQ(params.nProvType, 13u);
  EXPECT_EQ(params.provName.utf8(), "Microsoft Base DSS and Diffie-Hellman Cryptographic Provider");
  EXPECT_EQ(params.nAlgId, 0x6801u);
  // The length is in bits: 40 bits are a key of five bytes.
  EXPECT_EQ(params.nKeyLength, 40u);
  // An empty password counts as none. With a real one this DXF save would be refused, as above;
  // here it succeeds and records no protection.
  OdDbDatabasePtr plain = Drawing();
  ASSERT_TRUE(
      SaveOdDatabase(_T(""), plain.get(), error, _T(""), 23, OdDb::kDxf, false, &data, &length));
  std::free(data);
  EXPECT_FALSE(plain->securityParams(params));
}

TEST_F(OdDatabaseFile, AMemorySaveTakesOnlyLengthsThatFitThirtyTwoBits) {
  struct Case {
    uint64_t stream;
    bool fits;
  };
  // The cases sit on the borders: 0 is refused as well, and 2147483647 is the largest length that
  // passes. The cast comes before the + 1, so the sum is made in 64 bits and does not overflow.
  const Case cases[] = {{0, false},
                        {1, true},
                        {static_cast<uint64_t>(INT32_MAX), true},
                        {static_cast<uint64_t>(INT32_MAX) + 1, false},
                        {UINT64_MAX, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stream);
    // A refused length must leave the output as it was. For the largest 64-bit value a plain
    // narrowing would also give -1, so there the returned bool is what tells.
    int32_t length = -1;
    EXPECT_EQ(KvMemorySaveLength(c.stream, length), c.fits);
    EXPECT_EQ(length, c.fits ? static_cast<int32_t>(c.stream) : -1);
  }
}

TEST_F(OdDatabaseFile, TheTemporaryFileTakesTheFirstFreeNumberAndReplacesTheTarget) {
  const std::string target = folder.Write("a.dwg", "old");
  folder.Write("a.dwg1.tmp", "someone else's");
  KvSaveTempFile save;
  // An empty path stays empty, and no temporary name is made for it.
  EXPECT_EQ(Utf8(save.GetSaveFileName(CString(), false)), "");
  // b.dwg does not exist yet, so there is nothing to protect and the save may write to it
  // directly. No temporary name is recorded, and the copy step then succeeds without doing
  // anything.
  EXPECT_EQ(Utf8(save.GetSaveFileName(Native(folder / "b.dwg"), true)), folder / "b.dwg");
  EXPECT_TRUE(save.m_strTemp.IsEmpty());
  EXPECT_TRUE(save.copySaveFileToReal());
  // a.dwg exists, so the save is sent to a temporary name. Number 1 is in use by another file,
  // which makes 2 the first free one.
  const CString temp = save.GetSaveFileName(Native(target), true);
  EXPECT_EQ(Utf8(temp), folder / "a.dwg2.tmp");
  // The name is taken at once, so a second writer gets the next one.
  KvSaveTempFile other;
  EXPECT_EQ(Utf8(other.GetSaveFileName(Native(target), false)), folder / "a.dwg3.tmp");
  folder.Write("a.dwg2.tmp", "new");
  EXPECT_TRUE(save.copySaveFileToReal());
  EXPECT_EQ(kvtest::ReadFile(target), "new");
  // The names are forgotten after the replacement, so the object no longer points at the target.
  EXPECT_TRUE(save.m_strReal.IsEmpty());
  // A temporary file that vanished cannot replace the target, which stays.
  std::filesystem::remove(folder / "a.dwg3.tmp");
  WinDebugCapture capture;
  EXPECT_FALSE(other.copySaveFileToReal());
  EXPECT_TRUE(capture.Contains("copySaveFileToReal failed"));
  EXPECT_EQ(kvtest::ReadFile(target), "new");
  // The temporary name is dropped after a failure too, so the object does not hold on to a file
  // that is gone.
  EXPECT_TRUE(other.m_strTemp.IsEmpty());
}

}  // namespace
