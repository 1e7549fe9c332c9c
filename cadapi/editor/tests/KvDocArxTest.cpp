#include "cadapi/editor/KvDocArx.h"

#include <gtest/gtest.h>

#ifndef KV_SERVER_FAMILY
#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/global/KvInitArx.h"
#include "kernel/core/KvKernel.h"

namespace {

TEST(PendingInputOptions, AreTakenForOneInputAndResetAfterIt) {
  Kv::InitArx(0, nullptr);
  KvDocArx doc;
  Kv::SetActiveDoc(&doc);
  EXPECT_EQ(Kv::qyedInitGet(1 | 2, _T("Yes No"), 3), 5100);
  doc.SetLastInput(_T("YES"));
  auto callback = [](const TCHAR*) -> resbuf* { return nullptr; };
  doc.PendingInputOptions().keywordCallback = callback;
  {
    CKvQyedInitGet taken;
    EXPECT_EQ(taken.Options().flags, 3);
    EXPECT_EQ(taken.Options().keywords, CString(_T("Yes No")));
    EXPECT_EQ(taken.Options().touchType, 3);
    EXPECT_EQ(taken.Options().keywordCallback, callback);
    // Taking them empties the last input keyword; the options stay until the scope ends.
    EXPECT_TRUE(Kv::qyedGetInput().IsEmpty());
    EXPECT_EQ(doc.PendingInputOptions().flags, 3);
  }
  EXPECT_EQ(doc.PendingInputOptions().flags, 512);
  EXPECT_TRUE(doc.PendingInputOptions().keywords.IsEmpty());
  EXPECT_EQ(doc.PendingInputOptions().keywordCallback, nullptr);
  EXPECT_EQ(doc.PendingInputOptions().touchType, 0);
  Kv::SetActiveDoc(nullptr);
  // Without a document: nothing to set, and the defaults are taken.
  EXPECT_EQ(Kv::qyedInitGet(1, nullptr), -5001);
  CKvQyedInitGet none;
  EXPECT_EQ(none.Options().flags, 512);
  EXPECT_EQ(none.GetQyEdJigUserInputControls(), 2);
}

TEST(PendingInputOptions, FlagsBecomeJigControls) {
  struct Row {
    int flags;
    int controls;
  };
  // 1 no empty input, 2 no zero, 4 no negative; 512 alone asks for nothing.
  const Row rows[] = {{0, 0x2},  {1, 0x0},  {2, 0x22},  {3, 0x20},
                      {4, 0x42}, {7, 0x60}, {512, 0x2}, {513, 0x0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flags);
    KvDocArx doc;
    doc.QyedInitGet(row.flags, nullptr, 0);
    CKvQyedInitGet taken(&doc);
    EXPECT_EQ(taken.GetQyEdJigUserInputControls(), row.controls);
  }
}

TEST(KvDocArxViewports, TheSetsFollowTheDatabasesCurrentAndModelLayouts) {
  Kv::InitArx(0, nullptr);
  auto doc = std::make_unique<KvDocArx>();
  EXPECT_EQ(doc->GetViewprotComponent(), nullptr);
  EXPECT_EQ(doc->GetModelSpaceViewprotComponent(), nullptr);

  auto db = std::make_unique<QyDbDatabase>();
  doc->SetDatabase(db.get());
  const QyDbObjectId model = db->currentLayoutId();
  KvLayoutViewportComponent* modelSet = doc->GetModelSpaceViewprotComponent();
  ASSERT_NE(modelSet, nullptr);
  EXPECT_EQ(modelSet->GeLayoutId(), model);
  EXPECT_EQ(doc->GetViewprotComponent(), modelSet);

  // A paper layout made current: the document's set is the paper layout's, model stays.
  QyDbSymbolTable* blocks = nullptr;
  ASSERT_EQ(db->getBlockTable(blocks, QyDb::kForWrite), Qycore::eOk);
  auto* record = new QyDbBlockTableRecord();
  record->setName(_T("*Paper_Space"));
  QyDbObjectId block;
  ASSERT_EQ(blocks->add(block, record), Qycore::eOk);
  record->close();
  blocks->close();
  auto* layout = new QyDbLayout();
  layout->setLayoutName(_T("Sheet1"));
  ASSERT_EQ(layout->addToLayoutDict(db.get(), block), Qycore::eOk);
  const QyDbObjectId sheet = layout->objectId();
  layout->close();
  QyDbLayoutManager manager;
  manager.setDatabase(db.get());
  ASSERT_EQ(manager.setCurrentLayout(_T("sheet1")), Qycore::eOk);
  KvLayoutViewportComponent* sheetSet = doc->GetViewprotComponent();
  ASSERT_NE(sheetSet, nullptr);
  EXPECT_EQ(sheetSet->GeLayoutId(), sheet);
  EXPECT_EQ(sheetSet->getBlockTableRecordId(), block);
  EXPECT_EQ(doc->GetModelSpaceViewprotComponent(), modelSet);

  // The layouts' sets go with the database.
  db.reset();
  doc->SetDatabase(nullptr);
  EXPECT_EQ(doc->GetViewprotComponent(), nullptr);
}

}  // namespace
#endif
