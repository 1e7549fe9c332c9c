// The static face's upload of a control's drawing to a web server: saved into a temporary file,
// sent as a form, retried once at the server's IPv4 address, and the file deleted after.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "base/core/KvOutTimeControl.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "drawcore/commands/KvDrawFileSave.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/network/CMyUpFile.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/WinPath.h"

namespace {

// The page of an uploaded PDF.
constexpr double kUploadPageHeight = 2010.0;
constexpr double kUploadPageWidth = 2970.0;

void DebugText(const wchar_t* format, const CString& argument) {
  CString text;
  text.Format(format, argument.GetString());
  OutputDebugStringW(text.GetString());
}

// Writes the drawing into the file: a PDF for save type 4, else the save type's format at the
// default version, the document keeping its own name. False with the reply set.
bool SaveForUpload(KvDocArx* document, QyDbDatabase* database, const CString& file,
                   QyDb::SaveType saveType, CString& reply) {
  if (saveType == QyDb::kSavePdf) {
    if (KvDrawFileSave::ExportPdf(database, file, kUploadPageHeight, kUploadPageWidth, L"", 0, 0,
                                  nullptr, nullptr) != 0)
      return true;
    DebugText(L"保存PDF文件:%s失败，可能是app权限问题，退出杀毒软件,再试", file);
    reply = _T("保存PDF文件失败");
    return false;
  }
  KvDrawFileSave::StorePreview(document, database);
  // The document keeps its own name: the temporary file goes once it is sent.
  if (database->saveAs(file.GetString(), nullptr, nullptr, QyDb::kDefaultDwgVersion, saveType,
                       nullptr, nullptr, true) == Qycore::eOk)
    return true;
  DebugText(L"保存文件:%s失败，可能是app权限问题，退出杀毒软件,再试", file);
  reply = _T("保存文件失败");
  return false;
}

// The first IPv4 address of the host as dotted decimal; empty when it has none.
CString FirstIPv4(const CString& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string name = WinWideToMultiByte(host.GetString(), CP_UTF8);
  if (name.empty() || ::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) return CString();
  CString text;
  if (found != nullptr) {
    char dotted[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    if (::inet_ntop(AF_INET, &address->sin_addr, dotted, sizeof dotted) != nullptr)
      text = CString(dotted);
  }
  ::freeaddrinfo(found);
  return text;
}

// The host name of a server text: without its scheme, its port and any path.
CString HostOf(const CString& server) {
  CString host(server);
  host.MakeLower();
  for (const TCHAR* scheme : {_T("http://"), _T("https://")})
    if (host.Find(scheme) == 0) host = host.Mid(CString(scheme).GetLength());
  const int end = host.FindOneOf(_T(":/"));
  return end >= 0 ? host.Left(end) : host;
}

// The sockets the retry resolves through start once per process.
bool SocketsReady() {
  KvDrawData& data = KvDrawData::Get();
  if (!data.socketsTried) {
    data.socketsTried = true;
    data.socketsStarted = true;
  }
  return data.socketsStarted;
}

void DeleteIfThere(const CString& path) {
  const std::string native = WinNativePath(path.GetString());
  if (::access(native.c_str(), F_OK) == 0) ::unlink(native.c_str());
}

}  // namespace

int KvDraw::SaveDwgToURL(COcxDlg* control, const CString& server, const CString& path,
                         const CString& component, const CString& port, CString& reply,
                         const CString& tag, QyDb::SaveType saveType, unsigned long timeOut) {
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  QyDbDatabase* database = document != nullptr ? document->DataBase() : nullptr;
  if (database == nullptr) return 0;
  const CString file = GetTmpFileName(nullptr);
  KvOutTimeControl watch(static_cast<DWORD>(timeOut), timeOut != 0);
  if (!SaveForUpload(document, database, file, saveType, reply)) {
    DeleteIfThere(file);
    return 0;
  }
  if (watch.isOutTime()) {
    reply = _T("处理时间超时");
    DeleteIfThere(file);
    return 0;
  }
  CMyUpFile upload;
  upload.m_server = server;
  upload.m_server.TrimRight(_T(':'));
  upload.m_path = path;
  upload.m_tag = tag;
  upload.m_port = port;
  upload.m_component = component;
  int uploaded = upload.UpFile(file, reply, 0, &watch);
  if (uploaded == 0 && watch.isOutTime()) {
    reply = _T("处理时间超时");
  } else if (uploaded == 0) {
    DebugText(L"Kv SaveDwgToURL:%s", reply);
    // Once more at the name's first IPv4 address. The name stays in the request, so that an
    // https peer is still checked against it.
    CString scheme = server.Left(5);
    scheme.MakeLower();
    const CString host = HostOf(server);
    const CString address = !host.IsEmpty() && SocketsReady() ? FirstIPv4(host) : CString();
    if (!address.IsEmpty()) {
      upload.m_resolveAddress = address;
      uploaded = upload.UpFile(file, reply, scheme == _T("https") ? 1 : 0, &watch);
    }
  }
  DeleteIfThere(file);
  return uploaded;
}
