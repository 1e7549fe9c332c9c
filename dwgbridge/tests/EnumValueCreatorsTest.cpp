// Numbers of enumerations across the creators: a number below, inside and beyond each
// enumeration, from the file on reading (text alignments, multi-line text attachment, flow and
// line spacing) or kept by the CAD API on writing (hatch style, object, pattern and gradient
// types, multiline justification, text alignments, visibility, dictionary merge style), gives
// the value it names, or the receiving enumeration's default when it names none.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbMline.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "dwgbridge/dictionaries/KvDictionaryConvert.h"
#include "dwgbridge/sdk/OdDbHatch.h"
#include "dwgbridge/sdk/OdDbMline.h"
#include "dwgbridge/sdk/OdDbText.h"
#include "dwgbridge/tests/CreatorTestSupport.h"

namespace {

using bridgetest::CreatorTest;

// Numbers below, at both ends of, inside and beyond an enumeration running first to last.
std::vector<int> Numbers(int first, int last) {
  // For a range of 0 to 5 this gives -32768, -1, 0, 2, 5, 6 and 32767. The outermost numbers are
  // the limits of a signed 16-bit integer. In a range of two values the middle rounds down to the
  // first, so that number is tried twice.
  return {-32768, first - 1, first, (first + last) / 2, last, last + 1, 32767};
}

// What each case is checked against. Both ends belong to the range: with 1 to 9 and fallback 1,
// the number 9 stays 9 while 0 and 10 give 1.
int Expected(int number, int first, int last, int fallback) {
  return number >= first && number <= last ? number : fallback;
}

// Adds nothing of its own: reading DXF text into kit entities and converting either way comes from
// the base fixture.
class EnumValueCreators : public CreatorTest {};

TEST_F(EnumValueCreators, ReadingTakesTheFilesNumbersOnlyWhenTheyNameAValue) {
  // A row pairs a builder, which splices the number into DXF text, with a getter that takes the
  // converted value back out as a plain int. The range in the row has to match the enumeration,
  // since both the numbers tried and the results expected are worked out from it.
  const struct {
    const char* what;
    int first, last, fallback;
    std::function<std::string(int)> entity;
    std::function<int(QyDbEntity*)> value;
  } cases[] = {
      {"text horizontal mode", 0, 5, 0,
       [](int n) {
         // The horizontal mode is group 72 and stands before the second AcDbText marker, whereas
         // the vertical mode of the next row is group 73 and stands after it. A group moved across
         // that marker would no longer be where DXF puts it for a TEXT.
         return "0\nTEXT\n8\n0\n100\nAcDbEntity\n100\nAcDbText\n10\n1\n20\n2\n30\n0\n40\n2\n"
                "1\nabc\n72\n" +
                std::to_string(n) + "\n11\n1\n21\n2\n31\n0\n100\nAcDbText\n";
       },
       [](QyDbEntity* e) { return static_cast<int>(QyDbText::cast(e)->horizontalMode()); }},
      {"text vertical mode", 0, 3, 0,
       [](int n) {
         // Group 72 is left out, so the vertical mode is the one alignment number that changes.
         return "0\nTEXT\n8\n0\n100\nAcDbEntity\n100\nAcDbText\n10\n1\n20\n2\n30\n0\n40\n2\n"
                "1\nabc\n11\n1\n21\n2\n31\n0\n100\nAcDbText\n73\n" +
                std::to_string(n) + "\n";
       },
       [](QyDbEntity* e) { return static_cast<int>(QyDbText::cast(e)->verticalMode()); }},
      {"multi-line text attachment", 1, 9, 1,
       [](int n) {
         // In an MTEXT group 71 is the attachment. This enumeration starts at 1, so 0 is already
         // outside it and must give 1.
         return "0\nMTEXT\n8\n0\n100\nAcDbEntity\n100\nAcDbMText\n10\n0\n20\n0\n30\n0\n40\n1\n"
                "41\n10\n71\n" +
                std::to_string(n) + "\n1\nabc\n";
       },
       [](QyDbEntity* e) { return static_cast<int>(QyDbMText::cast(e)->attachment()); }},
      {"multi-line text flow direction", 1, 5, 1,
       [](int n) {
         // The range 1 to 5 is tried at 1, 3 and 5 from the inside and at 0 and 6 just outside.
         return "0\nMTEXT\n8\n0\n100\nAcDbEntity\n100\nAcDbMText\n10\n0\n20\n0\n30\n0\n40\n1\n"
                "41\n10\n72\n" +
                std::to_string(n) + "\n1\nabc\n";
       },
       [](QyDbEntity* e) { return static_cast<int>(QyDbMText::cast(e)->flowDirection()); }},
      {"multi-line text line spacing style", 1, 2, 1,
       [](int n) {
         // Group 73 is the line spacing style in an MTEXT, not the vertical mode it is in a TEXT.
         return "0\nMTEXT\n8\n0\n100\nAcDbEntity\n100\nAcDbMText\n10\n0\n20\n0\n30\n0\n40\n1\n"
                "41\n10\n1\nabc\n73\n" +
                std::to_string(n) + "\n";
       },
       [](QyDbEntity* e) { return static_cast<int>(QyDbMText::cast(e)->lineSpacingStyle()); }},
  };
  // All rows share this loop, so the trace with the row's name and the number is what tells one
  // failure from another.
  for (const auto& c : cases) {
    for (int number : Numbers(c.first, c.last)) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(number));
      // A number out of range must still give a kit entity; the fallback is judged only after the
      // conversion.
      OdDbEntityPtr kit = ReadEntity(c.entity(number));
      ASSERT_FALSE(kit.isNull());
      std::unique_ptr<QyDbEntity> qy = Read(kit.get());
      // The getters dereference the result of their cast unchecked, so a missing entity has to
      // stop the test here.
      ASSERT_NE(qy, nullptr);
      EXPECT_EQ(c.value(qy.get()), Expected(number, c.first, c.last, c.fallback));
    }
  }
}

// A solid hatch of one square loop.
std::unique_ptr<QyDbHatch> SquareHatch() {
  auto hatch = std::make_unique<QyDbHatch>();
  QyArray<QyGePoint2d> vertices;
  // Only the first corner spells out its type; the bare braces after it take theirs from it.
  for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 4.0}, {0.0, 4.0}})
    vertices.append(QyGePoint2d(x, y));
  // One bulge per vertex, each zero, which makes all four sides straight.
  QyArray<double> bulges;
  for (int i = 0; i < 4; ++i) bulges.append(0.0);
  hatch->appendLoop(1, vertices, bulges);
  return hatch;
}

TEST_F(EnumValueCreators, WritingTakesTheCadApisNumbersOnlyWhenTheyNameAValue) {
  // Here the kit is the receiving side, so the fallbacks are the kit's own enumerators. They have
  // a column of their own because a default need not be the first value of its range.
  const struct {
    const char* what;
    int first, last, fallback;
    std::function<std::unique_ptr<QyDbEntity>(int)> make;
    std::function<int(OdDbEntity*)> value;
  } cases[] = {
      {"hatch style", 0, 2, OdDbHatch::kNormal,
       [](int n) {
         // The cast lets a number that names no style reach the setter, which a plain enumerator
         // could not do. The release then moves the hatch to a pointer of the base class, leaving
         // a single owner.
         auto h = SquareHatch();
         h->setHatchStyle(static_cast<QyDbHatch::HatchStyle>(n));
         return std::unique_ptr<QyDbEntity>(h.release());
       },
       [](OdDbEntity* e) { return static_cast<int>(OdDbHatch::cast(e)->hatchStyle()); }},
      {"hatch object type", 0, 1, OdDbHatch::kHatchObject,
       [](int n) {
         auto h = SquareHatch();
         h->setHatchObjectType(static_cast<QyDbHatch::HatchObjectType>(n));
         return std::unique_ptr<QyDbEntity>(h.release());
       },
       [](OdDbEntity* e) { return static_cast<int>(OdDbHatch::cast(e)->hatchObjectType()); }},
      {"hatch pattern type", 0, 2, OdDbHatch::kPreDefined,
       [](int n) {
         auto h = SquareHatch();
         // The pattern name stays the same for every number, so only the type varies.
         h->setPattern(static_cast<QyDbHatch::HatchPatternType>(n), _T("SOLID"));
         return std::unique_ptr<QyDbEntity>(h.release());
       },
       [](OdDbEntity* e) { return static_cast<int>(OdDbHatch::cast(e)->patternType()); }},
      {"hatch gradient type", 0, 1, OdDbHatch::kPreDefinedGradient,
       [](int n) {
         auto h = SquareHatch();
         // The hatch is made a gradient one before it gets its gradient type, so the number under
         // test belongs to a hatch that has a gradient.
         h->setHatchObjectType(QyDbHatch::kGradientObject);
         h->setGradient(static_cast<QyDbHatch::GradientPatternType>(n), _T("LINEAR"));
         return std::unique_ptr<QyDbEntity>(h.release());
       },
       [](OdDbEntity* e) { return static_cast<int>(OdDbHatch::cast(e)->gradientType()); }},
      {"text horizontal mode", 0, 5, OdDb::kTextLeft,
       [](int n) {
         auto t = std::make_unique<QyDbText>();
         t->setTextString(_T("abc"));
         t->setHorizontalMode(static_cast<QyDb::TextHorzMode>(n));
         return std::unique_ptr<QyDbEntity>(t.release());
       },
       [](OdDbEntity* e) { return static_cast<int>(OdDbText::cast(e)->horizontalMode()); }},
      {"text vertical mode", 0, 3, OdDb::kTextBase,
       [](int n) {
         auto t = std::make_unique<QyDbText>();
         t->setTextString(_T("abc"));
         t->setVerticalMode(static_cast<QyDb::TextVertMode>(n));
         return std::unique_ptr<QyDbEntity>(t.release());
       },
       [](OdDbEntity* e) { return static_cast<int>(OdDbText::cast(e)->verticalMode()); }},
      {"visibility", 0, 1, OdDb::kVisible,
       [](int n) {
         auto line = std::make_unique<QyDbLine>(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
         // This setter takes the number as it is, so no cast is needed.
         line->setVisibility(n);
         return std::unique_ptr<QyDbEntity>(line.release());
       },
       [](OdDbEntity* e) { return static_cast<int>(e->visibility()); }},
  };
  for (const auto& c : cases) {
    for (int number : Numbers(c.first, c.last)) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(number));
      std::unique_ptr<QyDbEntity> qy = c.make(number);
      // The CAD API entity stays owned by the test while the writer works from a bare pointer, and
      // both live until the value is compared.
      OdSmartPtr<OdDbEntity> od = Write(qy.get());
      ASSERT_FALSE(od.isNull());
      EXPECT_EQ(c.value(od.get()), Expected(number, c.first, c.last, c.fallback));
    }
  }
}

TEST_F(EnumValueCreators, AMultilinesJustificationAndADictionarysMergeStyleStayInRange) {
  // These numbers stay within a signed 8-bit integer, unlike the 16-bit limits that Numbers gives.
  for (int number : {-128, -1, 0, 1, 2, 3, 127}) {
    SCOPED_TRACE(number);
    QyDbMline mline;
    mline.setJustification(static_cast<QyDbMlineImp::Justification>(number));
    // The multiline lives on the stack, so writing must not take ownership of it.
    OdSmartPtr<OdDbEntity> od = Write(&mline);
    ASSERT_FALSE(od.isNull());
    EXPECT_EQ(static_cast<int>(OdDbMline::cast(od.get())->justification()),
              Expected(number, Mline::kTop, Mline::kBottom, Mline::kTop));
  }
  // The merge style is converted by a free function, so no entity is built. A number outside the
  // range, such as 32767, gives kDrcIgnore and not the lower end, kDrcNotApplicable.
  for (int number : Numbers(0, 5))
    EXPECT_EQ(static_cast<int>(MergeStyleQy2Od(number)),
              Expected(number, OdDb::kDrcNotApplicable, OdDb::kDrcUnmangleName, OdDb::kDrcIgnore))
        << number;
}

}  // namespace
