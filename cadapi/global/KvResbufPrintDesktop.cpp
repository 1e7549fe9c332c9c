// The desktop family's command line for the result-buffer printing.
#include "cadapi/global/KvResbufPrintDetail.h"

#include "kernel/core/KvKernel.h"
#include "kernel/desktop/CCmdFace.h"
#include "kernel/desktop/KvMessageCycle.h"

CCmdFace* KvResbufPrintDetail::ActiveCommandFace() { return Kv::GetDocCmdFace(Kv::ActiveDoc()); }

void KvResbufPrintDetail::Print(CCmdFace* face, const CString& line) {
  face->AcutPrintfNoFormat(line);
}
