#include "cadapi/editor/KvDocArx.h"

#include <gtest/gtest.h>

#ifndef KV_SERVER_FAMILY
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

}  // namespace
#endif
