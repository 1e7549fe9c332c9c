/*
 * Writes the bytes embedded in OLE frames to new files and reports the file names. The public
 * functions with item lists are thin callers of ExportFrames, which settles the folder, selects
 * the frames, filters them by an optional point and hands the bytes of each to WriteNew. A frame
 * that cannot be read or written is skipped and the others go on. The names gather in the caller's
 * vector, and success means that this call added at least one.
 */
#include "plugins/sampleapp/KvExcelExport.h"

#include <cstdlib>
#include <memory>

#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/picture/QyDbOle2Frame.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "platform/win/FileApi.h"

namespace sampleapp {
namespace {

// So many names of one second are tried before the frame is given up.
constexpr int kMostNumbers = 10000;

// The frame's bytes are released with free, not delete, so the unique_ptr that holds them needs
// its own deleter.
struct FreeBlock {
  void operator()(unsigned char* bytes) const { std::free(bytes); }
};

// Points on the edge count as inside, and z is ignored.
bool Holds(const QyRectangle3d& rectangle, const QyGePoint3d& point) {
  return rectangle.lowLeft.x <= point.x && point.x <= rectangle.upRight.x &&
         rectangle.lowLeft.y <= point.y && point.y <= rectangle.upRight.y;
}

CString FolderWithSeparator(const CString* folder) {
  if (folder == nullptr) {
    TCHAR buffer[1024] = {0};
    // A result of 1024 or more means the path did not fit the buffer; like a failure, it gives an
    // empty folder.
    const DWORD length = GetTempPath(1024, buffer);
    return length > 0 && length < 1024 ? CString(buffer) : CString();
  }
  // "out" becomes "out/", while "out/" stays as it is. An empty folder stays empty so that
  // ExportFrames refuses it instead of writing to "/".
  CString with = *folder;
  if (!with.IsEmpty() && with.Right(1) != _T("/") && with.Right(1) != _T("\\")) with += _T("/");
  return with;
}

// Creates the file of the first free name and writes the bytes into it; the name, or empty
// when nothing was written. A name taken meanwhile by someone else is passed over, never
// written through.
CString WriteNew(const CString& base, const unsigned char* bytes, int32_t size) {
  for (int n = 1; n <= kMostNumbers; ++n) {
    CString name;
    name.Format(_T("%s-%d.xls"), base.GetString(), n);
    // Only a shortcut past names in use. CREATE_NEW below is what guarantees that no existing file
    // is opened, even if one appears between the two calls.
    if (PathFileExists(name.GetString())) continue;
    HANDLE file = CreateFile(name.GetString(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      // A name lost to another program leads to the next number. Any other error, such as a folder
      // that cannot be written, would most likely repeat for each number, so the search ends.
      if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) continue;
      return CString();
    }
    DWORD written = 0;
    const bool whole = WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) &&
                       written == static_cast<DWORD>(size);
    // The file is closed before the deletion below, since it was opened without sharing and could
    // not be deleted while open.
    CloseHandle(file);
    if (whole) return name;
    // A part of a spreadsheet is no spreadsheet.
    DeleteFile(name.GetString());
    return CString();
  }
  return CString();
}

// The numbers are not padded, so month 1 day 11 and month 11 day 1 both give "111". Uniqueness
// comes from the number WriteNew appends, not from this name.
CString BaseName(const CString& folder, const SYSTEMTIME& now) {
  CString base;
  base.Format(_T("%s%d%d%d%d%d"), folder.GetString(), static_cast<int>(now.wYear),
              static_cast<int>(now.wMonth), static_cast<int>(now.wDay),
              static_cast<int>(now.wMinute), static_cast<int>(now.wSecond));
  return base;
}

}  // namespace

bool ExportFrames(const QyGePoint3d* point, const CString* folder, std::vector<CString>& names,
                  const SYSTEMTIME* now) {
  const CString into = FolderWithSeparator(folder);
  if (into.IsEmpty()) return false;
  resbuf* filter = Kv::qyutBuildList(5020, _T("OLE"), 0);
  KplDbgSelSet selection;
  selection.allSelect(filter);
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  // The vector may already hold names from the caller, so success is measured against this count.
  const size_t before = names.size();
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbOle2Frame> frame(ids[i], QyDb::kForRead);
    if (frame.openStatus() != Qycore::eOk) continue;
    if (point != nullptr) {
      QyRectangle3d rectangle;
      frame->position(rectangle);
      if (!Holds(rectangle, *point)) continue;
    }
    unsigned char* raw = nullptr;
    int32_t size = 0;
    frame->getCompoundDocument(&raw, &size);
    // Owned from here on, so the checks and the writing below can leave the loop body without
    // freeing the bytes themselves.
    const std::unique_ptr<unsigned char, FreeBlock> bytes(raw);
    if (bytes == nullptr || size <= 0) continue;
    SYSTEMTIME time = {};
    if (now != nullptr) {
      time = *now;
    } else {
      GetLocalTime(&time);
    }
    const CString name = WriteNew(BaseName(into, time), bytes.get(), size);
    if (!name.IsEmpty()) names.push_back(name);
  }
  return names.size() > before;
}

bool GetExcelFunction(const KvResbuf*, KvResbuf* output) {
  std::vector<CString> names;
  if (!ExportFrames(nullptr, nullptr, names)) return false;
  for (const CString& name : names)
    if (output != nullptr) output->AddString(name.GetString());
  return true;
}

bool SearchExcelFunction(const KvResbuf* input, KvResbuf* output) {
  QyGePoint3d point(0, 0, 0);
  if (input != nullptr) (void)input->AtPoint(0, point);
  std::vector<CString> names;
  if (!ExportFrames(&point, nullptr, names)) return false;
  // The vector started empty and the export succeeded, so a first name exists. Further frames
  // around the point have been written as well, although only this name is reported.
  if (output != nullptr) output->AddString(names.front().GetString());
  return true;
}

bool SearchAllExcelFunction(const KvResbuf* input, KvResbuf* output) {
  CString folder;
  if (input != nullptr) (void)input->AtString(0, folder);
  // No folder is guessed for the caller: an empty one would be the root folder.
  if (folder.IsEmpty()) return false;
  const DWORD attributes = GetFileAttributes(folder.GetString());
  // The invalid value has all bits set, the directory bit included, so it must be ruled out before
  // that bit is tested.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    return false;
  std::vector<CString> names;
  if (!ExportFrames(nullptr, &folder, names)) return false;
  for (const CString& name : names)
    if (output != nullptr) output->AddString(name.GetString());
  return true;
}

}  // namespace sampleapp
