// TrueType advances through fontconfig (which file carries a face name) and FreeType (the
// glyph advances of that file). A face is opened once per name and weight and kept for the
// life of the process.
#include "kernel/text/KvTrueTypeMetrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <map>
#include <mutex>
#include <string>
#include <strings.h>
#include <utility>

namespace {

// The language fontconfig is asked for, by character set.
const char* LanguageOfCharset(int charset) {
  switch (charset) {
    case 128:
      return "ja";
    case 129:
      return "ko";
    case 134:
      return "zh-cn";
    case 136:
      return "zh-tw";
    case 161:
      return "el";
    case 162:
      return "tr";
    case 177:
      return "he";
    case 178:
      return "ar";
    case 186:
      return "lt";
    case 204:
      return "ru";
    case 222:
      return "th";
    case 238:
      return "cs";
    default:
      return nullptr;
  }
}

// One opened face: its FreeType handle and its cell height in font units.
struct OpenFace {
  FT_Face face = nullptr;
  double cell = 0.0;
};

class FaceCache {
 public:
  FaceCache() = default;
  FaceCache(const FaceCache&) = delete;
  FaceCache& operator=(const FaceCache&) = delete;
  ~FaceCache() {
    for (auto& entry : m_faces)
      if (entry.second.face != nullptr) FT_Done_Face(entry.second.face);
    if (m_library != nullptr) FT_Done_FreeType(m_library);
    // fontconfig's configuration is released with the last face.
    if (m_fontconfig) FcFini();
  }

  std::mutex& Lock() { return m_lock; }

  // The face carrying the family name, or one with no handle when none does.
  const OpenFace& Find(const std::string& family, bool bold, int charset, int pitchAndFamily) {
    const auto key = std::make_pair(family, std::make_pair(bold, charset));
    auto it = m_faces.find(key);
    if (it != m_faces.end()) return it->second;
    OpenFace& slot = m_faces[key];
    Open(family, bold, charset, pitchAndFamily, slot);
    return slot;
  }

 private:
  void Open(const std::string& family, bool bold, int charset, int pitchAndFamily, OpenFace& slot) {
    if (m_library == nullptr && FT_Init_FreeType(&m_library) != 0) {
      m_library = nullptr;
      return;
    }
    if (!m_fontconfig && !FcInit()) return;
    m_fontconfig = true;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Fixed pitch (the low two bits 1) asks for a monospaced face.
    if ((pitchAndFamily & 3) == 1) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    if (const char* lang = LanguageOfCharset(charset))
      FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return;
    // fontconfig always offers some face; only one that carries the name stands for it.
    bool named = false;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
      if (strcasecmp(reinterpret_cast<const char*>(value), family.c_str()) == 0) named = true;
    FcChar8* file = nullptr;
    int index = 0;
    if (named && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      FT_Face face = nullptr;
      if (FT_New_Face(m_library, reinterpret_cast<const char*>(file), index, &face) == 0) {
        // The cell is the face's ascent plus descent as the system metrics table gives
        // them, else as the horizontal header does.
        double cell = 0.0;
        if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
            os2 != nullptr && os2->version != 0xFFFF)
          cell = double(os2->usWinAscent) + double(os2->usWinDescent);
        if (cell <= 0.0) cell = double(face->ascender) - double(face->descender);
        if (cell <= 0.0) cell = double(face->units_per_EM);
        if (cell > 0.0) {
          slot.face = face;
          slot.cell = cell;
        } else {
          FT_Done_Face(face);
        }
      }
    }
    FcPatternDestroy(match);
  }

  std::mutex m_lock;
  FT_Library m_library = nullptr;
  bool m_fontconfig = false;
  std::map<std::pair<std::string, std::pair<bool, int>>, OpenFace> m_faces;
};

FaceCache& Cache() {
  static FaceCache cache;
  return cache;
}

// Gathers a glyph's outline as FreeType walks it, every segment as a cubic one, scaled from
// font units into the caller's.
struct OutlineWalk {
  double scale = 1.0;
  std::vector<KvText::TrueTypeContour>* contours = nullptr;
  std::pair<double, double> last;

  std::pair<double, double> At(const FT_Vector* v) const {
    return {double(v->x) * scale, double(v->y) * scale};
  }
  void Add(const std::pair<double, double>& a, const std::pair<double, double>& b,
           const std::pair<double, double>& c) {
    if (contours->empty()) return;
    contours->back().push_back(a);
    contours->back().push_back(b);
    contours->back().push_back(c);
    last = c;
  }
  static OutlineWalk& Of(void* user) { return *static_cast<OutlineWalk*>(user); }
  static int MoveTo(const FT_Vector* to, void* user) {
    OutlineWalk& w = Of(user);
    w.last = w.At(to);
    w.contours->push_back({w.last});
    return 0;
  }
  static int LineTo(const FT_Vector* to, void* user) {
    OutlineWalk& w = Of(user);
    const auto from = w.last;
    const auto end = w.At(to);
    w.Add(end, from, end);
    return 0;
  }
  // A quadratic segment raised to the cubic one of the same shape.
  static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    OutlineWalk& w = Of(user);
    const auto p = w.last;
    const auto c = w.At(control);
    const auto r = w.At(to);
    w.Add({p.first + 2.0 / 3.0 * (c.first - p.first), p.second + 2.0 / 3.0 * (c.second - p.second)},
          {r.first + 2.0 / 3.0 * (c.first - r.first), r.second + 2.0 / 3.0 * (c.second - r.second)},
          r);
    return 0;
  }
  static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    OutlineWalk& w = Of(user);
    w.Add(w.At(c1), w.At(c2), w.At(to));
    return 0;
  }
};

}  // namespace

namespace KvText {

int CharsetOfCodePage(unsigned codePage) {
  switch (codePage) {
    case 874:
      return 222;
    case 932:
      return 128;
    case 936:
      return 134;
    case 949:
      return 129;
    case 950:
      return 136;
    case 1250:
      return 238;
    case 1251:
      return 204;
    case 1253:
      return 161;
    case 1254:
      return 162;
    case 1255:
      return 177;
    case 1256:
      return 178;
    case 1257:
      return 186;
    default:
      return 0;
  }
}

double TrueTypeAdvance(const char* face, uint32_t code, bool bold, int charset, int pitchAndFamily,
                       double cellHeight) {
  const double fixed = cellHeight / 2.0;
  if (face == nullptr || *face == 0) return fixed;
  FaceCache& cache = Cache();
  std::lock_guard<std::mutex> guard(cache.Lock());
  const OpenFace& open = cache.Find(face, bold, charset, pitchAndFamily);
  if (open.face == nullptr) return fixed;
  // A character the face lacks takes the advance of the face's missing glyph.
  const FT_UInt glyph = FT_Get_Char_Index(open.face, code);
  FT_Fixed advance = 0;
  if (FT_Get_Advance(open.face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return fixed;
  return double(advance) * cellHeight / open.cell;
}

bool TrueTypeOutline(const char* face, uint32_t code, bool bold, int charset, int pitchAndFamily,
                     double cellHeight, std::vector<TrueTypeContour>& contours) {
  if (face == nullptr || *face == 0) return false;
  FaceCache& cache = Cache();
  std::lock_guard<std::mutex> guard(cache.Lock());
  const OpenFace& open = cache.Find(face, bold, charset, pitchAndFamily);
  if (open.face == nullptr) return false;
  const FT_UInt glyph = FT_Get_Char_Index(open.face, code);
  if (FT_Load_Glyph(open.face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
      open.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return false;
  std::vector<TrueTypeContour> found;
  OutlineWalk walk;
  walk.scale = cellHeight / open.cell;
  walk.contours = &found;
  FT_Outline_Funcs funcs{};
  funcs.move_to = &OutlineWalk::MoveTo;
  funcs.line_to = &OutlineWalk::LineTo;
  funcs.conic_to = &OutlineWalk::ConicTo;
  funcs.cubic_to = &OutlineWalk::CubicTo;
  if (FT_Outline_Decompose(&open.face->glyph->outline, &funcs, &walk) != 0) return false;
  bool any = false;
  for (TrueTypeContour& contour : found)
    if (contour.size() > 1) {
      contours.push_back(std::move(contour));
      any = true;
    }
  return any;
}

bool HasTrueTypeFace(const char* face, bool bold) {
  if (face == nullptr || *face == 0) return false;
  FaceCache& cache = Cache();
  std::lock_guard<std::mutex> guard(cache.Lock());
  return cache.Find(face, bold, 0, 0).face != nullptr;
}

}  // namespace KvText
