// The control's face for plug-in modules by name or from web servers.
#include "cadapi/runtime/KvRxGlobal.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/network/CKvLoadWebModule.h"

bool KvDraw::LoadWebModule(const CString& nameOrAddress, const CString& version) {
  CString lower = nameOrAddress;
  lower.MakeLower();
  if (lower.Find(_T("http://")) < 0 && lower.Find(_T("ftp://")) < 0 &&
      lower.Find(_T("https://")) < 0)
    return Kv::qyrxLoadModule(nameOrAddress.GetString(), false, false);
  return CKvLoadWebModule::Load(nameOrAddress, version);
}
