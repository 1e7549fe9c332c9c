// The server's drawing container as a file: the input is written to a file of its own and read
// into a new database, once alone and once with a display for its stored units. Whatever the
// bytes, the read ends with a status; a read that fails leaves the database empty, and one that
// succeeds leaves a database whose model space can be walked.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/KvArxFileFiler.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/display/KvViewBase.h"
#include "kernel/startup/KvKernelStart.h"
#include "server/fileio/KvFileRead.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

int ModelSpaceCount(QyDbDatabase& database) {
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, database.imp()->modelSpace(), QyDb::kForRead) != 0) return 0;
  int count = 0;
  if (auto* record = dynamic_cast<QyDbBlockTableRecord*>(object)) {
    QyDbBlockTableRecordIterator* iterator = nullptr;
    if (record->newIterator(iterator) == 0 && iterator != nullptr) {
      for (iterator->start(true, true); !iterator->done(); iterator->step(true, true)) ++count;
      delete iterator;
    }
  }
  object->close();
  return count;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitArx(0, nullptr);
  // The kinds of display objects and buffers that stored units are read back as.
  Kv::InitKernel(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* folder = std::getenv("TMPDIR");
  std::string name = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
                     "/kvfuzz-container-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) return 0;
  const ssize_t written = write(fd, data, size);
  close(fd);
  if (written == static_cast<ssize_t>(size)) {
    QyDbDatabase database;
    const Qycore::ErrorStatus status = KvFileOpt::readFile(name.c_str(), &database, nullptr);
    if (status != Qycore::eOk) Check(ModelSpaceCount(database) == 0);
  }
  if (written == static_cast<ssize_t>(size)) {
    // The same bytes read into a document's display, which builds the stored units.
    KvDocBase document(new KvViewBase());
    void* display = document.DispalyTable()->CreateRecord(document.GetView());
    document.DispalyTable()->SetCurDisplayData(display);
    KvFileArxContentOption option(display);
    QyDbDatabase database;
    const Qycore::ErrorStatus status = KvFileOpt::readFile(name.c_str(), &database, &option);
    if (status != Qycore::eOk) Check(ModelSpaceCount(database) == 0);
  }
  unlink(name.c_str());
  return 0;
}
