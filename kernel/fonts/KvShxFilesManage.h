#pragma once
// The kernel's SHX font manager. It loads SHX files from the kernel's font folder once per
// file name, puts the default font in place of a file that cannot be loaded (and says so),
// keeps the default text font, the default big font and a built-in default glyph, maps the
// characters of a text (code page 936 bytes, escapes and %% codes) to shape numbers, hands out
// the strokes of a character through a pair of fonts and measures SHX text.
//
// Callers name a loaded font by its font id, which stays valid for the life of the manager;
// 0 (kInvalidShxId) names none, and where a text font id and a big font id are taken, 0 means
// the default text font or default big font.
#include <cstdint>
#include <map>
#include <vector>

#include "kernel/fonts/KvShxData.h"
#include "kernel/fonts/KvShxFile.h"
#include "platform/server/KvStringW.h"

constexpr int64_t kInvalidShxId = 0;

class KvShxFilesManage {
 public:
  // What GetData found at a text position.
  enum CharType {
    kDoubleByteChar = 0,  // drawn from the big font
    kUnderlineMark = 1,   // %%U
    kOverlineMark = 2,    // %%O
    kSingleByteChar = 3,  // a single-byte character or any other code
  };

  KvShxFilesManage();
  virtual ~KvShxFilesManage();
  KvShxFilesManage(const KvShxFilesManage&) = delete;
  KvShxFilesManage& operator=(const KvShxFilesManage&) = delete;

  // Builds the default glyph and loads the default fonts (the empty font takes the place of
  // one that cannot be loaded). Always true.
  bool Init();

  // The font of a file in the font folder; a name without an extension gets ".shx" and any
  // folder part of the name is dropped. With `substitute`, a file that cannot be loaded is
  // replaced by the default font of its kind, reported once and listed as failed; `message`,
  // when given, then receives a copy of the report from the C heap (the caller frees it) and
  // otherwise null. 0 when nothing is loaded. With `fullPath` the name is the path of a file
  // the program itself put somewhere (a downloaded font): it is opened where it is and known
  // by its bare file name from then on. Names from drawings never take that road.
  int64_t LoadShxFile(const char* name, bool bigFont, bool substitute, char** message,
                      bool fullPath = false);
  // Loads a file again when it failed before (or was never asked for); 0 when it still
  // cannot be loaded.
  int64_t ReLoadShxFile(const char* name);
  // The font of a file that is already loaded (the substitute of a failed one); never loads.
  int64_t GetIdForShxFileName(KvStringA name);
  // Whether a font of the name is loaded from its own file; a name that is only substituted is
  // not (a caller may still fetch the file). Never loads.
  bool IsHaveShxFile(KvStringA name) const;
  // Appends the file names that were substituted, in name order.
  void GetLoadFailedShxFile(std::vector<KvStringA>& names);
  // Appends the paths of the SHX files in the font folder, in name order; true when the list
  // is not empty afterwards.
  bool GetAllShxFile(std::vector<KvStringA>& names);

  bool SetDefaultText(KvStringA name);
  bool SetDefaultBigText(KvStringA name);
  static KvStringA GetDefTxtShx();
  static KvStringA GetDefBigTxtShx();

  // Per-file tables: 1 and the value when the file is listed, else 0 and 1.0.
  int GetShxFileHeight(KvStringA name, double& value) const;
  int GetShxFileWidth(KvStringA name, double& value) const;
  // Always 1: the listed value or 0.5.
  int GetShxFileSpaceWidth(KvStringA name, double& value) const;

  static bool GetShxFileFormat(int64_t id, KvShxFile::ShxFileFormat& format);
  void GetShxFileParam(int64_t id, int& ascend, int& descend, double& spaceWidth);
  bool GetQwmFormSymbolName(int64_t id, KvStringA name, unsigned short& code);

  // One character code at the start of `text`: the shape number, or -1 (no text), -2 (%%O)
  // or -3 (%%U). `consumed` is the byte count of the item.
  int GetCharCode(const char* text, KvShxFile::ShxFileVersion version, int& consumed,
                  bool& isDoubleByte, bool toUnicode);
  // Replaces six escapes by their code page 936 forms.
  static KvStringA ProcUnicode(KvStringA text, int unused = 0);

  // The strokes of one code through a pair of fonts.
  bool GetData(int64_t textFont, int64_t bigFont, unsigned short code, int& width, int& height,
               CharType& type, const stuShxPline*& plines, int& extent, bool useDefault);
  bool GetData(int64_t textFont, int64_t bigFont, unsigned short code, double& width,
               double& height, CharType& type, const stuShxPline*& plines, double& extent,
               bool useDefault);
  // The strokes of the item at the start of a text; false at its end.
  bool GetData(int64_t textFont, int64_t bigFont, const char* text, int& width, int& height,
               int& consumed, CharType& type, const stuShxPline*& plines, int& extent);
  bool GetData(int64_t textFont, int64_t bigFont, const char* text, double& width, double& height,
               int& consumed, CharType& type, const stuShxPline*& plines, double& extent);

  // The width of a text at height `height` and width factor `widthFactor`, ending at the ink
  // of its last character. An empty text, or one without any character, measures 0.
  double ComputeShxTextWidth(const char* text, int64_t textFont, int64_t bigFont, double height,
                             double widthFactor);
  double ComputeShxTextWidth(const KvStringW& text, int64_t textFont, int64_t bigFont,
                             double height, double widthFactor);
  // Both the full advance and the width to the last ink. Always true.
  bool ComputeShxTextWidthEx(const char* text, int64_t textFont, int64_t bigFont, double height,
                             double widthFactor, double& advance, double& inkWidth);
  // TrueType text is measured by the text graph units; 0 here.
  double ComputeTrueTypeTextWidth(const char* face, KvStringA text, bool bold, int charset,
                                  int pitch, double height, double widthFactor);

  // Deletes every loaded font and frees the default glyph's strokes. A default font that was
  // deleted is replaced by the empty font.
  void Clear();

 protected:
  // Appends the paths of the SHX files in `folder`, in name order.
  static void FindShxFile(const KvStringA& folder, std::vector<KvStringA>& names);

 private:
  struct Entry {
    KvShxFile* font = nullptr;
    bool failed = false;  // a failed entry points to a default font and does not own it
  };

  static KvStringA ProcShxFileName(const char* name);
  // The bare, lower-case file name under which a name is loaded; empty for none.
  static KvStringA FileKey(const char* name);
  static KvShxFile* FontOf(int64_t id) { return reinterpret_cast<KvShxFile*>(id); }
  static int64_t IdOf(KvShxFile* font) { return reinterpret_cast<int64_t>(font); }
  KvShxFile* TextFontOf(int64_t id) const { return id != 0 ? FontOf(id) : m_defaultText; }
  KvShxFile* BigFontOf(int64_t id) const { return id != 0 ? FontOf(id) : m_defaultBig; }
  // The default glyph, with the spread of its own strokes so that a text ending in it is
  // measured to its ink.
  void UseDefaultGlyph(int& width, int& height, int& extent, const stuShxPline*& plines) const;
  // The shape of a font for a code: true when the font has it, with strokes or, drawing
  // nothing, with an advance (a space). A shape of neither is taken as missing.
  static bool ShapeOf(KvShxFile* font, unsigned short code, int& width, int& height, int& extent,
                      const stuShxPline*& plines);
  bool Measure(const char* text, int64_t textFont, int64_t bigFont, double height,
               double widthFactor, double& advance, double& inkWidth);

  std::map<KvStringA, Entry> m_files;
  KvShxFile* m_defaultText = nullptr;
  KvShxFile* m_defaultBig = nullptr;
  stuShxData m_defaultGlyph;
  std::map<KvStringA, double> m_heightTable;
  std::map<KvStringA, double> m_widthTable;
  std::map<KvStringA, double> m_spaceTable;
  KvShxFile* m_emptyFont = nullptr;

  static KvStringA kDefTxtShx;
  static KvStringA kDefBigTxtShx;
};
