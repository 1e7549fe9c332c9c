// The line-text functions by name: made with the defaults and the text style reused, the length
// read, the look changed on one or on all, bad values refused with nothing changed, and the
// block references found at the two ends of a line, a line-text or a circle.
#include <memory>

#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "plugins/sampleapp/CMyLineTextsampleapp.h"
#include "plugins/sampleapp/tests/LineTextFixture.h"

namespace {

using sampleapp::CMyLineTextsampleapp;

// Calls the functions by name with the values a caller would pass, then reads the result from the
// entities themselves, so both the output and the stored fields are checked.
class LineTextFunctions : public LineTextDrawing {
 protected:
  // A line-text made by the function from the reals; its id, null when the call failed.
  QyDbObjectId Draw(std::initializer_list<double> reals, double* length = nullptr) {
    // The reals go in by position: 0 to 3 the two ends, 4 lineWidth, 5 lengthScale, 6 textHeight,
    // 7 the colour, 8 and 9 the first middle point, 10 and 11 the second.
    KvResbuf input, output;
    for (double value : reals) input.AddDouble(value);
    if (!Call(_T("sampleapp_DrawLineText"), input, output)) {
      // A refused call must leave the output empty, not half written.
      EXPECT_EQ(output.GetCount(), 0);
      return QyDbObjectId();
    }
    EXPECT_EQ(output.GetCount(), 2);
    if (length != nullptr) *length = output.AtDouble(0);
    QyDbObjectId id;
    // The output carries the id as a number; it is turned back into an id so that the entity can
    // be opened.
    id.setFromOldId(output.AtObjectId(1));
    return id;
  }
  // The width factor of the style "MyTextSTyle".
  double StyleWidth() const {
    // A missing style leaves the id null, the record does not open and 0.0 comes back, which
    // differs from the 0.5 the test expects.
    QyDbObjectPointer<QyDbTextStyleTable> table(database->textStyleTableId(), QyDb::kForRead);
    QyDbObjectId id;
    table->getAt(_T("MyTextSTyle"), id);
    QyDbObjectPointer<QyDbTextStyleTableRecord> style(id, QyDb::kForRead);
    return style.openStatus() == Qycore::eOk ? style->xScale() : 0.0;
  }
  // The member pointer lets one function read a field of whatever type. An entity that does not
  // open gives a default value and a failed EXPECT; ASSERT cannot be used in a function that
  // returns a value.
  template <class Field>
  Field Read(const QyDbObjectId& id, Field CMyLineTextsampleapp::*field) {
    QyDbObjectPointer<CMyLineTextsampleapp> entity(id, QyDb::kForRead);
    EXPECT_EQ(entity.openStatus(), Qycore::eOk);
    return entity.openStatus() == Qycore::eOk ? (*entity.object()).*field : Field();
  }
};

TEST_F(LineTextFunctions, DrawingTakesTheDefaultsAndReusesItsTextStyle) {
  // A style of the name that is there already is taken as it is.
  const QyDbObjectId style = KplDbgUtils::addTextStyle(_T("MyTextSTyle"), _T("simplex.shx"),
                                                       _T("gbcbig.shx"), 0.5, database);
  ASSERT_FALSE(style.isNull());
  double length = 0.0;
  // The ends lie 300 and 400 apart, so the length is 500 at the default scale of 1. The five reals
  // given are the fewest that are accepted.
  const QyDbObjectId first = Draw({0, 0, 300, 400, 0}, &length);
  ASSERT_FALSE(first.isNull());
  EXPECT_DOUBLE_EQ(length, 500.0);
  EXPECT_EQ(Read(first, &CMyLineTextsampleapp::lengthScale), 1.0);
  EXPECT_EQ(Read(first, &CMyLineTextsampleapp::textHeight), 500.0);
  EXPECT_EQ(Read(first, &CMyLineTextsampleapp::lineWidth2), 10.0) << "the function's own pen";
  EXPECT_EQ(Read(first, &CMyLineTextsampleapp::textColorIndex), 6);
  EXPECT_EQ(Read(first, &CMyLineTextsampleapp::textStyleId), style);
  EXPECT_EQ(StyleWidth(), 0.5) << "the style is taken as it is";

  // Values at or below 1e-6 take the defaults; a point needs both its reals.
  const QyDbObjectId second = Draw({0, 0, 1000, 0, 20, 1e-7, -3, 0, 500, /* 9 missing */}, &length);
  // Item 5 (1e-7) and item 6 (-3) fall back to scale 1 and height 500. Item 8 is an x without its
  // y, so no middle point is set.
  ASSERT_FALSE(second.isNull());
  EXPECT_EQ(Read(second, &CMyLineTextsampleapp::lineWidth), 20.0);
  EXPECT_EQ(Read(second, &CMyLineTextsampleapp::lengthScale), 1.0);
  EXPECT_EQ(Read(second, &CMyLineTextsampleapp::textHeight), 500.0);
  EXPECT_FALSE(Read(second, &CMyLineTextsampleapp::hasMidPoint1));
  EXPECT_EQ(Read(second, &CMyLineTextsampleapp::textStyleId), style) << "the same style";

  // The path runs (0, 0), (0, 400), (600, 400), (600, 0): 400 + 600 + 400 = 1400 units, which the
  // scale of 100 turns into 14.
  const QyDbObjectId third = Draw({0, 0, 600, 0, 0, 100, 250, 4, 0, 400, 600, 400}, &length);
  ASSERT_FALSE(third.isNull());
  EXPECT_DOUBLE_EQ(length, (400 + 600 + 400) / 100.0);
  EXPECT_TRUE(Read(third, &CMyLineTextsampleapp::hasMidPoint1));
  EXPECT_TRUE(Read(third, &CMyLineTextsampleapp::midPoint2).isEqualTo(QyGePoint3d(600, 400, 0)));
  EXPECT_EQ(Read(third, &CMyLineTextsampleapp::textHeight), 250.0);

  // A missing one of the first five, or a text in their place, makes nothing.
  EXPECT_TRUE(Draw({0, 0, 10, 10}).isNull());
  // Five items are there, but the last is a text: the count alone does not satisfy the function.
  KvResbuf input;
  for (double v : {0.0, 0.0, 10.0, 10.0}) input.AddDouble(v);
  input.AddString(_T("1"));
  EXPECT_FALSE(Call(_T("sampleapp_DrawLineText"), input));
  // Three calls succeeded, so a fourth line-text would come from one of the refused ones.
  EXPECT_EQ(Of<CMyLineTextsampleapp>().size(), 3u);
}

TEST_F(LineTextFunctions, TheLengthIsReadOfALineTextOnly) {
  // 250 units at a scale of 100 read as 2.5.
  const QyDbObjectId text = Draw({0, 0, 0, 250, 0, 100});
  const QyDbObjectId line = Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(5, 0, 0)));
  const struct {
    const char* what;
    int64_t id;
    bool read;
  } cases[] = {{"a line-text", text.asOldId(), true},
               {"a line", line.asOldId(), false},
               {"no id", 0, false}};
  for (const auto& c : cases) {
    KvResbuf input, output;
    input.AddObjectId(c.id);
    // Fatal, because the output is read next and holds a length only after a successful call.
    ASSERT_EQ(Call(_T("sampleapp_GetLineTextLen"), input, output), c.read) << c.what;
    if (c.read) {
      EXPECT_DOUBLE_EQ(output.AtDouble(0), 2.5) << c.what;
    }
  }
}

// Item 1 absent or 0 changes every line-text, an id only that one; bad values change nothing.
TEST_F(LineTextFunctions, TheLookChangesOnOneOrOnAll) {
  const QyDbObjectId a = Draw({0, 0, 100, 0, 0});
  const QyDbObjectId b = Draw({0, 50, 100, 50, 0});
  Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(5, 0, 0)));
  // A null pointer leaves item 1 out altogether, while a pointer to a null id passes a 0; both
  // mean all line-texts, and both ways are tried below.
  const auto call = [&](const TCHAR* name, int32_t value, const QyDbObjectId* id) {
    KvResbuf input;
    input.AddLong(value);
    if (id != nullptr) input.AddObjectId(id->asOldId());
    return Call(name, input);
  };
  EXPECT_FALSE(call(_T("sampleapp_ModifyLineTextColor"), 0, nullptr));
  EXPECT_TRUE(call(_T("sampleapp_ModifyLineTextColor"), 3, nullptr));
  // Run after the change to all: b goes to 1 while a must keep the 3, which shows that the id
  // limits the change to one.
  EXPECT_TRUE(call(_T("sampleapp_ModifyLineTextColor"), 1, &b));
  EXPECT_EQ(Read(a, &CMyLineTextsampleapp::textColorIndex), 3);
  EXPECT_EQ(Read(b, &CMyLineTextsampleapp::textColorIndex), 1);
  const QyDbObjectId zero;
  // A negative lineWidth2 is taken and stored as it is, whereas the height below is refused at 0.
  EXPECT_TRUE(call(_T("sampleapp_ModifyLineWidth2"), -4, &zero)) << "an id of 0 means all";
  EXPECT_TRUE(call(_T("sampleapp_ModifyLineWidth2"), 25, &a));
  EXPECT_EQ(Read(a, &CMyLineTextsampleapp::lineWidth2), 25.0);
  EXPECT_EQ(Read(b, &CMyLineTextsampleapp::lineWidth2), -4.0);
  EXPECT_FALSE(call(_T("sampleapp_ModifyLineTextHeight"), 0, nullptr));
  EXPECT_TRUE(call(_T("sampleapp_ModifyLineTextHeight"), 120, nullptr));
  EXPECT_EQ(Read(b, &CMyLineTextsampleapp::textHeight), 120.0);

  // 0.0005 is positive and above the 1e-6 at which drawing falls back to the default, yet it is
  // refused here too.
  for (double scale : {0.0005, 0.0, -1.0}) {
    KvResbuf input;
    input.AddDouble(scale);
    EXPECT_FALSE(Call(_T("sampleapp_SetAllLineTextScale"), input)) << scale;
  }
  EXPECT_EQ(Read(a, &CMyLineTextsampleapp::lengthScale), 1.0) << "a refused scale changes nothing";
  KvResbuf scale;
  scale.AddDouble(1000);
  EXPECT_TRUE(Call(_T("sampleapp_SetAllLineTextScale"), scale));
  EXPECT_EQ(Read(a, &CMyLineTextsampleapp::lengthScale), 1000.0);
  EXPECT_EQ(Read(b, &CMyLineTextsampleapp::lengthScale), 1000.0);

  KvResbuf suffix;
  suffix.AddObjectId(a.asOldId());
  suffix.AddString(_T("米"));
  EXPECT_TRUE(Call(_T("sampleapp_SetLineTextSuffix"), suffix));
  EXPECT_EQ(Read(a, &CMyLineTextsampleapp::suffix), CString(L"米"));
  // An empty text is a value and clears the suffix; leaving the text out, as in the last call, is
  // a refusal.
  KvResbuf empty;
  empty.AddObjectId(a.asOldId());
  empty.AddString(_T(""));
  EXPECT_TRUE(Call(_T("sampleapp_SetLineTextSuffix"), empty));
  EXPECT_EQ(Read(a, &CMyLineTextsampleapp::suffix), CString());
  KvResbuf noText;
  noText.AddObjectId(a.asOldId());
  EXPECT_FALSE(Call(_T("sampleapp_SetLineTextSuffix"), noText));
}

// A number that names no object of the drawing is never followed: the call fails.
TEST_F(LineTextFunctions, UnknownIdsAreRefused) {
  const QyDbObjectId a = Draw({0, 0, 100, 0, 0});
  // A number close to a real one, which looks like an id but belongs to no object of the drawing.
  const int64_t unknown = a.asOldId() + 16;
  const TCHAR* byId[] = {_T("sampleapp_GetLineTextLen"), _T("sampleapp_SetLineTextSuffix"),
                         _T("sampleapp_ExtendLineToBlock")};
  for (const TCHAR* name : byId) {
    KvResbuf input;
    input.AddObjectId(unknown);
    // Given so that SetLineTextSuffix cannot fail merely for want of its text.
    input.AddString(_T("x"));
    EXPECT_FALSE(Call(name, input)) << CStringA(name).GetString();
  }
  KvResbuf colour;
  colour.AddLong(2);
  colour.AddObjectId(unknown);
  // An unknown id must not be taken as "all": the line-text keeps the colour 6 it was drawn with.
  EXPECT_FALSE(Call(_T("sampleapp_ModifyLineTextColor"), colour));
  EXPECT_EQ(Read(a, &CMyLineTextsampleapp::textColorIndex), 6);
}

TEST_F(LineTextFunctions, TheNearestBlockReferenceIsFoundAtEachEnd) {
  QyDbObjectId block;
  {
    // The scope closes the table before the references to the block are made.
    QyDbObjectPointer<QyDbBlockTable> table(database->blockTableId(), QyDb::kForWrite);
    auto* record = new QyDbBlockTableRecord();
    record->setName(_T("DEV"));
    ASSERT_EQ(table->add(block, record), Qycore::eOk);
    auto* circle = new QyDbCircle(QyGePoint3d(0, 0, 0), QyGeVector3d(0, 0, 1), 5.0);
    QyDbObjectId circleId;
    ASSERT_EQ(record->appendAcDbEntity(circleId, circle), Qycore::eOk);
    // Once appended, the circle belongs to the database, as the record does after add, so both are
    // closed and not deleted.
    circle->close();
    record->close();
  }
  const auto reference = [&](double x, double y) {
    auto* made = new QyDbBlockReference();
    made->setBlockTableRecord(block);
    made->setPosition(QyGePoint3d(x, y, 0));
    return Add(made);
  };
  // Blocks at x = 0, 200 and 212: the last two are close enough that the nearer one has to be
  // picked, not just the first within reach.
  const QyDbObjectId left = reference(0, 0), right = reference(200, 0);
  const QyDbObjectId nearRight = reference(212, 0);
  // The end at 203 is 3 from the block at 200 and 9 from the one at 212, so the first of them is
  // expected.
  const QyDbObjectId line = Add(new QyDbLine(QyGePoint3d(3, 0, 0), QyGePoint3d(203, 0, 0)));
  // The start is about 2.2 from the left block; the end at (400, 400) is hundreds of units from
  // every block and finds none.
  const QyDbObjectId text = Draw({-2, 1, 400, 400, 0});
  // The circle's rightmost point is 195 + 12 = 207, which is 5 from the block at 212 and 7 from
  // the one at 200. Measured from the centre the nearer block would be the one at 200, so this
  // case tells the two apart.
  const QyDbObjectId circle =
      Add(new QyDbCircle(QyGePoint3d(195, 0, 0), QyGeVector3d(0, 0, 1), 12.0));
  const QyDbObjectId far = Add(new QyDbLine(QyGePoint3d(0, 100, 0), QyGePoint3d(50, 100, 0)));
  const struct {
    const char* what;
    QyDbObjectId id;
    // A null id stands for no block. The point is then (0, 0), which is also the left block's
    // place, so it is the id that tells the two apart.
    QyDbObjectId start, end;
    QyGePoint2d startAt, endAt;
  } cases[] = {
      {"a line", line, left, right, {0, 0}, {200, 0}},
      {"a line-text", text, left, QyDbObjectId(), {0, 0}, {0, 0}},
      {"a circle: one point for both ends", circle, nearRight, nearRight, {212, 0}, {212, 0}},
      {"no block at either end", far, QyDbObjectId(), QyDbObjectId(), {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KvResbuf input, output;
    input.AddObjectId(c.id.asOldId());
    // Finding no block is still a success; the empty ends show in the output.
    ASSERT_TRUE(Call(_T("sampleapp_ExtendLineToBlock"), input, output));
    // Three items for each end, the start first: the reference's id and the x and y of its
    // position.
    ASSERT_EQ(output.GetCount(), 6);
    EXPECT_EQ(output.AtObjectId(0), c.start.isNull() ? 0 : c.start.asOldId());
    EXPECT_EQ(output.AtDouble(1), c.startAt.x);
    EXPECT_EQ(output.AtDouble(2), c.startAt.y);
    EXPECT_EQ(output.AtObjectId(3), c.end.isNull() ? 0 : c.end.asOldId());
    EXPECT_EQ(output.AtDouble(4), c.endAt.x);
    EXPECT_EQ(output.AtDouble(5), c.endAt.y);
  }
}

}  // namespace
