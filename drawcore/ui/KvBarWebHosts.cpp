/*
 * Lets bar files be downloaded only from hosts in the barFileHosts setting. Fetch asks IsAllowed
 * before it starts a download, and IsAllowed compares the host that HostOf cuts from the address
 * with each entry of the comma-separated list.
 */
#include "drawcore/ui/KvBarWebHosts.h"

#include "base/core/KvDebug.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/network/CDownLoadToTempFile.h"
#include "kernel/desktop/KvDownLoad.h"

namespace KvBarWebHosts {

// Gives the host in lower case without user name and port: "user@Host:8080" after the scheme gives
// "host". Any scheme but the three below gives an empty text, which IsAllowed refuses.
CString HostOf(const CString& address) {
  CString text = address;
  text.Trim();
  CString lower = text;
  lower.MakeLower();
  int start = -1;
  for (const wchar_t* scheme : {L"http://", L"https://", L"ftp://"}) {
    const int length = static_cast<int>(wcslen(scheme));
    if (lower.Left(length) == scheme) start = length;
  }
  if (start < 0) return CString();
  int end = start;
  while (end < lower.GetLength() && lower.GetAt(end) != L'/' && lower.GetAt(end) != L'\\' &&
         lower.GetAt(end) != L'?' && lower.GetAt(end) != L'#')
    ++end;
  CString authority = lower.Mid(start, end - start);
  // The last "@" counts, as the part before the host may hold one itself.
  const int at = authority.ReverseFind(L'@');
  if (at >= 0) authority = authority.Mid(at + 1);
  // A host in brackets has colons of its own, so it is taken out before the port is cut:
  // "[a:b]:80" gives "a:b".
  if (!authority.IsEmpty() && authority.GetAt(0) == L'[') {
    const int close = authority.Find(L']');
    return close < 0 ? CString() : authority.Mid(1, close - 1);
  }
  const int colon = authority.Find(L':');
  return colon < 0 ? authority : authority.Left(colon);
}

bool IsAllowed(const CString& address, const CString& hosts) {
  const CString host = HostOf(address);
  if (host.IsEmpty()) return false;
  int start = 0;
  const int length = hosts.GetLength();
  for (int i = 0; i <= length; ++i) {
    if (i < length && hosts.GetAt(i) != L',') continue;
    CString entry = hosts.Mid(start, i - start);
    entry.Trim();
    entry.MakeLower();
    // Only the whole host matches, so a subdomain needs its own entry; an empty list allows
    // nothing.
    if (!entry.IsEmpty() && entry == host) return true;
    start = i + 1;
  }
  return false;
}

bool IsAllowed(const CString& address) {
  return IsAllowed(address, KvDrawData::Get().barFileHosts);
}

std::unique_ptr<CDownLoadToTempFile> Fetch(const CString& address) {
  if (!IsAllowed(address)) {
    Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d", KvDebug::ProcFilePath(__FILE__).GetString(),
                              __LINE__);
    Kv::BugObj().OutInfoEnd(L"bar file from a host not in BarFileHosts refused: %s",
                            KvT::WebPathForLog(address).GetString());
    return nullptr;
  }
  auto download = std::make_unique<CDownLoadToTempFile>(address);
  if (download->Path().IsEmpty()) return nullptr;
  return download;
}

}  // namespace KvBarWebHosts
