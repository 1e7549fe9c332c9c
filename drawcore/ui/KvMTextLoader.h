#pragma once
// The loading pass of the editor: the contents streamed into the control are read once, the
// format codes the editor understands are executed and taken out, and every remaining
// character gets the formatting in force at its place. What the pass does not understand stays
// in the text as visible characters (its backslash marked, so that the writer hands it back).
//
// The pass works on a copy of the text and gives the control the result in one replacement and
// one format a run of equal formatting, so that loading stays linear in the text's length.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/CRichEditCtrl.h"
#include "platform/win/CString.h"

class KvMTextEditImp;

class KvMTextLoader {
 public:
  KvMTextLoader(KvMTextEditImp& edit, std::map<int32_t, double>& heights);
  void Run();

  // The character a Unicode code (\U+hhhh, 7 characters at least) stands for; 0 when the four
  // digits are not all hexadecimal or give no character.
  static TCHAR UnicodeChar(const TCHAR* code);

 private:
  // The formatting in force for the next character.
  struct Style {
    // An index into the fonts met (0: the default font).
    size_t font = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    BYTE charSet = 0;
    BYTE pitch = 0;
    double height = 0;
    uint32_t colour = 0;
    bool kept = false;
    bool operator==(const Style& other) const;
  };
  struct Piece {
    LONG start;
    Style style;
  };
  struct ParaChange {
    LONG start;
    PARAFORMAT2 format;
  };

  void Prepare();
  void Scan();
  // Handles the code at `at` (a backslash with a character after it); the next position.
  size_t Code(size_t at);
  // The argument of the code whose letter is at `letter`, and the position after its ";".
  const std::wstring& Argument(size_t letter, size_t& after);
  void Colour(const std::wstring& argument, bool trueColour);
  void Font(const std::wstring& argument);
  void Height(const std::wstring& argument);
  void Paragraph(const std::wstring& argument);
  // Appends the character with the current formatting.
  void Emit(TCHAR c, bool kept = false);
  void ResetGroup();
  void Apply();
  CHARFORMAT2 FormatOf(const Style& style) const;

  KvMTextEditImp& m_edit;
  std::map<int32_t, double>& m_heights;
  std::wstring m_raw;
  std::wstring m_out;
  std::wstring m_argument;
  std::vector<Piece> m_pieces;
  std::vector<ParaChange> m_paragraphs;
  CString m_defaultFont;
  std::vector<CString> m_fonts;
  std::map<CString, size_t> m_fontIndex;
  // Where the last piece's height went in the heights map.
  int32_t m_lastShown = -1;
  Style m_style;
  double m_groupHeight = 0;
  uint32_t m_entityColour = 0;
  // Whether the last character emitted is the first backslash of an escaped pair.
  bool m_pairOpen = false;
  // Whether the formatting changed since the last character, and whether that one was a
  // marked backslash (each starts a piece of its own).
  bool m_changed = true;
  bool m_lastKept = false;
  // Where a code left the character it stands for: a break there is not one of the contents'.
  size_t m_convertedAt = 0;
  // Start of the paragraph the next character goes into.
  LONG m_paragraphStart = 0;
};
