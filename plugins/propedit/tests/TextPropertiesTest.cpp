// The text, multi-line text, block reference, dimension and image providers' values and edits,
// on entities of the test document and on an ezdxf drawing read through the bridge and saved.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "platform/testing/FreshProcess.h"
#include "plugins/propedit/CObjectPropertyData.h"
#include "plugins/propedit/CObjectPropertyManager.h"
#include "plugins/propedit/CObjectPropertyQyDbEntity.h"
#include "plugins/propedit/RegisterPropertyProviders.h"
#include "plugins/propedit/tests/PropEditTestSupport.h"

using KvPropEdit::CObjectPropertyData;
using KvPropEdit::CObjectPropertyManager;

namespace {
// The rotation rows work in degrees while the entities store radians: -90 typed into a row is
// stored as -kPi / 2.
constexpr double kPi = 3.141592653589793;
const double kInf = std::numeric_limits<double>::infinity();
// NaN makes every ordered comparison false, so a range check that only asks whether a value is too
// small would let it through.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// Fixture that finds a row by its category and name, edits through it and reads the entity back
// from the drawing. Row rebuilds the shared manager on each call, so a returned row belongs to the
// latest selection; the tests finish with one row before they ask for the next.
class TextTest : public PropEditTest {
 protected:
  // The row with the name in the category of the entity's own selection.
  CObjectPropertyData* Row(const QyDbObjectId& id, const wchar_t* category, const wchar_t* name) {
    // The selection holds this one entity, so an edit through the returned row concerns it alone.
    EXPECT_TRUE(manager.BuildProperties(Ids({id}), nullptr));
    for (auto& [number, rows] : manager.categoryRows) {
      if (manager.categoryNames[number] != category) continue;
      for (CObjectPropertyData* row : rows) {
        CString text, description;
        row->GetNameAndDescription(text, description);
        if (text == name) return row;
      }
    }
    ADD_FAILURE() << CStringA(name).GetString();
    return nullptr;
  }
  // The names of the rows of each shown category, in the palette's order.
  std::vector<std::vector<CString>> Shown() {
    std::vector<std::vector<CString>> out;
    // The second part of an entry is the category's number, the key into both categoryNames and
    // categoryRows.
    for (const auto& [level, number] : manager.categoryOrder) {
      // Each list opens with the category's own name and the rows follow, so shown[1][0] is a
      // category and shown[1][1] its first row.
      std::vector<CString> names{manager.categoryNames[number]};
      for (CObjectPropertyData* row : manager.categoryRows[number]) {
        CString name, description;
        row->GetNameAndDescription(name, description);
        names.push_back(name);
      }
      out.push_back(names);
    }
    return out;
  }
  // Left aligned on the base line.
  QyDbObjectId AddText(const QyGePoint3d& at, const wchar_t* content = L"abc") {
    auto* text = new QyDbText();
    text->setTextString(content);
    text->setVerticalMode(QyDb::kTextBase);
    text->setPosition(at);
    return Add(text);
  }
  QyDbObjectId AddStyle(const wchar_t* name) {
    QyDbObjectPointer<QyDbTextStyleTable> table(Database()->textStyleTableId(), QyDb::kForWrite);
    EXPECT_EQ(table.openStatus(), Qycore::eOk);
    auto* style = new QyDbTextStyleTableRecord();
    style->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, style), Qycore::eOk);
    // The new record is held by a plain pointer and has to be closed by hand; later access goes
    // through the id.
    style->close();
    return id;
  }
  // The block stays empty, since a reference to it needs only its id and the row only its name.
  QyDbObjectId AddBlock(const wchar_t* name) {
    QyDbObjectPointer<QyDbBlockTable> table(Database()->blockTableId(), QyDb::kForWrite);
    EXPECT_EQ(table.openStatus(), Qycore::eOk);
    auto* block = new QyDbBlockTableRecord();
    block->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, block), Qycore::eOk);
    block->close();
    return id;
  }
  // The entity stays open for reading as long as the returned pointer lives. The tests therefore
  // use it as a temporary or inside a small scope, so that it is gone before the next edit needs
  // to write.
  template <class T>
  QyDbObjectPointer<T> Read(const QyDbObjectId& id) {
    return QyDbObjectPointer<T>(id, QyDb::kForRead);
  }
  CObjectPropertyManager manager;
};

TEST_F(TextTest, TextRowsAndCategories) {
  const QyDbObjectId text = AddText(QyGePoint3d(1, 2, 0));
  ASSERT_TRUE(manager.BuildProperties(Ids({text}), nullptr));
  const std::vector<std::vector<CString>> shown = Shown();
  // The second category is the one with the text's own rows; the first is only counted here.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], (std::vector<CString>{L"文字", L"内容", L"样式", L"高度", L"旋转角度",
                                            L"宽度因子", L"位置坐标"}));
  EXPECT_EQ(Row(text, L"文字", L"内容")->GetString(), CString(L"abc"));
  Row(text, L"文字", L"内容")->SetString(L"xyz");
  // The text is read from the entity and not from the row, which shows that the edit reached the
  // drawing.
  EXPECT_EQ(CString(Read<QyDbText>(text)->textStringConst()), CString(L"xyz"));
  // A real into the content row writes nothing.
  Row(text, L"文字", L"内容")->SetDouble(5);
  EXPECT_EQ(CString(Read<QyDbText>(text)->textStringConst()), CString(L"xyz"));

  // The attribute definition derives from the text and is served by the text provider.
  auto* made = new QyDbAttributeDefinition();
  made->setTextString(L"tag value");
  const QyDbObjectId definition = Add(made);
  ASSERT_TRUE(manager.BuildProperties(Ids({definition}), nullptr));
  // The saved list is a copy taken before this rebuild, so the comparison really sets the
  // definition's rows against those of the plain text.
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(Row(definition, L"文字", L"内容")->GetString(), CString(L"tag value"));
}

// The cases run in order on one text, so each line lists the state left by all edits before it.
// Width factor and height lose their sign (-2.5 is stored as 2.5, -2 as 2), while the rotation
// keeps it. A refused value leaves all three numbers as they were: after the height became 2,
// typing 0 or infinity still reads 2.
TEST_F(TextTest, TextRealsWithinTheirLimits) {
  const QyDbObjectId text = AddText(QyGePoint3d(0, 0, 0));
  struct Case {
    const wchar_t* row;
    double typed;
    double height, rotation, widthFactor;  // as stored after the edit
  } cases[] = {
      {L"宽度因子", 2.5, 1, 0, 2.5},
      {L"宽度因子", -2.5, 1, 0, 2.5},
      // The bounds are excluded, and what is below them is ignored too.
      {L"宽度因子", 3, 1, 0, 2.5},
      {L"宽度因子", 0.1, 1, 0, 2.5},
      {L"宽度因子", 0.05, 1, 0, 2.5},
      {L"宽度因子", kNaN, 1, 0, 2.5},
      {L"高度", -2, 2, 0, 2.5},
      {L"高度", 0, 2, 0, 2.5},
      {L"高度", kInf, 2, 0, 2.5},
      {L"旋转角度", -90, 2, -kPi / 2, 2.5},
      {L"旋转角度", kInf, 2, -kPi / 2, 2.5},
  };
  for (const Case& c : cases) {
    Row(text, L"文字", c.row)->SetDouble(c.typed);
    // Declared inside the loop so that the text is closed again before the next case edits it.
    QyDbObjectPointer<QyDbText> read = Read<QyDbText>(text);
    ASSERT_EQ(read.openStatus(), Qycore::eOk);
    // Names the row and the typed value when a check below fails; the bare numbers would not tell
    // which case it was.
    SCOPED_TRACE(testing::Message() << CStringA(c.row).GetString() << " " << c.typed);
    EXPECT_DOUBLE_EQ(read->height(), c.height);
    EXPECT_DOUBLE_EQ(read->rotation(), c.rotation);
    EXPECT_DOUBLE_EQ(read->widthFactor(), c.widthFactor);
  }
  // The angle comes back in degrees with its sign, as -90 and not as 270.
  EXPECT_DOUBLE_EQ(Row(text, L"文字", L"旋转角度")->GetDouble(), -90);
}

// The one position row stands for different points: the position of a left aligned text, but the
// alignment point of a centred one. Moving the centred text must carry both of its points along.
TEST_F(TextTest, TextPositionFollowsItsAlignment) {
  const QyDbObjectId left = AddText(QyGePoint3d(1, 1, 0));
  auto* made = new QyDbText();
  made->setTextString(L"centred");
  made->setHorizontalMode(QyDb::kTextCenter);
  made->setPosition(QyGePoint3d(4, 0, 0));
  made->setAlignmentPoint(QyGePoint3d(10, 0, 0));
  const QyDbObjectId centred = Add(made);

  EXPECT_EQ(Row(left, L"文字", L"位置坐标")->GetPoint(), QyGePoint3d(1, 1, 0));
  Row(left, L"文字", L"位置坐标")->SetPoint(QyGePoint3d(5, 6, 0));
  EXPECT_EQ(Read<QyDbText>(left)->position(), QyGePoint3d(5, 6, 0));

  // The stored points are read back instead of being taken from the numbers above, so the checks
  // depend only on the shift: whatever the position was, it must grow by 2 in x and 3 in y, just
  // as the alignment point does.
  QyGePoint3d position, alignment;
  {
    // The inner scope closes the text before the row below opens it for the edit.
    QyDbObjectPointer<QyDbText> read = Read<QyDbText>(centred);
    position = read->position();
    alignment = read->alignmentPoint();
  }
  EXPECT_EQ(Row(centred, L"文字", L"位置坐标")->GetPoint(), alignment);
  Row(centred, L"文字", L"位置坐标")->SetPoint(alignment + QyGeVector3d(2, 3, 0));
  {
    QyDbObjectPointer<QyDbText> read = Read<QyDbText>(centred);
    EXPECT_EQ(read->alignmentPoint(), alignment + QyGeVector3d(2, 3, 0));
    EXPECT_NEAR(read->position().x, position.x + 2, 1e-9);
    EXPECT_NEAR(read->position().y, position.y + 3, 1e-9);
  }
  // A point that is no number moves nothing.
  Row(left, L"文字", L"位置坐标")->SetPoint(QyGePoint3d(kNaN, 0, 0));
  EXPECT_EQ(Read<QyDbText>(left)->position(), QyGePoint3d(5, 6, 0));
}

TEST_F(TextTest, StyleByNameFromTheDrawingsTable) {
  const QyDbObjectId narrow = AddStyle(L"Narrow");
  const QyDbObjectId text = AddText(QyGePoint3d(0, 0, 0));
  auto* mtext = new QyDbMText();
  mtext->setContents(L"m");
  const QyDbObjectId multi = Add(mtext);
  // One loop serves both kinds of text, because the style is read through the common entity class.
  for (const QyDbObjectId& id : {text, multi}) {
    CObjectPropertyData* style = Row(id, L"文字", L"样式");
    const CString before = style->GetString();
    // A name that is not in the style table changes nothing, and the row goes on giving the
    // earlier name.
    style->SetString(L"NoSuchStyle");
    EXPECT_EQ(style->GetString(), before);
    style->SetString(L"Narrow");
    EXPECT_EQ(style->GetString(), CString(L"Narrow"));
    // Comparing ids shows that the name was resolved to the record in this drawing's table and not
    // merely kept as a string.
    EXPECT_EQ(Read<QyDbEntity>(id)->textStyle(), narrow);
  }
}

// The rows of a multi-line text differ from those of a single line: there is no width factor, but
// a text width and an alignment chosen by its text. Height and width again drop the sign and
// ignore zero, NaN and infinity.
TEST_F(TextTest, MultiLineTextRows) {
  auto* made = new QyDbMText();
  made->setContents(L"line");
  made->setLocation(QyGePoint3d(1, 1, 0));
  made->setWidth(20);
  const QyDbObjectId text = Add(made);
  ASSERT_TRUE(manager.BuildProperties(Ids({text}), nullptr));
  const std::vector<std::vector<CString>> shown = Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], (std::vector<CString>{L"文字", L"内容", L"样式", L"高度", L"旋转角度",
                                            L"位置坐标", L"文字宽度", L"文字对齐方式"}));
  // The cases build on each other: -3 gives height 3, which the later lines still expect while the
  // width goes from 20 to 8.
  struct Case {
    const wchar_t* row;
    double typed;
    double height, width;
  } cases[] = {{L"高度", -3, 3, 20},    {L"高度", 0, 3, 20},    {L"高度", kNaN, 3, 20},
               {L"文字宽度", -8, 3, 8}, {L"文字宽度", 0, 3, 8}, {L"文字宽度", kInf, 3, 8}};
  for (const Case& c : cases) {
    Row(text, L"文字", c.row)->SetDouble(c.typed);
    QyDbObjectPointer<QyDbMText> read = Read<QyDbMText>(text);
    EXPECT_DOUBLE_EQ(read->textHeight(), c.height) << c.typed;
    EXPECT_DOUBLE_EQ(read->width(), c.width) << c.typed;
  }
  Row(text, L"文字", L"位置坐标")->SetPoint(QyGePoint3d(4, 5, 0));
  EXPECT_EQ(Read<QyDbMText>(text)->location(), QyGePoint3d(4, 5, 0));
  Row(text, L"文字", L"旋转角度")->SetDouble(45);
  // 45 degrees in the row are kPi / 4 in the entity.
  EXPECT_DOUBLE_EQ(Read<QyDbMText>(text)->rotation(), kPi / 4);

  CObjectPropertyData* attachment = Row(text, L"文字", L"文字对齐方式");
  // A new multi-line text starts at the top left point, for nothing above sets its attachment.
  EXPECT_EQ(attachment->GetString(), CString(L"左上"));
  attachment->SetString(L"中中");
  EXPECT_EQ(Read<QyDbMText>(text)->attachment(), QyDbMText::kMiddleCenter);
  // A text not in the table gives the bottom left point.
  attachment->SetString(L"somewhere");
  EXPECT_EQ(Read<QyDbMText>(text)->attachment(), QyDbMText::kBottomLeft);
  {
    // The cast stores a value outside the nine points. The scope ends the write access before the
    // row reads the text again.
    QyDbObjectPointer<QyDbMText> write(text, QyDb::kForWrite);
    write->setAttachment(static_cast<QyDbMText::AttachmentPoint>(12));
  }
  // With no text for the stored value the row gives an empty string, not the one it showed before.
  EXPECT_EQ(attachment->GetString(), CString());
}

// Covers the rows of a block reference: a read-only block name, a rotation that replaces the old
// angle, and scale factors with a lower bound.
TEST_F(TextTest, BlockReferenceTurnsAndScales) {
  const QyDbObjectId block = AddBlock(L"Door");
  auto* made = new QyDbBlockReference(QyGePoint3d(2, 3, 0), block);
  // The reference starts at 10 degrees, so the later result tells replacing from adding: typing 30
  // must give 30, not 40.
  made->setRotation(10 * kPi / 180);
  const QyDbObjectId reference = Add(made);
  CObjectPropertyData* name = Row(reference, L"几何图形", L"图块名");
  EXPECT_TRUE(name->IsReadOnly());
  EXPECT_EQ(name->GetString(), CString(L"Door"));

  Row(reference, L"几何图形", L"旋转角度")->SetDouble(30);
  {
    QyDbObjectPointer<QyDbBlockReference> read = Read<QyDbBlockReference>(reference);
    EXPECT_NEAR(read->rotation(), 30 * kPi / 180, 1e-12);
    // The turn is about the insertion point, so the position must not move with it.
    EXPECT_TRUE(read->position().isEqualTo(QyGePoint3d(2, 3, 0)));
  }
  EXPECT_NEAR(Row(reference, L"几何图形", L"旋转角度")->GetDouble(), 30, 1e-9);

  // A zero scale is not refused here but raised to 1e-7, and a negative one loses its sign. The
  // lines follow each other: x goes from 1 to 1e-7 and then to 2, y from 1 to 0.5, and the NaN and
  // infinite entries leave both alone.
  struct Case {
    const wchar_t* row;
    double typed;
    double x, y;
  } cases[] = {{L"X缩放比例", 0, 1e-7, 1},   {L"X缩放比例", -2, 2, 1},
               {L"Y缩放比例", 0.5, 2, 0.5},  {L"Y缩放比例", kInf, 2, 0.5},
               {L"X缩放比例", kNaN, 2, 0.5}, {L"旋转角度", kNaN, 2, 0.5}};
  for (const Case& c : cases) {
    Row(reference, L"几何图形", c.row)->SetDouble(c.typed);
    QyDbObjectPointer<QyDbBlockReference> read = Read<QyDbBlockReference>(reference);
    EXPECT_DOUBLE_EQ(read->scaleFactors().sx, c.x) << c.typed;
    EXPECT_DOUBLE_EQ(read->scaleFactors().sy, c.y) << c.typed;
    EXPECT_DOUBLE_EQ(read->scaleFactors().sz, 1) << c.typed;
    // Scaling must not disturb the angle, and the last case also shows that a NaN typed into the
    // rotation row is ignored.
    EXPECT_NEAR(read->rotation(), 30 * kPi / 180, 1e-12);
  }
  Row(reference, L"几何图形", L"位置坐标")->SetPoint(QyGePoint3d(7, 8, 0));
  EXPECT_EQ(Read<QyDbBlockReference>(reference)->position(), QyGePoint3d(7, 8, 0));
}

// The height row of a dimension treats a negative number differently from the text rows above: it
// refuses it instead of dropping the sign.
TEST_F(TextTest, DimensionTextAndHeight) {
  auto* made = new QyDbAlignedDimension(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0),
                                        QyGePoint3d(5, 2, 0), L"", QyDbObjectId());
  const QyDbObjectId dimension = Add(made);
  CObjectPropertyData* height = Row(dimension, L"文字", L"高度");
  height->SetDouble(0.5);
  EXPECT_DOUBLE_EQ(height->GetDouble(), 0.5);
  // The sign is kept, so a negative height is refused like a tiny one or no number.
  for (double refused : {-0.5, 0.000001, 0.0, kInf, kNaN}) {
    // Each refused value must leave the 0.5 set before the loop, so the order of the values does
    // not matter.
    height->SetDouble(refused);
    EXPECT_DOUBLE_EQ(height->GetDouble(), 0.5) << refused;
  }
  // In a dimension text <> stands for the measured value; the row must store it as typed, without
  // filling it in.
  Row(dimension, L"文字", L"替换")->SetString(L"<> mm");
  EXPECT_EQ(Read<QyDbDimension>(dimension)->dimensionText(), CString(L"<> mm"));
}

// The image rows show the lengths of the two side vectors as whole numbers, and an edit changes
// the length of one side while its direction, the other side and the origin stay.
TEST_F(TextTest, ImageSidesInWholeUnits) {
  auto* made = new QyDbRasterImage();
  made->setOrientation(QyGePoint3d(1, 1, 0), QyGeVector3d(7.5, 0, 0), QyGeVector3d(0, 4, 0));
  const QyDbObjectId image = Add(made);
  EXPECT_EQ(Row(image, L"图片", L"高度")->GetInt(), 4);
  CObjectPropertyData* width = Row(image, L"图片", L"宽度");
  EXPECT_EQ(width->GetKind(), 90);
  // The side of 7.5 is cut to 7, not rounded to 8.
  EXPECT_EQ(width->GetInt(), 7);
  // The sign is dropped, so -50 gives a side of 50, and the zero that follows is ignored.
  width->SetInt(-50);
  width->SetInt(0);
  // A real is not the row's type.
  width->SetDouble(3);
  QyDbObjectPointer<QyDbRasterImage> read = Read<QyDbRasterImage>(image);
  QyGePoint3d origin;
  QyGeVector3d u, v;
  read->getOrientation(origin, u, v);
  EXPECT_EQ(origin, QyGePoint3d(1, 1, 0));
  // The side vector went from (7.5, 0, 0) to (50, 0, 0): same direction, new length.
  EXPECT_EQ(u, QyGeVector3d(50, 0, 0));
  EXPECT_EQ(v, QyGeVector3d(0, 4, 0));
}

// In English the alignment row has English texts of its own, but it stays in its siblings'
// category: a category text of its own would never be shown. The tables keep the texts of their
// first build, so the case needs a process of its own.
TEST_F(TextTest, AlignmentRowKeepsItsCategoryInEnglish) {
  // Has to come before anything that builds rows, since the first build fixes the texts.
  KV_IN_FRESH_PROCESS();
  const std::string file = folder->Write("lang.json", "{\"en\": {\"ID_MM\": \"mm\"}}");
  ASSERT_TRUE(KvDrawLanguage::Instance()->Load(file.c_str(), "en"));
  auto* made = new QyDbMText();
  made->setContents(L"line");
  const QyDbObjectId text = Add(made);
  ASSERT_TRUE(manager.BuildProperties(Ids({text}), nullptr));
  // Chinese is set again before the names are read, so the English text of the last row dates from
  // the build above.
  KvDrawLanguage::Instance()->Load("", "zh");
  const std::vector<std::vector<CString>> shown = Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], (std::vector<CString>{L"文字", L"内容", L"样式", L"高度", L"旋转角度",
                                            L"位置坐标", L"文字宽度", L"Text alignment"}));
  // A third name here would mean that the alignment row had opened a category of its own.
  EXPECT_EQ(manager.categoryNames.size(), 2u);
  CString name, description;
  // categoryOrder is looked up by level, and its value is the category number that categoryRows
  // needs. The alignment row is the last one of that category.
  manager.categoryRows[manager.categoryOrder[1]].back()->GetNameAndDescription(name, description);
  EXPECT_EQ(description, CString(L"Modify text alignment"));
}

// Calls the SetUp above PropEditTest's and so passes over that one, which leaves it to the test
// when the registration happens.
class RegistrationTest : public PropEditTest {
 protected:
  // The providers are left unregistered.
  void SetUp() override { CommandsTest::SetUp(); }
};

// Without the property window nothing is registered and the registration may run again later.
TEST_F(RegistrationTest, WaitsForThePropertyWindow) {
  // The registration lasts for the whole process, so another test run earlier could already have
  // made desc() non-null.
  KV_IN_FRESH_PROCESS();
  const QyDbObjectId line = AddLine(0, 0, 1, 1);
  KvDraw::EnablePropertyEditWindow(true);
  KvPropEdit::RegisterPropertyProviders();
  EXPECT_EQ(KvPropEdit::CObjectPropertyQyDbEntity::desc(), nullptr);
  CObjectPropertyManager manager;
  EXPECT_FALSE(manager.BuildProperties(Ids({line}), nullptr));
  // The selection is counted by class even though no provider supplied a row for it.
  EXPECT_EQ(manager.classCounts.size(), 1u);
  KvDraw::EnablePropertyEditWindow(false);
  RegisterWithPropertyWindow();
  // This holds only if the first attempt did not mark the registration as done.
  EXPECT_NE(KvPropEdit::CObjectPropertyQyDbEntity::desc(), nullptr);
  EXPECT_TRUE(manager.BuildProperties(Ids({line}), nullptr));
  EXPECT_EQ(manager.categoryOrder.size(), 3u);
}

// Takes a drawing through the whole round: ezdxf writes it, the bridge reads it, the rows edit it,
// and ezdxf reads the saved file. Checking with a separate library catches a mistake that the
// program's own reader and writer might share.
TEST_F(TextTest, DrawingEditsReadBackInDxf) {
  const std::string why = WhyNoDrawings();
  // The reason is empty when drawings can be made; otherwise the test is skipped and shows it.
  if (!why.empty()) GTEST_SKIP() << why;
  const std::string path = MakeDrawing(
      "in.dxf",
      "msp.add_text('plain', height=2.5, dxfattribs={'insert': (1, 1)})\n"
      "msp.add_mtext('multi', dxfattribs={'insert': (0, 5), 'char_height': 1, 'width': 20})\n"
      "block = doc.blocks.new('Door')\n"
      "block.add_line((0, 0), (1, 0))\n"
      "msp.add_blockref('Door', (2, 3), dxfattribs={'rotation': 10})\n");
  ASSERT_TRUE(ReadDrawing(path));
  // The ids are expected in the order in which the script adds the entities: text, multi-line
  // text, block reference. The line belongs to the block Door and not to model space, hence three.
  const std::vector<QyDbObjectId> ids = ModelSpaceIds();
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(Row(ids[0], L"文字", L"位置坐标")->GetPoint(), QyGePoint3d(1, 1, 0));
  EXPECT_EQ(Row(ids[2], L"几何图形", L"图块名")->GetString(), CString(L"Door"));
  EXPECT_NEAR(Row(ids[2], L"几何图形", L"旋转角度")->GetDouble(), 10, 1e-9);

  Row(ids[0], L"文字", L"高度")->SetDouble(-5);
  Row(ids[0], L"文字", L"宽度因子")->SetDouble(2);
  Row(ids[0], L"文字", L"内容")->SetString(L"edited");
  Row(ids[1], L"文字", L"文字对齐方式")->SetString(L"中中");
  Row(ids[1], L"文字", L"文字宽度")->SetDouble(12);
  Row(ids[2], L"几何图形", L"旋转角度")->SetDouble(30);
  Row(ids[2], L"几何图形", L"X缩放比例")->SetDouble(0);
  const std::string out = folder->File("out.dxf");
  // The temporary strings live until the end of the full expression, so the pointer from GetString
  // stays valid throughout the call.
  ASSERT_EQ(Database()->saveAs(CString(CStringA(out.c_str())).GetString(), nullptr, nullptr,
                               QyDb::kDefaultDwgVersion, QyDb::kSaveDxf),
            Qycore::eOk);
  const std::string read = RunOnDrawing(
      out,
      "msp = doc.modelspace()\n"
      "text = msp.query('TEXT')[0]\n"
      "mtext = msp.query('MTEXT')[0]\n"
      "ref = msp.query('INSERT')[0]\n"
      "print(text.dxf.text, text.dxf.height, text.dxf.width)\n"
      "print(mtext.dxf.attachment_point, mtext.dxf.width)\n"
      "print(round(ref.dxf.rotation, 9), ref.dxf.xscale, tuple(ref.dxf.insert)[:2])\n");
  // The edits as they arrive in the file: height -5 as 5.0, the middle centre alignment as
  // attachment point 5, the zero X scale as 1e-07. The insertion point is unchanged by the new
  // rotation.
  EXPECT_EQ(read, "edited 5.0 2.0\n5 12.0\n30.0 1e-07 (2.0, 3.0)\n");
}

TEST_F(TextTest, DimensionAndImageEditsReadBackInDxf) {
  const std::string why = WhyNoDrawings();
  if (!why.empty()) GTEST_SKIP() << why;
  const std::string path =
      MakeDrawing("in.dxf",
                  "msp.add_linear_dim(base=(5, 2), p1=(0, 0), p2=(10, 0)).render()\n"
                  "picture = doc.add_image_def(filename='pic.png', size_in_pixel=(75, 40))\n"
                  "msp.add_image(picture, insert=(1, 1), size_in_units=(7.5, 4))\n");
  ASSERT_TRUE(ReadDrawing(path));
  const std::vector<QyDbObjectId> ids = ModelSpaceIds();
  // The lines and text that render() draws for the dimension go into a block of their own, so
  // model space holds only the dimension and the image.
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(Row(ids[1], L"图片", L"宽度")->GetInt(), 7);
  Row(ids[0], L"文字", L"高度")->SetDouble(0.5);
  Row(ids[0], L"文字", L"替换")->SetString(L"<> mm");
  Row(ids[1], L"图片", L"宽度")->SetInt(-50);
  const std::string out = folder->File("out.dxf");
  ASSERT_EQ(Database()->saveAs(CString(CStringA(out.c_str())).GetString(), nullptr, nullptr,
                               QyDb::kDefaultDwgVersion, QyDb::kSaveDxf),
            Qycore::eOk);
  const std::string read = RunOnDrawing(
      out,
      "msp = doc.modelspace()\n"
      "dim = msp.query('DIMENSION')[0]\n"
      "image = msp.query('IMAGE')[0]\n"
      "print(dim.dxf.text, dim.override().get('dimtxt'))\n"
      "u = image.dxf.u_pixel\n"
      "print(round(u.magnitude * image.dxf.image_size.x, 9), tuple(image.dxf.insert)[:2])\n");
  // The height is found as the dimension's dimtxt value. DXF keeps the image's side per pixel, so
  // the width is the length of u_pixel times the pixel count: with 75 pixels each is about 0.667
  // long, and rounding removes the error of the product.
  EXPECT_EQ(read, "<> mm 0.5\n50.0 (1.0, 1.0)\n");
}
