#include "plugins/extools/KvEncryptionFunctions.h"

#include <algorithm>
#include <memory>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "drawcore/analysis/KvStrList.h"
#include "drawcore/control/KvDraw.h"
#include "platform/win/Profile.h"
#include "plugins/extools/ExToolsArguments.h"

namespace extools {
namespace {

// The drawing file version the drawings are saved at.
constexpr int kSaveVersion = 29;
// The share mode of a read that lets others read and write the file meanwhile.
constexpr int kShareDenyNone = 0x40;

struct Request {
  CString path;
  CString password;
};

// The extension after the last "." of the file name, in lower case.
CString ExtensionOf(const CString& path) {
  const int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
  const int dot = path.ReverseFind(L'.');
  CString extension = dot > slash ? path.Mid(dot + 1) : CString();
  extension.MakeLower();
  return extension;
}

// Whether the control keeps the password for a file of the path (or reports why it cannot).
bool TakesPassword(const CString& path) {
  const CString extension = ExtensionOf(path);
  return extension == L"kvg" || extension == L"dwg";
}

bool ReadRequest(const KvResbuf* input, Request& request) {
  const CString text = ArgumentText(input);
  if (text.IsEmpty()) return false;
  KvStrList list(text);
  request.path = list.GetStrAt(0);
  if (request.path.IsEmpty()) request.path = text;
  request.password = list.GetStrAt(1);
  if (request.password.IsEmpty())
    request.password =
        CString(WinGetProfileString(kPasswordSection, kDefaultPasswordKey, L"").c_str());
  return !request.password.IsEmpty() && TakesPassword(request.path);
}

// Whether the file opens with the password, tried in a drawing of its own: the control's read
// empties the control's drawing when it fails, and a mistyped password must not cost the user
// the drawing on screen. The reason of a failure is left in the error object.
bool OpensWith(const Request& request) {
  auto scratch = std::make_unique<QyDbDatabase>(false, true);
  const wchar_t* path = request.path.GetString();
  const wchar_t* password = request.password.GetString();
  const Qycore::ErrorStatus status =
      ExtensionOf(request.path) == L"kvg"
          ? scratch->readKvFile(path, password)
          : scratch->readDwgFile(path, kShareDenyNone, false, password);
  return status == Qycore::eOk;
}

}  // namespace

bool SaveEncryptionDwgFunction(const KvResbuf* input, KvResbuf*) {
  Request request;
  if (!ReadRequest(input, request)) return false;
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  if (control == nullptr) return false;
  return KvDraw::SaveDwg(control, request.path, request.password.GetString(), kSaveVersion, nullptr,
                         nullptr) != 0;
}

bool OpenEncryptionDwgFunction(const KvResbuf* input, KvResbuf*) {
  Request request;
  if (!ReadRequest(input, request)) return false;
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  if (control == nullptr || !OpensWith(request)) return false;
  return KvDraw::ReadDwg(control, request.path, true, Qycore::kReadAll,
                         request.password.GetString(), nullptr, 0, nullptr, false, 0) != 0;
}

}  // namespace extools
