#include "drawcore/control/KvControlCustomFunctions.h"

#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/network/CDesWriteFileTmp.h"

KvCustomFunctions::Function KvControlCustomFunctions::Body(const CString& name) {
  if (name == _T("Kv_EncryptString")) return &EncryptString;
  return nullptr;
}

bool KvControlCustomFunctions::EncryptString(const KvResbuf* input, KvResbuf* output) {
  CString text;
  if (input == nullptr || output == nullptr || !input->AtString(0, text) || text.IsEmpty())
    return false;
  const CString enciphered = CDesWriteFileTmp::EncryptToHex(text);
  if (enciphered.IsEmpty()) return false;
  output->AddString(enciphered.GetString());
  return true;
}

KvControlCustomFunctions& KvControlCustomFunctions::Get() {
  static KvControlCustomFunctions functions;
  return functions;
}
