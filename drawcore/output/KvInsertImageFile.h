#pragma once
// The picture files the image insertion attaches: picked through the command's file dialog,
// whose folder the profile remembers, and measured through GDI+. Only PNG, JPEG and BMP files
// are opened: a TIFF name, a web address or a file whose first bytes are none of the three is
// refused before anything decodes it.
#include "platform/win/CString.h"

class CWnd;

namespace KvInsertImageFile {

// The profile key of the folder the file dialogs start in.
inline constexpr const wchar_t* kFolderKey = L"InsertImager";

// The open dialog of the command, owned by the window; its folder is remembered. False when
// cancelled.
bool Pick(CWnd* owner, CString& path);
// The pixel size of the picture; false when it is refused or cannot be read.
bool Size(const CString& path, int& width, int& height);
// The picture's name: the file name without folder and extension.
CString Name(const CString& path);

}  // namespace KvInsertImageFile
