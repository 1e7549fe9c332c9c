#include "drawcore/network/CMyUpFile.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "base/core/KvOutTimeControl.h"
#include "drawcore/network/CKvHttpUpload.h"
#include "drawcore/network/CMyUpFileCURL.h"
#include "drawcore/network/KvNetSettings.h"
#include "platform/win/CFile.h"
#include "platform/win/CFileException.h"
#include "platform/win/CodePage.h"
#include "platform/win/Crt.h"
#include "platform/win/WinPath.h"

namespace {

std::string Utf8(const CString& text) {
  return WinWideToMultiByte(
      std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())), CP_UTF8);
}

// {"component":...,"tag":...} written by a JSON writer: backslashes and quotes in paths are
// escaped, and every character beyond ASCII is written as \u escapes, so that the text is the
// same in the program's code page and in UTF-8.
std::string MakeParameter(const CString& component, const CString& tag) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::ASCII<>> writer(buffer);
  const std::string componentText = Utf8(component);
  const std::string tagText = Utf8(tag);
  writer.StartObject();
  writer.Key("component");
  writer.String(componentText.data(), static_cast<rapidjson::SizeType>(componentText.size()));
  writer.Key("tag");
  writer.String(tagText.data(), static_cast<rapidjson::SizeType>(tagText.size()));
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

int CMyUpFile::UpFile(const CString& localPath, CString& message, int secureFlag,
                      KvOutTimeControl* timeControl) {
  if (m_server.IsEmpty()) {
    message = _T("服务器名为空");
    return 0;
  }
  CString scheme = m_server.Left(5);
  scheme.MakeLower();
  if (scheme != _T("https") && !KvNetUseCurl())
    return UpFileForm(localPath, message, secureFlag, timeControl);
  return UpFileCurl(localPath, message);
}

int CMyUpFile::UpFileForm(const CString& localPath, CString& message, int secureFlag,
                          KvOutTimeControl* timeControl) {
  CKvHttpUpload upload;
  upload.SetSendTimeOut(
      timeControl != nullptr && timeControl->isEnable() ? timeControl->getTimeLen() : 0);
  upload.SetServer(m_server, _wtoi(m_port), secureFlag);
  std::vector<char> data;
  try {
    CFile file(localPath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary);
    data.resize(static_cast<size_t>(file.GetLength()));
    size_t done = 0;
    while (done < data.size()) {
      const UINT got = file.Read(data.data() + done, static_cast<UINT>(data.size() - done));
      if (got == 0) break;
      done += got;
    }
    data.resize(done);
  } catch (CFileException* e) {
    e->Delete();
    message = _T("读取文件数据异常，可能内存不够");
    return 0;
  }
  if (data.empty()) return 0;
  const int result =
      upload.SendFile(data.data(), static_cast<DWORD>(data.size()), _T("application/octet-stream"),
                      localPath, m_path, m_tag, message, m_component);
  upload.Close();
  return result;
}

CString CMyUpFile::MakeUrl() const {
  CString url;
  const int port = _wtoi(m_port);
  if (!m_port.IsEmpty() && port != 80)
    url.Format(_T("%s:%d%s"), m_server.GetString(), port, m_path.GetString());
  else
    url.Format(_T("%s%s"), m_server.GetString(), m_path.GetString());
  return url;
}

// The resolve entry "host:port:address" of the server for the address.
std::string CMyUpFile::ResolveEntry() const {
  CString host = m_server;
  const int scheme = host.Find(_T("://"));
  if (scheme >= 0) host = host.Mid(scheme + 3);
  const int end = host.FindOneOf(_T(":/"));
  if (end >= 0) host = host.Left(end);
  CString lower = m_server.Left(5);
  lower.MakeLower();
  int port = _wtoi(m_port);
  // The address leaves a port of 80 out, as it does an empty one: the scheme's own port then.
  if (m_port.IsEmpty() || port <= 0 || port == 80) port = lower == _T("https") ? 443 : 80;
  return Utf8(host) + ":" + std::to_string(port) + ":" + Utf8(m_resolveAddress);
}

int CMyUpFile::UpFileCurl(const CString& localPath, CString& message) {
  CMyUpFileCURL uploader(Utf8(MakeUrl()), "senddata");
  if (!m_resolveAddress.IsEmpty()) uploader.SetResolve(ResolveEntry());
  uploader.AddItem(WinNativePath(localPath.GetString()), MakeParameter(m_component, m_tag));
  const bool result = uploader.SendFiles();
  message = CString(WinMultiByteToWide(uploader.Reply(), CP_UTF8).c_str());
  return result ? 1 : 0;
}
