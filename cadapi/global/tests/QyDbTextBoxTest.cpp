// The box of a single-line text that the global text geometry gives when the kernel has no font
// manager to measure with.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cadapi/global/KvTextGeometry.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "cadapi/text/tests/TextTestSupport.h"
#include "kernel/core/KernelData.h"
#include "kernel/fonts/KvShxFilesManage.h"

namespace {

class SingleLineTextBox : public TextTest {
 protected:
  // A new text changed by the function while it is open, added and closed.
  QyDbObjectId AddText(const std::function<void(QyDbText*)>& setUp) {
    auto* text = new QyDbText();
    return Add(text, [&] { setUp(text); });
  }
};

TEST_F(SingleLineTextBox, WithoutAFontManagerTheBoxCollapsesToThePosition) {
  const QyDbObjectId id = AddText([](QyDbText* t) {
    t->setPosition(QyGePoint3d(3, 4, 0));
    t->setTextString(_T("HH"));
    t->setVerticalMode(QyDb::kTextBase);
  });
  // A kernel that was never started has no font manager to measure with.
  std::shared_ptr<KvShxFilesManage> saved = KernelData::Instance().m_shxFilesManager;
  KernelData::Instance().m_shxFilesManager.reset();
  QyDbExtents box;
  QyGePoint3d corners[4];
  bool boxed = false;
  {
    QyDbObjectPointer<QyDbText> text(id, QyDb::kForRead);
    EXPECT_EQ(text->getGeomExtents(box), Qycore::eOk);
    boxed = Kv::GetTextBox(text.object(), corners[0], corners[1], corners[2], corners[3]);
  }
  KernelData::Instance().m_shxFilesManager = saved;
  ExpectXY(box.minPoint(), 3, 4);
  ExpectXY(box.maxPoint(), 3, 4);
  EXPECT_TRUE(boxed);
  for (const QyGePoint3d& corner : corners) ExpectXY(corner, 3, 4);
}

}  // namespace
