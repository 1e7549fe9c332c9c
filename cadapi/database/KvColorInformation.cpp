/*
 * Turns a colour into its display text and a Windows colour value. The colour method decides
 * first; only a colour with a value of its own goes on to the index lookup and the name map in
 * ArxData. RefreshColorNames fills that map, and an index without an entry there is shown as a
 * number. The shorter overloads run through the four-argument GetColorInformation with a null
 * layer id.
 */
#include "cadapi/database/KvColorInformation.h"

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/desktop/KvLanguage.h"
#include "platform/win/KvFamily.h"

namespace {

// Reads the same in either byte order, so it needs no swap between 0xRRGGBB and the Windows order.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint8_t kColorChoice = 9;

// Red 255, green 128, blue 0 give 0xFF | 0x8000 | 0 = 0x0080FF.
uint32_t RgbOf(const QyCmColor& color) {
  return uint32_t{color.red()} | (uint32_t{color.green()} << 8) | (uint32_t{color.blue()} << 16);
}

// The colour-choice entry's text; the server kernel has no language table.
CString SelectColorText() {
  const wchar_t* fallback = L"选择颜色...";
  // This is no template, so the branch not taken is still compiled; it merely needs no
  // GetLanguageString to link against.
  if constexpr (kv::kServerFamily) {
    return CString(CStringW(fallback));
  } else {
    return CString(Kv::GetLanguageString("ID_ARX_SELECTCOLOR", fallback));
  }
}

CString LanguageText(const char* key, const CString& fallback) {
  if constexpr (kv::kServerFamily) {
    return fallback;
  } else {
    return CString(Kv::GetLanguageString(key, CStringW(fallback).GetString()));
  }
}

}  // namespace

namespace Kv {

void RefreshColorNames() {
  struct Row {
    int index;
    const char* key;
  };
  static const Row kRows[] = {
      {0, "ID_ARX_kByblock"}, {256, "ID_ARX_kBylayer"}, {1, "ID_ARX_kRed"},
      {2, "ID_ARX_kYellow"},  {3, "ID_ARX_kGreen"},     {4, "ID_ARX_kCyan"},
      {5, "ID_ARX_kBlue"},    {6, "ID_ARX_kMagenta"},   {7, "ID_ARX_kWhite"}};
  std::map<int, CString> defaults;
  KvColorTable::FillColorNames(defaults);
  std::map<int, CString>& names = ArxData::Get().colorNames;
  // Overwrites these nine entries only; other names in the shared map stay as they are.
  for (const Row& row : kRows) names[row.index] = LanguageText(row.key, defaults[row.index]);
}

bool GetColorInformation(const QyCmColor& color, CString& text, uint32_t& rgb,
                         const QyDbObjectId& layer) {
  switch (color.colorMethod()) {
    case QyCmColor::kByLayer: {
      text = _T("ByLayer");
      rgb = kWhite;
      if (!layer.isNull()) {
        QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForRead);
        // A layer that does not open leaves the white set above.
        if (record.openStatus() == Qycore::eOk) rgb = RgbOf(record->color());
      }
      return true;
    }
    case QyCmColor::kByBlock:
      text = _T("ByBlock");
      rgb = kWhite;
      return true;
    case kColorChoice:
      text = SelectColorText();
      rgb = kWhite;
      return true;
    default:
      break;
  }
  rgb = RgbOf(color);
  const int index = qyedRGB2Index(rgb, false);
  if (index == -1) {
    text.Format(_T("%d,%d,%d"), color.red(), color.green(), color.blue());
    return true;
  }
  const std::map<int, CString>& names = ArxData::Get().colorNames;
  auto it = names.find(index);
  if (it != names.end()) {
    text = it->second;
  } else {
    text.Format(_T("%d"), index);
  }
  return true;
}

bool qyedGetColorInformation(const QyCmColor& color, CString& text, uint32_t& rgb) {
  return GetColorInformation(color, text, rgb, QyDbObjectId());
}

uint32_t qyedGetRGB(const QyCmColor& color) {
  CString text;
  uint32_t rgb = 0;
  GetColorInformation(color, text, rgb, QyDbObjectId());
  return rgb;
}

uint32_t qyedGetRGB(int index) {
  // The outer bytes change places and green stays: 0xFF8000 becomes 0x0080FF.
  const uint32_t entry = KvColorTable::Entry(index);  // 0xRRGGBB
  return ((entry >> 16) & 0xFF) | (entry & 0xFF00) | ((entry & 0xFF) << 16);
}

}  // namespace Kv
