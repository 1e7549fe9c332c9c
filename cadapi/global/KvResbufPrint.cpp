#include "cadapi/global/KvResbufPrint.h"

#ifdef KV_SERVER_FAMILY
#include "platform/win/Debug.h"
#else
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/CCmdFace.h"
#include "kernel/desktop/KvMessageCycle.h"
#endif

namespace Kv {

void PrintResbufChain(const resbuf* chain) {
  if (chain == nullptr) return;
#ifndef KV_SERVER_FAMILY
  CCmdFace* face = GetDocCmdFace(ActiveDoc());
  if (face == nullptr) return;
#endif
  for (; chain != nullptr; chain = chain->rbnext) {
    CString code, value;
    DxfToStr(chain, code, value);
    const CString line = _T("\n(") + code + _T(" . ") + value + _T(")");
#ifdef KV_SERVER_FAMILY
    OutputDebugString(line.GetString());
#else
    face->AcutPrintfNoFormat(line);
#endif
  }
}

}  // namespace Kv
