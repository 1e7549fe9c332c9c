/*
 * Measures chosen curves, saves the drawing or its view to a file, shows the about dialog and
 * switches the layer brightness. The two save commands take the same path: read the last folder
 * from the profile, ask for a file name, remember the new folder, write, then report success or
 * KvDraw's last error. Two function-level statics outlive a command: the typed keyword, which the
 * selection callback fills, and the brightness flag.
 */
#include "plugins/cadtools/CadToolsViewCommands.h"

#include <map>

#include "cadapi/editor/KplDbgRbList.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CFileDialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "plugins/cadtools/CKvAboutDialog.h"
#include "plugins/cadtools/CadToolsCommands.h"
#include "plugins/cadtools/CadToolsConvert.h"
#include "plugins/cadtools/CadToolsResources.h"

namespace cadtools {
namespace {

constexpr const TCHAR* kNoCurves = _T("没有选择计算的曲线对象");
constexpr DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// The keyword typed during the curve selection, for the process.
CString& TypedKeyword() {
  static CString keyword;
  return keyword;
}

// Whether the last brightness switch set every layer to full.
bool& BrightSet() {
  static bool set = false;
  return set;
}

// The selection calls this through a plain function pointer, so the word can reach
// CalculateCurveLength only by way of the static. A null keyword is stored as an empty one.
resbuf* KeepKeyword(const TCHAR* keyword) {
  TypedKeyword() = keyword != nullptr ? keyword : _T("");
  return nullptr;
}

// The later of the two kinds of slash wins: C:\a/b.jpg gives 4. A path with neither gives -1.
int LastSeparator(const CString& path) {
  const int slash = path.ReverseFind(_T('/'));
  const int backslash = path.ReverseFind(_T('\\'));
  return slash > backslash ? slash : backslash;
}

// Stores the chosen path's folder, separator included, when it has one.
void RememberFolder(const CString& path, const wchar_t* section, const wchar_t* key) {
  const int last = LastSeparator(path);
  if (last >= 0) KvDraw::SetProfileString(key, path.Left(last + 1), section);
}

CString SaveChoice(const wchar_t* extension, const CString& filter, const CString& folder,
                   CWnd* parent) {
  CFileDialog dialog(FALSE, extension, nullptr, kSaveFlags, filter.GetString(), parent);
  // lpstrInitialDir keeps only a pointer into folder, so the caller's string has to live until
  // DoModal returns.
  if (!folder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = folder.GetString();
  return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

// The distance along the curve at its end parameter is its length. An object that will not open,
// or that fails either query, counts as 0 and does not stop the sum.
double LengthOf(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbCurve> curve(id, QyDb::kForRead);
  if (curve.openStatus() != Qycore::eOk) return 0;
  double end = 0, length = 0;
  if (curve->getEndParam(end) != Qycore::eOk) return 0;
  if (curve->getDistAtParam(end, length) != Qycore::eOk) return 0;
  return length;
}

// withReason must hold exactly one %s, which takes the reason; plain is shown when KvDraw has none
// to give.
void Failed(const TCHAR* plain, const TCHAR* withReason) {
  const CString reason = KvDraw::GetLastError();
  CString text = plain;
  if (!reason.IsEmpty()) text.Format(withReason, reason.GetString());
  KvDraw::KvMessageBox(text, MB_OK, nullptr);
}

}  // namespace

void ShowAbout() {
  QyApDocManager* manager = Kv::qyDocManager();
  // The inner block destroys the dialog before the handle is popped, while the plug-in's resources
  // are still current. The same null test guards push and pop, which keeps them balanced.
  if (manager != nullptr) manager->pushResourceHandle(CadToolsResources());
  {
    const CString site(WinGetProfileString(kSettingsSection, kHelpAddressKey, L"").c_str());
    const CString history(WinGetProfileString(kSettingsSection, kHistoryAddressKey, L"").c_str());
    CKvAboutDialog dialog(site, history, KvDraw::GetKvDrawWnd(nullptr));
    (void)dialog.DoModal();
  }
  if (manager != nullptr) manager->popResourceHandle();
}

void CalculateCurveLength() {
  // The wildcard takes in LWPOLYLINE as well as POLYLINE. One filter serves both the user's pick
  // and the A branch.
  KplDbgRbList filter(
      Kv::qyutBuildList(KvRb::kString2, _T("LINE,ARC,CIRCLE,SPLINE,*POLYLINE,ELLIPSE"), 0));
  // A word from an earlier run would still be in the static.
  TypedKeyword().Empty();
  KplDbgSelSet selection;
  selection.setKeywordCallback(_T("A _A"), &KeepKeyword);
  // The selection hears a typed keyword through the document's pending input options; the set's
  // own callback is not handed on to it.
  (void)Kv::qyedSSSetKwordCallbackPtr(&KeepKeyword);
  const KplDbgSelSet::SelSetStatus status =
      selection.userSelect(_T("选择需要计算的曲线或 [选择所有(A)]"), nullptr, filter);
  QyArray<QyDbObjectId> ids;
  if (status == KplDbgSelSet::kSelected) {
    selection.asArray(ids);
  } else if (status == KplDbgSelSet::kKeyword) {
    // Another keyword leaves ids empty and ends in the message below.
    if (TypedKeyword() == _T("A")) {
      KplDbgSelSet all;
      all.allSelect(filter);
      all.asArray(ids);
    }
  } else {
    KvDraw::KvMessageBox(kNoCurves, MB_OK, nullptr);
    return;
  }
  if (ids.isEmpty()) {
    KvDraw::KvMessageBox(kNoCurves, MB_OK, nullptr);
    return;
  }
  double sum = 0;
  for (int32_t i = 0; i < ids.length(); ++i) sum += LengthOf(ids[i]);
  CString text;
  // Six decimals are printed: lines of 3 and 4.5 units show 7.500000.
  text.Format(_T("选择的曲线的所有长度：%lf"), sum);
  Kv::qyutPrintf(_T("\n%s"), text.GetString());
  KvDraw::KvMessageBox(text, MB_OK, nullptr);
}

DwgTarget DwgTargetOf(const CString& chosen) {
  // A copy that can change, because operator[] below adds an entry of 0 for a name it does not
  // find. The list must not be empty, since its first name is used when the path has no extension.
  std::map<CString, int> versions = GetDwgVersionList();
  // A dot in a folder's name is no extension.
  int dot = chosen.ReverseFind(_T('.'));
  if (dot < LastSeparator(chosen)) dot = -1;
  // In C:\v1.2\plan the dot at 5 lies before the separator at 7, so the first version is taken and
  // the file is C:\v1.2\plan.dwg. D:\plan.AutoCAD 2010版本 is cut at its dot and gives D:\plan.dwg
  // with version 29.
  const CString name = dot >= 0 ? chosen.Mid(dot + 1) : versions.begin()->first;
  DwgTarget target;
  target.path = (dot >= 0 ? chosen.Left(dot) : chosen) + _T(".dwg");
  target.version = versions[name];
  return target;
}

void SaveDwgOfVersion() {
  const std::map<CString, int> versions = GetDwgVersionList();
  CString filter;
  for (const auto& [name, version] : versions) {
    // The version name stands in the extension's place, and DwgTargetOf reads the choice back from
    // there.
    CString one;
    one.Format(_T("*.%s|*.%s|"), name.GetString(), name.GetString());
    filter += one;
  }
  filter += _T("|");
  const CString folder = KvDraw::GetProfileStringW(L"SaveDwgVersion", L"C:", L"KvDWGTestDlg");
  const CString chosen = SaveChoice(versions.begin()->first.GetString(), filter, folder,
                                    KvDraw::GetKvDrawWnd(nullptr));
  if (chosen.IsEmpty()) return;
  // Done before the save, so the folder is kept even if the save fails.
  RememberFolder(chosen, L"KvDWGTestDlg", L"SaveDwgVersion");
  const DwgTarget target = DwgTargetOf(chosen);
  if (KvDraw::SaveDwg(KvDraw::GetCurOcxHandle(), target.path, nullptr, target.version, nullptr,
                      nullptr) != 0) {
    AfxMessageBox(L"保存成功", MB_OK);
    return;
  }
  const CString reason = KvDraw::GetLastError();
  CString text = _T("保存dwg文件失败!");
  if (!reason.IsEmpty()) text.Format(_T("保存dwg文件失败!原因为：%s"), reason.GetString());
  AfxMessageBox(text.GetString(), MB_OK);
}

// The picture has the size of the view the user sees; a control without a view window leaves
// the size to the picture writer.
void ExportJpg() {
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  const CString folder = KvDraw::GetProfileStringW(L"SaveJpgDir", L"", L"KvDraw");
  const CString chosen =
      SaveChoice(L"jpg", _T("jpg(*.jpg) | *.jpg||"), folder, KvDraw::GetKvDrawWnd(control));
  if (chosen.IsEmpty()) return;
  RememberFolder(chosen, L"KvDraw", L"SaveJpgDir");
  // Both stay -1 unless the view is larger than 10 pixels each way; 800 by 8 is not used. A client
  // rectangle starts at 0,0, so right and bottom are its width and height.
  int width = -1, height = -1;
  if (CWnd* view = KvDraw::GetKvDrawView(control); view != nullptr && view->GetSafeHwnd()) {
    RECT client{0, 0, 0, 0};
    view->GetClientRect(&client);
    if (client.right > 10 && client.bottom > 10) {
      width = client.right;
      height = client.bottom;
    }
  }
  unsigned long background = KvDraw::GetViewColor(control);
  if (KvDraw::WriteJpg(control, chosen, width, height, &background) != 0) {
    KvDraw::KvMessageBox(_T("保存成功"), MB_OK, nullptr);
    return;
  }
  Failed(_T("保存Jpg文件失败!"), _T("保存Jpg文件失败!原因为：%s"));
}

// The flag starts false, so the first call asks for 100 and the second for 0.
void ChangeAllColor() {
  (void)KvDraw::SetDisplayBright(BrightSet() ? 0 : 100, nullptr, KvDraw::GetCurOcxHandle(), true);
  BrightSet() = !BrightSet();
}

}  // namespace cadtools
