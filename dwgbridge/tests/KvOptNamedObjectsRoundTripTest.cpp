// Drawings made by ezdxf (R2000, R2013, R2018) with layouts 模型, 布局1 and 布局2 (or 布局1
// beside Layout1) carrying plot settings and margins, groups (named, anonymous, unselectable,
// empty), multiline styles with coloured elements on linetypes and image definitions (a PNG
// beside the drawing, one at a missing path) read through the converter's road, written back
// through it and saved: the file passes ezdxf's audit and ezdxf finds the same objects, under
// the conversion's own rules (translated layout names, margins in the bridge's extended data,
// empty groups not written, image keys without case), and a second round trip changes
// nothing. The server's API has no groups or multiline styles, so there they are not compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/testing/TempFolder.h"

namespace {

std::string SourceDir() {
  const char* dir = std::getenv("KV_TEST_SOURCE_DIR");
  return dir != nullptr ? dir : ".";
}

// The dump without the lines of objects the family does not convert.
std::string Comparable(const std::string& dump) {
#ifdef KV_SERVER_FAMILY
  std::istringstream in(dump);
  std::string kept, line;
  while (std::getline(in, line))
    if (line.rfind("group ", 0) != 0 && line.rfind("mline ", 0) != 0) kept += line + "\n";
  return kept;
#else
  return dump;
#endif
}

struct Fixture {
  const char* version;
  const char* layouts;
};

class NamedObjectsRoundTrip : public bridgetest::BridgeTest,
                              public ::testing::WithParamInterface<Fixture> {};

TEST_P(NamedObjectsRoundTrip, ReadAndWrittenBackTheNamedObjectsMatchTheOriginal) {
  if (!bridgetest::HaveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  kvtest::TempFolder folder("named-objects");
  const std::string script = SourceDir() + "/dwgbridge/tests/named_objects.py";
  const std::string original = folder / "original.dxf";
  bridgetest::RunPythonFile(script, {"make", GetParam().version, GetParam().layouts, original});
  bridgetest::FontManagerScope fonts;
  std::string source = original;
  std::vector<std::string> dumps = {bridgetest::RunPythonFile(script, {"dump", original})};
  ASSERT_EQ(dumps[0].rfind("audit 0\n", 0), 0u) << dumps[0];
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(source));
    auto drawing = std::make_unique<QyDbDatabase>();
    {
      KvOptDatabase reader(read.get(), drawing.get(), nullptr,
                           KvOdText::ToCString(OdString(folder.Path())));
      KvOptDatabase::VisitedDrawings visited;
      ASSERT_TRUE(reader.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
    }
    OdDbDatabasePtr written = bridgetest::Services().createDatabase(true);
    {
      KvOptDatabase writer(written.get(), drawing.get());
      ASSERT_TRUE(writer.Qy2Od());
    }
    source = folder / ("pass" + std::to_string(pass) + ".dxf");
    written->writeFile(OdString(source), OdDb::kDxf, OdDb::kDHL_1027);
    dumps.push_back(bridgetest::RunPythonFile(script, {"dump", source}));
  }
  EXPECT_EQ(Comparable(dumps[1]), Comparable(dumps[0]));
  EXPECT_EQ(dumps[2], dumps[1]);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, NamedObjectsRoundTrip,
                         ::testing::Values(Fixture{"R2000", "chinese"}, Fixture{"R2013", "chinese"},
                                           Fixture{"R2018", "chinese"}, Fixture{"R2013", "both"}),
                         [](const auto& info) {
                           return std::string(info.param.version) + "_" + info.param.layouts;
                         });

}  // namespace
