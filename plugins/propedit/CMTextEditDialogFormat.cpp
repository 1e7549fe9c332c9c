// The multi-line text editor's styles, fonts, character formats and its OK.
#include <cwchar>
#include <map>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/ML.h"
#include "platform/win/Profile.h"
#include "plugins/propedit/CMTextEditDialog.h"

namespace KvPropEdit {
namespace {

constexpr DWORD kFaceAndCharSet = CFM_FACE | CFM_CHARSET;

// The last 31 characters of a face too long for a character format.
CString FaceOf(const CString& text) {
  // LF_FACESIZE is 32 and counts the closing zero: 31 characters pass whole, while a text of 40
  // loses its first 9.
  return text.GetLength() >= LF_FACESIZE ? text.Right(LF_FACESIZE - 1) : text;
}

void CopyFace(CHARFORMAT2& format, const CString& face) {
  const CString shown = FaceOf(face);
  wcsncpy(format.szFaceName, shown.GetString(), LF_FACESIZE - 1);
  // wcsncpy writes no closing zero when the text fills all 31 places, so it is set by hand.
  format.szFaceName[LF_FACESIZE - 1] = 0;
}

CString Joined(const CString& first, const CString& second) {
  CString text;
  text.Format(_T("%s,%s"), first.GetString(), second.GetString());
  return text;
}

// Lays the record's values over those already in info. A file name that can't be read leaves the
// caller's default standing, but the typeface is emptied first, since its being filled is what
// marks the style as TrueType.
bool ReadRecord(QyDbTextStyleTableRecord* record, TextStyleInfo& info) {
  record->getNameEx(info.name);
  const TCHAR* file = nullptr;
  if (record->fileName(file) == Qycore::eOk && file != nullptr) info.fileName = file;
  const TCHAR* bigFont = nullptr;
  if (record->bigFontFileName(bigFont) == Qycore::eOk && bigFont != nullptr)
    info.bigFontFileName = bigFont;
  TCHAR* face = nullptr;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  info.typeface.Empty();
  if (record->font(face, bold, italic, charset, pitch) == Qycore::eOk && face != nullptr) {
    info.typeface = face;
    // The face is a string handed over to the caller, so it is released once info holds its own
    // copy; the two file names are not released here.
    Kv::qyutDelString(face);
  }
  info.isTrueType = !info.typeface.IsEmpty();
  info.textSize = record->textSize();
  return true;
}

}  // namespace

// Looks for the style in three steps: the one selected in the style list, then the entity's own,
// and last the defaults set at the top, whose display text is "txt.shx,hztxt.shx".
TextStyleInfo CMTextEditDialog::ReadStyleInfo() const {
  TextStyleInfo info;
  info.name = ML::GetLanguageString("IDARX_unknown", L"未知");
  info.fileName = _T("txt.shx");
  info.bigFontFileName = _T("hztxt.shx");
  info.textSize = 2;
  CString chosen;
  if (styleCombo.GetCurSel() >= 0) styleCombo.GetLBText(styleCombo.GetCurSel(), chosen);
  QyDbSymbolTableRecordPointer<QyDbTextStyleTableRecord> named(chosen.GetString(), database);
  if (named.openStatus() == Qycore::eOk) {
    ReadRecord(named.object(), info);
  } else if (mtext != nullptr) {
    QyDbObjectPointer<QyDbTextStyleTableRecord> own(mtext->textStyle(), QyDb::kForRead);
    if (own.openStatus() == Qycore::eOk) ReadRecord(own.object(), info);
  }
  // The display text must be formed just as SelectStyleFont forms its list lines: the typeface,
  // the two files joined by a comma, or whichever file is there.
  if (info.isTrueType)
    info.fontDisplay = info.typeface;
  else if (!info.fileName.IsEmpty() && !info.bigFontFileName.IsEmpty())
    info.fontDisplay = Joined(info.fileName, info.bigFontFileName);
  else if (!info.fileName.IsEmpty())
    info.fontDisplay = info.fileName;
  else
    info.fontDisplay = info.bigFontFileName;
  return info;
}

// Selects the style's font in the list. A TrueType face that is not listed gives way to a fixed
// one, whereas a missing shape font gets a new line of its own.
void CMTextEditDialog::SelectStyleFont(const TextStyleInfo& info) {
  if (info.isTrueType) {
    if (fontCombo.SelectString(0, info.typeface) == CB_ERR) fontCombo.SelectString(0, _T("宋体"));
    return;
  }
  CString text = info.bigFontFileName;
  // 2 stands for a big font alone, 1 for a font file alone and 4 for both.
  int kind = 2;
  if (!info.fileName.IsEmpty() && !info.bigFontFileName.IsEmpty()) {
    text = Joined(info.fileName, info.bigFontFileName);
    kind = 4;
  } else if (!info.fileName.IsEmpty()) {
    text = info.fileName;
    kind = 1;
  }
  if (fontCombo.SelectString(-1, text) != CB_ERR) return;
  auto* entry = new CFontComboBox::FontEntry;
  entry->kind = kind;
  entry->name = text;
  entry->fileName = info.fileName;
  entry->bigFontFileName = info.bigFontFileName;
  const int index = fontCombo.AddString(text);
  // The list's item data now holds the entry, which GetFontFormat reads later, so it must outlive
  // this method.
  fontCombo.SetItemData(index, reinterpret_cast<DWORD_PTR>(entry));
  fontCombo.SetCurSel(index);
}

// The format is reset before anything can fail, so a caller may fill it in by hand after a false
// result, as SetDefaultFormat does.
bool CMTextEditDialog::GetFontFormat(CHARFORMAT2& format) const {
  format = CHARFORMAT2{};
  format.cbSize = sizeof(CHARFORMAT2);
  CString text;
  if (fontCombo.GetCurSel() >= 0) fontCombo.GetLBText(fontCombo.GetCurSel(), text);
  int index = fontCombo.FindString(-1, text);
  if (index == CB_ERR) index = 0;
  const CFontComboBox::FontEntry* entry = fontCombo.GetFontEntry(index);
  if (entry == nullptr) return false;
  format.dwMask = kFaceAndCharSet;
  CopyFace(format, text);
  // Kind 3 brings its character set from logFont. The other kinds keep the zero of the reset,
  // which is applied too, because the mask includes CFM_CHARSET.
  if (entry->kind == 3) {
    format.bCharSet = entry->logFont.lfCharSet;
    format.bPitchAndFamily = entry->logFont.lfPitchAndFamily;
  }
  return true;
}

// Gives the whole text and the editor's default one format. That needs everything selected for a
// moment, so the user's selection is kept and put back at the end.
void CMTextEditDialog::SetDefaultFormat(double zoomHeight) {
  const TextStyleInfo info = ReadStyleInfo();
  CHARRANGE kept{};
  editor.GetSel(kept);
  editor.SetSel(0, -1);
  CHARFORMAT2 format;
  if (!GetFontFormat(format)) CopyFace(format, info.fontDisplay);
  // Set again here because GetFontFormat leaves the size out of its mask, and leaves the mask
  // empty when it fails.
  format.dwMask = CFM_SIZE | CFM_FACE | CFM_CHARSET;
  if (singleHeight)
    format.yHeight = 340;
  else
    format.yHeight =
        editor.TextHeightToShowHeight(info.textSize < 1e-10 ? zoomHeight : info.textSize);
  editor.SetSelectionCharFormat(format);
  // The selection's format covers the text already there; the default covers what has no format of
  // its own.
  editor.SetDefaultCharFormat(format);
  editor.SetSel(kept);
}

}  // namespace KvPropEdit
