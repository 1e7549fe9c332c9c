// The export of the current layout's entities into a drawing file of their own.
#include <algorithm>
#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadshell/KvCADCommands.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

constexpr DWORD kDialogFlags = 6;  // hide read-only, ask before replacing
constexpr const wchar_t* kFilter =
    L"DWG files (*.dwg)|*.dwg|KVG files (*.kvg)|*.kvg|DXF files (*.dxf)|*.dxf||";

void Tell(const wchar_t* text) { KvDraw::KvMessageBox(text, MB_OK, AfxGetMainWnd()); }

// Whether the current layout of the drawing is a layout at all, and which space it is.
enum class Space { kUnknown, kModel, kPaper };

Space CurrentSpace(QyDbDatabase* database) {
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, database->currentLayoutId(), QyDb::kForRead) != Qycore::eOk ||
      object == nullptr)
    return Space::kUnknown;
  const QyDbLayout* layout = QyDbLayout::cast(object);
  const Space space = layout == nullptr        ? Space::kUnknown
                      : layout->IsModelSpace() ? Space::kModel
                                               : Space::kPaper;
  object->close();
  return space;
}

// The folder of a path, with its last separator.
CString FolderOf(const CString& path) {
  const int last = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return last < 0 ? CString() : path.Left(last + 1);
}

// The dialog offers three formats: the file is written in the one its extension names, so that a
// DXF or own-format name never receives DWG bytes (nor fails for want of them).
bool SaveByExtension(QyDbDatabase& database, const CString& file) {
  const int dot = file.ReverseFind(L'.');
  const CString extension = dot < 0 ? CString() : file.Mid(dot);
  if (extension.CompareNoCase(L".kvg") == 0)
    return database.writeKvFile(file.GetString(), QyDb::kKvgCurrentVersion, nullptr, 0, nullptr,
                                nullptr, false) == Qycore::eOk;
  const QyDb::SaveType type =
      extension.CompareNoCase(L".dxf") == 0 ? QyDb::kSaveDxf : QyDb::kSaveDwg;
  return database.saveAs(file.GetString(), nullptr, nullptr, QyDb::kDefaultDwgVersion, type,
                         nullptr, nullptr, false) == Qycore::eOk;
}

}  // namespace

void KvCADCommands::ExportLayoutToDwg() {
  QyDbDatabase* database = Kv::qydbCurDwg();
  const Space space = database != nullptr ? CurrentSpace(database) : Space::kUnknown;
  if (space == Space::kUnknown) return Tell(L"布局转模型失败，未知错误");
  if (space == Space::kModel) return Tell(L"当前空间是模型空间，需要切换到布局空间");

  const std::wstring folder = WinGetProfileString(kFolderSection, kFolderValue, L"C:\\");
  const CString file = KvDraw::DoPreviewFileDialog(false, L"dwg", nullptr, kDialogFlags, kFilter,
                                                   AfxGetMainWnd(), folder.c_str(), 1);
  if (file.IsEmpty()) return;
  WinWriteProfileString(kFolderSection, kFolderValue, FolderOf(file).GetString());

  KplDbgSelSet selection;
  selection.allSelect(nullptr);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  if (ids.isEmpty()) return Tell(L"当前布局空间为空");

  auto target = std::make_unique<QyDbDatabase>(true, false);
  QyDbDatabase* into = target.get();
  if (database->wblock(into, ids, QyGePoint3d::kOrigin, nullptr, false) != Qycore::eOk ||
      into != target.get())
    return Tell(L"布局转图块失败，未知错误");
  Tell(SaveByExtension(*target, file) ? L"转换成功" : L"转换失败");
}
