#include "drawcore/control/KvControlDrawingReads.h"

#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDlgObjectAlloc.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"

namespace {

// The live control that owns the document; null for a document of none.
COcxDlg* ControlOf(KvDocArx* document) {
  auto* own = dynamic_cast<COcxDoc*>(document);
  COcxDlg* control = own != nullptr ? own->GetOcxDlg() : nullptr;
  return control != nullptr && COcxDlgObjectAlloc::Get().Contains(control) ? control : nullptr;
}

}  // namespace

int KvControlDrawingReads::ReadDwg(KvDocArx* document, const CString& path, bool readOnly,
                                   int content, const wchar_t* password, bool partialLoad) {
  COcxDlg* control = ControlOf(document);
  if (control == nullptr) return 0;
  return KvDraw::ReadDwg(control, path, readOnly, content, password, nullptr, 0, nullptr,
                         partialLoad, 0);
}

int KvControlDrawingReads::OpenWebDwg(KvDocArx* document, const CString& address, int content,
                                      const wchar_t* password, bool partialLoad) {
  COcxDlg* control = ControlOf(document);
  if (control == nullptr) return 0;
  return KvDraw::OpenWebDwg(control, address, content, password, partialLoad);
}

KvControlDrawingReads& KvControlDrawingReads::Get() {
  static KvControlDrawingReads service;
  return service;
}
