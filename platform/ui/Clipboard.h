#pragma once
// The clipboard's text, kept in a per-user store that every process of the user shares: a file
// in the user's own temporary folder, readable and writable by the user alone (mode 0600) and
// replaced whole on each change, so that a reader never sees half a text. Only text is kept:
// CF_UNICODETEXT as it is, with CF_TEXT made from it in the application code page, as the window
// system offers either form of text put there in one.
//
// The calls keep the Windows order: OpenClipboard, then EmptyClipboard and SetClipboardData (the
// clipboard takes over the memory block) or GetClipboardData (the block stays the clipboard's,
// valid until the clipboard is closed), then CloseClipboard.
#include <string>

#include "platform/ui/GlobalMemory.h"
#include "platform/ui/WinMessage.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;

// FALSE while this process has it open already.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Clears the store; FALSE unless open.
BOOL EmptyClipboard();
// CF_UNICODETEXT or CF_TEXT (a terminated text in the block): stores the text and frees the
// block; null (the block left to the caller) unless open, for another format or without a
// terminator in the block.
HANDLE SetClipboardData(UINT format, HANDLE memory);
// The stored text in the format as a block of the clipboard's; null unless open or without text.
HANDLE GetClipboardData(UINT format);
// Whether text is stored; the clipboard need not be open.
BOOL IsClipboardFormatAvailable(UINT format);

// The store's file (file-system form), in the per-user temporary folder; empty when that
// folder cannot be had.
std::string UiClipboardStorePath();
