// The block reference's attributes: created from the block's definitions, appended, copied
// and filed with the reference.
#include <gtest/gtest.h>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/tests/TextTestSupport.h"

namespace {

class BlockAttributes : public TextTest {
 protected:
  // A block holding attribute definitions with the given tags and values, and a reference to
  // it at (10, 0, 0) in the model space.
  void SetUpBlock(const std::vector<std::pair<LPCTSTR, LPCTSTR>>& fields) {
    QyDbSymbolTable* table = nullptr;
    // A failed ASSERT inside this helper leaves only the helper; the test that called it goes on.
    ASSERT_EQ(db->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* block = new QyDbBlockTableRecord();
    block->setName(_T("FIELDS"));
    ASSERT_EQ(table->add(blockId, block), Qycore::eOk);
    table->close();
    for (const auto& field : fields) {
      auto* definition = new QyDbAttributeDefinition();
      definition->setTag(field.first);
      definition->setTextString(field.second);
      // This position is in the block's own coordinates. Through the reference at (10, 0, 0) it
      // becomes (11, 0, 0).
      definition->setPosition(QyGePoint3d(1, 0, 0));
      definition->setVerticalMode(QyDb::kTextBase);
      QyDbObjectId id;
      // The definition is appended while the block record is still open for write, and is closed
      // on its own before the next one is made.
      ASSERT_EQ(block->appendAcDbEntity(id, definition), Qycore::eOk);
      definition->close();
    }
    block->close();
    // The reference is made only once the block is complete and closed, from the blockId filled in
    // when the record was added.
    referenceId = Add(new QyDbBlockReference(QyGePoint3d(10, 0, 0), blockId));
  }

  QyDbObjectId blockId;
  QyDbObjectId referenceId;
};

TEST_F(BlockAttributes, CreateAttributeFollowsTheDefinitionsOnce) {
  SetUpBlock({{_T("A"), _T("one")}, {_T("B"), _T("")}});
  QyDbObjectPointer<QyDbBlockReference> reference(referenceId, QyDb::kForWrite);
  ASSERT_EQ(reference->createAttribute(), Qycore::eOk);
  ASSERT_EQ(reference->attributeIds().size(), 2u);
  // A reference that already has attributes answers 26 and adds nothing; otherwise it would hold
  // each of them twice.
  EXPECT_EQ(reference->createAttribute(), 26);
  EXPECT_EQ(reference->attributeIds().size(), 2u);
  // The ids are copied because the reference is closed before the attributes are opened.
  const std::vector<QyDbObjectId> ids = reference->attributeIds();
  reference.close();

  // The block lists its newest entity first; each attribute answers to its definition.
  for (const QyDbObjectId& id : ids) {
    // The attribute is recognised by its tag, so the check does not depend on the order of the
    // list.
    QyDbObjectPointer<QyDbAttribute> attribute(id, QyDb::kForRead);
    ASSERT_EQ(attribute.openStatus(), Qycore::eOk);
    const CString tag(attribute->tagConst());
    SCOPED_TRACE(CStringA(tag).GetString());
    // An empty definition text gives the tag.
    EXPECT_EQ(CString(attribute->textStringConst()), tag == _T("A") ? CString(_T("one")) : tag);
    // Placed through the block transform.
    ExpectXY(attribute->position(), 11, 0);
    // The attributes belong to the reference, not to the block that holds the definitions.
    EXPECT_EQ(attribute->ownerId(), referenceId);
  }
}

TEST_F(BlockAttributes, CopyingItsOwnAttributesKeepsThem) {
  SetUpBlock({{_T("A"), _T("one")}});
  QyDbObjectPointer<QyDbBlockReference> reference(referenceId, QyDb::kForWrite);
  ASSERT_EQ(reference->createAttribute(), Qycore::eOk);
  const QyDbObjectId attribute = reference->attributeIds()[0];
  // Source and target are the same object here. Erasing the target's attributes first, as is done
  // for another source, would lose the very ones to be copied.
  EXPECT_EQ(reference->copyAttribute(reference.object()), Qycore::eOk);
  ASSERT_EQ(reference->attributeIds().size(), 1u);
  EXPECT_EQ(reference->attributeIds()[0], attribute);
  QyDbObjectPointer<QyDbAttribute> open(attribute, QyDb::kForRead);
  EXPECT_EQ(open.openStatus(), Qycore::eOk);
}

TEST_F(BlockAttributes, CopyingAnotherReferencesAttributesReplacesItsOwn) {
  SetUpBlock({{_T("A"), _T("one")}});
  // A second reference to the same block, so both get an attribute from the same definition.
  const QyDbObjectId otherId = Add(new QyDbBlockReference(QyGePoint3d(0, 5, 0), blockId));
  QyDbObjectPointer<QyDbBlockReference> other(otherId, QyDb::kForWrite);
  ASSERT_EQ(other->createAttribute(), Qycore::eOk);
  QyDbObjectPointer<QyDbBlockReference> reference(referenceId, QyDb::kForWrite);
  ASSERT_EQ(reference->createAttribute(), Qycore::eOk);
  const QyDbObjectId old = reference->attributeIds()[0];
  ASSERT_EQ(reference->copyAttribute(other.object()), Qycore::eOk);
  ASSERT_EQ(reference->attributeIds().size(), 1u);
  // The copy is a new object with an id of its own; the attribute it replaces is erased and not
  // just dropped from the list.
  EXPECT_NE(reference->attributeIds()[0], old);
  QyDbObjectPointer<QyDbAttribute> gone(old, QyDb::kForRead);
  EXPECT_EQ(gone.openStatus(), Qycore::eWasErased);
}

TEST_F(BlockAttributes, ADefinitionOfAnotherDatabaseIsRefused) {
  // The block needs no definitions here, as the only one tried comes from the other database.
  SetUpBlock({});
  QyDbDatabase other;
  auto* definition = new QyDbAttributeDefinition();
  QyDbObjectId definitionId;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(other.modelSpace(), QyDb::kForWrite);
    ASSERT_EQ(space->appendAcDbEntity(definitionId, definition), Qycore::eOk);
    // The definition and the other model space are both closed before the append, which is given
    // only the id.
    definition->close();
  }
  QyDbObjectPointer<QyDbBlockReference> reference(referenceId, QyDb::kForWrite);
  // An id from another database is turned down, and the list of attributes stays empty.
  EXPECT_EQ(reference->appendAttributeEx(definitionId), Qycore::eInvalidInput);
  EXPECT_TRUE(reference->attributeIds().empty());
}

TEST_F(BlockAttributes, TheDeepCloneFilerKeepsTheListAndAFileReadEmptiesIt) {
  SetUpBlock({{_T("A"), _T("one")}});
  QyDbObjectPointer<QyDbBlockReference> reference(referenceId, QyDb::kForWrite);
  ASSERT_EQ(reference->createAttribute(), Qycore::eOk);
  const std::vector<QyDbObjectId> ids = reference->attributeIds();
  // The same reference is written and read back once for each filer type, each time into a new
  // one.
  for (const QyDb::FilerType type : {QyDb::kDeepCloneFiler, QyDb::kFileFiler, QyDb::kCopyFiler}) {
    SCOPED_TRACE(static_cast<int>(type));
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(reference->dwgOutFields(&filer), Qycore::eOk);
    filer.Rewind();
    QyDbBlockReference back;
    // A list that the read must replace or keep.
    back.referenceImp()->m_attributeIds.push_back(QyDbObjectId());
    ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
    // The entry put in beforehand is a null id. A deep clone must replace it with the ids written,
    // and a file read must drop it and leave the list empty.
    if (type == QyDb::kDeepCloneFiler)
      EXPECT_EQ(back.referenceImp()->m_attributeIds, ids);
    else if (type == QyDb::kFileFiler)
      EXPECT_TRUE(back.referenceImp()->m_attributeIds.empty());
    else
      EXPECT_EQ(back.referenceImp()->m_attributeIds.size(), 1u);
  }
}

}  // namespace
