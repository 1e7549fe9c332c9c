// Plot settings: the defaults, values stored and filed as given whatever they are, and the
// plot part filed on every road.
#include <gtest/gtest.h>

#include "cadapi/database/QyDbPlotSettings.h"
#include "cadapi/layout/tests/LayoutTestStart.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/tests/FiledItemsSupport.h"

namespace {

// Takes a plot settings object apart through its getters into a plain struct, so that two objects
// can be compared value by value. The round trip test fills an object with unusual values, writes
// it with dwgOutFields, rewinds the filer, reads it into a second object with dwgInFields and
// compares the two structs. The filing format test goes past the setters, gives the fields of the
// implementation object numbers of their own and compares the filed items with a fixed text. The
// fixture runs the layout start-up before each test.
class PlotSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { KvTestStart::Layout(); }
};

// Every value of a settings object, for comparing two of them.
struct PlotValues {
  CString cfg, media, view, style;
  double margins[4];
  double paper[2];
  double origin[2];
  double window[4];
  double custom[2];
  double stdScale;
  int units, rotation, shade, shadeRes, type, stdType;
  int16_t dpi;
  bool flags[11];

  static PlotValues Of(const QyDbPlotSettings& s) {
    PlotValues v{};
    // One pointer serves the four names in turn, so each text is copied into its CString before
    // the next getter overwrites the pointer.
    const TCHAR* text = nullptr;
    s.getPlotCfgName(text);
    v.cfg = text;
    s.getCanonicalMediaName(text);
    v.media = text;
    s.getPlotViewName(text);
    v.view = text;
    s.getCurrentStyleSheet(text);
    v.style = text;
    s.getPlotPaperMargins(v.margins[0], v.margins[1], v.margins[2], v.margins[3]);
    s.getPlotPaperSize(v.paper[0], v.paper[1]);
    s.getPlotOrigin(v.origin[0], v.origin[1]);
    s.getPlotWindowArea(v.window[0], v.window[1], v.window[2], v.window[3]);
    s.getCustomPrintScale(v.custom[0], v.custom[1]);
    s.getStdScale(v.stdScale);
    v.units = s.plotPaperUnits();
    v.rotation = s.plotRotation();
    v.shade = s.shadePlot();
    v.shadeRes = s.shadePlotResLevel();
    v.type = s.plotType();
    v.stdType = s.stdScaleType();
    v.dpi = s.shadePlotCustomDPI();
    // The order matters to the defaults test, which expects index 5, useStandardScale, to be the
    // one flag that is on.
    const bool flags[11] = {s.plotViewportBorders(),
                            s.plotPlotStyles(),
                            s.showPlotStyles(),
                            s.plotCentered(),
                            s.plotHidden(),
                            s.useStandardScale(),
                            s.scaleLineweights(),
                            s.printLineweights(),
                            s.drawViewportsFirst(),
                            s.modelType(),
                            false};
    for (int i = 0; i < 11; ++i) v.flags[i] = flags[i];
    return v;
  }
};

// Compares doubles exactly, since filing has to give back the very value and not a near one.
// EXPECT rather than ASSERT lets one run list all the fields that differ, with the index for the
// arrays.
void ExpectSame(const PlotValues& a, const PlotValues& b) {
  EXPECT_EQ(a.cfg, b.cfg);
  EXPECT_EQ(a.media, b.media);
  EXPECT_EQ(a.view, b.view);
  EXPECT_EQ(a.style, b.style);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.margins[i], b.margins[i]) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.window[i], b.window[i]) << i;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(a.paper[i], b.paper[i]) << i;
    EXPECT_EQ(a.origin[i], b.origin[i]) << i;
    EXPECT_EQ(a.custom[i], b.custom[i]) << i;
  }
  EXPECT_EQ(a.stdScale, b.stdScale);
  EXPECT_EQ(a.units, b.units);
  EXPECT_EQ(a.rotation, b.rotation);
  EXPECT_EQ(a.shade, b.shade);
  EXPECT_EQ(a.shadeRes, b.shadeRes);
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.stdType, b.stdType);
  EXPECT_EQ(a.dpi, b.dpi);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(a.flags[i], b.flags[i]) << i;
}

// Odd values: negative margins, a zero paper, rotation 7, plot type 42 and the rest.
void SetOddValues(QyDbPlotSettings& s) {
  // plotPlotStyles, plotHidden, scaleLineweights and drawViewportsFirst are not touched here and
  // keep what the object held before.
  s.setPlotCfgName(_T("plotter 9"));
  s.setCanonicalMediaName(_T("ISO_A4"));
  s.setPlotViewName(_T("front"));
  s.setCurrentStyleSheet(_T("mono.ctb"));
  s.setPlotPaperMargins(-1.5, 2.25, -3.0, 4.0);
  s.setPlotPaperSize(0.0, 0.0);
  s.setPlotOrigin(-7.0, 8.5);
  // The first corner lies above and to the right of the second, so filing that sorted the corners
  // would give a different window back.
  s.setPlotWindowArea(50, 60, -10, -20);
  s.setCustomPrintScale(3.0, -0.5);
  s.setStdScale(-2.0);
  s.setPlotPaperUnits(static_cast<QyDbPlotSettings::PlotPaperUnits>(9));
  s.setPlotRotation(static_cast<QyDbPlotSettings::PlotRotation>(7));
  s.setShadePlot(static_cast<QyDbPlotSettings::ShadePlotType>(-4));
  s.setShadePlotResLevel(static_cast<QyDbPlotSettings::ShadePlotResLevel>(11));
  s.setPlotType(static_cast<QyDbPlotSettings::PlotType>(42));
  s.setStdScaleType(static_cast<QyDbPlotSettings::StdScaleType>(16));
  s.setShadePlotCustomDPI(-300);
  s.setPlotViewportBorders(true);
  s.setShowPlotStyles(true);
  EXPECT_TRUE(s.setPlotCentered(true));
  s.setUseStandardScale(false);
  s.setPrintLineweights(true);
  s.setModelType(true);
}

TEST_F(PlotSettingsTest, ANewObjectHoldsTheDefaults) {
  QyDbPlotSettings s;
  const PlotValues v = PlotValues::Of(s);
  EXPECT_EQ(v.cfg, CString(_T("DefaultPlotCfgName")));
  EXPECT_EQ(v.media, CString(_T("DefaultCanonicalMediaName")));
  EXPECT_EQ(v.view, CString(_T("DefaultPlotViewName")));
  EXPECT_EQ(v.style, CString(_T("")));
  const double margins[4] = {0, 0, 0, 0}, window[4] = {0, 0, 100, 100};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v.margins[i], margins[i]);
    EXPECT_EQ(v.window[i], window[i]);
  }
  EXPECT_EQ(v.paper[0], 1.0);
  EXPECT_EQ(v.paper[1], 1.0);
  EXPECT_EQ(v.units, 1);
  EXPECT_EQ(v.stdScale, 1.0);
  EXPECT_EQ(v.custom[0], 0.0);
  EXPECT_EQ(v.custom[1], 0.0);
  EXPECT_EQ(v.rotation, 0);
  EXPECT_EQ(v.type, 0);
  EXPECT_EQ(v.dpi, 0);
  // Every flag but the standard scale is off.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(v.flags[i], i == 5) << i;
#ifndef KV_SERVER_FAMILY
  const TCHAR* name = nullptr;
  s.getPlotSettingsName(name);
  EXPECT_EQ(CString(name), CString(_T("DefaultPlotSetting")));
#endif
}

TEST_F(PlotSettingsTest, OddValuesAreStoredAndFiledUnchangedOnEveryRoad) {
  QyDbPlotSettings source;
  SetOddValues(source);
  const PlotValues expected = PlotValues::Of(source);
  // Without these checks a setter that ignored an unusual value would leave source and its copy
  // equal at the default, and the round trips below would still pass.
  EXPECT_EQ(expected.rotation, 7);
  EXPECT_EQ(expected.type, 42);
  EXPECT_EQ(expected.margins[0], -1.5);
  EXPECT_EQ(expected.paper[0], 0.0);
  for (QyDb::FilerType type : {QyDb::kFileFiler, QyDb::kCopyFiler, QyDb::kUndoFiler,
                               QyDb::kDeepCloneFiler, QyDb::kCustomEntityFiler}) {
    SCOPED_TRACE(type);
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(source.dwgOutFields(&filer), Qycore::eOk);
    // The same filer is written and then read, so it has to go back to its first item before
    // dwgInFields starts.
    filer.Rewind();
    // Starts at the defaults, so an odd value that reading skipped would show as a difference from
    // the expected struct.
    QyDbPlotSettings back;
    ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
    ExpectSame(PlotValues::Of(back), expected);
  }
  // A default object read back is the default object.
  QyDbPlotSettings plain, copy;
  QyDbDwgFiler filer(QyDb::kFileFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(plain.dwgOutFields(&filer), Qycore::eOk);
  filer.Rewind();
  // Filled with other values first: a fresh object already equals plain, so the comparison would
  // hold even if dwgInFields read nothing.
  SetOddValues(copy);
  ASSERT_EQ(copy.dwgInFields(&filer), Qycore::eOk);
  ExpectSame(PlotValues::Of(copy), PlotValues::Of(plain));
}

#ifndef KV_SERVER_FAMILY
TEST_F(PlotSettingsTest, TheNameComesAsACopyAndTheDictionaryRefuses) {
  QyDbPlotSettings s;
  s.setPlotSettingsName(_T("Sheet A"));
  // The overload taking a non-const pointer hands out a copy that the caller has to free with
  // qyutDelString; the pointer from the const overload is only read.
  TCHAR* copy = nullptr;
  ASSERT_EQ(s.getPlotSettingsName(copy), Qycore::eOk);
  ASSERT_NE(copy, nullptr);
  const TCHAR* stored = nullptr;
  s.getPlotSettingsName(stored);
  EXPECT_NE(copy, stored);
  EXPECT_EQ(CString(copy), CString(_T("Sheet A")));
  Kv::qyutDelString(copy);
  EXPECT_EQ(s.addToPlotSettingsDict(nullptr), Qycore::eInvalidInput);
  EXPECT_TRUE(s.objectId().isNull());
}
#endif

// Every field with a value of its own, filed in the order and kinds that drawings written before
// hold, and read back whole.
TEST_F(PlotSettingsTest, TheFilingFormatStaysAsDrawingsHoldIt) {
  QyDbPlotSettings settings;
  QyDbPlotSettingsImp& s = *settings.plotImp();
  int n = 0;
  // Each argument gets a value made from its place in this list: the third, m_marginLeft, becomes
  // 3.5 and the ninth, m_canonicalMediaName, becomes t9. Flags are 1 at odd places and 0 at even
  // ones, so m_plotCentered at 17 is s1 and m_plotHidden at 18 is s0. Moving an argument therefore
  // changes the expected text.
  KvTest::VaryAll(
      n, s.m_plotSettingsName, s.m_plotCfgName, s.m_marginLeft, s.m_marginBottom, s.m_marginRight,
      s.m_marginTop, s.m_paperWidth, s.m_paperHeight, s.m_canonicalMediaName, s.m_originX,
      s.m_originY, s.m_paperUnits, s.m_plotViewportBorders, s.m_plotPlotStyles, s.m_showPlotStyles,
      s.m_rotation, s.m_plotCentered, s.m_plotHidden, s.m_shadePlot, s.m_shadePlotResLevel,
      s.m_shadePlotCustomDPI, s.m_plotType, s.m_windowMinX, s.m_windowMinY, s.m_windowMaxX,
      s.m_windowMaxY, s.m_plotViewName, s.m_useStandardScale, s.m_customScaleNumerator,
      s.m_customScaleDenominator, s.m_currentStyleSheet, s.m_stdScaleType, s.m_stdScale,
      s.m_scaleLineweights, s.m_printLineweights, s.m_drawViewportsFirst, s.m_modelType);
  std::string again;
  // The origin and the window corners are filed as points with a zero z, so 10.5 and 11.5 make one
  // item. The leading s1 belongs to none of the varied fields.
  EXPECT_EQ(KvTest::FiledItemsOf(settings, 4, &again),
            "s1 t\"t1\" t\"t2\" r3.5 r4.5 r5.5 r6.5 r7.5 r8.5 t\"t9\" p(10.5,11.5,0) s12 "
            "s1 s0 s1 s16 s1 s0 s19 s20 s21 s22 p(23.5,24.5,0) p(25.5,26.5,0) "
            "t\"t27\" s0 r29.5 r30.5 t\"t31\" s32 r33.5 s0 s1 s0 s1");
  EXPECT_EQ(again, KvTest::FiledItemsOf(settings, 4));
}

}  // namespace
