// The server family's id links of a dimension: its block and style as one list.
#include <list>

#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/dimension/tests/DimensionTestSupport.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

using DimensionLinks = DimensionTest;

TEST_F(DimensionLinks, BlockAndStyleGoOutAndComeBackAsOneListOfTwo) {
  const QyDbObjectId block = AddBlock(_T("*D7"));
  const QyDbObjectId id = AddToModel(new QyDbRotatedDimension(
      0, QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0), QyGePoint3d(5, 3, 0), _T(""), standard));
  QyDbObjectPointer<QyDbRotatedDimension> dim(id, QyDb::kForRead);
  ASSERT_EQ(dim.openStatus(), Qycore::eOk);

  const auto* list = static_cast<const std::list<QyDbObjectId>*>(dim->GetInnerFileListId());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ(list->front(), dim->dimBlockId());
  EXPECT_EQ(list->back(), standard);
  // One list in the process, filled again by each call.
  EXPECT_EQ(dim->GetInnerFileListId(), list);

  // Taken in without a write assertion: the dimension is open for read only.
  std::list<QyDbObjectId> links{block, QyDbObjectId()};
  dim->SetInnerFileListId(&links);
  EXPECT_EQ(dim->dimBlockId(), block);
  EXPECT_TRUE(dim->dimensionStyle().isNull());

  // Any other list, or none, is ignored.
  for (std::list<QyDbObjectId> other :
       {std::list<QyDbObjectId>{}, std::list<QyDbObjectId>{standard},
        std::list<QyDbObjectId>{standard, standard, standard}}) {
    dim->SetInnerFileListId(&other);
    EXPECT_EQ(dim->dimBlockId(), block);
    EXPECT_TRUE(dim->dimensionStyle().isNull());
  }
  dim->SetInnerFileListId(nullptr);
  EXPECT_EQ(dim->dimBlockId(), block);
}

}  // namespace
