// The comment functions as scripts call them, text items of the list quoted: a comment at a
// point with the drawing's typical height, its colour and layer; the typical height with the
// lowest and highest sixth left out; the list of comments; erasing against clearing; a new
// text by handle, refused for another kind of entity.
#include <memory>
#include <vector>

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/text/QyDbText.h"
#include "plugins/extools/KvCommentFunctions.h"
#include "plugins/extools/KvCommentStyle.h"
#include "plugins/extools/tests/KvCommentFixture.h"

namespace {

using namespace extools;

class CommentFunctions : public CommentTest {
 protected:
  static bool Call(bool (*function)(const KvResbuf*, KvResbuf*), const wchar_t* list,
                   KvResbuf* output = nullptr) {
    KvResbuf input, ignored;
    input.AddString(list);
    return function(&input, output != nullptr ? output : &ignored);
  }
  void AddTexts(const std::vector<double>& heights) {
    for (double h : heights) {
      auto* text = new QyDbText();
      text->setTextString(L"x");
      text->setHeight(h);
      Add(database, text);
    }
  }
  CString HandleOf(const QyDbObjectId& id) {
    CString handle;
    KplDbgUtils::objIdToHandleStr(id, handle);
    return handle;
  }
};

TEST_F(CommentFunctions, TheTypicalHeightLeavesOutTheLowestAndHighestSixth) {
  EXPECT_EQ(GetTypicalTextHeight(), -1.0);
  AddTexts({1, 2, 3, 100});
  EXPECT_DOUBLE_EQ(GetTypicalTextHeight(), 26.5) << "nothing is left out below seven";
  for (const QyDbObjectId& id : Of<QyDbText>(database)) {
    QyDbObjectPointer<QyDbText> text(id, QyDb::kForWrite);
    text->erase(true);
  }
  AddTexts({1, 1, 1, 1, 1, 1, 50});
  EXPECT_DOUBLE_EQ(GetTypicalTextHeight(), 1.0);
}

// The comment stands on the point with no leader and no frame; its height is the typical one
// (15 in a drawing without texts) unless given; red is 255, blue 16711680; a layer is made.
TEST_F(CommentFunctions, ACommentAtAPointTakesItsHeightColourAndLayer) {
  const struct {
    const wchar_t* list;
    double height;
    int red, green, blue;
    const wchar_t* layer;
  } cases[] = {
      {L"(100, 200, \"Note\")", 15.0, -1, -1, -1, L"0"},
      {L"(100, 200, \"Note\", 4.5, \"批注\", 255)", 4.5, 255, 0, 0, L"批注"},
      {L"(100 200 \"Note\" 0 \"\" 16711680)", 15.0, 0, 0, 255, L"0"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Call(&DrawCommentFunction, c.list)) << CStringA(c.list).GetString();
    const std::vector<QyDbObjectId> ids = Of<KvCommentEntity>(database);
    ASSERT_FALSE(ids.empty());
    QyDbObjectPointer<KvCommentEntity> comment(ids.back(), QyDb::kForWrite);
    EXPECT_TRUE(comment->m_basePoint.isEqualTo(QyGePoint3d(100, 200, 0)));
    EXPECT_TRUE(comment->m_textPoint.isEqualTo(QyGePoint3d(100, 200, 0)));
    EXPECT_TRUE(comment->FacesRight());
    EXPECT_EQ(comment->m_frameKind, 0);
    EXPECT_EQ(comment->m_text, CString(L"Note"));
    EXPECT_EQ(comment->m_textHeight, c.height);
    EXPECT_EQ(KplDbgUtils::getSymbolTableRecordName(comment->m_textStyle),
              CString(kCommentStyleName));
    if (c.red >= 0) {
      EXPECT_TRUE(comment->color().isByColor());
      EXPECT_EQ(comment->color().red(), c.red);
      EXPECT_EQ(comment->color().green(), c.green);
      EXPECT_EQ(comment->color().blue(), c.blue);
    }
    EXPECT_EQ(KplDbgUtils::getSymbolTableRecordName(comment->layerId()), CString(c.layer));
    comment->erase(true);
  }
}

// Five items a comment; "clear" removes for good, "Clear" (and anything else) erases; a layer
// narrows the delete.
TEST_F(CommentFunctions, CommentsAreListedErasedAndCleared) {
  ASSERT_TRUE(Call(&DrawCommentFunction, L"(1, 2, \"一\", 3)"));
  ASSERT_TRUE(Call(&DrawCommentFunction, L"(4, 5, \"二\", 6, \"keep\")"));
  KvResbuf listed;
  ASSERT_TRUE(Call(&GetAllCommentFunction, L"", &listed));
  ASSERT_EQ(listed.GetCount(), 10);
  const int types[] = {1040, 1040, 1000, 1000, 1040};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(listed.ItemDataType(i), types[i % 5]) << i;
  CString text, handle, secondHandle;
  listed.AtString(2, text);
  listed.AtString(3, handle);
  listed.AtString(8, secondHandle);
  EXPECT_EQ(text, CString(L"一"));
  QyDbObjectId first, second;
  ASSERT_EQ(KplDbgUtils::handleStrToObjId(database, handle.GetString(), first), Qycore::eOk);
  ASSERT_EQ(KplDbgUtils::handleStrToObjId(database, secondHandle.GetString(), second), Qycore::eOk);
  {
    QyDbObjectPointer<KvCommentEntity> named(first, QyDb::kForRead);
    ASSERT_EQ(named.openStatus(), Qycore::eOk);
    EXPECT_EQ(named->m_text, CString(L"一"));
  }
  EXPECT_EQ(listed.AtDouble(9), 6.0);

  const struct {
    const wchar_t* list;
    bool firstGone, secondGone;
  } cases[] = {{L"(\"Clear\", \"other\")", false, false}, {L"(\"Clear\", \"0\")", true, false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Call(&DeleteAllCommentFunction, c.list));
    EXPECT_EQ(Of<KvCommentEntity>(database).size(), 2u - c.firstGone - c.secondGone);
  }
  // The erased comment is still in the handle table; a cleared one is not.
  QyDbObjectId found;
  EXPECT_EQ(KplDbgUtils::handleStrToObjId(database, handle.GetString(), found), Qycore::eOk);
  ASSERT_TRUE(Call(&DeleteAllCommentFunction, L"(\"clear\")"));
  EXPECT_TRUE(Of<KvCommentEntity>(database).empty());
  EXPECT_NE(KplDbgUtils::handleStrToObjId(database, secondHandle.GetString(), found), Qycore::eOk);
}

// By handle text or by id; another kind of entity, an unknown number or handle: false.
TEST_F(CommentFunctions, ACommentTakesANewTextByHandleOrId) {
  ASSERT_TRUE(Call(&DrawCommentFunction, L"(1, 2, \"old\")"));
  const QyDbObjectId comment = Of<KvCommentEntity>(database).at(0);
  const QyDbObjectId line = Add(database, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0)));
  const auto SetText = [](auto&& addId, const wchar_t* text) {
    KvResbuf input, output;
    addId(input);
    input.AddString(text);
    return SetCommentTextFunction(&input, &output);
  };
  const CString commentHandle = HandleOf(comment), lineHandle = HandleOf(line);
  EXPECT_TRUE(SetText([&](KvResbuf& in) { in.AddString(commentHandle.GetString(), KvRb::kString); },
                      L"新"));
  EXPECT_FALSE(
      SetText([&](KvResbuf& in) { in.AddString(lineHandle.GetString(), KvRb::kString); }, L"x"));
  EXPECT_FALSE(SetText([&](KvResbuf& in) { in.AddString(L"FFFFFF", KvRb::kString); }, L"x"));
  EXPECT_FALSE(SetText([&](KvResbuf& in) { in.AddObjectId(12345); }, L"x"));
  {
    QyDbObjectPointer<KvCommentEntity> read(comment, QyDb::kForRead);
    EXPECT_EQ(read->m_text, CString(L"新"));
  }
  EXPECT_TRUE(SetText([&](KvResbuf& in) { in.AddObjectId(comment.asOldId()); }, L"第三"));
  QyDbObjectPointer<KvCommentEntity> read(comment, QyDb::kForRead);
  EXPECT_EQ(read->m_text, CString(L"第三"));
}

}  // namespace
