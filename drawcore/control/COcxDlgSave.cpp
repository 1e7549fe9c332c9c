// The control window's saves by extension and the preview of its view.
#include "drawcore/commands/KvDrawFileSave.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"

// Adds this control's document to the arguments and passes them on unchanged; the result is the
// one the save returns.
int COcxDlg::SaveByExtension(const CString& path, const wchar_t* password, int version,
                             unsigned char** outData, int32_t* outLength, int option,
                             bool forceKvg) {
  return KvDrawFileSave::SaveByExtension(GetDocument(), path, password, version, outData, outLength,
                                         option, forceKvg);
}

// A null control gives a null bitmap, the same value the caller must expect in place of a picture.
CBitmap* COcxDlg::GetPreviewBitmap(COcxDlg* control) {
  return control != nullptr ? KvDrawFileSave::GetPreviewBitmap(control->GetDocument()) : nullptr;
}
