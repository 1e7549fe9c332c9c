// The attribute: defaults, setters that leave the text where it is, filing by entity version
// and filer type, and attaching a multi-line value.
#include "cadapi/text/QyDbAttribute.h"

#include <stdlib.h>

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/tests/TextTestSupport.h"

namespace {

using AttributeTest = TextTest;

TEST_F(AttributeTest, DefaultsAndTheConstructorWithATag) {
  QyDbAttribute plain;
  EXPECT_TRUE(plain.isInvisible());
  EXPECT_FALSE(plain.isConstant());
  EXPECT_FALSE(plain.isVerifiable());
  EXPECT_FALSE(plain.isPreset());
  EXPECT_EQ(plain.fieldLength(), 0);
  EXPECT_FALSE(plain.lockPositionInBlock());
  EXPECT_FALSE(plain.isMTextAttribute());
  EXPECT_EQ(CString(plain.tagConst()), CString(_T("")));

  // This constructor sets the height to 3.0 and leaves the realign flag up.
  QyDbAttribute tagged(QyGePoint3d(1, 2, 0), _T("value"), _T("TAG"));
  EXPECT_DOUBLE_EQ(tagged.height(), 3.0);
  EXPECT_DOUBLE_EQ(tagged.rotation(), 0.0);
  EXPECT_TRUE(tagged.isRealignPending());
  // tag() hands out a copy that the caller must release with free(), whereas the pointer from
  // tagConst() is not freed.
  TCHAR* tag = tagged.tag();
  EXPECT_EQ(CString(tag), CString(_T("TAG")));
  free(tag);
  EXPECT_EQ(CString(tagged.textStringConst()), CString(_T("value")));
  EXPECT_TRUE(QyDbAttribute::desc()->isUpgrade());
  // An attribute is a kind of text by its runtime class as well.
  EXPECT_TRUE(tagged.isKindOf(QyDbText::desc()));
}

TEST_F(AttributeTest, ItsOwnSettersDoNotMoveTheText) {
  auto* attribute = new QyDbAttribute();
  const QyDbObjectId id = Add(attribute, [&] {
    attribute->setTextString(_T("HH"));
    attribute->setHorizontalMode(QyDb::kTextRight);
    attribute->setVerticalMode(QyDb::kTextBase);
    attribute->setAlignmentPoint(QyGePoint3d(10, 0, 0));
  });
  {
    // The block closes the attribute at its end. That close is the moment when a pending realign
    // would move the text.
    QyDbObjectPointer<QyDbAttribute> open(id, QyDb::kForWrite);
    // Two characters of 0.4 are 0.8 wide, so text aligned right at x = 10 starts at 9.2.
    ExpectXY(open->position(), 9.2, 0);
    // Moved by hand; the next close must not put it back.
    open->textImp()->m_position.set(0, 0, 0);
    // The position was written straight into the implementation, which leaves the realign flag
    // down. If one of these setters raised it, the close would compute 9.2 again.
    open->setTag(_T("T"));
    open->setInvisible(false);
    open->setFieldLength(4);
    open->setLockPositionInBlock(true);
    EXPECT_FALSE(open->isRealignPending());
  }
  // Opened anew, the attribute must still be at the origin, where it was put by hand.
  QyDbObjectPointer<QyDbAttribute> open(id, QyDb::kForRead);
  ExpectXY(open->position(), 0, 0);
  EXPECT_FALSE(open->isInvisible());
}

#ifndef KV_SERVER_FAMILY
// Written with one filer, read into a fresh attribute whose lock flag was set beforehand.
struct FilingCase {
  const char* name;
  QyDb::FilerType type;
  int version;
  // The lock flag expected after reading. True means the value set beforehand was left alone, as
  // version 6 does not file the flag; false means the filed value replaced it.
  bool lockBack;
  // Whether the id of the multi-line text is expected to arrive.
  bool mtextBack;
};

TEST_F(AttributeTest, TheLockFlagFromVersionSevenAndTheMultiLineIdOnlyInDeepClones) {
  const FilingCase cases[] = {
      {"copy, version 6", QyDb::kCopyFiler, 6, true, false},
      {"copy, version 7", QyDb::kCopyFiler, 7, false, false},
      {"deep clone", QyDb::kDeepCloneFiler, 8, false, true},
  };
  QyDbObjectId mtextId;
  {
    // The text is added to the database so that the attributes below can refer to it by a real id.
    auto* mtext = new QyDbMText();
    ASSERT_EQ(db->addQyDbObject(mtext), Qycore::eOk);
    mtextId = mtext->objectId();
    mtext->close();
  }
  for (const FilingCase& c : cases) {
    SCOPED_TRACE(c.name);
    QyDbAttribute out(QyGePoint3d(0, 0, 0), _T("v"), _T("TAG"));
    // Written as false here and preset to true in the attribute that reads, so that the result
    // tells whether the flag was filed at all.
    out.setLockPositionInBlock(false);
    out.setFieldLength(7);
    out.setMTextAttribute(mtextId);
    QyDbDwgFiler filer(c.type, c.version);
    ASSERT_EQ(out.dwgOutFields(&filer), Qycore::eOk);
    filer.Rewind();
    QyDbAttribute back;
    back.setLockPositionInBlock(true);
    ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(back.lockPositionInBlock(), c.lockBack);
    EXPECT_EQ(back.isMTextAttribute(), c.mtextBack);
    EXPECT_EQ(back.fieldLength(), 7);
    EXPECT_EQ(CString(back.tagConst()), CString(_T("TAG")));
    EXPECT_EQ(CString(back.textStringConst()), CString(_T("v")));
  }
}
#else
TEST_F(AttributeTest, TheServerFilesTheTagAndOneFlagByte) {
  QyDbAttribute out(QyGePoint3d(0, 0, 0), _T("v"), _T("TAG"));
  out.setInvisible(false);
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(out.dwgOutFields(&filer), Qycore::eOk);
  filer.Rewind();
  // A new attribute is invisible, so the false checked below can only come from the filer.
  QyDbAttribute back;
  ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
  EXPECT_FALSE(back.isInvisible());
  EXPECT_EQ(CString(back.tagConst()), CString(_T("TAG")));
}

TEST_F(AttributeTest, AnInvisibleAttributeDrawsNothingOnTheServer) {
  // An attribute starts out invisible and then draws nothing here, unlike the attribute
  // definition, which is drawn while invisible.
  QyDbAttribute attribute(QyGePoint3d(0, 0, 0), _T("v"), _T("TAG"), db->textstyle());
  EXPECT_TRUE(Draw(&attribute).empty());
  attribute.setInvisible(false);
  EXPECT_EQ(Draw(&attribute).size(), 1u);
}
#endif

TEST_F(AttributeTest, AppendingAMultiLineValue) {
  // Neither in a database: 124 and nothing kept.
  QyDbAttribute loose;
  // Both objects are locals outside any database, so there is nowhere to add the text.
  QyDbMText looseText;
  EXPECT_EQ(loose.appendMTextAttribute(&looseText), Qycore::eNoDatabase);
  EXPECT_FALSE(loose.isMTextAttribute());

  // An attribute in a database adds the multi-line text and owns it.
  auto* attribute = new QyDbAttribute();
  const QyDbObjectId id = Add(attribute);
  QyDbObjectPointer<QyDbAttribute> open(id, QyDb::kForWrite);
  auto* mtext = new QyDbMText();
  // The text becomes an object of the attribute's database but stays open, so the test can still
  // ask it for its id and owner and has to close it afterwards.
  ASSERT_EQ(open->appendMTextAttribute(mtext), Qycore::eOk);
  EXPECT_TRUE(open->isMTextAttribute());
  EXPECT_EQ(open->getMTextAttribute(), mtext->objectId());
  EXPECT_EQ(mtext->ownerId(), id);
  mtext->close();
  // A second one while the first lives: 3.
  QyDbMText second;
  EXPECT_EQ(open->appendMTextAttribute(&second), Qycore::eInvalidInput);
}

}  // namespace
