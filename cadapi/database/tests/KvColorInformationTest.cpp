// How colours are shown: texts and paint values by method, index and layer.
#include "cadapi/database/KvColorInformation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#ifndef KV_SERVER_FAMILY
#include "kernel/desktop/KvLanguage.h"
#endif

namespace {

// The colour setters change an object in place, so a table row cannot call them while it is being
// initialised; this runs one on a fresh colour and returns the result by value.
QyCmColor Made(const std::function<void(QyCmColor&)>& make) {
  QyCmColor color;
  make(color);
  return color;
}

TEST(KvColorInformation, TextsAndPaintValuesByMethodAndIndex) {
  KvTestStart::Database();
  struct Row {
    const char* what;
    QyCmColor color;
    const wchar_t* text;
    // Red sits in the low byte and blue in bits 16 to 23: the colour 1,2,3 gives 0x030201 and pure
    // red gives 0x0000FF. The palette entry used for index 30 has the opposite order, so its row
    // swaps the outer bytes.
    uint32_t rgb;
  };
  const Row rows[] = {
      {"by layer", Made([](QyCmColor& c) { c.setColorIndex(256); }), L"ByLayer", 0xFFFFFF},
      {"by block", Made([](QyCmColor& c) { c.setColorIndex(0); }), L"ByBlock", 0xFFFFFF},
      {"colour choice", Made([](QyCmColor& c) { c.setColor(0x09000000u); }), L"选择颜色...",
       0xFFFFFF},
      {"named index", Made([](QyCmColor& c) { c.setColorIndex(1); }), L"红", 0x0000FF},
      // Black is found as the foreground index, so it shows that index's name.
      {"black", Made([](QyCmColor& c) { c.setRGB(0, 0, 0); }), L"白", 0x000000},
      {"unnamed index", Made([](QyCmColor& c) { c.setColorIndex(30); }), L"30",
       KvColorTable::Entry(30) >> 16 | (KvColorTable::Entry(30) & 0xFF00) |
           (KvColorTable::Entry(30) & 0xFF) << 16},
      {"no index", Made([](QyCmColor& c) { c.setRGB(1, 2, 3); }), L"1,2,3", 0x030201},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CString text;
    // No fixed expectation in the table is 7, so a call that leaves the value untouched fails.
    uint32_t rgb = 7;
    EXPECT_TRUE(Kv::qyedGetColorInformation(row.color, text, rgb));
    EXPECT_EQ(text, CString(CStringW(row.text)));
    EXPECT_EQ(rgb, row.rgb);
    EXPECT_EQ(Kv::qyedGetRGB(row.color), row.rgb);
  }
}

TEST(KvColorInformation, ByLayerIsPaintedInTheLayersColour) {
  KvTestStart::Database();
  auto db = std::make_unique<QyDbDatabase>();
  QyDbObjectId layer;
  {
    QyDbObjectPointer<QyDbLayerTable> layers(db->layerTableId(), QyDb::kForWrite);
    ASSERT_EQ(layers.openStatus(), Qycore::eOk);
    auto* record = new QyDbLayerTableRecord();
    record->setName(_T("Green"));
    QyCmColor green;
    green.setColorIndex(3);
    record->setColor(green);
    ASSERT_EQ(layers->add(layer, record), Qycore::eOk);
    record->close();
  }
  QyCmColor byLayer;
  byLayer.setColorIndex(256);
  CString text;
  uint32_t rgb = 0;
  EXPECT_TRUE(Kv::GetColorInformation(byLayer, text, rgb, layer));
  EXPECT_EQ(text, CString(_T("ByLayer")));
  EXPECT_EQ(rgb, 0x00FF00u);
  // An id that names no layer paints white.
  EXPECT_TRUE(Kv::GetColorInformation(byLayer, text, rgb, db->blockTableId()));
  // The call before left green in rgb, so white here shows that the value was written anew rather
  // than kept.
  EXPECT_EQ(rgb, 0xFFFFFFu);
}

#ifndef KV_SERVER_FAMILY
TEST(KvColorInformation, TheColourChoiceTextComesFromTheKernelsLanguage) {
  class Language : public IKvLanguageSource {
   public:
    bool GetLanguageString(const char* key, CStringW& text) override {
      if (CStringA(key) != CStringA("ID_ARX_SELECTCOLOR")) return false;
      text = L"Select colour...";
      return true;
    }
    CStringW GetLanguage() override { return CStringW(L"en"); }
  } language;
  Kv::SetLanguageSource(&language);
  QyCmColor choice;
  choice.setColor(0x09000000u);
  CString text;
  uint32_t rgb = 0;
  Kv::qyedGetColorInformation(choice, text, rgb);
  // The source is a local object, so it is detached before the function ends and the kernel is
  // left without a pointer to it.
  Kv::SetLanguageSource(nullptr);
  EXPECT_EQ(text, CString(_T("Select colour...")));
}

TEST(KvColorInformation, ColourNamesAreRefreshedFromTheKernelsLanguage) {
  KvTestStart::Database();
  class Language : public IKvLanguageSource {
   public:
    bool GetLanguageString(const char* key, CStringW& text) override {
      // Only red and by-layer have a text here. The key of index 2 falls to the last branch, which
      // makes the refresh use the default name.
      if (CStringA(key) == CStringA("ID_ARX_kRed"))
        text = L"Red";
      else if (CStringA(key) == CStringA("ID_ARX_kBylayer"))
        text = L"By layer";
      else
        return false;
      return true;
    }
    CStringW GetLanguage() override { return CStringW(L"en"); }
  } language;
  auto nameOf = [](uint16_t index) {
    QyCmColor color;
    color.setColorIndex(index);
    CString text;
    uint32_t rgb = 0;
    Kv::qyedGetColorInformation(color, text, rgb);
    return text;
  };
  Kv::SetLanguageSource(&language);
  Kv::RefreshColorNames();
  // Detaching the source right after the refresh shows that RefreshColorNames stored the names:
  // the checks below run with no language attached.
  Kv::SetLanguageSource(nullptr);
  EXPECT_EQ(nameOf(1), CString(_T("Red")));
  EXPECT_EQ(nameOf(2), CString(CStringW(L"黄")));  // no text in the language: the default
  // The stored name is read directly, because the text shown for a by-layer colour is ByLayer in
  // the first test, not this name.
  EXPECT_EQ(ArxData::Get().colorNames[256], CString(_T("By layer")));
  // Without a language the defaults come back.
  Kv::RefreshColorNames();
  EXPECT_EQ(nameOf(1), CString(CStringW(L"红")));
  EXPECT_EQ(ArxData::Get().colorNames[256], CString(CStringW(L"随层")));
}
#endif

// Palette entries as Windows colour values, and the index lookups callers rely on.
TEST(KvColorInformation, PaletteEntriesAsColourValuesAndIndexLookups) {
  KvTestStart::Database();
  struct Entry {
    int index;
    uint32_t rgb;  // red in the low byte
  };
  // The by-block index 0, the by-layer index 256 and the out-of-range -1 give 0 in this overload,
  // while the colour overload in the first test gives white for the first two.
  const Entry entries[] = {{0, 0},        {256, 0},      {-1, 0},      {1, 0x0000FF},
                           {3, 0x00FF00}, {5, 0xFF0000}, {7, 0xFFFFFF}};
  for (const Entry& e : entries) EXPECT_EQ(Kv::qyedGetRGB(e.index), e.rgb) << e.index;
  struct Lookup {
    uint32_t rgb;
    bool nearest;
    int index;
  };
#ifdef KV_SERVER_FAMILY
  const int red254 = -1, grey254 = -1;  // entries 10 and 255 are pure red and white here
#else
  const int red254 = 10, grey254 = 255;
#endif
  // Zero leads to index 7 and not to 0, and so does a value with a bit set above the three colour
  // bytes. With the nearest search off, a value one step away such as 0x0000FE is found only if an
  // entry holds exactly that colour; otherwise the result is -1.
  const Lookup lookups[] = {{0, false, 7},
                            {0x01000000, true, 7},
                            {0x0000FF, false, 1},
                            {0x0000FE, false, red254},
                            {0x00FFFF, false, 2},
                            {0xFFFFFF, false, 7},
                            {0xFEFEFE, false, grey254}};
  for (const Lookup& l : lookups)
    EXPECT_EQ(Kv::qyedRGB2Index(l.rgb, l.nearest), l.index) << std::hex << l.rgb;
  // Every entry's colour value leads back to the lowest index holding that colour.
  for (int i = 1; i < 256; ++i) {
    // The loop starts at 1 because index 0 does not come back: its value 0 leads to index 7, whose
    // value is 0xFFFFFF. Where entry 10 is pure red like entry 1, the lookup answers 1 for i = 10,
    // so found may be lower than i but not higher.
    const int found = Kv::qyedRGB2Index(Kv::qyedGetRGB(i), false);
    ASSERT_GE(found, 1);
    EXPECT_EQ(Kv::qyedGetRGB(found), Kv::qyedGetRGB(i)) << i;
    EXPECT_LE(found, i);
  }
}

}  // namespace
