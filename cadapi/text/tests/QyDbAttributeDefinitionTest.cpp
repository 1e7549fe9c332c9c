// The attribute definition: shown and measured by its tag, setters that leave the text where
// it is, and filing.
#include "cadapi/text/QyDbAttributeDefinition.h"

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/tests/TextTestSupport.h"

namespace {

using AttributeDefinitionTest = TextTest;

TEST_F(AttributeDefinitionTest, DrawnByItsTagWithTheValueKept) {
  QyDbAttributeDefinition definition;
  // The definition stays invisible for the whole test and is still drawn below.
  EXPECT_TRUE(definition.isInvisible());
  definition.setTextString(_T("HHHHHHHHHH"));
  definition.setTag(_T("HHHH"));
  definition.setTextStyle(db->textstyle());
  // The flag is set by hand, so that the draw is seen to leave it alone in either state, here
  // first when it is down.
  definition.textImp()->m_realign = false;
  const auto drawn = Draw(&definition);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, CString(_T("HHHH")));
  EXPECT_EQ(CString(definition.textStringConst()), CString(_T("HHHHHHHHHH")));
  // A draw reads the object: the realign flag stays as it was, down or up.
  EXPECT_FALSE(definition.isRealignPending());
  definition.textImp()->m_realign = true;
  Draw(&definition);
  EXPECT_TRUE(definition.isRealignPending());
}

#ifndef KV_SERVER_FAMILY
TEST_F(AttributeDefinitionTest, MeasuresAsWideAsItsTag) {
  auto* definition = new QyDbAttributeDefinition();
  const QyDbObjectId id = Add(definition, [&] {
    definition->setTextString(_T("HHHHHHHHHH"));
    definition->setTag(_T("HHHH"));
    definition->setVerticalMode(QyDb::kTextBase);
  });
  QyDbObjectPointer<QyDbAttributeDefinition> open(id, QyDb::kForRead);
  QyDbExtents box;
  ASSERT_EQ(open->getGeomExtents(box), Qycore::eOk);
  // An H advances 0.4 here, so the four of the tag measure 1.6. Measured by its ten-character
  // value the definition would be 4.0 wide.
  EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 1.6, 1e-9);
}
#endif

TEST_F(AttributeDefinitionTest, ItsOwnSettersDoNotRaiseTheRealignFlag) {
  auto* definition = new QyDbAttributeDefinition();
  const QyDbObjectId id = Add(definition, [&] { definition->setTextString(_T("H")); });
  // The flag is down once Add has finished with the definition, so a setter below that raised it
  // would be caught by the last check.
  QyDbObjectPointer<QyDbAttributeDefinition> open(id, QyDb::kForWrite);
  open->setTag(_T("T"));
  open->setInvisible(false);
  open->setConstant(true);
  open->setVerifiable(true);
  open->setPreset(true);
  open->setFieldLength(3);
#ifndef KV_SERVER_FAMILY
  // The prompt exists only outside the server build, here and in the filing test.
  open->setPrompt(_T("Value?"));
#endif
  EXPECT_FALSE(open->isRealignPending());
}

TEST_F(AttributeDefinitionTest, FilingKeepsItsFields) {
  QyDbAttributeDefinition out;
  out.setTextString(_T("default"));
  out.setTag(_T("TAG"));
  // The constructor makes a definition invisible, so reading back false shows that the flag was
  // filed and not just left at its default.
  out.setInvisible(false);
  out.setConstant(true);
  out.setPreset(true);
  out.setFieldLength(12);
#ifndef KV_SERVER_FAMILY
  out.setPrompt(_T("Enter"));
#endif
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(out.dwgOutFields(&filer), Qycore::eOk);
  // Reading has to start from the first item written; without the rewind it would start behind the
  // last one.
  filer.Rewind();
  QyDbAttributeDefinition back;
  ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
  EXPECT_EQ(CString(back.tagConst()), CString(_T("TAG")));
  EXPECT_EQ(CString(back.textStringConst()), CString(_T("default")));
  EXPECT_FALSE(back.isInvisible());
  EXPECT_TRUE(back.isConstant());
  // Verifiable was never set, between two flags that were, so it must come back false without
  // picking up either of them.
  EXPECT_FALSE(back.isVerifiable());
  EXPECT_TRUE(back.isPreset());
  EXPECT_EQ(back.fieldLength(), 12);
#ifndef KV_SERVER_FAMILY
  EXPECT_EQ(CString(back.promptConst()), CString(_T("Enter")));
#endif
}

}  // namespace
