// The multi-line text creator both ways: the kit's fragments are taken when the kit lays the
// text out, the big font swapped for the layout and restored after it; texts the kit does not
// lay out, or whose layout fails, get the CAD API's own layout; the write keeps the frame
// values the kit takes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/text/QyDbMText.h"
#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CreatorOdDbMText.h"
#include "dwgbridge/sdk/OdDbSymbolTables.h"
#include "dwgbridge/tests/CreatorTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"

namespace {

using bridgetest::CreatorTest;

// A kit text that lays itself out by a function of the test: it may deliver fragments, look
// at the style and the font map while it runs, and fail.
class FeedingMText : public OdDbMText {
 public:
  // Runs inside explodeFragments, so it sees the style, the width and the font map as the creator
  // has set them for the layout. An empty function delivers nothing and counts as success.
  std::function<void(OdDbMTextEnum, void*)> feed;
  // Tells whether the creator asked the kit for a layout at all, which the resulting fragments
  // alone cannot show.
  int calls = 0;
  void explodeFragments(OdDbMTextEnum callback, void* param) const override {
    // The overridden method is const, so the count has to be raised through a cast. This is valid
    // because the tests create these objects as non-const.
    ++const_cast<FeedingMText*>(this)->calls;
    if (feed) feed(callback, param);
  }
};

// The fragment is a local, so the callback must copy what it needs before it returns. The height
// of 2.5 and the underline are fixed here and checked again after the conversion.
void Deliver(OdDbMTextEnum callback, void* param, const char* text, const char* bigFont) {
  OdDbMTextFragment fragment;
  fragment.text = OdString(text);
  fragment.bigfont = OdString(bigFont);
  fragment.location = OdGePoint3d(1, 2, 0);
  fragment.capsHeight = 2.5;
  fragment.underlined = true;
  callback(&fragment, param);
}

class CreatorOdDbMTextTest : public CreatorTest {
 protected:
  // A text in model space of the fixture's kit database, in a new style.
  OdSmartPtr<FeedingMText> MakeText(const char* contents, const char* typeface,
                                    const char* bigFont) {
    OdDbTextStyleTablePtr table = odDb->getTextStyleTableId().safeOpenObject(true);
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    // The running number gives each style its own name (S1, S2 and so on), because tests that call
    // MakeText in a loop add all their styles to the same table.
    style->setName(OdString(std::string("S") + std::to_string(++m_styles)));
    style->setFont(OdString(typeface), false, false, 0, 0);
    style->setBigFontFileName(OdString(bigFont));
    // The style goes into the table before its object id is handed to the text below.
    table->add(style.get());
    OdSmartPtr<FeedingMText> text(new FeedingMText());
    OdDbBlockTableRecordPtr ms = odDb->getModelSpaceId().safeOpenObject(true);
    ms->appendOdDbEntity(text.get());
    text->setTextStyle(style->objectId());
    text->setContents(OdString(contents));
    // The FangSong test counts on this width of 20.
    text->setWidth(20.0);
    text->setTextHeight(2.5);
    return text;
  }
  // Calls the text creator directly with a converter of its own, where Read goes through the
  // fixture. The caller owns the result, and a null result stays null. The converter is declared
  // before the creator that points to it, so it outlives it.
  std::unique_ptr<QyDbMText> ReadText(OdDbMText* text) {
    KvOptDatabase converter(odDb.get(), qyDb.get());
    CreatorOdDbMText creator;
    creator.m_pConverter = &converter;
    return std::unique_ptr<QyDbMText>(static_cast<QyDbMText*>(creator.GetKvEntity(text, nullptr)));
  }
  // The fragments the CAD API lays the same contents out in.
  static std::size_t OwnLayout(const QyDbMText& read) {
    QyDbMText own;
    own.setWidth(read.width());
    own.setTextHeight(read.textHeight());
    own.setContents(read.contents());
    own.reCompute();
    return own.mtextImp()->m_fragments.size();
  }
  // Starts at 0 in each test, since GoogleTest makes a new fixture object for every one.
  int m_styles = 0;
};

TEST_F(CreatorOdDbMTextTest, KitFragmentsAreTakenWithTheBigFontTurnedBack) {
  for (const char* big : {"hztxt.shx", "intecad.shx"}) {
    OdSmartPtr<FeedingMText> text = MakeText("\xE4\xB8\xAD\xE6\x96\x87 text", "", big);
    std::string seenBigFont, seenFolder;
    // The lambda records what is in force during the layout. It writes to locals by reference, so
    // they must live until ReadText has returned.
    text->feed = [&](OdDbMTextEnum callback, void* param) {
      OdDbTextStyleTableRecordPtr style = text->textStyle().safeOpenObject();
      seenBigFont = style->bigFontFileName().utf8();
      seenFolder = CKvDwg50App::FontReplacements()["gbcbig.shx"];
      Deliver(callback, param, "KIT", "gbcbig.shx");
    };
    std::unique_ptr<QyDbMText> qy = ReadText(text.get());
    ASSERT_NE(qy, nullptr);
    EXPECT_EQ(seenBigFont, "gbcbig.shx") << big;
    // The font map holds the original big font without its extension under the name of the
    // substitute: for hztxt.shx the entry for gbcbig.shx is hztxt.
    EXPECT_EQ(seenFolder, std::string(big).substr(0, std::string(big).find('.'))) << big;
    const auto& fragments = qy->mtextImp()->m_fragments;
    ASSERT_EQ(fragments.size(), 1u) << big;
    EXPECT_EQ(KvOdText::ToUtf8(fragments[0].text), "KIT");
    // The kit delivered the fragment with the substitute gbcbig.shx; the text read must name the
    // style's own big font again.
    EXPECT_EQ(KvOdText::ToUtf8(fragments[0].bigFontFile), big);
    EXPECT_TRUE(fragments[0].underlined());
    EXPECT_DOUBLE_EQ(fragments[0].height, 2.5);
    OdDbTextStyleTableRecordPtr style = text->textStyle().safeOpenObject();
    // Both changes were temporary: the style has its big font back and the font map has no entry
    // left, so the next text starts from the same state.
    EXPECT_EQ(style->bigFontFileName().utf8(), big);
    EXPECT_TRUE(CKvDwg50App::FontReplacements().empty());
  }
}

TEST_F(CreatorOdDbMTextTest, TextsTheKitDoesNotLayOutGetTheirOwnLayout) {
  struct Case {
    const char* name;
    const char* contents;
    const char* typeface;
    bool fails;
    OdResult failure;
    bool logged;  // a kit that lays no text out says so for every text: not worth a log line
  };
  const Case cases[] = {
      {"Arial with Chinese beyond 10 characters", "\xE4\xB8\xAD\xE6\x96\x87 and more text", "Arial",
       false, eOk, false},
      {"font switch to RS", "A \\FRS;switch", "", false, eOk, false},
      {"font switch to KAITI", "A \\FKAITI_GB2312;switch", "", false, eOk, false},
      // A layout that fails after one fragment: that fragment is dropped.
      {"layout the kit lacks", "Some words to lay out", "", true, eNotImplemented, false},
      {"layout that went wrong", "Some words to lay out", "", true, eInvalidInput, true},
  };
  for (const Case& c : cases) {
    OdSmartPtr<FeedingMText> text = MakeText(c.contents, c.typeface, "");
    // Each case delivers PARTIAL if the kit is asked, so a fragment with that text would show that
    // a kit layout was used where it should not be.
    text->feed = [&](OdDbMTextEnum callback, void* param) {
      Deliver(callback, param, "PARTIAL", "");
      // Thrown after the delivery, so the creator already holds a fragment when the layout fails
      // and has to discard it.
      if (c.fails) throw OdError(c.failure, "layout");
    };
    // Declared before the conversion, so that it captures what the conversion writes to the debug
    // output.
    WinDebugCapture log;
    std::unique_ptr<QyDbMText> qy = ReadText(text.get());
    ASSERT_NE(qy, nullptr) << c.name;
    // The cases chosen by font or contents must be turned away before the kit is asked, hence 0
    // calls. The two failing ones are asked once and not tried again. The first case has 16
    // characters, which is beyond its limit of 10.
    EXPECT_EQ(text->calls, c.fails ? 1 : 0) << c.name;
    EXPECT_EQ(log.Contains("explodeFragments"), c.logged) << c.name << ": " << log.Text();
    for (const auto& f : qy->mtextImp()->m_fragments)
      EXPECT_NE(KvOdText::ToUtf8(f.text), "PARTIAL") << c.name;
    // An equal count shows that the text was laid out anew and not left without fragments.
    EXPECT_EQ(qy->mtextImp()->m_fragments.size(), OwnLayout(*qy)) << c.name;
  }
  // The kit's own text fails its explosion: every text gets the CAD API's layout.
  OdDbMTextPtr plain = OdDbMText::createObject();
  plain->setContents(OdString("Plain words"));
  plain->setWidth(30.0);
  // Attachment 5 must come back as kMiddleCenter, and 1.5 is a spacing factor that differs from 1,
  // so a lost value would be noticed.
  plain->setAttachment(5);
  plain->setLineSpacingFactor(1.5);
  WinDebugCapture log;
  std::unique_ptr<QyDbEntity> read = Read(plain.get());
  // This text has no feed, so its layout fails in the kit's own method, and that failure must stay
  // out of the log.
  EXPECT_FALSE(log.Contains("explodeFragments")) << log.Text();
  auto* qy = QyDbMText::cast(read.get());
  ASSERT_NE(qy, nullptr);
  EXPECT_EQ(KvOdText::ToUtf8(qy->contents()), "Plain words");
  EXPECT_EQ(qy->attachment(), QyDbMText::kMiddleCenter);
  EXPECT_DOUBLE_EQ(qy->lineSpacingFactor(), 1.5);
  EXPECT_EQ(qy->mtextImp()->m_fragments.size(), OwnLayout(*qy));
}

TEST_F(CreatorOdDbMTextTest, FangSongIsLaidOutByTheKitThreePercentWider) {
  OdSmartPtr<FeedingMText> text = MakeText("words", "FangSong_GB2312", "");
  double widthSeen = 0.0;
  // Takes the width at the moment of layout and delivers no fragment. The text's width has to be
  // looked at here, because the widening applies to the layout and not to the text that is read.
  text->feed = [&](OdDbMTextEnum, void*) { widthSeen = text->width(); };
  std::unique_ptr<QyDbMText> qy = ReadText(text.get());
  ASSERT_NE(qy, nullptr);
  EXPECT_DOUBLE_EQ(widthSeen, 20.0 * 1.03);
  // The widened 20.6 must not reach the result, which keeps the 20 set in MakeText.
  EXPECT_DOUBLE_EQ(qy->width(), 20.0);
}

TEST_F(CreatorOdDbMTextTest, FrameValuesAreWrittenAsTheKitTakesThem) {
  struct Case {
    const char* name;
    // The first six values go into the text, and the six with names ending in Out are expected on
    // the kit's text in the same order.
    double height, width, factor;
    int attachment, flow, spacing;
    double heightOut, widthOut, factorOut;
    int attachmentOut, flowOut, spacingOut;
  };
  // A height or width of 0 becomes 1e-9, the small positive value the write puts in its place. A
  // spacing factor outside its range, such as 5.0 or 0.1, becomes 1.0 and is not moved to the
  // nearest limit. Attachment, flow direction and spacing style fall back to 1, for 0 and negative
  // values as well as for 6 and 3, which lie above their ranges.
  const Case cases[] = {
      {"kept", 2.5, 30.0, 1.5, 5, 3, 2, 2.5, 30.0, 1.5, 5, 3, 2},
      {"zeros and out of range", 0.0, 0.0, 5.0, 0, 0, 0, 1e-9, 1e-9, 1.0, 1, 1, 1},
      {"above the ranges", 1.0, 1.0, 0.1, -3, 6, 3, 1.0, 1.0, 1.0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    QyDbMText qy;
    qy.setContents(_T("Frame"));
    // The values are set on the implementation object, so out-of-range ones reach the write
    // exactly as listed.
    QyDbMTextImp* imp = qy.mtextImp();
    imp->m_textHeight = c.height;
    imp->m_width = c.width;
    imp->m_lineSpacingFactor = c.factor;
    imp->m_attachment = c.attachment;
    imp->m_flowDirection = c.flow;
    imp->m_lineSpacingStyle = c.spacing;
    OdSmartPtr<OdDbEntity> written = Write(&qy);
    auto* od = OdDbMText::cast(written.get());
    ASSERT_NE(od, nullptr) << c.name;
    EXPECT_DOUBLE_EQ(od->textHeight(), c.heightOut) << c.name;
    // This comparison allows a few units in the last place and no fixed tolerance, so it still
    // tells 1e-9 from 0.
    EXPECT_DOUBLE_EQ(od->width(), c.widthOut) << c.name;
    EXPECT_DOUBLE_EQ(od->lineSpacingFactor(), c.factorOut) << c.name;
    EXPECT_EQ(od->attachment(), c.attachmentOut) << c.name;
    EXPECT_EQ(od->flowDirection(), c.flowOut) << c.name;
    EXPECT_EQ(od->lineSpacingStyle(), c.spacingOut) << c.name;
    EXPECT_EQ(od->contents().utf8(), "Frame") << c.name;
    // The replaced values must also survive a file: the text is saved, read again and must still
    // have its contents.
    OdDbEntityPtr saved = SaveAndReread(written.get());
    ASSERT_NE(OdDbMText::cast(saved.get()), nullptr) << c.name;
    EXPECT_EQ(OdDbMText::cast(saved.get())->contents().utf8(), "Frame") << c.name;
  }
}

}  // namespace

namespace {

// "make PATH VERSION" writes multi-line texts; "dump PATH" prints each with its frame values
// rounded and the audit errors.
const char* const kTextScript = R"(import sys
import ezdxf

def r(v):
    return round(float(v), 9) + 0.0

if sys.argv[1] == "make":
    doc = ezdxf.new(sys.argv[3])
    msp = doc.modelspace()
    msp.add_mtext("First line\\PSecond {\\fArial|b1;bold} line", dxfattribs={
        "insert": (1, 2, 0), "char_height": 2.5, "width": 30.0, "attachment_point": 5,
        "rotation": 30.0, "line_spacing_style": 2, "line_spacing_factor": 1.5})
    msp.add_mtext("A long text " * 40, dxfattribs={"insert": (0, -20), "char_height": 1.0,
                                                  "width": 50.0, "flow_direction": 3,
                                                  "text_direction": (0, 1, 0)})
    doc.saveas(sys.argv[2])
else:
    doc = ezdxf.readfile(sys.argv[2])
    for e in doc.modelspace():
        d = e.dxf
        print(e.dxftype(), repr(e.text), tuple(r(v) for v in d.insert), r(d.char_height),
              r(d.width), d.attachment_point, d.get("flow_direction", 1),
              d.get("line_spacing_style", 1), r(d.get("line_spacing_factor", 1)),
              r(e.get_rotation()), d.get("style", "Standard"))
    print(len(doc.audit().errors))
)";

// Adds a round trip through real files to the fixture above. It uses Read and Write and not
// ReadText, so the kit's own text class is converted and no feeding one.
class CreatorOdDbMTextEzdxf : public CreatorOdDbMTextTest {
 protected:
  // ezdxf's texts of the version read, converted both ways, written at that version: ezdxf
  // finds the same contents and frame values, and its audit no error.
  void RoundTrip(const std::string& version) {
    kvtest::TempFolder folder("mtexts");
    const std::string script = folder.Write("mtexts.py", kTextScript);
    const std::string in = folder.File("in.dxf"), out = folder.File("out.dxf");
    // Making the file prints nothing, so any output at all counts as a failure.
    ASSERT_EQ(bridgetest::RunPythonFile(script, {"make", in, version}), "");
    OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(in));
    OdDbBlockTableRecordPtr space = read->getModelSpaceId().safeOpenObject();
    for (const OdDbObjectId& id : space->entityIds()) {
      OdDbEntityPtr entity = id.safeOpenObject();
      std::unique_ptr<QyDbEntity> qy = Read(entity.get());
      ASSERT_NE(qy, nullptr);
      OdSmartPtr<OdDbEntity> written = Write(qy.get());
      ASSERT_FALSE(written.isNull());
      OdDbBlockTableRecordPtr ms = odDb->getModelSpaceId().safeOpenObject(true);
      // The texts are appended in reading order, because the dumps compared below list them in the
      // order of model space.
      ms->appendOdDbEntity(written.get());
    }
    odDb->writeFile(OdString(out), OdDb::kDxf, version == "R2000" ? 23 : 31);
    const std::string before = bridgetest::RunPythonFile(script, {"dump", in});
    // The dump of the input is the reference. Values are rounded to nine places in it, so tiny
    // differences do not count, while contents are compared exactly.
    EXPECT_EQ(bridgetest::RunPythonFile(script, {"dump", out}), before);
    // Guards the subtraction below: with fewer than two characters the unsigned size would wrap
    // around and substr would throw.
    ASSERT_GE(before.size(), 2u);
    EXPECT_EQ(before.substr(before.size() - 2), "0\n");
  }
};

TEST_F(CreatorOdDbMTextEzdxf, R2000TextsComeBackThroughTheCreator) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  RoundTrip("R2000");
}

TEST_F(CreatorOdDbMTextEzdxf, R2018TextsComeBackThroughTheCreator) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  RoundTrip("R2018");
}

}  // namespace

namespace {

// A text in two static columns and one with a red mask, written by ezdxf in the version given.
const char* const kColumnsScript = R"(import sys
import ezdxf
from ezdxf.entities.mtext import MTextColumns
doc = ezdxf.new(sys.argv[2])
msp = doc.modelspace()
a = msp.add_mtext("A B C", dxfattribs={"char_height": 1, "width": 5})
a.setup_columns(MTextColumns.new_static_columns(2, 5, 1.5, 4), linked=False)
b = msp.add_mtext("A", dxfattribs={"char_height": 1, "width": 5})
b.set_bg_color(1, scale=1.25)
doc.saveas(sys.argv[1])
)";

// What ezdxf reads of the texts' columns and masks.
const char* const kColumnsDump = R"(import sys
import ezdxf
for e in ezdxf.readfile(sys.argv[1]).modelspace().query("MTEXT"):
    c = e.columns
    if c is not None:
        print("columns", int(c.column_type), c.count, c.width, c.gutter_width, c.defined_height)
    d = e.dxf
    if d.get("bg_fill", 0):
        print("mask", d.bg_fill, d.get("bg_fill_color"), d.get("box_fill_scale"))
)";

TEST_F(CreatorOdDbMTextTest, ColumnsAndTheMaskReachTheCadApisText) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  for (const char* version : {"R2018", "R2010"}) {
    // Adds the version to the message of any failure in this pass.
    SCOPED_TRACE(version);
    kvtest::TempFolder folder("mtextcolumns");
    const std::string script = folder.Write("columns.py", kColumnsScript);
    const std::string in = folder.File("in.dxf");
    ASSERT_EQ(bridgetest::RunPythonFile(script, {in, version}), "");
    OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(in));
    OdDbBlockTableRecordPtr space = read->getModelSpaceId().safeOpenObject();
    // Keeps both texts alive, since they are checked first and written back afterwards; the plain
    // pointers below are borrowed from here.
    std::vector<std::unique_ptr<QyDbEntity>> texts;
    for (const OdDbObjectId& id : space->entityIds()) {
      OdDbEntityPtr entity = id.safeOpenObject();
      texts.push_back(Read(entity.get()));
    }
    // Stops the test before the two elements are indexed. The columned text comes first because
    // the script adds it first.
    ASSERT_EQ(texts.size(), 2u);
    auto* columned = QyDbMText::cast(texts[0].get());
    auto* masked = QyDbMText::cast(texts[1].get());
    ASSERT_TRUE(columned != nullptr && masked != nullptr);
    const QyDbMTextColumns& c = columned->columns();
    EXPECT_EQ(c.type, QyDbMTextColumns::kStatic);
    // These are the script's arguments in their order: 2 columns, width 5, gutter 1.5, height 4.
    EXPECT_EQ(c.count, 2);
    EXPECT_DOUBLE_EQ(c.width, 5);
    EXPECT_DOUBLE_EQ(c.gutter, 1.5);
    EXPECT_DOUBLE_EQ(c.definedHeight, 4);
    // Each text is also checked for the feature it lacks: no mask here, and no columns on the
    // masked text below.
    EXPECT_EQ(columned->background().flags, 0);
    const QyDbMTextBackground& b = masked->background();
    EXPECT_EQ(b.flags, QyDbMTextBackground::kFill);
    EXPECT_EQ(b.color.colorIndex(), 1);
    EXPECT_DOUBLE_EQ(b.scale, 1.25);
    EXPECT_EQ(masked->columns().type, QyDbMTextColumns::kNone);
    // Written back, they are what ezdxf reads again.
    OdDbBlockTableRecordPtr ms = odDb->getModelSpaceId().safeOpenObject(true);
    // Holds the written texts until the end of the pass, where they are erased again.
    std::vector<OdSmartPtr<OdDbEntity>> written;
    for (const auto& text : texts) {
      written.push_back(Write(text.get()));
      ASSERT_FALSE(written.back().isNull());
      ms->appendOdDbEntity(written.back().get());
    }
    const std::string out = folder.File("out.dxf");
    // Written as 31 for both versions read, so the expected dump is the same in both passes.
    odDb->writeFile(OdString(out), OdDb::kDxf, 31);
    const std::string dump = folder.Write("dump.py", kColumnsDump);
    EXPECT_EQ(bridgetest::RunPythonFile(dump, {out}), "columns 1 2 5.0 1.5 4.0\nmask 1 1 1.25\n");
    // Both passes append to the same odDb. Without the erasing, the second file would also hold
    // the first pass's texts and the dump would have four lines.
    for (const auto& entity : written) entity->erase();
  }
}

}  // namespace
