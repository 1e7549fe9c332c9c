#pragma once
// The editor's contents written as multi-line text: plain characters with format codes for
// every change of font, colour, height, underline and paragraph layout, and escapes for the
// characters the format reserves. A backslash the loader left standing as the start of a code
// is passed through with its code; every other backslash is written as a literal one.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/ui/CRichEditCtrl.h"
#include "platform/win/CString.h"

class KvMTextEditImp;

class KvMTextWriter {
 public:
  KvMTextWriter(KvMTextEditImp& edit, const CString& defaultFont,
                const std::map<int32_t, double>& heights);
  // The contents; `height` receives the base height (untouched for an empty editor).
  CString Write(double& height);

 private:
  // What the writer reads of a character's format.
  struct Look {
    CString face;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    BYTE charSet = 0;
    BYTE pitch = 0;
    int32_t showHeight = 0;
    uint32_t colour = 0;
    bool kept = false;
  };
  Look LookOf(const CHARFORMAT2& format) const;
  const Look& CachedLookOf(const CHARFORMAT2& format);
  int IndexOf(uint32_t rgb, bool nearest);
  // The drawing height of a display height (the last one asked for kept).
  double HeightOf(int32_t shown);
  bool IsShx(const CString& face) const;
  bool IsDefault(const CString& face) const;
  void OpenGroup();
  void CloseGroup();
  void WriteParagraph(LONG position);
  void WriteFont(const Look& look);
  void WriteColour(const Look& look);
  void WriteHeight(const Look& look);
  // Writes the character at `at`; the position after what it took.
  LONG WriteChar(const CString& text, LONG at, const Look& look);
  // Whether the character goes into the drawing's code page and back unchanged (and the same
  // way through the ANSI code page).
  bool Survives(TCHAR c);
  static CString Number(const CString& text);
  // The text of a length in units that `read` gives back as `twips`.
  static CString Length(double units, int32_t twips, const std::function<int32_t(float)>& read);

  KvMTextEditImp& m_edit;
  CString m_defaultFont;
  const std::map<int32_t, double>& m_heights;
  CString m_out;
  double m_base = 0;
  UINT m_codePage = 0;
  UINT m_ansi = 0;
  bool m_groupOpen = false;
  double m_savedHeight = 0;
  // The underline in force when the open group began, which its end brings back.
  std::optional<int> m_savedUnderline;
  CString m_face;
  bool m_bold = false;
  bool m_italic = false;
  std::optional<int> m_underline = 0;
  std::optional<int32_t> m_showHeight;
  double m_height = 0;
  uint32_t m_colour = 0;
  uint32_t m_editorColour = 0;
  CString m_indentFirst = _T("i0");
  CString m_indentLeft = _T("l0");
  CString m_tabs;
  std::unordered_map<TCHAR, bool> m_survives;
  // The colour indices found, exact and nearest.
  std::unordered_map<uint32_t, int> m_exactIndex;
  std::unordered_map<uint32_t, int> m_nearestIndex;
  // The looks of the formats met last (a text's runs take turns among a few formats), and the
  // paragraph format whose codes were formed last.
  struct Seen {
    CHARFORMAT2 format;
    Look look;
  };
  std::vector<Seen> m_seen;
  size_t m_nextSeen = 0;
  std::optional<PARAFORMAT2> m_lastParagraph;
  std::optional<int32_t> m_lastShown;
  double m_lastHeight = 0;
};
