#include "platform/ui/UiFontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/win/CodePage.h"

namespace {

// The languages whose cover gives a family a character set, in reporting order.
struct LanguageSet {
  const char* language;
  BYTE charSet;
};
constexpr LanguageSet kLanguageSets[] = {
    {"en", ANSI_CHARSET},           {"pl", EASTEUROPE_CHARSET}, {"ru", RUSSIAN_CHARSET},
    {"el", GREEK_CHARSET},          {"tr", TURKISH_CHARSET},    {"he", HEBREW_CHARSET},
    {"ar", ARABIC_CHARSET},         {"lt", BALTIC_CHARSET},     {"th", THAI_CHARSET},
    {"ja", SHIFTJIS_CHARSET},       {"ko", HANGUL_CHARSET},     {"zh-cn", GB2312_CHARSET},
    {"zh-tw", CHINESEBIG5_CHARSET},
};

// The lists are shared with running enumerations, which walk them without the lock and without
// a copy.
using FamilyList = std::shared_ptr<const std::vector<UiFontFamily>>;
struct Families {
  std::mutex lock;
  FamilyList machine;
  FamilyList override;
};

Families& TheFamilies() {
  static Families families;
  return families;
}

DWORD FontType(FcPattern* font) {
  FcChar8* format = nullptr;
  if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch || format == nullptr)
    return 0;
  const std::string name(reinterpret_cast<const char*>(format));
  if (name == "TrueType") return TRUETYPE_FONTTYPE;
  if (name == "PCF" || name == "BDF") return RASTER_FONTTYPE;
  return 0;
}

std::vector<BYTE> CharSets(FcPattern* font) {
  std::vector<BYTE> sets;
  FcLangSet* languages = nullptr;
  if (FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch && languages != nullptr) {
    for (const LanguageSet& entry : kLanguageSets) {
      if (FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(entry.language)) ==
          FcLangEqual)
        sets.push_back(entry.charSet);
    }
  }
  // A font that covers none of them is a symbol font.
  if (sets.empty()) sets.push_back(SYMBOL_CHARSET);
  return sets;
}

std::vector<UiFontFamily> ReadMachine() {
  // fontconfig's caches go at exit with cairo's.
  UiReleaseFontsAtExit();
  std::map<std::wstring, UiFontFamily> byFace;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_LANG, FC_SPACING, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch || family == nullptr)
      continue;
    const CString face(WinMultiByteToWide(reinterpret_cast<const char*>(family), CP_UTF8).c_str());
    if (face.IsEmpty()) continue;
    const std::wstring key(face.GetString());
    auto [it, fresh] = byFace.try_emplace(key);
    UiFontFamily& entry = it->second;
    const DWORD type = FontType(font);
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    if (fresh) {
      entry.face = face;
      entry.fontType = type;
      entry.pitch = spacing >= FC_MONO ? FIXED_PITCH : VARIABLE_PITCH;
    }
    // A family with a TrueType member counts as TrueType.
    if (type == TRUETYPE_FONTTYPE) entry.fontType = TRUETYPE_FONTTYPE;
    for (BYTE set : CharSets(font)) {
      if (std::find(entry.charSets.begin(), entry.charSets.end(), set) == entry.charSets.end())
        entry.charSets.push_back(set);
    }
  }
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::vector<UiFontFamily> list;
  list.reserve(byFace.size());
  for (auto& [face, entry] : byFace) {
    // Symbol only when nothing else was found among the family's members.
    if (entry.charSets.size() > 1)
      entry.charSets.erase(
          std::remove(entry.charSets.begin(), entry.charSets.end(), SYMBOL_CHARSET),
          entry.charSets.end());
    list.push_back(std::move(entry));
  }
  return list;
}

void CopyName(TCHAR* to, size_t size, const CString& name) {
  const size_t n = std::min(static_cast<size_t>(name.GetLength()), size - 1);
  for (size_t i = 0; i < n; ++i) to[i] = name[static_cast<int>(i)];
  to[n] = 0;
}

}  // namespace

void UiSetFontFamilies(const std::vector<UiFontFamily>* families) {
  Families& all = TheFamilies();
  std::lock_guard<std::mutex> lock(all.lock);
  all.override =
      families != nullptr ? std::make_shared<const std::vector<UiFontFamily>>(*families) : nullptr;
}

namespace {

FamilyList CurrentFamilies() {
  Families& all = TheFamilies();
  std::lock_guard<std::mutex> lock(all.lock);
  if (all.override != nullptr) return all.override;
  if (all.machine == nullptr)
    all.machine = std::make_shared<const std::vector<UiFontFamily>>(ReadMachine());
  return all.machine;
}

}  // namespace

std::vector<UiFontFamily> UiFontFamilyList() { return *CurrentFamilies(); }

int EnumFontFamiliesEx(HDC /*dc*/, LOGFONT* font, FONTENUMPROC procedure, LPARAM param,
                       DWORD /*flags*/) {
  if (font == nullptr || procedure == nullptr) return 0;
  CString wanted;
  for (int i = 0; i < LF_FACESIZE && font->lfFaceName[i] != 0; ++i) wanted += font->lfFaceName[i];
  int last = 1;
  static const CString regular(_T("Regular"));
  const FamilyList families = CurrentFamilies();
  // One description for all: every field is written anew for each family and character set,
  // and the names end at their terminator.
  ENUMLOGFONTEX description{};
  NEWTEXTMETRICEX metrics{};
  for (const UiFontFamily& family : *families) {
    CopyName(description.elfLogFont.lfFaceName, LF_FACESIZE, family.face);
    // The face as the procedure sees it, cut to the description's length.
    if (!wanted.IsEmpty() &&
        CString(description.elfLogFont.lfFaceName).CompareNoCase(wanted.GetString()) != 0)
      continue;
    for (BYTE set : family.charSets) {
      if (font->lfCharSet != DEFAULT_CHARSET && font->lfCharSet != set) continue;
      LOGFONT& lf = description.elfLogFont;
      lf.lfHeight = 16;
      lf.lfWeight = FW_NORMAL;
      lf.lfCharSet = set;
      lf.lfOutPrecision = family.fontType == TRUETYPE_FONTTYPE ? 3 : 1;
      lf.lfClipPrecision = 2;
      lf.lfQuality = 1;
      lf.lfPitchAndFamily = static_cast<BYTE>(family.pitch | FF_DONTCARE);
      CopyName(description.elfFullName, LF_FULLFACESIZE, family.face);
      CopyName(description.elfStyle, LF_FACESIZE, regular);
      metrics.ntmTm.tmHeight = 16;
      metrics.ntmTm.tmAscent = 13;
      metrics.ntmTm.tmDescent = 3;
      metrics.ntmTm.tmAveCharWidth = 7;
      metrics.ntmTm.tmMaxCharWidth = 16;
      metrics.ntmTm.tmWeight = FW_NORMAL;
      last = procedure(&description.elfLogFont, &metrics.ntmTm, family.fontType, param);
      if (last == 0) return 0;
    }
  }
  return last;
}
