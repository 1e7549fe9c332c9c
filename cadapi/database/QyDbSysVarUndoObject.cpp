/*
 * Carries one variable's name and old value through the database's undo. RecordOldValue fills the
 * shared undo object, lets assertWriteEnabled record that state, then empties the object before
 * closing it. When undo runs, dwgInFields restores the name and value, and the close from write
 * makes objectClose set the variable and empty the object again. WriteValue and ReadValue choose
 * their filer calls by the result type, so the type code has to be filed ahead of the value.
 */
#include "cadapi/database/QyDbSysVarUndoObject.h"

#include <cstdlib>

#include "cadapi/database/CKvSysVar.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/KvUndoData.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

namespace {
constexpr int kNoValue = 5017;

QyRxObject* Make() { return new QyDbSysVarUndoObject(); }

void WriteValue(QyDbDwgFiler* filer, const resbuf& value) {
  // Each case must match its partner in ReadValue in kind and order of calls, because the reader
  // learns the layout from the type code alone.
  switch (KvUndoValue::Of(value.restype)) {
    case KvUndoValue::kReal:
      filer->writeDouble(value.resval.rreal);
      break;
    case KvUndoValue::kPoint:
      for (double v : value.resval.rpoint) filer->writeDouble(v);
      break;
    case KvUndoValue::kShort:
      filer->writeInt(value.resval.rint);
      break;
    case KvUndoValue::kText:
      filer->writeString(value.resval.rstring != nullptr ? value.resval.rstring : _T(""));
      break;
    case KvUndoValue::kName:
      filer->writeLong(value.resval.rlname[0]);
      filer->writeLong(value.resval.rlname[1]);
      break;
    case KvUndoValue::kLong:
      filer->writeLong(value.resval.rlong);
      break;
    // Filed as an object id, not as the bare number the node holds; ReadValue turns it back with
    // asOldId.
    case KvUndoValue::kId: {
      QyDbObjectId id;
      id.setFromOldId(value.resval.mnLongPtr);
      filer->writeObjectId(id);
      break;
    }
    // For these the type code is all that is filed, so they come back as a node with no value read
    // into it.
    case KvUndoValue::kChunk:
    case KvUndoValue::kNone:
      break;
  }
}

void ReadValue(QyDbDwgFiler* filer, resbuf& value) {
  switch (KvUndoValue::Of(value.restype)) {
    case KvUndoValue::kReal:
      filer->readDouble(&value.resval.rreal);
      break;
    case KvUndoValue::kPoint:
      for (double& v : value.resval.rpoint) filer->readDouble(&v);
      break;
    case KvUndoValue::kShort: {
      // WriteValue passed the short to writeInt, so it is read as an int and then narrowed.
      int v = 0;
      filer->readInt(&v);
      value.resval.rint = static_cast<short>(v);
      break;
    }
    case KvUndoValue::kText: {
      const TCHAR* text = nullptr;
      filer->readString(text);
      Kv::qyutNewString(text, &value.resval.rstring);
      break;
    }
    case KvUndoValue::kName:
      filer->readLong(&value.resval.rlname[0]);
      filer->readLong(&value.resval.rlname[1]);
      break;
    case KvUndoValue::kLong:
      filer->readLong(&value.resval.rlong);
      break;
    case KvUndoValue::kId: {
      QyDbObjectId id;
      filer->readObjectId(&id);
      value.resval.mnLongPtr = id.asOldId();
      break;
    }
    case KvUndoValue::kChunk:
    case KvUndoValue::kNone:
      break;
  }
}
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbSysVarUndoObject, QyDbObject, &Make)

void QyDbSysVarUndoObject::Register(LPCTSTR dxfName, short classNumber, LPCTSTR appName) {
  gpDesc = Kv::innerNewQyRxClass(CString(_T("QyDbSysVarUndoObject")), CString(_T("QyDbObject")),
                                 &Make, dxfName, false, classNumber, appName);
}

QyDbSysVarUndoObject::~QyDbSysVarUndoObject() { FreeValue(); }

void QyDbSysVarUndoObject::FreeValue() {
  Kv::qyutRelRb(m_value);
  // Nulling the pointer keeps a later call, such as the destructor's after a close, from releasing
  // the same node twice.
  m_value = nullptr;
}

Qycore::ErrorStatus QyDbSysVarUndoObject::dwgOutFields(QyDbDwgFiler* filer) const {
  QyDbObject::dwgOutFields(filer);
  filer->writeString(m_name.GetString());
  if (m_value == nullptr) {
    filer->writeInt(kNoValue);
  } else {
    filer->writeInt(m_value->restype);
    WriteValue(filer, *m_value);
  }
  return Qycore::eOk;
}

Qycore::ErrorStatus QyDbSysVarUndoObject::dwgInFields(QyDbDwgFiler* filer) {
  QyDbObject::dwgInFields(filer);
  const TCHAR* name = nullptr;
  filer->readString(name);
  if (name != nullptr) m_name = name;
  FreeValue();
  // Starts as the no-value mark, so a read that leaves it untouched builds no node.
  int code = kNoValue;
  filer->readInt(&code);
  if (code != kNoValue) {
    m_value = Kv::qyutNewRb(code);
    ReadValue(filer, *m_value);
  }
  return Qycore::eOk;
}

void QyDbSysVarUndoObject::objectClose(const QyDbObject* closing) {
  QyDbObject::objectClose(closing);
  // Without a closing object or its id record the open state cannot be looked up, and the close
  // then counts as one from write.
  const QyDbIdRecord* record = closing != nullptr ? closing->imp()->record() : nullptr;
  const bool writeClose = record == nullptr || record->openState == KvOpenState::kWrite;
  if (writeClose && m_applyOnClose != 0 && !m_name.IsEmpty() && m_value != nullptr) {
    // Undo brings the variable back in the database this record belongs to.
    CKvSysVar::qyedSetVar(m_name.GetString(), m_value, imp()->database());
    // Released after qyedSetVar has used the value; with the name gone too, a later close finds
    // nothing to apply.
    FreeValue();
    m_name.Empty();
  }
  // The suppression set by RecordOldValue lasts for one close, so a state that undo reads in
  // afterwards is applied.
  m_applyOnClose = 1;
}

void QyDbSysVarUndoObject::RecordOldValue(QyDbDatabase* database, LPCTSTR name) {
  if (database == nullptr || name == nullptr) return;
  KvUndo* undo = database->imp()->UndoController();
  if (undo == nullptr || !undo->IsRecordUndo()) return;
  resbuf current{};
  // A variable that cannot be read leaves no undo entry, and the undo object is not even opened.
  if (CKvSysVar::qyedGetVar(name, &current, database) != KvRb::kNormal) return;
  // The node is the caller's; what it owns is freed with a copy.
  resbuf* old = Kv::DuplicateResBufNode(&current);
  if (Kv::OwnsString(current.restype)) std::free(current.resval.rstring);
  QyDbObject* object = nullptr;
  // From here old belongs to this method until the record takes it, so both early returns release
  // it.
  if (Kv::qydbOpenQyDbObject(object, database->imp()->sysVarUndoObjectId(), QyDb::kForWrite) !=
      Qycore::eOk) {
    Kv::qyutRelRb(old);
    return;
  }
  auto* record = QyDbSysVarUndoObject::cast(object);
  if (record == nullptr) {
    Kv::qyutRelRb(old);
    object->close();
    return;
  }
  // Name and value must both be in place before assertWriteEnabled, since that is where the undo
  // state is taken.
  record->m_name = name;
  record->FreeValue();
  record->m_value = old;
  // The modifying call's preamble files the state with the old value into the undo record.
  record->assertWriteEnabled();
  // The close below must not set the variable: the old value is there for undo alone. Emptying the
  // object before the undo state is taken would lose that value.
  record->m_applyOnClose = 0;
  record->FreeValue();
  record->m_name.Empty();
  record->close();
}
