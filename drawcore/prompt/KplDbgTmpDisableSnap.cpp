/*
 * Reads OSMODE in the constructor, writes it back with the suspend bit added, and writes the saved
 * value again in the destructor. m_database doubles as the sign that there is something to
 * restore, so it is set only once the read has succeeded.
 */
#include "drawcore/prompt/KplDbgTmpDisableSnap.h"

#include "cadapi/database/CKvSysVar.h"
#include "cadapi/editor/KvDocArx.h"
#include "kernel/core/KvKernel.h"

namespace {
// The OSMODE bit that suspends the running object snaps without forgetting them.
constexpr int kSnapSuspended = 0x4000;

bool ReadMode(QyDbDatabase* database, int& mode) {
  resbuf value{};
  if (CKvSysVar::qyedGetVar(_T("OSMODE"), &value, database) != 5100) return false;
  mode = value.restype == KvRb::kLong ? value.resval.rlong : value.resval.rint;
  return true;
}

void WriteMode(QyDbDatabase* database, int mode) {
  resbuf value{};
  value.restype = KvRb::kLong;
  value.resval.rlong = mode;
  CKvSysVar::qyedSetVar(_T("OSMODE"), &value, database);
}
}  // namespace

KplDbgTmpDisableSnap::KplDbgTmpDisableSnap() {
  auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  QyDbDatabase* database = document != nullptr ? document->DataBase() : nullptr;
  if (database == nullptr || !ReadMode(database, m_previous)) return;
  m_database = database;
  // With OSMODE 37 this writes 37 + 16384 = 16421; a mode that already has the bit stays as it is.
  WriteMode(database, m_previous | kSnapSuspended);
}

KplDbgTmpDisableSnap::~KplDbgTmpDisableSnap() {
  if (m_database != nullptr) WriteMode(m_database, m_previous);
}
