#pragma once
// Copy, cut and paste of entities between drawings, control windows and processes of the user.
// A copy writes the selected entities into a drawing file of our own format in the user's
// temporary folder and puts that file's path on the clipboard as a 1028-byte record of the
// drawing's clipboard format (version, then the path in 512 UTF-16 units); a paste reads the
// file back into the working drawing and lets the user place the entities with a drag, or leaves
// them where they were copied. Each command makes a KvClipboard on the stack.
//
// The temporary folder is the user's own (mode 0700) and its files are made exclusively; a paste
// takes only a path that names a clipboard file of that folder, so that no other process can
// make a paste read a file of its choosing.
#include <cstdint>

#include "platform/ui/WinMessage.h"
#include "platform/win/CString.h"

class KvClipboard {
 public:
  KvClipboard() = default;
  virtual ~KvClipboard() = default;

  // The selected entities (after a base point when asked) onto the clipboard; with cut they
  // are erased once the clipboard holds them, and kept when it could not be set.
  void CopyClip(bool cut, bool withBasePoint);
  // The clipboard's entities into the working drawing, dragged from their base point.
  void PasteClip();
  // The clipboard's entities into the working drawing at the coordinates they were copied at.
  void PasteInPlace();
  // The path of the clipboard's record when it is of version 1 or below and names an existing
  // clipboard file of the user's temporary folder; else empty.
  static CString GetClipboardFile(HWND window);

  // The command rows' callbacks: "Kv_CopyClip", "Kv_CopyBaseClip", "Kv_CutClip",
  // "Kv_PasteClip" and "Pasteori".
  static void CopyClipCommand();
  static void CopyBaseClipCommand();
  static void CutClipCommand();
  static void PasteClipCommand();
  static void PasteInPlaceCommand();

  // The record's layout.
  static constexpr size_t kRecordSize = 1028;
  static constexpr size_t kPathUnits = 512;
  static constexpr int32_t kRecordVersion = 1;
  static constexpr const wchar_t* kFormatName = L"KV_CLIPBOARDDATA_FORMAT";
  // The file name prefixes of a plain copy and of a copy with base point.
  static constexpr const wchar_t* kPlainPrefix = L"~kv$clipboardfile";
  static constexpr const wchar_t* kBasePointPrefix = L"~kv$clipboardbasepointfile";

  // The user's temporary folder as the clipboard files use it (ending with "/"); empty when
  // there is none or it is longer than 260 characters.
  static CString Folder();
  // Whether the path names a clipboard file: the folder, one of the prefixes, a number from 1,
  // ".kvg", and a regular file of this user's (no link) there.
  static bool IsClipboardFilePath(const CString& path);
};
