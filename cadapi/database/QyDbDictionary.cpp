#include "cadapi/database/QyDbDictionary.h"

#include "base/core/KvNumeric.h"
#include "base/core/MemPoolAlloc.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewDictionary() { return new QyDbDictionary(); }

bool IsLive(const QyDbObjectId& id) { return id.isValid() && !id.record()->has(KvIdFlag::kErased); }

long long LeadingInteger(const TCHAR* text) {
  bool negative = false;
  if (*text == _T('+') || *text == _T('-')) negative = *text++ == _T('-');
  long long value = 0;
  for (; *text >= _T('0') && *text <= _T('9') && value < (1LL << 40); ++text)
    value = value * 10 + (*text - _T('0'));
  return negative ? -value : value;
}
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbDictionary, QyDbObject, &NewDictionary)
QYRX_DEFINE_MEMBERS(QyDbDictionaryIterator, QyRxObject, nullptr)
QYRX_DEFINE_MEMBERS(QyDbDictionaryIteratorImp, QyDbDictionaryIterator, nullptr)

// --- Implementation ---

void* QyDbDictionaryImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
void QyDbDictionaryImp::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

CString QyDbDictionaryImp::Key(LPCTSTR key) {
  CString stored(key != nullptr ? key : _T(""));
  stored.MakeUpper();
  return stored;
}

CString QyDbDictionaryImp::NextAnonymousKey() const {
  long long largest = 0;
  for (const auto& entry : m_entries) {
    const CString& key = entry.first;
    if (key.GetLength() < 3 || key.Left(2) != CString(_T("*U"))) continue;
    const CString rest = key.Mid(2);
    if (!KvT::IsNumerical(rest.GetString())) continue;
    const long long number = LeadingInteger(rest.GetString());
    if (number > largest) largest = number;
  }
  CString key;
  key.Format(_T("%s%d"), _T("*U"), static_cast<int>(largest + 1));
  return key;
}

QyDbDictionaryImp::Entries::iterator QyDbDictionaryImp::Find(LPCTSTR key) {
  const CString stored = Key(key);
  auto it = m_entries.lower_bound(stored);
  return it != m_entries.end() && it->first == stored ? it : m_entries.end();
}

// --- Iterator ---

LPCTSTR QyDbDictionaryIteratorImp::name() const {
  return done() ? nullptr : m_position->first.GetString();
}

ErrorStatus QyDbDictionaryIteratorImp::getObject(QyDbObject*& object, QyDb::OpenMode mode) {
  object = nullptr;
  if (done()) return Qycore::eIteratorDone;
  return Kv::qydbOpenQyDbObject(object, m_position->second, mode, false);
}

QyDbObjectId QyDbDictionaryIteratorImp::objectId() const {
  return done() ? QyDbObjectId() : m_position->second;
}

bool QyDbDictionaryIteratorImp::next() {
  if (!done()) ++m_position;
  SkipGone();
  return true;
}

bool QyDbDictionaryIteratorImp::setPosition(const QyDbObjectId& id) {
  if (id.isNull()) return false;
  for (m_position = m_entries.begin(); m_position != m_entries.end(); ++m_position)
    if (m_position->second == id) return true;
  return false;
}

bool QyDbDictionaryIteratorImp::start() {
  m_position = m_entries.begin();
  SkipGone();
  return true;
}

void QyDbDictionaryIteratorImp::SkipGone() {
  while (!done() && !IsLive(m_position->second)) ++m_position;
}

// --- Dictionary ---

QyDbDictionary::QyDbDictionary() : m_dictionaryImp(new QyDbDictionaryImp(this)) {}
QyDbDictionary::~QyDbDictionary() { delete m_dictionaryImp; }

ErrorStatus QyDbDictionary::getAt(LPCTSTR key, QyDbObject*& object, QyDb::OpenMode mode) {
  assertReadEnabled();
  object = nullptr;
  const auto it = m_dictionaryImp->Find(key);
  if (it == m_dictionaryImp->entries().end()) return Qycore::eKeyNotFound;
  const ErrorStatus status = Kv::qydbOpenQyDbObject(object, it->second, mode, false);
  if (status != Qycore::eOk) {
    object = nullptr;
    return Qycore::eKeyNotFound;
  }
  return object != nullptr ? Qycore::eOk : Qycore::eNullPointer;
}

ErrorStatus QyDbDictionary::getAt(LPCTSTR key, QyDbObjectId& id) const {
  assertReadEnabled();
  const auto it = m_dictionaryImp->Find(key);
  if (it == m_dictionaryImp->entries().end()) return Qycore::eKeyNotFound;
  id = it->second;
  return Qycore::eOk;
}

ErrorStatus QyDbDictionary::setAt(LPCTSTR key, QyDbObject* object, QyDbObjectId& id) {
  modifyStep();
  if (object == nullptr) return Qycore::eInvalidInput;
  if (object->imp()->record() != nullptr) return Qycore::eDuplicateKey;
  const CString given(key != nullptr ? key : _T(""));
  const CString name = given.IsEmpty() ? m_dictionaryImp->NextAnonymousKey() : given;
  QyDbDatabase* db = database();
  if (db == nullptr) return Qycore::eNoDatabase;
  if (m_dictionaryImp->Find(name.GetString()) != m_dictionaryImp->entries().end())
    return Qycore::eDuplicateKey;
  const ErrorStatus status = db->imp()->addQyDbObject(id, object, nullptr, true);
  if (status != Qycore::eOk) return status;
  object->setOwnerId(objectId());
  m_dictionaryImp->entries().emplace(QyDbDictionaryImp::Key(name.GetString()), id);
  return Qycore::eOk;
}

bool QyDbDictionary::has(LPCTSTR key) const {
  assertReadEnabled();
  return m_dictionaryImp->Find(key) != m_dictionaryImp->entries().end();
}

bool QyDbDictionary::has(const QyDbObjectId& id) const {
  assertReadEnabled();
  for (const auto& entry : m_dictionaryImp->entries())
    if (entry.second == id) return true;
  return false;
}

ErrorStatus QyDbDictionary::remove(LPCTSTR key) {
  QyDbObjectId id;
  return remove(key, id);
}

ErrorStatus QyDbDictionary::remove(LPCTSTR key, QyDbObjectId& id) {
  modifyStep();
  const auto it = m_dictionaryImp->Find(key);
  if (it == m_dictionaryImp->entries().end()) return Qycore::eInvalidInput;
  id = it->second;
  m_dictionaryImp->entries().erase(it);
  return Qycore::eOk;
}

ErrorStatus QyDbDictionary::remove(const QyDbObjectId& id) {
  modifyStep();
  auto& entries = m_dictionaryImp->entries();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->second == id) {
      entries.erase(it);
      return Qycore::eOk;
    }
  }
  return Qycore::eInvalidInput;
}

int32_t QyDbDictionary::getSize() const {
  assertReadEnabled();
  int32_t count = 0;
  for (const auto& entry : m_dictionaryImp->entries())
    if (IsLive(entry.second)) ++count;
  return count;
}

QyDbDictionaryIterator* QyDbDictionary::newIterator() const {
  assertReadEnabled();
  auto* iterator = new QyDbDictionaryIteratorImp(m_dictionaryImp->entries());
  iterator->start();
  return iterator;
}

bool QyDbDictionary::isTreatElementsAsHard() const {
  assertReadEnabled();
  return m_dictionaryImp->treatElementsAsHard();
}

void QyDbDictionary::setTreatElementsAsHard(bool on) {
  modifyStep();
  m_dictionaryImp->setTreatElementsAsHard(on);
}

QyDb::DuplicateRecordCloning QyDbDictionary::mergeStyle() const {
  assertReadEnabled();
  return m_dictionaryImp->mergeStyle();
}

void QyDbDictionary::setMergeStyle(QyDb::DuplicateRecordCloning style) {
  modifyStep();
  m_dictionaryImp->setMergeStyle(style);
}

ErrorStatus QyDbDictionary::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbObject::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writeBool(m_dictionaryImp->treatElementsAsHard());
  filer->writeInt(m_dictionaryImp->mergeStyle());
  return Qycore::eOk;
}

ErrorStatus QyDbDictionary::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbObject::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  bool hard = false;
  filer->readBool(&hard);
  int style = 0;
  filer->readInt(&style);
  m_dictionaryImp->setTreatElementsAsHard(hard);
  m_dictionaryImp->setMergeStyle(static_cast<QyDb::DuplicateRecordCloning>(style));
  return Qycore::eOk;
}
