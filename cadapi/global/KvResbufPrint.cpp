/*
 * Formats each node of a result-buffer list as a line of text and sends it to the output of the
 * family, which is chosen at compile time.
 */
#include "cadapi/global/KvResbufPrint.h"

#include "cadapi/global/KvResbufPrintDetail.h"
#include "platform/win/Debug.h"
#include "platform/win/KvFamily.h"

namespace Kv {

void PrintResbufChain(const resbuf* chain) {
  if (chain == nullptr) return;
  CCmdFace* face = nullptr;
  if constexpr (!kv::kServerFamily) {
    // Looked up once, ahead of the loop, so all lines go to the same command line.
    face = KvResbufPrintDetail::ActiveCommandFace();
    if (face == nullptr) return;
  }
  for (; chain != nullptr; chain = chain->rbnext) {
    CString code, value;
    DxfToStr(chain, code, value);
    const CString line = _T("\n(") + code + _T(" . ") + value + _T(")");
    if constexpr (kv::kServerFamily) {
      OutputDebugString(line.GetString());
    } else {
      KvResbufPrintDetail::Print(face, line);
    }
  }
}

}  // namespace Kv
