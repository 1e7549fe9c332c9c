/*
 * Keeps one table of fonts, keyed by a normalised file name, and answers lookups, glyph requests
 * and text measurements from it. Loading adds an entry that either owns its font or, when marked
 * failed, borrows a default one. Ids are the font pointers cast to integers, so glyph calls go
 * straight from id to font without touching the table. Measuring walks the bytes of a text, asks
 * GetData for each item and sums the scaled widths. Init has to run before glyphs are requested,
 * since it builds the fallback glyph and sets both default fonts.
 */
#include "kernel/fonts/KvShxFilesManage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "kernel/core/KvKernel.h"
#include "platform/win/CodePage.h"
#include "platform/server/KvPlatform.h"

namespace {

// "正在用[%s] 替换 [%s]" in code page 936.
const char kReplaceMessage[] = "\xD5\xFD\xD4\xDA\xD3\xC3[%s] \xCC\xE6\xBB\xBB [%s]";

// The default glyph: an empty name, then a question mark whose vertical-only parts horizontal
// text skips.
const unsigned char kDefaultGlyph[37] = {
    0x00, 0x02, 0x0E, 0x03, 0x02, 0x0E, 0x08, 0xFD, 0xF4, 0x0E, 0x04, 0x02, 0x54,
    0x01, 0x12, 0x10, 0x1E, 0x1C, 0x1A, 0x1C, 0x02, 0x1C, 0x01, 0x1C, 0x02, 0x30,
    0x0E, 0x03, 0x02, 0x0E, 0x08, 0xF9, 0xFA, 0x0E, 0x04, 0x02, 0x00,
};

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

// These two names are static, so managers share them and Clear leaves them alone. SetDefaultText
// and SetDefaultBigText overwrite them, and the next Init loads whatever they hold then.
KvStringA KvShxFilesManage::kDefTxtShx = "txt.shx";
KvStringA KvShxFilesManage::kDefBigTxtShx = "hztxt.shx";

// The glyph's stroke list has to start as null because Init calls Clear first, and Clear hands
// this glyph to FrreShxData before anything has been generated. The table keys are bare lower-case
// names with their extension, the same form FileKey produces.
KvShxFilesManage::KvShxFilesManage() {
  m_defaultGlyph.width = 10;
  m_defaultGlyph.height = 10;
  m_defaultGlyph.extent = 0;
  m_defaultGlyph.plines = nullptr;
  m_heightTable["gbcbig.shx"] = 92.0;
  m_widthTable["gbcbig.shx"] = 134.0;
  m_spaceTable["txt.shx"] = 1.0;
  m_spaceTable["hztxt.shx"] = 0.5;
  m_spaceTable["gbcbig.shx"] = 0.95;
  m_emptyFont = new KvShxFile();
}

// Clear runs while the empty font still exists because it may redirect both defaults to it. The
// defaults are then nulled before that font is deleted.
KvShxFilesManage::~KvShxFilesManage() {
  Clear();
  m_defaultText = nullptr;
  m_defaultBig = nullptr;
  delete m_emptyFont;
}

// Can be called again: Clear first releases the earlier fonts and strokes, which would otherwise
// lose their last pointer when the glyph is overwritten below. Ids obtained before a repeated call
// end with it.
bool KvShxFilesManage::Init() {
  Clear();
  stuShxIndex index;
  index.code = 0x3F;
  // RealGenShape reads operands only within this length, so it has to match the array exactly.
  index.length = sizeof(kDefaultGlyph);
  int width = 0;
  int extent = 0;
  // The interpreter puts new stroke records at the front of the list it is given, so the list has
  // to start empty. The finished list then belongs to m_defaultGlyph until Clear releases it.
  stuShxPline* plines = nullptr;
  m_emptyFont->RealGenShape(kDefaultGlyph, index, width, false, 2.0, KvShxFile::kShapeFormat,
                            plines, extent);
  m_defaultGlyph.width = width;
  m_defaultGlyph.extent = extent;
  m_defaultGlyph.plines = plines;
  // The interpreter yields a width and an extent but no height. Measure divides by the glyph
  // height and skips a glyph whose height is 0, so without this value the default glyph could not
  // be scaled.
  m_defaultGlyph.height = 12;

  // Substitution is off here because the defaults are themselves the substitutes. A file that does
  // not load returns 0 and leaves no entry behind, and the empty font steps in.
  const int64_t text = LoadShxFile(kDefTxtShx.c_str(), false, false, nullptr);
  m_defaultText = text != 0 ? FontOf(text) : m_emptyFont;
  const int64_t big = LoadShxFile(kDefBigTxtShx.c_str(), true, false, nullptr);
  m_defaultBig = big != 0 ? FontOf(big) : m_emptyFont;
  return true;
}

// Fonts are deleted through the entries that own them. Failed entries are skipped because their
// pointer belongs to another entry or is the empty font, and deleting it here would free it twice
// or too early. Ids handed out earlier point to deleted fonts afterwards and have to be fetched
// again by name.
void KvShxFilesManage::Clear() {
  for (auto& entry : m_files) {
    if (entry.second.failed) continue;
    // A default font that goes away is replaced by the empty font, so that no pointer to
    // a deleted font is left behind.
    if (m_defaultText == entry.second.font) m_defaultText = m_emptyFont;
    if (m_defaultBig == entry.second.font) m_defaultBig = m_emptyFont;
    delete entry.second.font;
  }
  m_files.clear();
  KvShxFile::FrreShxData(m_defaultGlyph);
  // Without this reset a second Clear, such as the one in the destructor, would free the same
  // strokes again.
  m_defaultGlyph.plines = nullptr;
}

KvStringA KvShxFilesManage::ProcShxFileName(const char* name) {
  if (name == nullptr || name[0] == 0) return KvStringA();
  KvStringA result(name);
  // A dot counts as the start of an extension only when something follows it and no path separator
  // comes later. So "txt" becomes "txt.shx", "a.b/txt" becomes "a.b/txt.shx", and "romans.fon"
  // stays as it is.
  const size_t dot = result.rfind('.');
  if (dot != KvStringA::npos) {
    const size_t after = dot + 1;
    bool inFolder = false;
    for (size_t i = after; i < result.size(); ++i)
      inFolder = inFolder || IsPathSeparator(result[i]);
    if (after < result.size() && !inFolder) return result;
  }
  result += ".shx";
  return result;
}

// Lower-casing and the added extension make "TXT" and "txt.shx" the same key, so both spellings
// share one font and one table entry.
KvStringA KvShxFilesManage::FileKey(const char* name) {
  KvStringA normal = ProcShxFileName(name);
  if (normal.empty()) return normal;
  normal.MakeLower();
  // Names come from drawings: only the bare file name is used, so that no name reaches a
  // file outside the font folder.
  return KvT::AnalyzeFileName(normal, true);
}

namespace {

// The further font folders the host added, in order, after the font folder had none.
bool OpenInExtraFolders(KvShxFile& font, const KvStringA& key) {
  // The first folder whose file opens wins, so the order of the list decides between files of the
  // same name. The same font object is reused for each attempt.
  for (const std::string& folder : Kv::GetExtShxPaths()) {
    KvStringA path;
    path.Format("%s/%s", folder.c_str(), key.c_str());
    if (font.Open(path)) return true;
  }
  return false;
}

}  // namespace

// Tries the table, then the disk, then the substitute. The file key identifies the font even with
// a full path, so two paths ending in the same file name resolve to whichever was loaded first.
int64_t KvShxFilesManage::LoadShxFile(const char* name, bool bigFont, bool substitute,
                                      char** message, bool fullPath) {
  const KvStringA key = FileKey(name);
  if (key.empty()) return 0;
  if (message != nullptr) *message = nullptr;
  KvStringA path;
  if (fullPath)
    path = name;
  else
    path.Format("%s/%s", Kv::GetShxFileDir(), key.c_str());

  // A failed entry also counts as found: its substitute is returned without another attempt on the
  // disk or a second report. ReLoadShxFile is the way to try such a file again.
  const auto found = m_files.find(key);
  if (found != m_files.end()) return IdOf(found->second.font);

  KvShxFile* font = new KvShxFile();
  // A full path names one exact file, so the extra folders are searched only for names without
  // one.
  if (font->Open(path) || (!fullPath && OpenInExtraFolders(*font, key))) {
    m_files[key] = Entry{font, false};
    return IdOf(font);
  }
  delete font;
  // No entry is recorded here, so a later call for the same name goes to the disk again.
  if (!substitute) return 0;

  // Relies on Init, which sets both defaults; until then they are null and the id of the
  // substitute would be 0. The entry is marked failed so that Clear leaves the borrowed font
  // alone.
  KvShxFile* replacement = bigFont ? m_defaultBig : m_defaultText;
  m_files[key] = Entry{replacement, true};
  KvStringA text;
  text.Format(kReplaceMessage, (bigFont ? kDefBigTxtShx : kDefTxtShx).c_str(), key.c_str());
  Kv::Bug("\n");
  Kv::Bug(text.c_str());
  if (message != nullptr) {
    // The extra byte holds the terminating zero, which the copy below includes. If the allocation
    // fails, the caller sees the null stored at the start, while the substitute is still returned.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr) {
      std::memcpy(copy, text.c_str(), text.size() + 1);
      *message = copy;
    }
  }
  return IdOf(replacement);
}

// A font loaded from its own file is returned as it is; only a failed or unknown name reaches the
// disk. If the file still does not open, a failed entry keeps its substitute. Ids of the
// substitute handed out earlier go on naming the substitute, so callers have to take the new id
// from the return value.
int64_t KvShxFilesManage::ReLoadShxFile(const char* name) {
  const KvStringA key = FileKey(name);
  if (key.empty()) return 0;
  KvStringA path;
  path.Format("%s/%s", Kv::GetShxFileDir(), key.c_str());

  const auto found = m_files.find(key);
  if (found != m_files.end() && !found->second.failed) return IdOf(found->second.font);
  KvShxFile* font = new KvShxFile();
  if (!font->Open(path) && !OpenInExtraFolders(*font, key)) {
    delete font;
    return 0;
  }
  if (found == m_files.end()) {
    m_files[key] = Entry{font, false};
  } else {
    // The substitute belongs to its own entry; the failed entry now owns the new font.
    found->second.font = font;
    found->second.failed = false;
  }
  return IdOf(font);
}

int64_t KvShxFilesManage::GetIdForShxFileName(KvStringA name) {
  const KvStringA key = FileKey(name.c_str());
  if (key.empty()) return 0;
  const auto found = m_files.find(key);
  return found != m_files.end() ? IdOf(found->second.font) : 0;
}

bool KvShxFilesManage::IsHaveShxFile(KvStringA name) const {
  const KvStringA key = FileKey(name.c_str());
  if (key.empty()) return false;
  const auto found = m_files.find(key);
  return found != m_files.end() && !found->second.failed;
}

// The names are table keys, lower-case and with extension, so they can be passed straight to
// ReLoadShxFile. A name drops out of this list once its reload succeeds.
void KvShxFilesManage::GetLoadFailedShxFile(std::vector<KvStringA>& names) {
  for (const auto& entry : m_files) {
    if (entry.second.failed) names.push_back(entry.first);
  }
}

bool KvShxFilesManage::GetAllShxFile(std::vector<KvStringA>& names) {
  FindShxFile(KvStringA(Kv::GetShxFileDir()), names);
  return !names.empty();
}

// The error_code overloads keep a missing or unreadable folder from throwing; it simply adds no
// names. Subfolders are not entered.
void KvShxFilesManage::FindShxFile(const KvStringA& folder, std::vector<KvStringA>& names) {
  std::error_code error;
  std::filesystem::directory_iterator it(std::filesystem::path(folder.c_str()), error);
  if (error) return;
  std::vector<KvStringA> found;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    std::error_code statusError;
    if (!it->is_regular_file(statusError)) continue;
    const KvStringA file(it->path().filename().string());
    // The length test leaves out a file called just ".shx", which has an extension but no name.
    if (file.size() > 4 && file.Right(4).CompareNoCase(".shx") == 0) found.push_back(file);
  }
  // Directory iteration has no defined order, hence the sort. Only the names found here are
  // sorted, so whatever the caller's list already held keeps its place in front.
  std::sort(found.begin(), found.end());
  for (const KvStringA& file : found) names.push_back(KvStringA(folder + "/" + file));
}

// When nothing loads, the previous default and its name stay in force. After a change, entries
// that were substituted earlier keep the font they were given; only id 0 and later substitutions
// use the new default.
bool KvShxFilesManage::SetDefaultText(KvStringA name) {
  const int64_t id = LoadShxFile(name.c_str(), false, false, nullptr);
  if (id == 0) return false;
  kDefTxtShx = name;
  m_defaultText = FontOf(id);
  return true;
}

bool KvShxFilesManage::SetDefaultBigText(KvStringA name) {
  // The big-font flag only selects a substitute, and substitution is off in this call, so its
  // value has no effect on the result.
  const int64_t id = LoadShxFile(name.c_str(), false, false, nullptr);
  if (id == 0) return false;
  kDefBigTxtShx = name;
  m_defaultBig = FontOf(id);
  return true;
}

KvStringA KvShxFilesManage::GetDefTxtShx() { return kDefTxtShx; }

KvStringA KvShxFilesManage::GetDefBigTxtShx() { return kDefBigTxtShx; }

// The name is looked up as given, without the normalising that FileKey does, so it should already
// be a bare lower-case name with its extension.
int KvShxFilesManage::GetShxFileHeight(KvStringA name, double& value) const {
  const auto found = m_heightTable.find(name);
  value = found != m_heightTable.end() ? found->second : 1.0;
  return found != m_heightTable.end() ? 1 : 0;
}

int KvShxFilesManage::GetShxFileWidth(KvStringA name, double& value) const {
  const auto found = m_widthTable.find(name);
  value = found != m_widthTable.end() ? found->second : 1.0;
  return found != m_widthTable.end() ? 1 : 0;
}

int KvShxFilesManage::GetShxFileSpaceWidth(KvStringA name, double& value) const {
  const auto found = m_spaceTable.find(name);
  value = found != m_spaceTable.end() ? found->second : 0.5;
  return 1;
}

// Here 0 means no font, not the default one as in GetData. The format is set beforehand so that
// the caller gets a defined value even when the result is false.
bool KvShxFilesManage::GetShxFileFormat(int64_t id, KvShxFile::ShxFileFormat& format) {
  format = KvShxFile::kShapeFormat;
  if (id == 0) return false;
  format = FontOf(id)->GetShxFileFormat();
  return true;
}

// An id of 0 stands for the default text font. If there is none yet, the three outputs are left
// untouched, so callers should initialise them.
void KvShxFilesManage::GetShxFileParam(int64_t id, int& ascend, int& descend, double& spaceWidth) {
  const KvShxFile* font = TextFontOf(id);
  if (font == nullptr) return;
  ascend = font->GetAscend();
  descend = font->GetDescend();
  spaceWidth = font->GetSpaceWidth();
}

bool KvShxFilesManage::GetQwmFormSymbolName(int64_t id, KvStringA name, unsigned short& code) {
  if (id == 0) return false;
  return FontOf(id)->GetQwmFormSymbolName(name, code);
}

// The strokes are lent, not copied: they stay the property of m_defaultGlyph and last until the
// next Clear, which a repeated Init also performs.
void KvShxFilesManage::UseDefaultGlyph(int& width, int& height, int& extent,
                                       const stuShxPline*& plines) const {
  width = m_defaultGlyph.width;
  height = m_defaultGlyph.height;
  extent = m_defaultGlyph.extent;
  plines = m_defaultGlyph.plines;
}

// A null font counts as a missing shape, so callers can pass one without a check. A shape with no
// strokes and width 0 is refused too, which lets the caller move on to the next font or the
// default glyph.
bool KvShxFilesManage::ShapeOf(KvShxFile* font, unsigned short code, int& width, int& height,
                               int& extent, const stuShxPline*& plines) {
  plines = nullptr;
  if (font == nullptr || !font->Find(code, width, height, extent, plines)) return false;
  return plines != nullptr || width != 0;
}

bool KvShxFilesManage::GetData(int64_t textFont, int64_t bigFont, unsigned short code, int& width,
                               int& height, CharType& type, const stuShxPline*& plines, int& extent,
                               bool useDefault) {
  KvShxFile* text = TextFontOf(textFont);
  KvShxFile* big = BigFontOf(bigFont);
  // A code is double-byte when its high byte is at least 0x80 and its low byte is above 0x3F.
  // 0xB0A1 qualifies, while 0x0041 fails on its high byte and 0xB030 on its low byte.
  const bool doubleByte = (code & 0xFF) > 0x3F && (code >> 8) >= 0x80;
  if (doubleByte) {
    type = kDoubleByteChar;
    if (code == 0xA1A1) {  // the full-width space
      if (big != nullptr) {
        // Twice the ascend is also the width RealGenShape gives the shapes of a big font, so the
        // space advances as far as a character does. With width equal to height it measures
        // exactly one text height, times the width factor.
        width = height = 2 * big->GetAscend();
      } else {
        width = m_defaultGlyph.width;
        height = m_defaultGlyph.height;
      }
      extent = 0;
      return true;
    }
    if (!ShapeOf(big, code, width, height, extent, plines) && useDefault)
      UseDefaultGlyph(width, height, extent, plines);
    return true;
  }

  type = kSingleByteChar;
  bool found = false;
  // The big font is asked first even for single-byte codes, so its shape wins when both fonts have
  // one. Without a text font neither is asked.
  if (text != nullptr) {
    found = ShapeOf(big, code, width, height, extent, plines) ||
            ShapeOf(text, code, width, height, extent, plines);
  } else {
    plines = nullptr;
  }
  if (!found && useDefault) {
    // A missing space must not show the default glyph, so it becomes an empty advance of 5 on a
    // height of 10, half the text height.
    if (code == 32) {
      width = 5;
      height = 10;
      extent = 0;
    } else {
      UseDefaultGlyph(width, height, extent, plines);
    }
  }
  return true;
}

bool KvShxFilesManage::GetData(int64_t textFont, int64_t bigFont, unsigned short code,
                               double& width, double& height, CharType& type,
                               const stuShxPline*& plines, double& extent, bool useDefault) {
  // The integer overload does not set every output on every path, for example the extent at the
  // end of the text, so these start from a defined value.
  int w = 1, h = 1, e = 1;
  const bool result = GetData(textFont, bigFont, code, w, h, type, plines, e, useDefault);
  width = w;
  height = h;
  extent = e;
  return result;
}

bool KvShxFilesManage::GetData(int64_t textFont, int64_t bigFont, const char* textBytes, int& width,
                               int& height, int& consumed, CharType& type,
                               const stuShxPline*& plines, int& extent) {
  KvShxFile* text = TextFontOf(textFont);
  KvShxFile* big = BigFontOf(bigFont);
  // Only fonts named by a non-zero id set the space width, and the big font overrides the text
  // font. With both ids 0 it stays at 0.5, whatever the default fonts say.
  double space = 0.5;
  if (textFont != 0 && text != nullptr) space = text->GetSpaceWidth();
  if (bigFont != 0 && big != nullptr) space = big->GetSpaceWidth();

  type = kSingleByteChar;
  plines = nullptr;
  // These presets are what the caller sees for the marks and for a full-width space without a big
  // font, where nothing below sets a size.
  width = m_defaultGlyph.width;
  height = m_defaultGlyph.height;
  bool doubleByte = false;
  const KvShxFile::ShxFileVersion version =
      text != nullptr ? text->GetShxFileVersion() : KvShxFile::kShapes10;
  const int code = GetCharCode(textBytes, version, consumed, doubleByte, false);
  if (code == -1) return false;
  if (code == -2) {
    type = kOverlineMark;
    return true;
  }
  if (code == -3) {
    type = kUnderlineMark;
    return true;
  }
  // The negative results have to be dealt with before this cast, which would turn -1 into the
  // ordinary code 0xFFFF.
  const unsigned short shape = static_cast<unsigned short>(code);
  // Every item reports the spread of its own strokes: the measure ends at the ink of the last.
  if (doubleByte) {
    type = kDoubleByteChar;
    if (code == 0xA1A1) {
      if (big != nullptr) width = height = 2 * big->GetAscend();
      extent = 0;
      return true;
    }
    if (!ShapeOf(big, shape, width, height, extent, plines))
      UseDefaultGlyph(width, height, extent, plines);
    return true;
  }

  const bool found = text != nullptr && (ShapeOf(big, shape, width, height, extent, plines) ||
                                         ShapeOf(text, shape, width, height, extent, plines));
  if (found) return true;
  if (code == 32) {
    // A height of 100 turns the space width into a percentage of the text height: 0.5 gives 50
    // over 100, so at text height 10 the space advances by 5.
    width = KvShxFile::TruncateToInt(space * 100.0);
    height = 100;
    extent = 0;
    plines = nullptr;
  } else {
    UseDefaultGlyph(width, height, extent, plines);
  }
  return true;
}

bool KvShxFilesManage::GetData(int64_t textFont, int64_t bigFont, const char* text, double& width,
                               double& height, int& consumed, CharType& type,
                               const stuShxPline*& plines, double& extent) {
  int w = 1, h = 1, e = 1;
  const bool result = GetData(textFont, bigFont, text, w, h, consumed, type, plines, e);
  width = w;
  height = h;
  extent = e;
  return result;
}

// Each glyph is scaled from its own height to the text height. For example, at height 10 and
// factor 1, a glyph 14 wide and 20 high adds 7. If it is the last one and its extent is 12, the
// ink width is 7 - (14 - 12) * 10 / 20 = 6, while the advance stays 7.
bool KvShxFilesManage::Measure(const char* text, int64_t textFont, int64_t bigFont, double height,
                               double widthFactor, double& advance, double& inkWidth) {
  advance = 0.0;
  inkWidth = 0.0;
  if (text == nullptr) return true;
  // The spread of the strokes of the item read last.
  int extent = 0;
  double total = 0.0;
  bool measured = false;
  int lastWidth = 0, lastHeight = 0, lastExtent = 0;
  const char* at = text;
  while (*at != 0) {
    int width = 0, glyphHeight = 0, consumed = 1;
    CharType type = kSingleByteChar;
    const stuShxPline* plines = nullptr;
    if (!GetData(textFont, bigFont, at, width, glyphHeight, consumed, type, plines, extent)) break;
    at += consumed;
    // Marks take up no room and are passed over before the last-glyph values are stored, so a
    // closing %%U does not change where the ink ends.
    if (type == kUnderlineMark || type == kOverlineMark) continue;
    // A glyph without height has no scale: it adds nothing.
    if (glyphHeight != 0) total += height / glyphHeight * width * widthFactor;
    // A space filled in by GetData has extent 0, so as the last item it counts fully in the
    // advance and not at all in the ink width.
    lastWidth = width;
    lastHeight = glyphHeight;
    lastExtent = extent;
    measured = true;
  }
  advance = total;
  inkWidth = total;
  // The width ends at the ink of the last character (advance and spread of a damaged font can
  // lie at the two ends of the integer range: their difference is taken as a real number).
  if (measured && lastHeight != 0)
    inkWidth =
        total - (static_cast<double>(lastWidth) - lastExtent) * height / lastHeight * widthFactor;
  return true;
}

double KvShxFilesManage::ComputeShxTextWidth(const char* text, int64_t textFont, int64_t bigFont,
                                             double height, double widthFactor) {
  double advance = 0.0, inkWidth = 0.0;
  Measure(text, textFont, bigFont, height, widthFactor, advance, inkWidth);
  return inkWidth;
}

// The measuring loop reads bytes, so the text is converted first. The escapes are replaced after
// the conversion because ProcUnicode works on the byte string.
double KvShxFilesManage::ComputeShxTextWidth(const KvStringW& text, int64_t textFont,
                                             int64_t bigFont, double height, double widthFactor) {
  const KvStringA local = ProcUnicode(KvStringA(WinWideToMultiByte(text, CP_ACP)));
  return ComputeShxTextWidth(local.c_str(), textFont, bigFont, height, widthFactor);
}

bool KvShxFilesManage::ComputeShxTextWidthEx(const char* text, int64_t textFont, int64_t bigFont,
                                             double height, double widthFactor, double& advance,
                                             double& inkWidth) {
  return Measure(text, textFont, bigFont, height, widthFactor, advance, inkWidth);
}

double KvShxFilesManage::ComputeTrueTypeTextWidth(const char* /*face*/, KvStringA /*text*/,
                                                  bool /*bold*/, int /*charset*/, int /*pitch*/,
                                                  double /*height*/, double /*widthFactor*/) {
  return 0.0;
}
