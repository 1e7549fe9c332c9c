#include "drawcore/commands/KvClipboard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "drawcore/commands/CMoveEntitysJig.h"
#include "drawcore/commands/KvDrawEditCommands.h"
#include "drawcore/core/CKvDrawSystemEventManager.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/GlobalMemory.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileApi.h"

namespace {

// The longest temporary folder the record's path is built from.
constexpr size_t kMaxFolder = 260;
// Clipboard file numbers tried before a copy gives up.
constexpr int kMaxFileNumber = 100000;
constexpr const wchar_t* kExtension = L".kvg";

const CStringW& Text(const char* key, const wchar_t* defaultText, const wchar_t* english) {
  return KvDrawLanguage::Instance()->GetString(key, defaultText, english);
}

// A text of the language table on the command line, as it stands: a '%' in it is no format.
void Print(const CStringW& text) { Kv::qyutPrintf(L"%s", text.GetString()); }

std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }

// The record keeps its path in UTF-16, as every process of ours reads it.
std::u16string ToUtf16(const CString& text) {
  std::u16string units;
  for (int i = 0; i < text.GetLength(); ++i) {
    const auto c = static_cast<uint32_t>(text[i]);
    if (c >= 0x10000 && c <= 0x10FFFF) {
      units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      units += static_cast<char16_t>(c);
    }
  }
  return units;
}

CString FromUtf16(const std::u16string& units) {
  CString text;
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t c = units[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    text += static_cast<wchar_t>(c);
  }
  return text;
}

QyDbDatabase* WorkingDatabase() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

// The active document's control window, the clipboard's owner.
HWND ControlWindow() {
  QyApDocManager* manager = Kv::qyDocManager();
  QyApDocument* document = manager != nullptr ? manager->curDocument() : nullptr;
  KvDocArx* kernel = document != nullptr ? document->Doc() : nullptr;
  return kernel != nullptr ? GetParent(kernel->GetViewWindow()) : nullptr;
}

UINT Format() { return RegisterClipboardFormatW(KvClipboard::kFormatName); }

// Removes the plain clipboard files of the folder; base-point files stay.
void RemovePlainFiles(const CString& folder) {
  WIN32_FIND_DATAW found{};
  const CString pattern = folder + KvClipboard::kPlainPrefix + L"*.kvg";
  HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const CString name(found.cFileName);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || name == L"." || name == L"..")
      continue;
    ::unlink(Utf8(folder + name).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// The first free name of the prefix, made there exclusively (mode 0600), so that no other
// process can have put a file or a link under it; empty when none could be made.
CString MakeFile(const CString& folder, const wchar_t* prefix) {
  for (int n = 1; n <= kMaxFileNumber; ++n) {
    CString path;
    path.Format(L"%s%s%d%s", folder.GetString(), prefix, n, kExtension);
    const int fd =
        ::open(Utf8(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) break;
  }
  return CString();
}

// The record naming the path on the clipboard; false when the clipboard could not be set.
bool PutOnClipboard(const CString& path) {
  if (!OpenClipboard(ControlWindow())) return false;
  HGLOBAL block =
      GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, KvClipboard::kRecordSize);
  bool set = false;
  if (auto* bytes = static_cast<unsigned char*>(GlobalLock(block))) {
    const int32_t version = KvClipboard::kRecordVersion;
    std::memcpy(bytes, &version, sizeof version);
    // A path that does not fit is refused whole: cut short it would name another file.
    const std::u16string units = ToUtf16(path);
    const bool fits = units.size() < KvClipboard::kPathUnits;
    if (fits) std::memcpy(bytes + sizeof version, units.data(), units.size() * sizeof(char16_t));
    GlobalUnlock(block);
    if (fits) {
      EmptyClipboard();
      set = SetClipboardData(Format(), block) != nullptr;
    }
  }
  if (!set) GlobalFree(block);
  CloseClipboard();
  return set;
}

// The entities of the ids open for write one after another.
template <class Work>
void ForEachForWrite(const QyArray<QyDbObjectId>& ids, Work work) {
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForWrite);
    if (entity.openStatus() == Qycore::eOk) work(*entity.object());
  }
}

void Erase(const QyArray<QyDbObjectId>& ids) {
  ForEachForWrite(ids, [](QyDbEntity& entity) { entity.erase(true); });
}

// The lower-left corner of the pasted entities' extents; the origin when none has extents.
QyGePoint3d LowerLeft(const QyArray<QyDbObjectId>& ids) {
  bool any = false;
  QyGePoint3d corner;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    QyDbExtents extents;
    if (entity.openStatus() != Qycore::eOk || entity->getGeomExtents(extents) != Qycore::eOk)
      continue;
    const QyGePoint3d low = extents.minPoint();
    corner = any ? QyGePoint3d(std::min(corner.x, low.x), std::min(corner.y, low.y), 0)
                 : QyGePoint3d(low.x, low.y, 0);
    any = true;
  }
  return any ? corner : QyGePoint3d::kOrigin;
}

// Moves a placed entity: a paragraph text (that class itself) through its own transform, which
// keeps its columns, any other entity through transformBy.
void Transform(QyDbEntity& entity, const QyGeMatrix3d& matrix) {
  if (entity.isA() == QyDbMText::desc())
    static_cast<QyDbMText&>(entity).InnerTransformBy(matrix);
  else
    entity.transformBy(matrix);
}

// Shows each pasted entity (moved by the matrix when one is given) with the progress meter,
// then tells the system's event reactors.
void Place(QyDbDatabase* working, const QyArray<QyDbObjectId>& ids, const wchar_t* label,
           const QyGeMatrix3d* move) {
  Kv::qyedSetStatusBarProgressMeter(label, ids.length());
  int step = 0;
  ForEachForWrite(ids, [&](QyDbEntity& entity) {
    Kv::qyedSetStatusBarProgressMeterPos(++step);
    if (move != nullptr) Transform(entity, *move);
    entity.setVisibility(QyDb::kVisible, true);
  });
  CKvDrawSystemEventManager::Get().FirePasteClip(working->imp()->GetDocument(), ids);
  Kv::qyedRestoreStatusBar();
}

// Steps 1 to 3 of both pastes: the clipboard's file read into the scratch database and its
// entities pasted into the working one; false when any of it fails.
bool PasteFile(std::unique_ptr<QyDbDatabase>& scratch, QyArray<QyDbObjectId>& ids,
               bool& withBasePoint) {
  const CString path = KvClipboard::GetClipboardFile(ControlWindow());
  QyDbDatabase* working = WorkingDatabase();
  if (path.IsEmpty() || working == nullptr) return false;
  withBasePoint = path.Find(KvClipboard::Folder() + KvClipboard::kBasePointPrefix) == 0;
  scratch = std::make_unique<QyDbDatabase>(true, false);
  if (scratch->readKvFile(path, nullptr, nullptr, 0) != Qycore::eOk) return false;
  return working->imp()->Paste(scratch.get(), ids) == Qycore::eOk;
}

}  // namespace

CString KvClipboard::Folder() {
  const std::string folder = WinTempFolder();
  if (folder.empty()) return CString();
  const CString wide(WinMultiByteToWide(folder, CP_UTF8).c_str());
  return static_cast<size_t>(wide.GetLength()) > kMaxFolder ? CString() : wide;
}

bool KvClipboard::IsClipboardFilePath(const CString& path) {
  const CString folder = Folder();
  if (folder.IsEmpty() || path.Find(folder) != 0) return false;
  CString rest = path.Mid(folder.GetLength());
  bool prefixed = false;
  for (const wchar_t* prefix : {kBasePointPrefix, kPlainPrefix}) {
    if (rest.Find(prefix) != 0) continue;
    rest = rest.Mid(static_cast<int>(std::wcslen(prefix)));
    prefixed = true;
    break;
  }
  if (!prefixed || rest.Right(4) != kExtension) return false;
  const CString number = rest.Left(rest.GetLength() - 4);
  if (number.IsEmpty() || number.GetLength() > 9 || number[0] == L'0') return false;
  for (int i = 0; i < number.GetLength(); ++i)
    if (number[i] < L'0' || number[i] > L'9') return false;
  struct stat info {};
  return ::lstat(Utf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         info.st_uid == ::getuid();
}

CString KvClipboard::GetClipboardFile(HWND window) {
  if (!OpenClipboard(window)) return CString();
  std::u16string units;
  int32_t version = 0;
  // A block shorter than the record is no record of ours; the path ends at its last unit at
  // the latest, whatever the block holds.
  if (HANDLE block = GetClipboardData(Format());
      block != nullptr && GlobalSize(block) >= kRecordSize) {
    if (const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block))) {
      std::memcpy(&version, bytes, sizeof version);
      char16_t path[kPathUnits] = {};
      std::memcpy(path, bytes + sizeof version, sizeof path);
      path[kPathUnits - 1] = 0;
      units = path;
      GlobalUnlock(block);
    }
  }
  CloseClipboard();
  if (version > kRecordVersion || units.empty()) return CString();
  const CString path = FromUtf16(units);
  return IsClipboardFilePath(path) ? path : CString();
}

void KvClipboard::CopyClip(bool cut, bool withBasePoint) {
  QyDbDatabase* working = WorkingDatabase();
  if (working == nullptr) return;
  QyGePoint3d base = QyGePoint3d::kOrigin;
  if (withBasePoint) {
    KplDbgUiPrPoint point(Text("KvClipboard_T1", L"指定基点", L"Specify base point"));
    if (point.go() != 1) return;
    base = point.value();
  }
  KplDbgSelSet selection;
  const CStringW& prompt = Text("KvClipboard_T2", L"选择对象", L"Select object");
  if (selection.userSelect(prompt, nullptr, nullptr) != KplDbgSelSet::kSelected) return;
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  if (ids.isEmpty()) return;
  CKvDrawSystemEventManager::Get().FireCopyClip(working->imp()->GetDocument(), cut, ids);
  if (ids.isEmpty()) return;

  // A cut whose clipboard could not be set keeps its entities, and says so.
  const auto failed = [cut] {
    if (cut)
      Print(Text("KvClipboard_T6", L"\n 剪贴板不可用, 对象未剪切",
                 L"The clipboard is not available; nothing was cut"));
  };
  auto copied = std::make_unique<QyDbDatabase>(true, false);
  QyDbDatabase* target = copied.get();
  const CString folder = Folder();
  if (folder.IsEmpty() || working->wblock(target, ids, base, nullptr, false) != Qycore::eOk)
    return failed();
  // Each plain copy replaces the plain files before it; base-point files stay.
  if (!withBasePoint) RemovePlainFiles(folder);
  const CString path = MakeFile(folder, withBasePoint ? kBasePointPrefix : kPlainPrefix);
  if (path.IsEmpty()) return failed();
  const bool written = copied->writeKvFile(path, static_cast<QyDb::QyDbKvgVersion>(1), nullptr, 1,
                                           nullptr, nullptr, false) == Qycore::eOk;
  copied.reset();
  if (!written || !PutOnClipboard(path)) {
    ::unlink(Utf8(path).c_str());
    return failed();
  }
  if (cut) Erase(ids);
}

void KvClipboard::PasteClip() {
  std::unique_ptr<QyDbDatabase> scratch;
  QyArray<QyDbObjectId> ids;
  bool withBasePoint = false;
  if (!PasteFile(scratch, ids, withBasePoint)) return;
  if (ids.isEmpty()) {
    Print(Text("KvClipboard_T3", L"\n 没有粘贴对象", L"No paste object"));
    return;
  }
  const QyGePoint3d base = withBasePoint ? scratch->insbase() : LowerLeft(ids);
  // The move's drag from the base point; the pasted entities stay hidden until placed, their
  // copies showing where they go.
  CMoveEntitysJig jig;
  QyGeMatrix3d move;
  const CStringW& prompt = Text("KvClipboard_T4", L"\n 指定插入点:", L"Specify insertion point");
  if (!KvDrawEdit::MoveEntitiesWithJig(jig, ids, move, &base, prompt.GetString(), true, nullptr,
                                       nullptr)) {
    // A paste that is not placed is undone.
    Erase(ids);
    return;
  }
  Place(WorkingDatabase(), ids, Text("KvClipboard_T5", L"正在粘贴对象...", L"Pasting object..."),
        &move);
}

void KvClipboard::PasteInPlace() {
  std::unique_ptr<QyDbDatabase> scratch;
  QyArray<QyDbObjectId> ids;
  bool withBasePoint = false;
  if (!PasteFile(scratch, ids, withBasePoint)) return;
  Place(WorkingDatabase(), ids, L"正在粘贴对象...", nullptr);
}

void KvClipboard::CopyClipCommand() { KvClipboard().CopyClip(false, false); }
void KvClipboard::CopyBaseClipCommand() { KvClipboard().CopyClip(false, true); }
void KvClipboard::CutClipCommand() { KvClipboard().CopyClip(true, false); }
void KvClipboard::PasteClipCommand() { KvClipboard().PasteClip(); }
void KvClipboard::PasteInPlaceCommand() { KvClipboard().PasteInPlace(); }
