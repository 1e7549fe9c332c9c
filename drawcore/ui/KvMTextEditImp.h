#pragma once
// The editor's rich edit control and the state its loader and writer share: the entity, the
// zoom, the current colour code, the layer and block colours and the SHX font tables.
//
// Colour code: a 32-bit value whose low 24 bits are an RGB colour (0x00BBGGRR). ByLayer adds
// 0xF0000000 to the layer colour, ByBlock 0xF000000 to the block colour. A code is ByLayer from
// 0x10000000 up, else ByBlock when any bit of 0xF000000 is set, else a plain colour.
//
// The style word of a character's format is the editor's own: bits 0 to 5 the SHX font number
// (0: none), bit 6 ByBlock, bit 7 ByLayer, bit 8 a backslash the loader left standing as the
// start of a code it does not execute (the writer passes those through and escapes every other
// backslash). ByLayer and ByBlock text shows in the layer colour.
#include <cstdint>
#include <map>

#include "cadapi/runtime/QyCmColor.h"
#include "platform/ui/CRichEditCtrl.h"
#include "platform/win/CString.h"

class QyDbMText;

class KvMTextEditImp : public CRichEditCtrl {
 public:
  static constexpr WORD kShxBits = 0x3F;
  static constexpr WORD kByBlockBit = 0x40;
  static constexpr WORD kByLayerBit = 0x80;
  static constexpr WORD kKeptCodeBit = 0x100;
  static constexpr WORD kColourBits = kByBlockBit | kByLayerBit;
  static constexpr uint32_t kByLayerFlag = 0xF0000000u;
  static constexpr uint32_t kByBlockFlag = 0xF000000u;

  static bool IsByLayer(uint32_t code) { return code >= 0x10000000u; }
  static bool IsByBlock(uint32_t code) { return !IsByLayer(code) && (code & kByBlockFlag) != 0; }
  // The colour code a format's colour and style word give.
  static uint32_t CodeOf(const CHARFORMAT2& format);
  // The style word's colour bits of a code.
  static WORD ColourBitsOf(uint32_t code);

  // A face containing ".shx" becomes "Arial" with its number in the style word (numbers up to
  // 62; later ones keep their name); the style word becomes `colourBits` plus the number. A
  // format without a face is left as it is.
  void EncodeShxFace(CHARFORMAT2& format, WORD colourBits) const;
  // The face of a numbered SHX font gets its name back (its last 31 characters).
  void DecodeShxFace(CHARFORMAT2& format) const;
  int32_t TextHeightToShowHeight(double height) const;
  // An indent or tab position in drawing units as the control keeps it: trunc(units x 456 x
  // zoom) twips, the first product in single precision.
  static int32_t LengthTwips(float units, double zoom);
  // The drawing height a display height stands for: the map's, else the base height when it
  // shows at that size, else the height the display-height formula gives it back from (the
  // base height where none does).
  double DrawingHeightOf(int32_t showHeight, const std::map<int32_t, double>& heights,
                         double base) const;
  // The colour code of a drawing colour: 256 the layer colour ByLayer, 0 ByBlock, any other the
  // colour's RGB.
  uint32_t CodeOfColour(const QyCmColor& colour) const;
  // Gives every run of the selection the format, the style word's bits under `keep` taken
  // from each run (an empty selection: the default format's).
  void SetFormatPerRun(const CHARFORMAT2& format, WORD keep);

  // Takes the kept-code mark off [from, to).
  void ClearKeptMarks(LONG from, LONG to);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  QyDbMText* m_entity = nullptr;
  double m_zoom = 1.0;
  uint32_t m_colourCode = 0xFFFFFF;
  COLORREF m_backColour = 0;
  COLORREF m_layerColour = 0xFFFFFF;
  COLORREF m_blockColour = 0xFFFFFF;
  // Set by a refused load: the writer then writes nothing.
  bool m_refused = false;

 private:
  mutable std::map<CString, WORD> m_shxNames;
  mutable std::map<WORD, CString> m_shxNumbers;
  mutable WORD m_lastShx = 1;
};
