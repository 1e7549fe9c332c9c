#include "cadshell/public/KvCADTmpSetSysvar.h"

#include "cadapi/database/CKvSysVar.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/runtime/KvResbufNode.h"

namespace {
constexpr int kDone = 5100;

// The value in the variable's own integer kind.
resbuf Integer(short type, int value) {
  resbuf item{};
  item.restype = type;
  if (type == KvRb::kShort)
    item.resval.rint = static_cast<short>(value);
  else
    item.resval.rlong = value;
  return item;
}
}  // namespace

KvCADTmpSetSysvar::KvCADTmpSetSysvar(const wchar_t* name, int value, QyDbDatabase* database)
    : m_name(name), m_database(database != nullptr ? database : Kv::qydbCurDwg()) {
  if (m_name == nullptr || m_database == nullptr) return;
  resbuf previous{};
  if (CKvSysVar::qyedGetVar(m_name, &previous, m_database) != kDone) return;
  if (previous.restype != KvRb::kShort && previous.restype != KvRb::kLong) return;
  m_type = previous.restype;
  m_previous = m_type == KvRb::kShort ? previous.resval.rint : previous.resval.rlong;
  const resbuf next = Integer(m_type, value);
  m_set = CKvSysVar::qyedSetVar(m_name, &next, m_database) == kDone;
}

KvCADTmpSetSysvar::~KvCADTmpSetSysvar() {
  if (!m_set) return;
  const resbuf previous = Integer(m_type, m_previous);
  CKvSysVar::qyedSetVar(m_name, &previous, m_database);
}
