#pragma once
// The clipboard, kept in a per-user store that every process of the user shares: files in the
// user's own temporary folder, readable and writable by the user alone (mode 0600) and replaced
// whole on each change, so that a reader never sees half a text. Text is kept as CF_UNICODETEXT,
// with CF_TEXT made from it in the application code page, as the window system offers either
// form of text put there in one. Formats registered by name keep their blocks' bytes as they
// are, one file per name, so that every process that registers the same name reads them.
//
// The calls keep the Windows order: OpenClipboard, then EmptyClipboard and SetClipboardData (the
// clipboard takes over the memory block) or GetClipboardData (the block stays the clipboard's,
// valid until the clipboard is closed), then CloseClipboard.
#include <string>

#include "platform/ui/GlobalMemory.h"
#include "platform/ui/WinMessage.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;

// The format of the name (0xC000 and above; the same name, compared without regard to case,
// gives the same format); 0 for a null or empty name.
UINT RegisterClipboardFormatW(LPCWSTR name);

// FALSE while this process has it open already.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Clears the store; FALSE unless open.
BOOL EmptyClipboard();
// CF_UNICODETEXT or CF_TEXT (a terminated text in the block), or a registered format (the
// block's bytes): stores the data and frees the block; null (the block left to the caller)
// unless open, for another format or for text without a terminator in the block.
HANDLE SetClipboardData(UINT format, HANDLE memory);
// The stored data in the format as a block of the clipboard's; null unless open or without data.
HANDLE GetClipboardData(UINT format);
// Whether data of the format is stored; the clipboard need not be open.
BOOL IsClipboardFormatAvailable(UINT format);

// Where text also crosses to another clipboard of the user's desktop (the presenter's X
// selection). Not owned; null removes it.
class UiClipboardBridge {
 public:
  virtual ~UiClipboardBridge() = default;
  // A text was just stored (UTF-8): the bridge offers it to other programs.
  virtual void TextStored() = 0;
  // The text another program offers now, in UTF-8; false when none does (the store then holds
  // the current text). Asked before text is read.
  virtual bool ForeignText(std::string& utf8) = 0;
};
void UiSetClipboardBridge(UiClipboardBridge* bridge);
// The stored text in UTF-8, without opening the clipboard (for the bridge that serves it);
// false without text.
bool UiClipboardStoredText(std::string& utf8);

// The store's file (file-system form), in the per-user temporary folder; empty when that
// folder cannot be had.
std::string UiClipboardStorePath();
