// The forwarder of the older DWG module: what it answers while no such module is found, and how
// it hands calls to a module that is bound.
#include <gtest/gtest.h>

#include <string>

#include "base/core/KvError.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/runtime/ArxData.h"

namespace {

TEST(OlderDwgModule, WithoutTheModuleEveryOperationAnswersAsAMissingOne) {
  EXPECT_FALSE(IOdbdNew::AtuoLoadOdbd());
  COdDbOptNew module;
  EXPECT_FALSE(module.IsValid());
  EXPECT_EQ(module.readDwgFile(nullptr, L"a.dwg", 64, true, nullptr, Qycore::kReadAll, nullptr, 0,
                               false, nullptr, nullptr),
            Qycore::eInvalidInput);
  EXPECT_EQ(module.FastReadDwgFile(nullptr, nullptr), Qycore::eInvalidInput);
  unsigned char* buffer = nullptr;
  int32_t length = 0;
  EXPECT_EQ(module.saveAs(nullptr, L"a.dwg", nullptr, nullptr, QyDb::kDefaultDwgVersion,
                          QyDb::kSaveDwg, &buffer, &length),
            Qycore::eInvalidInput);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(module.saveAs(nullptr, L"a.dwg", nullptr, nullptr, nullptr, QyDb::kDefaultDwgVersion,
                          QyDb::kSaveDwg),
            Qycore::eInvalidInput);
  EXPECT_EQ(module.GetPreviewBmp(L"a.dwg"), nullptr);
  module.ReleaseObject(nullptr);
  EXPECT_FALSE(module.ExportDWF(nullptr, L"a.dwf"));
  uint32_t result = 7;
  EXPECT_FALSE(module.ImportDWF(nullptr, L"a.dwf", &result));
  EXPECT_EQ(result, 7u);
  EXPECT_FALSE(module.ExportPdf(nullptr, L"a.pdf", L"", L"", L"", L"", L"", 297, 210, false,
                                CStringArray(), {}));
  EXPECT_FALSE(module.MTextTransformBy(nullptr, QyGeMatrix3d()));
  EXPECT_TRUE(module.GetOCSToWCSMatrix(QyGeVector3d(1, 0, 0)).isEqualTo(QyGeMatrix3d::kIdentity));
  wchar_t untouched[] = L"kept";
  KvSummaryCells cells{{L"Key", untouched}};
  EXPECT_FALSE(module.getCustomSummaryInfo(L"a.dwg", cells));
  EXPECT_EQ(cells[0].second, untouched);
  EXPECT_FALSE(module.setCustomSummaryInfo(L"a.dwg", {{L"Key", L"Value"}}));
}

// A module bound in process: it records which road each call took.
class RecordingModule : public IOdbdNew {
 public:
  std::string last;
  bool markDuringRead = false;
  HBITMAP GetPreviewBmp(const wchar_t*) override { return nullptr; }
  Qycore::ErrorStatus readDwgFile(QyDbDatabase*, const wchar_t*, int, bool, const wchar_t*,
                                  Qycore::ReadContent, unsigned char*, int32_t, bool,
                                  const wchar_t*) override {
    last = "read";
    markDuringRead = ArxData::Get().callReadOpt;
    return Qycore::eOk;
  }
  Qycore::ErrorStatus FastReadDwgFile(QyDbDatabase*, KvArxLoadDwg*) override { return Qycore::eOk; }
  Qycore::ErrorStatus saveAs(QyDbDatabase*, unsigned char**, int32_t*, const void*, const wchar_t*,
                             QyDb::QyDbDwgVersion, QyDb::SaveType) override {
    last = "memory";
    return Qycore::eOk;
  }
  Qycore::ErrorStatus saveAs(QyDbDatabase*, const wchar_t*, const void*, const wchar_t*,
                             QyDb::QyDbDwgVersion, QyDb::SaveType) override {
    last = "file";
    return Qycore::eOk;
  }
  void Reserved() override {}
  void ReleaseObject(void*) override { last = "release"; }
  bool ExportDWF(QyDbDatabase*, const wchar_t*) override { return true; }
  bool ImportDWF(QyDbDatabase*, const wchar_t*, uint32_t*) override { return true; }
  bool ExportPdf(QyDbDatabase*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                 const wchar_t*, const wchar_t*, double, double, bool, const CStringArray&,
                 const std::vector<std::pair<int, int>>&) override {
    return true;
  }
  bool MTextTransformBy(QyDbMText*, const QyGeMatrix3d&) override { return true; }
  QyGeMatrix3d GetOCSToWCSMatrix(const QyGeVector3d&) override { return QyGeMatrix3d::kIdentity; }
  bool getCustomSummaryInfo(const wchar_t*, KvSummaryCells&) override { return true; }
  bool setCustomSummaryInfo(const wchar_t*, const KvSummaryPairs&) override { return true; }
};

TEST(OlderDwgModule, ABoundModuleGetsEachCallOnItsRoad) {
  RecordingModule recording;
  IOdbdNew::Init(&recording);
  COdDbOptNew module;
  ASSERT_TRUE(module.IsValid());
  Kv::ErrObj().Set2(L"before");
  EXPECT_EQ(module.readDwgFile(nullptr, L"a.dwg", 64, true, nullptr, Qycore::kReadAll, nullptr, 0,
                               false, nullptr, nullptr),
            Qycore::eOk);
  EXPECT_EQ(recording.last, "read");
  EXPECT_TRUE(recording.markDuringRead);
  EXPECT_FALSE(ArxData::Get().callReadOpt);
  EXPECT_TRUE(Kv::ErrObj().Get().IsEmpty());
  // Memory only with both out-pointers; chosen objects are never saved.
  unsigned char* buffer = nullptr;
  int32_t length = 0;
  struct Case {
    unsigned char** buffer;
    int32_t* length;
    const char* road;
  };
  const Case cases[] = {{&buffer, &length, "memory"},
                        {&buffer, nullptr, "file"},
                        {nullptr, &length, "file"},
                        {nullptr, nullptr, "file"}};
  for (const Case& c : cases) {
    recording.last.clear();
    EXPECT_EQ(module.saveAs(nullptr, L"a.dwg", nullptr, nullptr, QyDb::kDefaultDwgVersion,
                            QyDb::kSaveDwg, c.buffer, c.length),
              Qycore::eOk);
    EXPECT_EQ(recording.last, c.road);
  }
  QyDbObjectIdArray ids;
  recording.last.clear();
  EXPECT_EQ(module.saveAs(nullptr, L"a.dwg", nullptr, &ids, nullptr, QyDb::kDefaultDwgVersion,
                          QyDb::kSaveDwg),
            Qycore::eInvalidInput);
  EXPECT_EQ(recording.last, "");
  EXPECT_EQ(module.saveAs(nullptr, L"a.dwg", nullptr, nullptr, nullptr, QyDb::kDefaultDwgVersion,
                          QyDb::kSaveDwg),
            Qycore::eOk);
  EXPECT_EQ(recording.last, "file");
  IOdbdNew::Uinit();
  EXPECT_FALSE(COdDbOptNew().IsValid());
}

}  // namespace
