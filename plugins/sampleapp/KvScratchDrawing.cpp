/*
 * Duplicates a drawing by saving it as DXF into a memory buffer and reading that into a new
 * database, and saves a drawing to a path in the format its extension selects.
 */
#include "plugins/sampleapp/KvScratchDrawing.h"

#include <cstdlib>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "drawcore/commands/KvDrawFileSave.h"
#include "drawcore/commands/KvFileReplace.h"

namespace sampleapp {

std::unique_ptr<QyDbDatabase> CopyDrawing(QyDbDatabase* source) {
  if (source == nullptr) return nullptr;
  // A save marks a drawing unmodified: the open one keeps what it was.
  const bool modified = source->imp()->IsModifyed();
  const bool commandModified = source->imp()->IsCommandModifyed();
  unsigned char* data = nullptr;
  int32_t length = 0;
  const Qycore::ErrorStatus saved =
      source->saveAs(L"copy.dxf", nullptr, nullptr, QyDb::kDefaultDwgVersion, QyDb::kSaveDxf, &data,
                     &length, true);
  // Restored before the result is looked at, so a failed save leaves the flags unchanged too.
  source->imp()->SetModifyed(modified);
  source->imp()->SetCommandModifyed(commandModified);
  if (saved != Qycore::eOk || data == nullptr || length <= 0) {
    std::free(data);
    return nullptr;
  }
  auto copy = std::make_unique<QyDbDatabase>(false, true);
  const Qycore::ErrorStatus read = copy->readDwgFile(
      L"copy.dxf", 0x40, false, nullptr, Qycore::kReadAll | Qycore::kReadKeepHandles, data, length);
  // The buffer has to last until the read returns, and is released whether or not it succeeded.
  std::free(data);
  if (read != Qycore::eOk) return nullptr;
  return copy;
}

bool SaveDrawing(QyDbDatabase* database, const CString& path) {
  if (database == nullptr || path.IsEmpty()) return false;
  const CString extension = KvDrawFileSave::Extension(path);
  // A PDF is exported straight to the path, without the replacement step below; a nonzero result
  // means success.
  if (extension == L"pdf")
    return KvDrawFileSave::ExportPdf(database, path, 0.0, 0.0, nullptr, 0, 0, nullptr, nullptr) !=
           0;
  // Written beside the target and put over it only once whole, so a failed save keeps the
  // previous file.
  KvFileReplace file(path);
  if (!file.IsValid()) return false;
  // Any extension other than dxf is written as DWG. Commit runs only after a successful save, and
  // true needs both.
  return database->saveAs(file.TempPath().GetString(), nullptr, nullptr, QyDb::kDefaultDwgVersion,
                          extension == L"dxf" ? QyDb::kSaveDxf : QyDb::kSaveDwg, nullptr, nullptr,
                          true) == Qycore::eOk &&
         file.Commit();
}

}  // namespace sampleapp
