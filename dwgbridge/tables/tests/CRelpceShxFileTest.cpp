// Big fonts of a drawing's text styles replaced before an export.
#include "dwgbridge/tables/CRelpceShxFile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/values/tests/KitTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/testing/TempFolder.h"

namespace {

std::string Style(const std::string& name, const std::string& font, const std::string& big) {
  return "0\nSTYLE\n2\n" + name + "\n70\n0\n40\n0\n41\n1\n50\n0\n71\n0\n42\n2.5\n3\n" + font +
         "\n4\n" + big + "\n";
}

TEST(RelpceShxFile, BigFontsAreReplacedByOnesTheModuleHas) {
  kvtest::TempFolder folder("shxfix");
  folder.MakeFolder("Shx");
  folder.Write("Shx/hztxt.shx", "x");
  folder.Write("Shx/present.shx", "x");
  folder.Write("passwd", "x");
  KvDwgApp().SetModuleFolderForTest(KvOdText::ToCString(OdString(folder.Path())));

  struct Case {
    const char* style;
    const char* big;
    const char* after;
  };
  const Case cases[] = {
      {"S1", "HZTXT.SHX", "gbcbig.shx"},  // the table wins over the file
      {"S2", "present.shx", "present.shx"},
      {"S3", "PRESENT.SHX", "PRESENT.SHX"},  // lower-casing alone changes nothing
      {"S4", "missing.shx", "gbcbig.shx"},
      {"S5", "../passwd", "gbcbig.shx"},  // no look outside the font folder
      {"S6", "", ""},
  };
  std::string dxf = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n70\n6\n";
  for (const Case& c : cases) dxf += Style(c.style, "MAIN.SHX", c.big);
  dxf += "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
  OdDbDatabasePtr db = bridgetest::ReadDxf(dxf);

  CRelpceShxFile replace(db.get());
  OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    OdDbTextStyleTableRecordPtr style = styles->getAt(OdString(c.style), OdDb::kForRead);
    ASSERT_FALSE(style.isNull());
    EXPECT_EQ(style->bigFontFileName().utf8(), c.after);
    EXPECT_EQ(style->fileName().utf8(), "MAIN.SHX");
  }
  KvDwgApp().SetModuleFolderForTest(CString());
}

}  // namespace
