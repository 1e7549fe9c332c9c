// The DXF reader on input it must refuse or repair: every malformed file is an OdError (cut
// inside a group, values that are not numbers, counts beyond the data, DWG), a file cut between
// two groups is read up to the object it ends in and the host hears where it was cut, and
// references that are missing or of the wrong class become the null id while an object keeps
// the first owner that claims it (a dictionary entry naming an entity stays an entry that does
// not own it).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dwgbridge/sdk/OdDb2dPolyline.h"
#include "dwgbridge/sdk/OdDb2dVertex.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbPolyline.h"
#include "dwgbridge/sdk/OdDbSpline.h"
#include "dwgbridge/sdk/OdDbText.h"
#include "platform/testing/TempFolder.h"

namespace {

using Groups = std::vector<std::pair<int, std::string>>;

// Each pair gives two lines, the code without padding and then the value, so {0, "EOF"} becomes
// "0\nEOF\n". The text therefore ends between two groups; a test that wants a cut inside a group
// has to append the broken piece itself, as "10\n1.2" is appended further down.
std::string Dxf(const Groups& groups) {
  std::string out;
  for (const auto& [code, value] : groups) out += std::to_string(code) + "\n" + value + "\n";
  return out;
}

// An entities-only drawing around the groups.
std::string Entities(const Groups& groups) {
  // The section and the file are both closed properly around the caller's groups, so when such a
  // text is refused the cause lies in those groups and not in a missing ENDSEC or EOF.
  Groups all = {{0, "SECTION"}, {2, "ENTITIES"}};
  all.insert(all.end(), groups.begin(), groups.end());
  all.insert(all.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  return Dxf(all);
}

// The host services come from the caller, so that the warnings of the read can still be looked at
// afterwards. An OdError passes through; ReadCode and ReadOutcome are the helpers that turn it
// into a code.
OdDbDatabasePtr Read(ExHostAppServices& services, const std::string& text) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  stream->putBytes(text.data(), text.size());
  // Writing the bytes leaves the position behind the last one. Without going back to the start the
  // reader would find no data at all.
  stream->seek(0);
  return services.readFile(stream.get());
}

// Gives the error code of a read, or eOk, and drops the drawing at once. Each call has host
// services of its own, so nothing carries over from one case to the next. An exception that is not
// an OdError is not caught here and fails the test that called.
OdResult ReadCode(const std::string& text) {
  ExHostAppServices services;
  try {
    Read(services, text);
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

// Writes to memory, so the bytes of two passes can be compared directly and cut at any offset.
// Version 31 is the default, the newest of the versions the tests write.
std::string Write(OdDbDatabase* db, int version = 31) {
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  db->writeFile(out.get(), OdDb::kDxf, version);
  return std::string(out->data().begin(), out->data().end());
}

// A drawing with every kind of entity the writer knows, written by the writer itself.
std::string SampleDrawing() {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  OdDbBlockTableRecordPtr ms(db->getModelSpaceId().safeOpenObject(true));
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 2, 3));
  ms->appendOdDbEntity(line.get());
  // The application name is registered before the line carries extended data under it, because the
  // 1001 group that opens such data names a record of the APPID table.
  db->newRegApp("APP");
  OdResBufPtr xd = OdResBuf::newRb(1001, "APP");
  // The chain is built front to back: 1001 names the application, 1000 holds a string and 1010 a
  // point. The point puts a code from 1010 on into the file, which the cut test has to treat like
  // the points of the geometry.
  xd->setNext(OdResBuf::newRb(1000, "x"));
  xd->next()->setNext(OdResBuf::newRb(1010, OdGePoint3d(1, 2, 3)));
  line->setXData(xd.get());
  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  // Gives the vertices (0,0), (1,1), (2,4) and (3,9), each with a bulge and two different widths,
  // so that the optional groups of a vertex are written as well.
  for (unsigned i = 0; i < 4; ++i) pl->addVertexAt(i, OdGePoint2d(i, i * i), 0.25, 0.1, 0.2);
  ms->appendOdDbEntity(pl.get());
  OdDbSplinePtr sp = OdDbSpline::createObject();
  // The counts must agree: degree 2 with three control points needs 3 + 2 + 1 = 6 knots, and there
  // is one weight for each control point. The middle weight of 0.5 makes the curve truly rational.
  sp->setNurbsData(2, true, false, false,
                   {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 0, 0)},
                   OdGeKnotVector({0, 0, 0, 1, 1, 1}), {1, 0.5, 1});
  ms->appendOdDbEntity(sp.get());
  OdDb2dPolylinePtr p2 = OdDb2dPolyline::createObject();
  // The polyline joins model space before it gets its vertices, so appendVertex works on an object
  // that already belongs to the database.
  ms->appendOdDbEntity(p2.get());
  for (int i = 0; i < 3; ++i) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(OdGePoint3d(i, 0, 0));
    p2->appendVertex(v.get());
  }
  OdDbTextPtr text = OdDbText::createObject();
  // A line feed written raw would split the value into two lines and shift every code and value
  // after it. DXF writes control characters with a caret, so a real caret has to be told apart
  // from that form too. The text is appended last; the test of control characters finds it as the
  // last entity of model space.
  text->setTextString("text with a\nline break and ^ caret");
  ms->appendOdDbEntity(text.get());
  return Write(db.get());
}

// What a read gives: its code, the warnings the host heard and the entities of model space.
struct Outcome {
  OdResult code = eOk;
  std::vector<std::string> warnings;
  std::size_t entities = 0;
};

// The check runs inside the try block while the drawing is still open, so an OdError thrown by the
// check is reported as the code of the read. On a refused read the check is not called and the
// number of entities stays 0.
Outcome ReadOutcome(const std::string& text,
                    const std::function<void(OdDbDatabase*)>& check = nullptr) {
  ExHostAppServices services;
  Outcome out;
  try {
    OdDbDatabasePtr db = Read(services, text);
    out.entities =
        OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->entityIds().size();
    if (check) check(db.get());
  } catch (const OdError& e) {
    out.code = e.code();
  }
  // Copied after the try block, so that the warnings heard before a refusal are kept as well.
  out.warnings = services.warnings();
  return out;
}

// Looks for a part of a warning, not the whole text. An expected warning may therefore stop early,
// before a remark the reader adds at the end.
bool Has(const std::vector<std::string>& warnings, const std::string& part) {
  for (const std::string& w : warnings)
    if (w.find(part) != std::string::npos) return true;
  return false;
}

// True for the codes that open a point, whose y must follow under a code ten higher, as 20 follows
// 10. A file that ends right after such a group has half a point. After the y it can be read,
// since the z may be missing.
bool IsPointX(int code) {
  return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) ||
         (code >= 210 && code <= 213) || (code >= 1010 && code <= 1013);
}

// A file cut at any byte is refused, or, cut between two groups, read up to the object it ends
// in with a warning naming the section it was cut in: never taken for a whole drawing. What is
// read of model space grows with the cut and never holds more than the whole file.
TEST(DxfSafety, AFileCutAtAnyPlaceIsRefusedOrReadWithTheCutReported) {
  const std::string full = SampleDrawing();
  const Outcome whole = ReadOutcome(full);
  ASSERT_EQ(whole.code, eOk);
  EXPECT_TRUE(whole.warnings.empty());
  // This is the offset of the value EOF, behind the line with its code 0. Each prefix shorter than
  // this lacks the end of the file, so none of them may pass as a whole drawing.
  const std::size_t end = full.rfind("EOF");
  ASSERT_NE(end, std::string::npos);
  int refused = 0, read = 0;
  // Steps of 7 bytes do not follow the lengths of the lines, so the cuts fall into codes, into
  // values and now and then exactly between two groups, without a read for each single byte.
  for (std::size_t cut = 0; cut < end; cut += 7) {
    const Outcome o = ReadOutcome(full.substr(0, cut));
    if (o.code == eOk) {
      ++read;
      EXPECT_TRUE(Has(o.warnings, "the file is cut short")) << "cut at " << cut;
    } else {
      ++refused;
      EXPECT_EQ(o.code, eBadDxfFile) << "cut at " << cut;
    }
  }
  // Both bounds keep the loop honest: if the sample shrank or the cuts all ended in the same way,
  // one of the two branches above would hardly be tested and the loop would still pass.
  EXPECT_GT(refused, 100);
  EXPECT_GT(read, 10);

  // After every group: read, but inside a point; the warning names the section.
  std::size_t pos = 0, groups = 0, lastEntities = 0;
  // The walk keeps its own idea of where the file stands. Between SECTION and ENDSEC started is
  // true; section is empty until the name group has come, and lastWhole is the last section that
  // was closed. The wording expected of the warning follows from these three.
  std::string section, lastWhole, previousValue;
  bool started = false;
  while (pos < end) {
    // A group is two lines: the first line feed ends the code, the second ends the value. After
    // the step pos stands at the start of the next group, so the prefix up to pos ends exactly
    // between two groups.
    const std::size_t codeEnd = full.find('\n', pos), valueEnd = full.find('\n', codeEnd + 1);
    const int code = std::stoi(full.substr(pos, codeEnd - pos));
    const std::string value = full.substr(codeEnd + 1, valueEnd - codeEnd - 1);
    pos = valueEnd + 1;
    if (code == 0 && value == "SECTION") started = true;
    // Only the first group 2 after SECTION is the section's name. Without the test for an empty
    // name, the later groups 2, such as the names of layers and blocks, would overwrite it.
    if (code == 2 && started && section.empty()) section = value;
    if (code == 0 && value == "ENDSEC") {
      lastWhole = section;
      section.clear();
      started = false;
    }
    // After the last ENDSEC pos is still before end, so that prefix is tested. Only the EOF group
    // itself moves pos past end, and with it the file is whole and has no cut to report.
    if (pos >= end) break;
    ++groups;
    const Outcome o = ReadOutcome(full.substr(0, pos));
    // Half a point is refused like a cut inside a group. The step is skipped before lastEntities
    // is set, so the next readable prefix is compared with the last one that could be read.
    if (IsPointX(code)) {
      EXPECT_EQ(o.code, eBadDxfFile) << "after group " << groups;
      continue;
    }
    ASSERT_EQ(o.code, eOk) << "after group " << groups << " (" << code << " " << value << ")";
    // There are three places to name. After the ENDSEC of HEADER it is "after its HEADER section",
    // after the next 0 SECTION "where a section starts", and once the name has come "in its TABLES
    // section" or whichever section it is.
    const std::string where = !started          ? "after its " + lastWhole + " section"
                              : section.empty() ? std::string("where a section starts")
                                                : "in its " + section + " section";
    EXPECT_TRUE(Has(o.warnings, "the file is cut short " + where))
        << "after group " << groups << ": " << (o.warnings.empty() ? "" : o.warnings.back());
    // More data must never cost an entity: one that was complete in a shorter prefix has to be
    // there in each longer one.
    EXPECT_GE(o.entities, lastEntities) << "after group " << groups;
    EXPECT_LE(o.entities, whole.entities) << "after group " << groups;
    // Holds for the prefix that ends with the ENDSEC of ENTITIES. The last entity is then closed
    // by that group, so none may be missing, although the sections behind it are.
    if (!started && lastWhole == "ENTITIES") {
      EXPECT_EQ(o.entities, whole.entities);
    }
    lastEntities = o.entities;
  }
  // Guards the walk itself. If it lost step with the pairs of lines or stopped early, few groups
  // would be counted and the checks above would prove little.
  EXPECT_GT(groups, 500u);
  EXPECT_EQ(lastEntities, whole.entities);
}

// A file whose data ends between two groups, before EOF: what was read whole stays, the object
// it ends in (a polyline or block reference with its vertices or attributes) is left out, and
// the host hears where the file was cut.
TEST(DxfSafety, AFileEndingBetweenGroupsIsReadUpToTheObjectItEndsIn) {
  const Groups line = {{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}};
  // Puts one whole line in front of the tail, so a count of 1 means that the tail was left out and
  // 2 that it was kept. With close the section gets its ENDSEC, but EOF is never added.
  auto entities = [&](Groups tail, bool close) {
    Groups g = {{0, "SECTION"}, {2, "ENTITIES"}};
    g.insert(g.end(), line.begin(), line.end());
    g.insert(g.end(), tail.begin(), tail.end());
    if (close) g.push_back({0, "ENDSEC"});
    return Dxf(g);
  };
  // Gives a check that can be stored in a case. It keeps the two name pointers, which is fine for
  // string literals that live as long as the program. Any table name other than LAYER stands for
  // the block table.
  auto hasRecord = [](const char* table, const char* name, bool expected) {
    return [=](OdDbDatabase* db) {
      const OdDbObjectId tableId =
          std::string(table) == "LAYER" ? db->getLayerTableId() : db->getBlockTableId();
      EXPECT_EQ(!db->findRecord(tableId, name).isNull(), expected) << table << " " << name;
    };
  };
  // The reader knows that an object is complete when the next group 0 arrives. That is why a
  // second LINE with all its groups is still left out when the data ends there (count 1), while
  // the same LINE followed by ENDSEC is kept (count 2). The number is that of model space alone,
  // so cases that cut other sections expect 0.
  struct Case {
    const char* what;
    std::string text;
    std::size_t entities;
    const char* warning;
    std::function<void(OdDbDatabase*)> check;
  } cases[] = {
      {"cut inside an entity", entities({{0, "LINE"}, {8, "0"}, {10, "5"}, {20, "5"}}, false), 1,
       "the file is cut short in its ENTITIES section; the LINE it ends in is left out", nullptr},
      {"cut after an entity's last group", entities(line, false), 1,
       "the file is cut short in its ENTITIES section; the LINE it ends in is left out", nullptr},
      {"no EOF", entities(line, true), 2,
       "the file is cut short after its ENTITIES section, without EOF", nullptr},
      {"cut among a polyline's vertices",
       entities({{0, "POLYLINE"},
                 {66, "1"},
                 {0, "VERTEX"},
                 {10, "0"},
                 {20, "0"},
                 {0, "VERTEX"},
                 {10, "1"},
                 {20, "1"}},
                false),
       1, "the POLYLINE it ends in is left out", nullptr},
      {"cut in a polyline's end",
       entities({{0, "POLYLINE"}, {66, "1"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "SEQEND"}},
                false),
       1, "the POLYLINE it ends in is left out", nullptr},
      {"cut among a reference's attributes",
       entities({{0, "INSERT"}, {2, "B"}, {66, "1"}, {0, "ATTRIB"}, {1, "v"}, {2, "T"}}, false), 1,
       "the INSERT it ends in is left out", nullptr},
      {"cut inside a block",
       Dxf({{0, "SECTION"},
            {2, "BLOCKS"},
            {0, "BLOCK"},
            {2, "B"},
            {70, "0"},
            {10, "0"},
            {20, "0"},
            {0, "LINE"},
            {10, "0"},
            {20, "0"},
            {11, "1"},
            {21, "1"},
            {0, "CIRCLE"},
            {40, "1"}}),
       0, "the file is cut short in its BLOCKS section; the CIRCLE it ends in is left out",
       [](OdDbDatabase* db) {
         // The block stays although its ENDBLK never came. Its LINE was ended by the CIRCLE that
         // follows and is kept; the CIRCLE has nothing behind it and is dropped, which leaves one
         // entity.
         OdDbBlockTableRecordPtr b(db->findRecord(db->getBlockTableId(), "B").safeOpenObject());
         EXPECT_EQ(b->entityIds().size(), 1u);
       }},
      {"cut inside a block's head",
       Dxf({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {70, "0"}}), 0,
       "the BLOCK it ends in is left out", hasRecord("BLOCK_RECORD", "B", false)},
      {"cut inside a table's record",
       Dxf({{0, "SECTION"},
            {2, "TABLES"},
            {0, "TABLE"},
            {2, "LAYER"},
            {0, "LAYER"},
            {2, "KEPT"},
            {70, "0"},
            {62, "1"},
            {0, "LAYER"},
            {2, "CUT"},
            {70, "0"}}),
       0, "the file is cut short in its TABLES section; the LAYER record it ends in is left out",
       [&](OdDbDatabase* db) {
         // KEPT was ended by the group 0 of the next record, while nothing ends CUT, even though
         // its name and flags were read.
         hasRecord("LAYER", "KEPT", true)(db);
         hasRecord("LAYER", "CUT", false)(db);
       }},
      {"cut inside the header",
       Dxf({{0, "SECTION"},
            {2, "HEADER"},
            {9, "$ACADVER"},
            {1, "AC1015"},
            {9, "$INSUNITS"},
            {70, "4"},
            {9, "$EXTMIN"},
            {10, "1"},
            {20, "2"}}),
       0, "in its HEADER section; the header variable $EXTMIN it ends in is left out",
       [](OdDbDatabase* db) {
         // A header variable is ended by the next group 9. $INSUNITS is followed by one; $EXTMIN
         // has its x and y but nothing after them that shows it is complete, so it is dropped
         // whole.
         EXPECT_TRUE(db->getSysVar("$INSUNITS"));
         EXPECT_FALSE(db->getSysVar("$EXTMIN"));
       }},
      {"cut inside the classes",
       Dxf({{0, "SECTION"}, {2, "CLASSES"}, {0, "CLASS"}, {1, "KVTHING"}}), 0,
       "in its CLASSES section; the CLASS it ends in is left out", nullptr},
      {"cut inside the objects",
       Dxf({{0, "SECTION"},
            {2, "OBJECTS"},
            {0, "DICTIONARY"},
            {5, "C"},
            {0, "XRECORD"},
            {5, "D"},
            {1, "data"}}),
       0, "in its OBJECTS section; the XRECORD it ends in is left out", nullptr},
      {"cut in an unknown section", Dxf({{0, "SECTION"}, {2, "KVOWN"}, {1, "x"}}), 0,
       "the file is cut short in its KVOWN section", nullptr},
      {"cut at a section's start", Dxf({{0, "SECTION"}}), 0,
       "the file is cut short where a section starts", nullptr},
      {"cut at the second section's start",
       Dxf({{0, "SECTION"}, {2, "HEADER"}, {0, "ENDSEC"}, {0, "SECTION"}}), 0,
       "the file is cut short where a section starts, after its HEADER section", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An OdError from the case's own check, for example a record that cannot be opened, arrives as
    // the code and stops the test at the next line.
    const Outcome o = ReadOutcome(c.text, c.check);
    ASSERT_EQ(o.code, eOk);
    EXPECT_EQ(o.entities, c.entities);
    EXPECT_TRUE(Has(o.warnings, c.warning)) << (o.warnings.empty() ? "" : o.warnings.back());
  }
  // Cut inside a group it stays refused; so is a section that EOF ends.
  EXPECT_EQ(ReadCode(entities({{0, "LINE"}, {8, "0"}}, false) + "10\n1.2"), eBadDxfFile);
  EXPECT_EQ(ReadCode(entities({}, false) + "0\nEOF\n"), eBadDxfFile);
}

TEST(DxfSafety, ControlCharactersInTextsCannotBreakTheFile) {
  ExHostAppServices services;
  OdDbDatabasePtr db = Read(services, SampleDrawing());
  OdDbBlockTableRecordPtr ms(db->getModelSpaceId().safeOpenObject());
  // The text was the last entity appended to the sample. Its string has gone through one write and
  // one read, so a wrong escape on either side shows here.
  OdDbTextPtr text(ms->entityIds().back().safeOpenObject());
  EXPECT_EQ(text->textString().utf8(), "text with a\nline break and ^ caret");
}

// A file whose line ends were converted twice ends its lines with "\r\r\n". Those carriage
// returns are not part of any value, also not of a group the reader keeps without knowing it,
// which is written back as it was read: each pass through the writer used to lose one.
TEST(DxfSafety, CarriageReturnsBeforeALineFeedBelongToTheLineEnd) {
  // The group 9 is not a field of a TEXT. The group 1 behind it must not replace the string read
  // before it, which is why "abc" is still expected below.
  const std::string plain = Entities({{0, "TEXT"},
                                      {8, "0"},
                                      {10, "1"},
                                      {20, "2"},
                                      {40, "0.5"},
                                      {1, "abc"},
                                      {9, "$KEPT"},
                                      {1, "value"}});
  std::string doubled;
  // Three carriage returns stand before each line feed, one more than in a file converted twice.
  // Taking off a fixed number of one or two would leave some behind in the values.
  for (char c : plain) doubled += c == '\n' ? std::string("\r\r\r\n") : std::string(1, c);
  ExHostAppServices services;
  OdDbDatabasePtr fromPlain = Read(services, plain);
  OdDbDatabasePtr fromDoubled = Read(services, doubled);
  OdDbBlockTableRecordPtr ms(fromDoubled->getModelSpaceId().safeOpenObject());
  ASSERT_EQ(ms->entityIds().size(), 1u);
  OdDbTextPtr text(ms->entityIds().back().safeOpenObject());
  EXPECT_EQ(text->textString().utf8(), "abc");
  const std::string written = Write(fromDoubled.get());
  // Comparing whole files also covers the kept groups, which have no accessor in this test. A
  // carriage return left in one of them would make the bytes differ.
  EXPECT_EQ(written, Write(fromPlain.get()));
  EXPECT_EQ(written.find('\r'), std::string::npos);
  // The first write places the kept group after the subclass markers the file lacked; from
  // then on every pass gives the same bytes.
  OdDbDatabasePtr again = Read(services, written);
  const std::string second = Write(again.get());
  OdDbDatabasePtr third = Read(services, second);
  EXPECT_EQ(Write(third.get()), second);
}

TEST(DxfSafety, MalformedValuesAndCountsAreRefusedBeforeAnythingIsAllocated) {
  // Counts are measured against the data that is there: 2000000000 vertices with one point behind
  // them are refused, while 4 vertices with exactly four points at the end of the entity are
  // accepted, so the limit must not be too strict by one. The binary cases give their lengths
  // because the strings hold zero bytes: the opening mark has 18 + 2 + 1 + 1 = 22 bytes, and the
  // EOF group has 2 for the code, 3 letters and a closing zero, 6 in all.
  struct Case {
    const char* what;
    std::string text;
    OdResult code;
  } cases[] = {
      {"empty file", "", eBadDxfFile},
      {"only the end", Dxf({{0, "EOF"}}), eOk},
      {"a code that is not a number", "x\nSECTION\n", eBadDxfFile},
      {"a section without its end", Dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "EOF"}}),
       eBadDxfFile},
      {"a coordinate that is not a number", Entities({{0, "LINE"}, {10, "abc"}, {20, "0"}}),
       eBadDxfFile},
      {"a coordinate that is not finite", Entities({{0, "LINE"}, {10, "nan"}, {20, "0"}}),
       eBadDxfFile},
      {"a point without its y", Entities({{0, "LINE"}, {10, "1"}, {11, "2"}, {21, "3"}}),
       eBadDxfFile},
      {"a header point without its y",
       Dxf({{0, "SECTION"},
            {2, "HEADER"},
            {9, "$INSBASE"},
            {10, "1"},
            {9, "$X"},
            {0, "ENDSEC"},
            {0, "EOF"}}),
       eBadDxfFile},
      {"a 16-bit value out of range", Entities({{0, "LWPOLYLINE"}, {70, "99999"}}), eBadDxfFile},
      {"a vertex count beyond the data",
       Entities({{0, "LWPOLYLINE"}, {90, "2000000000"}, {10, "0"}, {20, "0"}}), eBadDxfFile},
      {"a negative vertex count", Entities({{0, "LWPOLYLINE"}, {90, "-1"}}), eBadDxfFile},
      {"the last entity's count that its own groups hold",
       Entities({{0, "LWPOLYLINE"},
                 {90, "4"},
                 {10, "0"},
                 {20, "0"},
                 {10, "1"},
                 {20, "0"},
                 {10, "2"},
                 {20, "0"},
                 {10, "3"},
                 {20, "0"}}),
       eOk},
      {"a knot count beyond the data", Entities({{0, "SPLINE"}, {72, "99999999"}, {40, "0"}}),
       eBadDxfFile},
      {"a width before any vertex", Entities({{0, "LWPOLYLINE"}, {40, "1"}, {10, "0"}, {20, "0"}}),
       eBadDxfFile},
      {"a dash value before any dash",
       Dxf({{0, "SECTION"},
            {2, "TABLES"},
            {0, "TABLE"},
            {2, "LTYPE"},
            {0, "LTYPE"},
            {2, "L"},
            {74, "0"},
            {0, "ENDTAB"},
            {0, "ENDSEC"},
            {0, "EOF"}}),
       eBadDxfFile},
      {"a binary chunk of odd length", Entities({{0, "LINE"}, {1001, "APP"}, {1004, "ABC"}}),
       eBadDxfFile},
      {"a binary chunk that is not hexadecimal",
       Entities({{0, "LINE"}, {1001, "APP"}, {1004, "ZZ"}}), eBadDxfFile},
      {"a block without a name",
       Dxf({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "EOF"}}),
       eBadDxfFile},
      {"a binary DXF whose first group is cut",
       std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "rest", eBadDxfFile},
      {"a binary DXF without any group", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22),
       eBadDxfFile},
      {"a binary DXF of only its end",
       std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + std::string("\0\0EOF\0", 6), eOk},
      {"a DWG", std::string("AC1032\0\0\0\0", 10), eFileFormatUnavailable},
  };
  // The cases share nothing, and the loop goes on after a failure, so one run shows each case that
  // gives another code.
  for (const Case& c : cases) EXPECT_EQ(ReadCode(c.text), c.code) << c.what;
}

// Groups the reader keeps without understanding them are written back as read, and read again
// they may land where a field takes them: a value that is not of its code's kind is refused
// on the first read, as it is where a field reads it.
TEST(DxfSafety, KeptGroupsMustHoldValuesOfTheirCodesKind) {
  // The code decides which values are allowed. 70000 does not fit the 16 bits of group 280, but
  // -70000 is fine in the 32 bits of group 90; 1e999 is beyond a double; 310 needs pairs of
  // hexadecimal digits in either case, so "ABC" fails. Text in group 1 may be anything. A 330 that
  // is no handle is accepted too, as a bad reference is not a reason to refuse the file.
  struct Case {
    int code;
    const char* value;
    OdResult expected;
  } cases[] = {
      {62, "2*6", eBadDxfFile},
      {370, "AcDbEntity", eBadDxfFile},
      {30, "-N<", eBadDxfFile},
      {90, "x", eBadDxfFile},
      {280, "70000", eBadDxfFile},
      {40, "1e999", eBadDxfFile},
      {310, "001$dimlty12233", eBadDxfFile},
      {310, "ABC", eBadDxfFile},
      {62, "5", eOk},
      {370, "-3", eOk},
      {40, "1.5", eOk},
      {90, "-70000", eOk},
      {310, "00FFa0", eOk},
      {1, "2*6", eOk},
      {330, "ZZ", eOk},
  };
  for (const Case& c : cases) {
    // One type the reader knows and one it does not. The value stands behind a subclass marker
    // that belongs to neither, so it is kept as a group and not read into a field, and both ways
    // must check it alike.
    for (const char* type : {"LINE", "UNKNOWN_THING"}) {
      const std::string file = Entities(
          {{0, type}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbOther"}, {c.code, c.value}});
      EXPECT_EQ(ReadCode(file), c.expected) << type << " group " << c.code << " " << c.value;
    }
  }
}

TEST(DxfSafety, DwgAndUnknownVersionsAreRefusedByName) {
  ExHostAppServices services;
  kvtest::TempFolder folder("odsdk-safety");
  const std::string dwg = folder.Write("drawing.dwg", "AC1027 whatever");
  try {
    services.readFile(OdString(dwg));
    FAIL() << "a DWG was read";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eFileFormatUnavailable);
    EXPECT_NE(std::string(e.description()).find("DWG format unavailable"), std::string::npos);
  }
  // A file that is not there is reported with the same exception type, so a host needs one handler
  // for both.
  EXPECT_THROW(services.readFile(OdString(folder.File("missing.dxf"))), OdError);
  OdDbDatabasePtr db = services.createDatabase();
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  // Numbers between the writable versions, and others below and above them. All attempts share one
  // stream, which must still be empty at the end: the version has to be checked before the first
  // byte is written.
  for (int version : {16, 24, 26, 28, 30, 32, 33}) {
    try {
      db->writeFile(out.get(), OdDb::kDxf, version);
      ADD_FAILURE() << "version " << version << " was written";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eInvalidVersion) << version;
    }
  }
  try {
    db->writeFile(OdString(folder.File("out.dwg")), OdDb::kDwg, 31);
    ADD_FAILURE() << "a DWG was written";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eFileFormatUnavailable);
  }
  EXPECT_EQ(out->length(), 0u);
  // A refused save leaves the file it would have replaced as it was.
  const std::string kept = folder.Write("kept.dxf", "old contents");
  // Version 24 is refused. Had the target been opened for writing before that check, the old
  // contents would be gone by the time of the exception.
  EXPECT_THROW(db->writeFile(OdString(kept), OdDb::kDxf, 24), OdError);
  EXPECT_EQ(kvtest::ReadFile(kept), "old contents");
  for (int version : {23, 25, 27, 29, 31})
    EXPECT_EQ(ReadCode(Write(db.get(), version)), eOk) << version;
}

// A drawing whose references go wrong in every way the reader repairs.
std::string WrongReferences() {
  return Dxf({
      {0, "SECTION"},
      {2, "HEADER"},
      {9, "$ACADVER"},
      {1, "AC1027"},
      {9, "$HANDSEED"},
      {5, "100"},
      {0, "ENDSEC"},
      {0, "SECTION"},
      {2, "TABLES"},
      {0, "TABLE"},
      {2, "BLOCK_RECORD"},
      {5, "1"},
      {330, "0"},
      {100, "AcDbSymbolTable"},
      {70, "2"},
      {0, "BLOCK_RECORD"},
      {5, "2"},
      {330, "1"},
      {100, "AcDbSymbolTableRecord"},
      {100, "AcDbBlockTableRecord"},
      {2, "*Model_Space"},
      {340, "10"},  // a layout pointer to a line
      {0, "BLOCK_RECORD"},
      {5, "3"},
      {330, "1"},
      {100, "AcDbSymbolTableRecord"},
      {100, "AcDbBlockTableRecord"},
      {2, "*Paper_Space"},
      {340, "77"},  // to nothing
      {0, "ENDTAB"},
      {0, "ENDSEC"},
      {0, "SECTION"},
      {2, "ENTITIES"},
      {0, "LINE"},
      {5, "10"},
      {102, "{ACAD_XDICTIONARY"},
      {360, "11"},
      {102, "}"},  // a line as dictionary
      {102, "{ACAD_REACTORS"},
      {330, "99"},
      {102, "}"},
      {330, "2"},
      {100, "AcDbEntity"},
      {8, "NOLAYER"},
      {100, "AcDbLine"},
      {10, "0"},
      {20, "0"},
      {30, "0"},
      {11, "1"},
      {21, "1"},
      {31, "0"},
      {0, "LINE"},
      {5, "11"},
      {330, "2"},
      {100, "AcDbEntity"},
      {8, "0"},
      {100, "AcDbLine"},
      {10, "0"},
      {20, "0"},
      {0, "LINE"},
      {5, "11"},
      {330, "2"},
      {100, "AcDbEntity"},
      {8, "0"},
      {100, "AcDbLine"},
      {10, "5"},
      {20, "5"},
      {0, "INSERT"},
      {5, "12"},
      {330, "2"},
      {100, "AcDbEntity"},
      {8, "0"},
      {100, "AcDbBlockReference"},
      {2, "NOBLOCK"},
      {10, "0"},
      {20, "0"},
      {0, "ENDSEC"},
      {0, "SECTION"},
      {2, "OBJECTS"},
      {0, "DICTIONARY"},
      {5, "20"},
      {330, "0"},
      {100, "AcDbDictionary"},
      {3, "FIRST"},
      {350, "21"},
      {3, "SECOND"},
      {350, "22"},
      {3, "SELF"},
      {350, "20"},
      {3, "MISSING"},
      {350, "AB"},
      {0, "DICTIONARY"},
      {5, "21"},
      {330, "20"},
      {100, "AcDbDictionary"},
      {3, "X"},
      {350, "23"},
      {0, "DICTIONARY"},
      {5, "22"},
      {330, "20"},
      {100, "AcDbDictionary"},
      {3, "X"},
      {350, "23"},
      {3, "UP"},
      {350, "20"},
      {3, "LINE"},
      {350, "10"},
      {0, "XRECORD"},
      {5, "23"},
      {330, "21"},
      {100, "AcDbXrecord"},
      {280, "1"},
      {1, "data"},
      {40, "2.5"},
      {330, "10"},
      {340, "FFFF"},
      {70, "3"},
      {0, "ENDSEC"},
      {0, "EOF"},
  });
}

TEST(DxfSafety, MissingAndWrongClassReferencesBecomeNullAndTheFirstOwnerStays) {
  ExHostAppServices services;
  OdDbDatabasePtr db = Read(services, WrongReferences());
  OdDbBlockTableRecordPtr ms(db->getModelSpaceId().safeOpenObject());
  OdDbBlockTableRecordPtr ps(db->getPaperSpaceId().safeOpenObject());
  EXPECT_TRUE(ms->getLayoutId().isNull());  // pointed at a line
  EXPECT_TRUE(ps->getLayoutId().isNull());  // pointed at nothing
  // No entity is thrown away for a bad reference: the line with the repeated handle and the INSERT
  // without a block are both there, in the order of the file.
  ASSERT_EQ(ms->entityIds().size(), 4u);
  OdDbLinePtr first(ms->entityIds()[0].safeOpenObject());
  EXPECT_TRUE(first->extensionDictionary().isNull());
  // Either form is accepted: the reactor that leads to nothing may be removed from the list or
  // stay in it as a null id.
  EXPECT_TRUE(first->getPersistentReactors().empty() || first->getPersistentReactors()[0].isNull());
  EXPECT_EQ(first->layer().utf8(), "NOLAYER");  // the layer the table lacked was made
  // The second object of handle 11 got a handle of its own.
  EXPECT_EQ(ms->entityIds()[1].getHandle().value(), 0x11u);
  EXPECT_NE(ms->entityIds()[2].getHandle().value(), 0x11u);
  EXPECT_FALSE(services.warnings().empty());
  OdDbBlockReferencePtr ref(ms->entityIds()[3].safeOpenObject());
  EXPECT_TRUE(ref->blockTableRecord().isNull());

  OdDbDictionaryPtr root(db->getNamedObjectsDictionaryId().safeOpenObject());
  // Dictionary 20 comes first in the OBJECTS section and has owner 0; it is taken as the root with
  // its own handle, instead of a new root being made beside it.
  EXPECT_EQ(root->handle().value(), 0x20u);
  EXPECT_TRUE(root->has("FIRST"));
  EXPECT_TRUE(root->has("SECOND"));
  // An entry for itself would make the root its own owner, and handle AB belongs to no object.
  // Both entries disappear instead of staying with a null id.
  EXPECT_FALSE(root->has("SELF"));
  EXPECT_FALSE(root->has("MISSING"));
  OdDbDictionaryPtr d1(root->getAt("FIRST").safeOpenObject()),
      d2(root->getAt("SECOND").safeOpenObject());
  EXPECT_TRUE(d1->has("X"));
  EXPECT_FALSE(d2->has("X"));   // the record keeps its first owner
  EXPECT_FALSE(d2->has("UP"));  // the root is nobody's entry
  // An entry naming an entity stays an entry; the entity stays its block's.
  EXPECT_EQ(d2->getAt("LINE"), first->objectId());
  EXPECT_EQ(first->ownerId(), db->getModelSpaceId());
  OdDbXrecordPtr x(d1->getAt("X").safeOpenObject());
  EXPECT_EQ(x->ownerId(), d1->objectId());
  int n = 0;
  // The data of the record are the groups 1, 40, 330, 340 and 70, five in all; the 280 before them
  // is the record's own flag and is not in the chain. The 340 that leads to nothing keeps its
  // place with a null id, so the positions of the values behind it do not shift.
  for (OdResBufPtr p = x->rbChain(); p; p = p->next(), ++n) {
    if (p->restype() == 330) {
      EXPECT_EQ(p->getObjectId(), first->objectId());
    }
    if (p->restype() == 340) {
      EXPECT_TRUE(p->getObjectId().isNull());
    }
  }
  EXPECT_EQ(n, 5);

  // What was read writes out and reads back; the reference to no block is left out.
  const std::string written = Write(db.get());
  OdDbDatabasePtr again = Read(services, written);
  OdDbBlockTableRecordPtr ms2(again->getModelSpaceId().safeOpenObject());
  // Of the four entities three come back: the INSERT lost its block on the first read, and without
  // a block name there is nothing that could be written for it.
  EXPECT_EQ(ms2->entityIds().size(), 3u);
}

// A block is written under its record's name: a block record without one is dropped, or the
// file written would hold a block without a name, which no reader takes (found by the fuzz
// target of the reader).
TEST(DxfSafety, ABlockRecordWithoutANameIsDropped) {
  ExHostAppServices services;
  OdDbDatabasePtr db = Read(services, Dxf({{0, "SECTION"},
                                           {2, "TABLES"},
                                           {0, "TABLE"},
                                           {2, "BLOCK_RECORD"},
                                           {0, "BLOCK_RECORD"},
                                           {5, "40"},
                                           {100, "AcDbSymbolTableRecord"},
                                           {100, "AcDbBlockTableRecord"},
                                           {2, ""},
                                           {0, "BLOCK_RECORD"},
                                           {5, "41"},
                                           {100, "AcDbSymbolTableRecord"},
                                           {100, "AcDbBlockTableRecord"},
                                           {70, "0"},
                                           {0, "ENDTAB"},
                                           {0, "ENDSEC"},
                                           {0, "EOF"}}));
  // Handles are hexadecimal in the file, so "40" is 0x40. Neither record may leave an object
  // behind that the handle still finds; the second one has no name group at all.
  EXPECT_FALSE(db->getOdDbObjectId(OdDbHandle(0x40)).isValid());
  EXPECT_FALSE(db->getOdDbObjectId(OdDbHandle(0x41)).isValid());
  EXPECT_TRUE(Has(services.warnings(), "a BLOCK_RECORD record without a name is dropped"));
  for (int version : {23, 31}) EXPECT_EQ(ReadCode(Write(db.get(), version)), eOk) << version;
}

TEST(DxfSafety, DrawingsWithoutHandlesOrTablesGetThemWhenRead) {
  ExHostAppServices services;
  OdDbDatabasePtr db = Read(services, Entities({{0, "LINE"},
                                                {8, "L1"},
                                                {10, "0"},
                                                {20, "0"},
                                                {11, "1"},
                                                {21, "0"},
                                                {0, "CIRCLE"},
                                                {8, "L1"},
                                                {10, "0"},
                                                {20, "0"},
                                                {40, "2"}}));
  OdDbBlockTableRecordPtr ms(db->getModelSpaceId().safeOpenObject());
  ASSERT_EQ(ms->entityIds().size(), 2u);
  // Neither entity has a handle in the file, so each must be given its own; a shared one would let
  // a later lookup find just one of them.
  EXPECT_NE(ms->entityIds()[0].getHandle(), ms->entityIds()[1].getHandle());
  // The file has no TABLES or OBJECTS section, so these ids come from the defaults that the reader
  // sets up. Code that asks a database for them may count on valid ids after any successful read
  // like this one.
  for (OdDbObjectId id :
       {db->getLayerZeroId(), db->getLinetypeByLayerId(), db->getTextStyleStandardId(),
        db->getRegAppAcadId(), db->getPaperSpaceId(), db->getNamedObjectsDictionaryId()})
    EXPECT_TRUE(id.isValid());
  // Both entities name L1 and no table defines it; the layer is made from the name they use.
  EXPECT_FALSE(db->findRecord(db->getLayerTableId(), "L1").isNull());
}

// Blocks A and B refer to each other, C refers to itself, D to A; model space refers to D and
// to the model space's own block.
std::string CyclicBlocks() {
  Groups g = {{0, "SECTION"}, {2, "BLOCKS"}};
  // Adds a block with one INSERT for each name in refs. A block may name one that comes later in
  // the file, as A names B, so references can be resolved only when all blocks are known.
  auto block = [&](const char* name, std::vector<const char*> refs) {
    g.insert(g.end(), {{0, "BLOCK"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}});
    for (const char* r : refs) g.insert(g.end(), {{0, "INSERT"}, {2, r}, {10, "0"}, {20, "0"}});
    g.push_back({0, "ENDBLK"});
  };
  block("A", {"B"});
  block("B", {"A"});
  block("C", {"C"});
  block("D", {"A"});
  g.insert(g.end(), {{0, "ENDSEC"},
                     {0, "SECTION"},
                     {2, "ENTITIES"},
                     {0, "INSERT"},
                     {2, "D"},
                     {10, "0"},
                     {20, "0"},
                     {0, "INSERT"},
                     {2, "*Model_Space"},
                     {10, "0"},
                     {20, "0"},
                     {0, "ENDSEC"},
                     {0, "EOF"}});
  return Dxf(g);
}

TEST(DxfSafety, BlockReferencesThatWouldMakeABlockHoldItselfLoseTheirBlock) {
  ExHostAppServices services;
  OdDbDatabasePtr db = Read(services, CyclicBlocks());
  auto target = [&](const char* block, std::size_t index) {
    OdDbObjectId id = db->getModelSpaceId();
    if (block) id = db->findRecord(db->getBlockTableId(), block);
    OdDbBlockTableRecordPtr rec(id.safeOpenObject());
    OdDbBlockReferencePtr ref(rec->entityIds().at(index).safeOpenObject());
    // Opened without insisting, because a null id is a proper answer here: it gives a null
    // pointer, which is reported as "null". safeOpenObject would throw instead.
    OdDbObjectPtr blk = ref->blockTableRecord().openObject();
    return blk ? OdDbBlockTableRecordPtr(blk)->getName().utf8() : std::string("null");
  };
  struct Case {
    const char* block;
    std::size_t index;
    const char* target;
  } cases[] = {{"A", 0, "B"}, {"B", 0, "null"},  {"C", 0, "null"},
               {"D", 0, "A"}, {nullptr, 0, "D"}, {nullptr, 1, "null"}};
  // In file order A may refer to B; then B to A would close the ring and loses its block, as does
  // C to itself. D to A is kept, since A leads to B and no further. Model space may hold D, but
  // not itself. Only the reference that closes a ring is changed, so the result depends on the
  // order of the blocks.
  for (const Case& c : cases)
    EXPECT_EQ(target(c.block, c.index), c.target) << (c.block ? c.block : "model space") << c.index;
  EXPECT_EQ(ReadCode(Write(db.get())), eOk);
}

TEST(DxfSafety, HandlesAtTheEndOfTheNumberRangeAreTakenAsMissing) {
  ExHostAppServices services;
  // A seed of FFFFFFFFFFFFFFFF leaves no room: one more wraps round to 0 in 64 bits, which is the
  // null handle. The second line has FFFFFFFFFFFF, which is 2^48 - 1 and so the largest number
  // below the bound checked here.
  const std::string text = Dxf({{0, "SECTION"},
                                {2, "HEADER"},
                                {9, "$HANDSEED"},
                                {5, "FFFFFFFFFFFFFFFF"},
                                {0, "ENDSEC"},
                                {0, "SECTION"},
                                {2, "ENTITIES"},
                                {0, "LINE"},
                                {5, "FFFFFFFFFFFFFFFF"},
                                {10, "0"},
                                {20, "0"},
                                {0, "LINE"},
                                {5, "FFFFFFFFFFFF"},
                                {10, "1"},
                                {20, "1"},
                                {0, "ENDSEC"},
                                {0, "EOF"}});
  OdDbDatabasePtr db = Read(services, text);
  OdDbBlockTableRecordPtr ms(db->getModelSpaceId().safeOpenObject());
  ASSERT_EQ(ms->entityIds().size(), 2u);
  for (const OdDbObjectId& id : ms->entityIds()) {
    EXPECT_FALSE(id.getHandle().isNull());
    // Keeping handles below 2^48 leaves plenty of numbers for the objects made later, so that new
    // handles cannot run into the end of the range.
    EXPECT_LT(id.getHandle().value(), uint64_t{1} << 48);
  }
  // Writing and reading once more shows that the handles given out are usable: a null or repeated
  // one could cost an entity on the way.
  OdDbDatabasePtr again = Read(services, Write(db.get()));
  EXPECT_EQ(OdDbBlockTableRecordPtr(again->getModelSpaceId().safeOpenObject())->entityIds().size(),
            2u);
}

}  // namespace
