/*
 * Wraps a rich edit window so that multi-line text goes in with its format codes and comes out as
 * contents again. InitData streams in the raw contents, after which the loader works through the
 * control's text; GetMTextString hands the control to the writer. Marks that a rich edit format
 * has no field for (by layer, by block, the number of an SHX font, a kept code) travel in the
 * style word, so a method that changes a format must carry over the marks it does not own.
 */
#include "drawcore/ui/KvMTextEdit.h"

#include <cmath>

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/text/QyDbMText.h"
#include "drawcore/ui/KvMTextEditImp.h"
#include "drawcore/ui/KvMTextLoader.h"
#include "drawcore/ui/KvMTextWriter.h"

namespace {

struct StreamSource {
  const TCHAR* text;
  size_t left;  // bytes
};

// The control calls this repeatedly until it reports no bytes: 10 bytes left and a buffer of 4
// give 4, 4, 2 and then 0.
DWORD ReadSource(DWORD_PTR cookie, BYTE* buffer, LONG cb, LONG* pcb) {
  auto* source = reinterpret_cast<StreamSource*>(cookie);
  const size_t count = std::min(source->left, static_cast<size_t>(std::max<LONG>(cb, 0)));
  std::memcpy(buffer, source->text, count);
  // Advanced in bytes, because a buffer need not hold a whole number of characters.
  source->text =
      reinterpret_cast<const TCHAR*>(reinterpret_cast<const BYTE*>(source->text) + count);
  source->left -= count;
  *pcb = static_cast<LONG>(count);
  return 0;
}

}  // namespace

KvMTextEdit::KvMTextEdit() : m_imp(new KvMTextEditImp()) {}

KvMTextEdit::~KvMTextEdit() { delete m_imp; }

int KvMTextEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return m_imp->Create(style, rect, parent, id);
}

int KvMTextEdit::InitData(QyDbMText* text, std::map<int32_t, double>& heights) {
  m_imp->m_entity = text;
  if (text == nullptr) return kInitNotLoaded;
  m_imp->m_refused = false;
  CHARFORMAT2 colour{};
  colour.cbSize = sizeof colour;
  colour.dwMask = CFM_COLOR | CFM_STYLE;
  CHARFORMAT2 held{};
  m_imp->GetDefaultCharFormat(held);
  const uint32_t code = m_imp->CodeOfColour(text->color());
  colour.crTextColor = code & 0xFFFFFFu;
  // The SHX number set with the default face is kept; replacing the whole style word by the colour
  // mark would lose the font's name.
  colour.sStyle = static_cast<SHORT>((static_cast<WORD>(held.sStyle) & KvMTextEditImp::kShxBits) |
                                     KvMTextEditImp::ColourBitsOf(code));
  m_imp->SetDefaultCharFormat(colour);
  const CString contents = text->contents();
  if (contents.GetLength() >= kMaxContents) {
    // Too long to load: the control stays as it was and the writer will write nothing, so that
    // a host writing back cannot replace the text by what the editor shows.
    m_imp->m_refused = true;
    return kInitNotLoaded;
  }
  m_imp->LimitText(kMaxContents);
  m_imp->SetEventMask(m_imp->GetEventMask() | ENM_SELCHANGE);
  if (!contents.IsEmpty()) {
    // Both the text and this cursor are locals, which suffices because SendMessage returns only
    // after the stream has been read.
    StreamSource source{contents.GetString(),
                        static_cast<size_t>(contents.GetLength()) * sizeof(TCHAR)};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &ReadSource};
    m_imp->SetSel(0, 0);
    m_imp->SendMessage(EM_STREAMIN, SF_TEXT | SF_UNICODE | SFF_SELECTION,
                       reinterpret_cast<LPARAM>(&stream));
  }
  KvMTextLoader(*m_imp, heights).Run();
  m_imp->SetSel(0, 0);
  return kInitLoaded;
}

void KvMTextEdit::SetFont(CFont* font) {
  m_imp->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void KvMTextEdit::GetSel(LONG& start, LONG& end) const { m_imp->GetSel(start, end); }
void KvMTextEdit::SetSel(LONG start, LONG end) { m_imp->SetSel(start, end); }

void KvMTextEdit::GetSel(CHARRANGE& range) const {
  m_imp->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void KvMTextEdit::SetSel(CHARRANGE& range) {
  m_imp->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

DWORD KvMTextEdit::GetSelectionCharFormat(CHARFORMAT2& format) const {
  const DWORD mask = m_imp->GetSelectionCharFormat(format);
  // An SHX face is held as Arial plus a number in the style word; the number is turned back into
  // the file name.
  m_imp->DecodeShxFace(format);
  return mask;
}

int KvMTextEdit::SetSelectionCharFormat(const CHARFORMAT2& format) {
  CHARFORMAT2 copy = format;
  if (!(copy.dwMask & CFM_FACE)) return m_imp->SetSelectionCharFormat(copy);
  CHARFORMAT2 current{};
  m_imp->GetSelectionCharFormat(current);
  m_imp->EncodeShxFace(copy, static_cast<WORD>(current.sStyle));
  // Each run keeps its colour and its kept-code mark; the SHX number is the new face's.
  m_imp->SetFormatPerRun(copy, KvMTextEditImp::kColourBits | KvMTextEditImp::kKeptCodeBit);
  return TRUE;
}

int KvMTextEdit::SetDefaultCharFormat(const CHARFORMAT2& format) {
  CHARFORMAT2 copy = format;
  CHARFORMAT2 held{};
  m_imp->GetDefaultCharFormat(held);
  // The new face decides the SHX number; only the colour marks of the held style are passed on.
  m_imp->EncodeShxFace(copy, static_cast<WORD>(held.sStyle));
  return m_imp->SetDefaultCharFormat(copy);
}

int32_t KvMTextEdit::TextHeightToShowHeight(double height) const {
  return m_imp->TextHeightToShowHeight(height);
}

int32_t KvMTextEdit::GetTextLength() const {
  return static_cast<int32_t>(m_imp->SendMessage(WM_GETTEXTLENGTH, 0, 0));
}

CWnd* KvMTextEdit::SetFocus() { return m_imp->SetFocus(); }

CString KvMTextEdit::GetMTextString(const CString& defaultFont,
                                    const std::map<int32_t, double>& heights, double& height) {
  if (m_imp->m_refused) return CString();
  return KvMTextWriter(*m_imp, defaultFont, heights).Write(height);
}

QyCmColor KvMTextEdit::GetTextColor() const {
  CHARFORMAT2 format{};
  m_imp->GetSelectionCharFormat(format);
  const uint32_t code = KvMTextEditImp::CodeOf(format);
  QyCmColor colour;
  // The marks are tested before the RGB value, which for both of them is merely the colour shown
  // on screen.
  if (KvMTextEditImp::IsByLayer(code)) {
    colour.setColorIndex(256);
  } else if (KvMTextEditImp::IsByBlock(code)) {
    colour.setColorIndex(0);
  } else {
    // Red is the lowest byte: 0x0000FF gives red 255, green 0, blue 0 when no index matches.
    const uint32_t rgb = code & 0xFFFFFFu;
    const int index = Kv::qyedRGB2Index(rgb, false);
    if (index >= 0)
      colour.setColorIndex(static_cast<uint16_t>(index));
    else
      colour.setRGB(static_cast<uint8_t>(rgb & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
                    static_cast<uint8_t>((rgb >> 16) & 0xFF));
  }
  return colour;
}

void KvMTextEdit::SetTextColor(const QyCmColor& colour) {
  const uint32_t code = m_imp->CodeOfColour(colour);
  CHARFORMAT2 format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR | CFM_STYLE;
  format.crTextColor = code & 0xFFFFFFu;
  format.sStyle = static_cast<SHORT>(KvMTextEditImp::ColourBitsOf(code));
  // The selection may mix fonts, so each run keeps its own SHX number; with nothing selected the
  // default format is changed instead.
  m_imp->SetFormatPerRun(format, KvMTextEditImp::kShxBits | KvMTextEditImp::kKeptCodeBit);
}

void KvMTextEdit::SetZoom(double zoom) {
  if (zoom == 0 || !std::isfinite(zoom)) return;
  // Only stored: text already loaded is not resized, so the zoom has to be set before InitData.
  m_imp->m_zoom = zoom;
}

CRichEditCtrl& KvMTextEdit::Control() { return *m_imp; }
