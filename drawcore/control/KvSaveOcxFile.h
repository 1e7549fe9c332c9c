#pragma once
// The one save routine of a control's drawing, which KvDraw::SaveDwg and KvDraw::SaveKvg end in:
// to a given path or into memory through the control's save by extension, or, when neither is
// given, back to the drawing's own file with the numbered backups.
#include <cstdint>

#include "platform/win/CString.h"

class COcxDlg;

namespace Kv {

// Non-zero on success. Saving back needs a document file name that is no web address; the
// drawing is then written at the writer's default version, with the password it was read with,
// whatever version and password the caller gave.
int SaveOcxFile(COcxDlg* control, const CString& path, const wchar_t* password, int version,
                unsigned char** outData, int32_t* outLength, int option, bool ownFormat);

}  // namespace Kv
