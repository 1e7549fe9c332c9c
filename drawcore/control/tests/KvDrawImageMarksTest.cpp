// Image marks made and changed through the static face, with pictures Pillow writes into a
// scratch folder at test time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/picture/QyDbKvImageMark.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PythonCheck.h"

namespace {

class ImageMarks : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is missing";
    for (const char* name : {"one.png", "two.png"}) {
      const std::string path = folder->File(name);
      kvtest::CommandOutput(
          "/usr/bin/python3 -c \"import PIL.Image,sys; "
          "PIL.Image.new('RGB',(4,3),(200,10,10)).save(sys.argv[1])\" " +
          path);
      pictures.push_back(CString(path.c_str()));
    }
  }
  QyDbObjectId Mark(const CString& path, int colourIndex, bool read,
                    const std::vector<CString>* flashing = nullptr) {
    return KvDraw::DrawImageMark(control, path, QyGePoint3d(5, 6, 0), 1.0, false, true, 20, 10,
                                 flashing, nullptr, 2.5, colourIndex, read, nullptr, 0.0,
                                 QyDbObjectId());
  }

  COcxDlg* control = nullptr;
  std::vector<CString> pictures;
};

TEST_F(ImageMarks, AMarkTakesItsPictureByNameOrReadInAndItsColourOnlyWhenGiven) {
  const QyDbObjectId byName = Mark(pictures[0], -1, false);
  const QyDbObjectId readIn = Mark(pictures[0], 3, true);
  ASSERT_FALSE(byName.isNull());
  ASSERT_FALSE(readIn.isNull());
  QyDbKvImageMark created;
  {
    QyDbObjectPointer<QyDbKvImageMark> mark(byName, QyDb::kForRead);
    ASSERT_EQ(mark.openStatus(), Qycore::eOk);
    EXPECT_EQ(mark->imagFile(), pictures[0]);
    EXPECT_TRUE(mark->GetImageData().empty());
    EXPECT_EQ(mark->colorIndex(), created.colorIndex());
    EXPECT_EQ(Kv::GetEnityDrawOrder(mark.object()), -1);
    EXPECT_EQ(mark->position(), QyGePoint3d(5, 6, 0));
  }
  QyDbObjectPointer<QyDbKvImageMark> mark(readIn, QyDb::kForRead);
  ASSERT_EQ(mark.openStatus(), Qycore::eOk);
  EXPECT_FALSE(mark->GetImageData().empty());
  EXPECT_EQ(mark->colorIndex(), 3);
}

TEST_F(ImageMarks, PicturesAreSetClearedAndJoinedAndOtherTypesAreRefused) {
  const QyDbObjectId id = Mark(pictures[0], -1, true);
  QyDbObjectPointer<QyDbKvImageMark> mark(id, QyDb::kForWrite);
  ASSERT_EQ(mark.openStatus(), Qycore::eOk);
  EXPECT_TRUE(KvDraw::SetImageMarkFilName(mark.object(), CString()));
  EXPECT_TRUE(mark->imagFile().IsEmpty());
  EXPECT_TRUE(mark->GetImageData().empty());
  EXPECT_TRUE(KvDraw::SetImageMarkTwinkeFilName(mark.object(), pictures));
  EXPECT_EQ(mark->twinkeImageFile(), pictures[0] + _T(",") + pictures[1]);
  EXPECT_FALSE(KvDraw::SetImageMarkTwinkeFilName(mark.object(), {}));

  // A type the mark cannot decode is refused before anything is read.
  const CString tif = CString(folder->File("p.TIF").c_str());
  EXPECT_FALSE(KvDraw::SetImageMarkFilName(mark.object(), tif));
  EXPECT_FALSE(KvDraw::SetImageMarkTwinkeFilName(mark.object(), {tif}));
  mark.close();
  EXPECT_TRUE(Mark(tif, -1, false).isNull());
  EXPECT_TRUE(Mark(CString(_T("http://127.0.0.1:1/p.tif")), -1, false).isNull());
}

}  // namespace
