// The static face's SHX fonts over a font folder of the test's own: the files it lists, the
// kind of each, the default fonts and a second try at a font that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/tests/ShxFontWriter.h"

namespace {

class StaticFonts : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    ShxTest::Shape h;
    h.code = 'H';
    h.commands = {0x40};
    ShxTest::Shape wide;
    wide.code = 0x8140;
    wide.commands = {0x40};
    ASSERT_TRUE(ShxTest::WriteFile(folder->File("kvltshape.shx"),
                                   ShxTest::ShapeFile(ShxTest::Description(), {h})));
    ASSERT_TRUE(ShxTest::WriteFile(folder->File("kvltbig.shx"),
                                   ShxTest::Bigfont(ShxTest::Description(), {wide})));
    ASSERT_TRUE(ShxTest::WriteFile(folder->File("kvltuni.shx"),
                                   ShxTest::Unifont(ShxTest::Description(), {h})));
    KvDraw::SetShxFileDir(CString(folder->Path().c_str()));
  }
  void TearDown() override {
    // An empty folder puts back the one beside the library.
    KvDraw::SetShxFileDir(CString());
    ControlTest::TearDown();
  }
};

TEST_F(StaticFonts, TheFontFolderIsListedWithTheKindOfEachFile) {
  std::vector<CString> names;
  ASSERT_TRUE(KvDraw::GetAllShxFile(names));
  for (const char* file : {"kvltshape.shx", "kvltbig.shx", "kvltuni.shx"}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const CString& name) {
      return name.Right(static_cast<int>(std::strlen(file))).CompareNoCase(CString(file)) == 0;
    }));
  }
  struct Case {
    const char* file;
    KvDraw::ShxFileFormat format;
  } cases[] = {{"kvltshape.shx", KvDraw::kShxShape},
               {"kvltbig.shx", KvDraw::kShxBigfont},
               {"kvltuni.shx", KvDraw::kShxUnifont}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(KvDraw::GetShxFileFormat(CString(c.file)), c.format);
  }
}

TEST_F(StaticFonts, AFontThatIsNotThereIsNeitherDefaultNorReloaded) {
  const KvStringA previous = KvShxFilesManage::GetDefTxtShx();
  EXPECT_FALSE(KvDraw::SetDefaultText(_T("kvltmissing.shx")));
  EXPECT_EQ(KvShxFilesManage::GetDefTxtShx(), previous);
  EXPECT_FALSE(KvDraw::ReLoadShxFile(_T("kvltmissing.shx")));
  EXPECT_TRUE(KvDraw::ReLoadShxFile(_T("kvltshape.shx")));
}

}  // namespace
