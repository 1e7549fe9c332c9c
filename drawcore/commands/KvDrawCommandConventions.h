#pragma once
// What the handlers of the control's built-in commands share. A handler works on the kernel's
// active document only and does nothing without one; its notices go to that document's command
// line, its message boxes through Kv::KvMessageBox; the file commands remember their last folder
// in the host application's profile; tools that outlive the command's callback are handed to the
// document's temporary message command manager.
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class CTempMessageCommand;
class KvDocArx;

namespace KvDrawCommand {

// The control window of the active document: the window its view lives in; null without a
// document or before its view exists.
HWND ActiveControlWindow();

// Prints the command's name as cancelled on the active document's command line: the answer of
// a command whose work is not there yet.
void PrintCancelled(const wchar_t* name);

// Why a file operation failed: the text it left in the base library's error object, else the
// fallback.
CString FailureText(const CString& fallback);

// The profile section of the remembered folders.
inline constexpr const wchar_t* kFolderSection = L"KvDraw";
// The folder a file dialog of a command starts in: the control's default directory when
// `useDefaultDirectory` and it is set; else the profile's value of the key; else the key's
// default: the control library's folder for "SaveJpgDir", the running program's folder (with its
// final separator) for every other key.
CString InitialFolder(const wchar_t* key, bool useDefaultDirectory);
// After a confirmed dialog: the folder part of the chosen path, its final separator included,
// becomes the key's value. A path without a folder part changes nothing.
void RememberFolder(const wchar_t* key, const CString& chosenPath);

// Hands a tool that must keep running after the command's callback returns to the document's
// temporary message command manager, which owns it from then on (the pointer is null
// afterwards) and starts it once the callback has returned. False, with the tool still the
// caller's, without a document or a tool.
bool RunTempCommand(KvDocArx* document, CTempMessageCommand*& command);

}  // namespace KvDrawCommand

namespace Kv {
// A message box of the control: in server mode nothing is shown and the answer is 2 (cancel);
// without an owner the active document's control window owns it; with an owner it carries the
// build name as its caption, else it is the application's message box. The button pressed.
int KvMessageBox(const CString& text, UINT buttons, HWND owner = nullptr);
// The folder the open commands start in before any remembered one; empty by default.
CString DefaultDirectory();
void SetDefaultDirectory(const CString& folder);
}  // namespace Kv
