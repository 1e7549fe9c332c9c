/*
 * Answers a system dialog by its runtime type, through zenity when that is on the path and
 * otherwise through the plain path box. With zenity, each helper turns the dialog's state into
 * UTF-8, runs the chooser, puts a choice back into the dialog and then ends it. A false result
 * means that the dialog has not been ended and is still open to the person.
 */
#include "platform/present/ZenityDialogs.h"

#include "platform/present/PlainLook.h"
#include "platform/present/UiPathDialog.h"
#include "platform/present/ZenityChooser.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/UiFolderBrowser.h"
#include "platform/win/CodePage.h"

namespace {

// The first call only measures and the second fills the buffer. The length is passed explicitly,
// so n counts no terminator; the wstring supplies its own. Text that cannot be converted gives an
// empty string.
CString FromUtf8(const std::string& text) {
  if (text.empty()) return CString();
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return CString();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return CString(wide.c_str());
}

std::string Utf8(const wchar_t* text) {
  return text ? UiPlainLookUtf8(CString(text)) : std::string();
}

// Ends the dialog as the chooser answered; false for a failure, which leaves it to the person.
bool End(CDialog& dialog, const ZenityAnswer& answer) {
  if (answer.outcome == ZenityOutcome::kFailed) return false;
  dialog.EndDialog(answer.outcome == ZenityOutcome::kChosen ? IDOK : IDCANCEL);
  return true;
}

bool AnswerFile(CFileDialog& dialog) {
  ZenityFileChoice choice;
  choice.save = !dialog.IsOpenDialog();
  choice.title = dialog.m_ofn.lpstrTitle ? Utf8(dialog.m_ofn.lpstrTitle)
                                         : std::string(choice.save ? "Save As" : "Open");
  // The dialog's current path wins over its initial folder. The added "/" marks the latter as a
  // folder to start in rather than a file to select.
  if (!dialog.GetPathName().IsEmpty())
    choice.start = UiPlainLookUtf8(dialog.GetPathName());
  else if (dialog.m_ofn.lpstrInitialDir)
    choice.start = Utf8(dialog.m_ofn.lpstrInitialDir) + "/";
  choice.filter = Utf8(dialog.m_ofn.lpstrFilter);
  // Set for an open dialog too, where ZenityFileArguments ignores it.
  choice.confirmOverwrite = (dialog.m_ofn.Flags & OFN_OVERWRITEPROMPT) != 0;
  const ZenityAnswer answer = ZenityChooseFile(choice);
  // The choice has to be in the dialog before End closes it, because End passes on only OK or
  // cancel.
  if (answer.outcome == ZenityOutcome::kChosen) dialog.UiSelectFile(FromUtf8(answer.text));
  return End(dialog, answer);
}

bool AnswerFolder(UiFolderBrowser& dialog) {
  const ZenityAnswer answer = ZenityChooseFolder(UiPlainLookUtf8(dialog.UiTitle()),
                                                 UiPlainLookUtf8(dialog.UiSelectedFolder()));
  // A folder that the browser does not take (gone since) is no choice.
  if (answer.outcome == ZenityOutcome::kChosen && !dialog.UiSelectFolder(FromUtf8(answer.text))) {
    dialog.EndDialog(IDCANCEL);
    // True although nothing was chosen: the dialog has been ended, so nobody else should answer
    // it.
    return true;
  }
  return End(dialog, answer);
}

bool AnswerColour(CColorDialog& dialog) {
  COLORREF colour = dialog.UiShownColor();
  // The shown colour goes in by value as the start and the same variable takes the result, which
  // is used only for a choice.
  const ZenityAnswer answer = ZenityChooseColour("Color", colour, &colour);
  if (answer.outcome == ZenityOutcome::kChosen) dialog.UiSetColor(colour);
  return End(dialog, answer);
}

}  // namespace

bool UiZenityAnswerSystemDialog(CDialog& dialog) {
  if (!ZenityOnPath()) {
    // The file dialog's and the folder browser's own windows have no path box: a plain one
    // stands in.
    if (auto* file = dynamic_cast<CFileDialog*>(&dialog)) {
      UiPathDialog::Answer(*file);
      return true;
    }
    if (auto* folder = dynamic_cast<UiFolderBrowser*>(&dialog)) {
      UiPathDialog::Answer(*folder);
      return true;
    }
    // The colour dialog ends up here: the path box has nothing to offer it, so its own window is
    // used.
    return false;
  }
  if (auto* file = dynamic_cast<CFileDialog*>(&dialog)) return AnswerFile(*file);
  if (auto* folder = dynamic_cast<UiFolderBrowser*>(&dialog)) return AnswerFolder(*folder);
  if (auto* colour = dynamic_cast<CColorDialog*>(&dialog)) return AnswerColour(*colour);
  return false;
}
