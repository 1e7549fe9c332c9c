/*
 * Keeps named records in a table and finds them by upper-cased name. The table's data holds each
 * entry twice: in m_index, which iterators and counts walk, and in hashed slots over one packed
 * character buffer, which Find uses; Insert and Erase keep the two in step. Records enter through
 * add, which names the anonymous ones, and change their key through Rename, which a live iterator
 * blocks. Deep cloning files a record into a new one, adds that to the destination table or takes
 * the record already there, maps the ids and then clones what the record refers to.
 */
#include "cadapi/database/QyDbSymbolTable.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "base/core/KvAssert.h"
#include "base/core/KvNumeric.h"
#include "base/core/MemPoolAlloc.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbRoadFilers.h"

using Qycore::ErrorStatus;

QYRX_DEFINE_MEMBERS(QyDbSymbolTable, QyDbObject, nullptr)
QYRX_DEFINE_MEMBERS(QyDbSymbolTableRecord, QyDbObject, nullptr)

namespace {
template <class T>
QyRxObject* Make() {
  return new T();
}

// Whether the entry's record is erased or its id has no id record.
bool IsGone(const QyDbObjectId& id) { return !id.isValid() || id.isErased(); }

// The integer at the start of a text, as the C run time's atoi reads it.
long long LeadingInteger(const TCHAR* text) {
  while (*text == _T(' ') || *text == _T('\t')) ++text;
  // One sign at most is read, and it must come directly before the digits.
  bool negative = false;
  if (*text == _T('+') || *text == _T('-')) negative = *text++ == _T('-');
  long long value = 0;
  // Stopping once the value reaches 2 to the 40th keeps a long run of digits from overflowing: the
  // result stays below about 1.1e13.
  for (; *text >= _T('0') && *text <= _T('9') && value < (1LL << 40); ++text)
    value = value * 10 + (*text - _T('0'));
  return negative ? -value : value;
}
}  // namespace

#define KV_DEFINE_PLAIN_SYMBOL_TABLE(CLASS) \
  QYRX_DEFINE_MEMBERS(CLASS, QyDbSymbolTable, &Make<CLASS>)
KV_DEFINE_PLAIN_SYMBOL_TABLE(QyDbAbstractViewTable)
#undef KV_DEFINE_PLAIN_SYMBOL_TABLE

// --- Table implementation ---

void* QyDbSymbolTableImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
void QyDbSymbolTableImp::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

// Every lookup and every entry has to use this form. It makes "Wall" and "WALL" the same entry,
// and a null name becomes the empty key.
CString QyDbSymbolTableImp::Key(LPCTSTR name) {
  CString key(name != nullptr ? name : _T(""));
  key.MakeUpper();
  return key;
}

namespace {
// Whether the key is the prefix followed by a number, and that number.
bool AnonymousNumber(const CString& key, const CString& prefix, long long& number) {
  // The prefix alone is no match, while the key "*U12" with the prefix "*U" leaves "12" and gives
  // 12. The comparison is case-sensitive and keys are upper-cased, so a prefix matches only when
  // it is in upper case itself.
  const int length = prefix.GetLength();
  if (key.GetLength() <= length || key.Left(length) != prefix) return false;
  const CString rest = key.Mid(length);
  if (!KvT::IsNumerical(rest.GetString())) return false;
  number = LeadingInteger(rest.GetString());
  return true;
}
}  // namespace

// Walks the whole index, which is why NextAnonymousName remembers the result for each prefix.
// Without a numbered key the result is 0, so the first name made ends in 1.
long long QyDbSymbolTableImp::LargestAnonymousNumber(const CString& prefix) const {
  long long largest = 0;
  for (const auto& entry : m_index) {
    ++m_anonymousKeysWalked;
    long long number = 0;
    if (AnonymousNumber(entry.first, prefix, number) && number > largest) largest = number;
  }
  return largest;
}

// Only proposes a name and reserves nothing. With "*U7" as the largest it gives "*U8", and gives
// "*U8" again until Insert has seen that key and raised the remembered number.
CString QyDbSymbolTableImp::NextAnonymousName(LPCTSTR prefix) const {
  const CString head(prefix);
  auto known = m_anonymousLargest.find(head);
  if (known == m_anonymousLargest.end())
    known = m_anonymousLargest.emplace(head, LargestAnonymousNumber(head)).first;
  CString name;
  name.Format(_T("%s%d"), head.GetString(), static_cast<int>(known->second + 1));
  // A remembered number that went wrong would name a record twice: walk the keys again.
  if (Contains(Key(name.GetString()))) {
    known->second = LargestAnonymousNumber(head);
    name.Format(_T("%s%d"), head.GetString(), static_cast<int>(known->second + 1));
  }
  return name;
}

// Hashes the characters as they stand, so the text must already have gone through Key.
size_t QyDbSymbolTableImp::Hash(const CString& key) {
  return std::hash<std::basic_string_view<TCHAR>>()(
      std::basic_string_view<TCHAR>(key.GetString(), static_cast<size_t>(key.GetLength())));
}

// Walks forward from the home slot of the hash and returns either the slot that holds the key or
// the first free one, which is where the key would go. The loop has no other end, so it relies on
// HashedInsert keeping at least half the slots free.
size_t QyDbSymbolTableImp::Probe(const CString& key, size_t hash) const {
  // The mask wraps the probe only when the slots are a power of two (Rehash keeps them so).
  KV_ASSERT(!m_slots.empty() && (m_slots.size() & (m_slots.size() - 1)) == 0);
  const size_t mask = m_slots.size() - 1;
  const auto length = static_cast<int32_t>(key.GetLength());
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = m_slots[at];
    if (slot.length < 0) return at;
    // The hash and the length are compared first, so the characters are read only for a likely
    // match.
    if (slot.hash == hash && slot.length == length &&
        std::char_traits<TCHAR>::compare(m_keyChars.data() + slot.offset, key.GetString(),
                                         static_cast<size_t>(length)) == 0)
      return at;
  }
}

// The result points into the slot array, and an insert or erase may move or overwrite that slot.
// Copy the id before anything can change the table. Null when the key is absent.
const QyDbObjectId* QyDbSymbolTableImp::Find(const CString& key) const {
  if (m_slots.empty()) return nullptr;
  const Slot& slot = m_slots[Probe(key, Hash(key))];
  return slot.length < 0 ? nullptr : &slot.id;
}

// Rebuilds the slots at the given size and at the same time packs the key characters, leaving out
// those of erased keys. Growing and cleaning up are therefore the same operation, and both make
// earlier slot pointers and offsets stale.
void QyDbSymbolTableImp::Rehash(size_t slots) {
  KV_ASSERT(slots != 0 && (slots & (slots - 1)) == 0);
  // After the swap `old` has the filled slots and m_slots is all free. The characters stay in
  // m_keyChars until every live key has been copied out of it.
  std::vector<Slot> old(slots);
  old.swap(m_slots);
  std::vector<TCHAR> chars;
  chars.reserve(m_keyChars.size() - m_deadKeyChars);
  const size_t mask = slots - 1;
  for (Slot slot : old) {
    if (slot.length < 0) continue;
    const TCHAR* text = m_keyChars.data() + slot.offset;
    slot.offset = static_cast<uint32_t>(chars.size());
    chars.insert(chars.end(), text, text + slot.length);
    // The stored hash is reused, and since the keys are known to differ, the first free slot will
    // do without comparing text.
    size_t at = slot.hash & mask;
    while (m_slots[at].length >= 0) at = (at + 1) & mask;
    m_slots[at] = slot;
  }
  m_keyChars.swap(chars);
  m_deadKeyChars = 0;
}

void QyDbSymbolTableImp::HashedInsert(const CString& key, const QyDbObjectId& id) {
  // At most half the slots are taken, so probes stay short and a free slot ends every one.
  if (2 * m_index.size() > m_slots.size()) Rehash(std::max<size_t>(16, 2 * m_slots.size()));
  // Insert has already put the key into m_index, so the size tested above includes it: the first
  // key gives 2 > 0 and makes 16 slots, the ninth gives 18 > 16 and makes 32. Hashing and probing
  // must follow the rehash, because the slot found depends on the size.
  const size_t hash = Hash(key);
  const size_t at = Probe(key, hash);
  const auto length = static_cast<int32_t>(key.GetLength());
  m_slots[at] = Slot{hash, static_cast<uint32_t>(m_keyChars.size()), length, id};
  m_keyChars.insert(m_keyChars.end(), key.GetString(), key.GetString() + length);
}

void QyDbSymbolTableImp::HashedErase(const CString& key) {
  if (m_slots.empty()) return;
  const size_t mask = m_slots.size() - 1;
  size_t gap = Probe(key, Hash(key));
  if (m_slots[gap].length < 0) return;
  m_deadKeyChars += static_cast<size_t>(m_slots[gap].length);
  // Close the gap: move back each later slot of the run whose home is not between the gap and
  // it, so that no probe meets a free slot before its key.
  for (size_t next = (gap + 1) & mask; m_slots[next].length >= 0; next = (next + 1) & mask) {
    // With 8 slots, a gap at 6 and `next` wrapped round to 1, a home of 7 lies between them, so
    // the slot stays. A home of 5 does not: the slot moves to 6, and 1 becomes the new gap.
    const size_t home = m_slots[next].hash & mask;
    const bool homeAfterGap =
        gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
    if (homeAfterGap) continue;
    m_slots[gap] = m_slots[next];
    gap = next;
  }
  m_slots[gap] = Slot{};
  // Keys that come and go leave their characters behind: pack them once they are the most.
  if (m_deadKeyChars > 64 && 2 * m_deadKeyChars > m_keyChars.size()) Rehash(m_slots.size());
}

// A key that is already present changes nothing and gives false, so the hashed slots never get a
// duplicate. Remembered numbers are kept current here: with 7 remembered for "*U", inserting
// "*U12" makes it 12.
bool QyDbSymbolTableImp::Insert(const CString& key, const QyDbObjectId& id) {
  if (!m_index.emplace(key, id).second) return false;
  HashedInsert(key, id);
  for (auto& [prefix, largest] : m_anonymousLargest) {
    long long number = 0;
    if (AnonymousNumber(key, prefix, number) && number > largest) largest = number;
  }
  return true;
}

// Removes the key from both stores. With 12 remembered for "*U", erasing "*U5" leaves that number
// alone, while erasing "*U12" forgets it until the next request walks the keys.
void QyDbSymbolTableImp::Erase(const CString& key) {
  if (m_index.erase(key) == 0) return;
  HashedErase(key);
  // The largest number of a prefix is only known again after a walk once its key has gone.
  for (auto it = m_anonymousLargest.begin(); it != m_anonymousLargest.end();) {
    long long number = 0;
    if (AnonymousNumber(key, it->first, number) && number >= it->second)
      it = m_anonymousLargest.erase(it);
    else
      ++it;
  }
}

// --- Table ---

QyDbSymbolTable::QyDbSymbolTable() : m_tableImp(new QyDbSymbolTableImp(this)) {}
QyDbSymbolTable::~QyDbSymbolTable() { delete m_tableImp; }

ErrorStatus QyDbSymbolTable::add(QyDbSymbolTableRecord* record) {
  QyDbObjectId id;
  return add(id, record);
}

// Puts the record into the database and the table. The duplicate test comes before addQyDbObject,
// so a refused name does not bring the record into the database, and the index entry follows only
// once there is an id. On an error the record is not in the index and is not deleted here;
// AddOrTakeExisting, for one, deletes it itself.
ErrorStatus QyDbSymbolTable::add(QyDbObjectId& id, QyDbSymbolTableRecord* record) {
  modifyStep();
  if (record == nullptr) return Qycore::eInvalidInput;
  const TCHAR* current = nullptr;
  record->getName(current);
  const CString name(current);
  // The second test wants a literal star as the seventh character and ignores case: "*Paper*3"
  // becomes "*PAPER1" when no numbered name exists yet, while "*Paper_Space" keeps its name.
  if (name.IsEmpty()) {
    record->Rename(m_tableImp->NextAnonymousName(_T("*U")).GetString());
  } else if (name.GetLength() >= 7 && name.Left(7).CompareNoCase(_T("*PAPER*")) == 0) {
    record->Rename(m_tableImp->NextAnonymousName(_T("*PAPER")).GetString());
  }
  QyDbDatabase* db = database();
  if (db == nullptr) return Qycore::eNoDatabase;
  // Taken from the record again, because `name` still holds the text from before the renaming.
  const CString key = QyDbSymbolTableImp::Key(record->recordImp()->name().GetString());
  if (m_tableImp->Contains(key)) return Qycore::eDuplicateKey;
  const ErrorStatus status = db->imp()->addQyDbObject(id, record, nullptr, true);
  if (status != Qycore::eOk) return status;
  m_tableImp->Insert(key, id);
  // From here on Rename keeps the index in step with the record's name; until then the name is
  // free text.
  record->recordImp()->SetTable(m_tableImp);
  record->setOwnerId(objectId());
  return Qycore::eOk;
}

// Keeps two failures apart: a name that is not indexed, and an entry whose record is gone while
// the caller did not ask for erased ones. `id` is written only on success.
ErrorStatus QyDbSymbolTable::FindId(LPCTSTR name, QyDbObjectId& id, bool openErased) const {
  const QyDbObjectId* found = m_tableImp->Find(QyDbSymbolTableImp::Key(name));
  if (found == nullptr) return Qycore::eKeyNotFound;
  if (!openErased && IsGone(*found)) return Qycore::eWasErased;
  id = *found;
  return Qycore::eOk;
}

ErrorStatus QyDbSymbolTable::getAt(LPCTSTR name, QyDbSymbolTableRecord*& record,
                                   QyDb::OpenMode mode, bool openErased) {
  assertReadEnabled();
  record = nullptr;
  const QyDbObjectId* found = m_tableImp->Find(QyDbSymbolTableImp::Key(name));
  if (found == nullptr) return Qycore::eKeyNotFound;
  // A copy: the slot may move if opening the record changes the table.
  const QyDbObjectId id = *found;
  // Apart from eNullPointer, every failure to open is reported as eKeyNotFound, so this status
  // alone does not tell an unknown name from a record that would not open.
  const ErrorStatus status = Kv::OpenObjectAs(id, mode, openErased, record);
  if (status == Qycore::eNullPointer) return status;
  return status == Qycore::eOk ? Qycore::eOk : Qycore::eKeyNotFound;
}

ErrorStatus QyDbSymbolTable::getAt(LPCTSTR name, QyDbObjectId& id, bool openErased) const {
  assertReadEnabled();
  return FindId(name, id, openErased);
}

bool QyDbSymbolTable::has(const QyDbObjectId& id) const {
  assertReadEnabled();
  // Erased records are allowed, because the record must be open for its name, and thus its key, to
  // be read.
  QyDbObjectPointer<QyDbSymbolTableRecord> record(id, QyDb::kForRead, true);
  if (record.openStatus() != Qycore::eOk) return false;
  return m_tableImp->Contains(QyDbSymbolTableImp::Key(record->recordImp()->name()));
}

bool QyDbSymbolTable::has(LPCTSTR name) const {
  assertReadEnabled();
  return m_tableImp->Contains(QyDbSymbolTableImp::Key(name));
}

// Entries of erased records can stay in the index, so the count needs a walk rather than the index
// size: five entries, two of them erased, give 3.
int QyDbSymbolTable::getSize() const {
  assertReadEnabled();
  int count = 0;
  for (const auto& entry : m_tableImp->index())
    if (!IsGone(entry.second)) ++count;
  return count;
}

// A live iterator holds the table's flag, so a second one is refused unless the thread's switch
// turns this protection off.
bool QyDbSymbolTable::MayIterate() const {
  return m_tableImp->iteratorFree() || ArxThreadSwitches::Get().disableOpenProtect;
}

ErrorStatus QyDbSymbolTable::newIterator(QyDbSymbolTableIterator*& iterator, bool atBeginning,
                                         bool skipErased) const {
  assertReadEnabled();
  iterator = nullptr;
  if (!MayIterate()) return Qycore::eIteratorInUse;
  // The caller gets the iterator already placed and has to delete it: its destructor gives the
  // table's flag back, and until then key changes are refused.
  iterator = new QyDbSymbolTableIterator(m_tableImp);
  iterator->start(atBeginning, skipErased);
  return Qycore::eOk;
}

// --- Record ---

void* QyDbSymbolTableRecordImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
void QyDbSymbolTableRecordImp::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

QyDbSymbolTableRecord::QyDbSymbolTableRecord() : m_recordImp(new QyDbSymbolTableRecordImp()) {}
QyDbSymbolTableRecord::~QyDbSymbolTableRecord() { delete m_recordImp; }

// Hands out a new string that belongs to the caller, unlike the overload below.
ErrorStatus QyDbSymbolTableRecord::getName(TCHAR*& name) const {
  assertReadEnabled();
  Kv::qyutNewString(m_recordImp->name().GetString(), &name);
  return Qycore::eOk;
}

// Hands out the record's own text without copying, so the pointer must not be used after the name
// changes. The add method copies it into a CString before it renames.
ErrorStatus QyDbSymbolTableRecord::getName(const TCHAR*& name) const {
  assertReadEnabled();
  name = m_recordImp->name().GetString();
  return Qycore::eOk;
}

bool QyDbSymbolTableRecord::isAnonymity() const {
  assertReadEnabled();
  const CString& name = m_recordImp->name();
  return !name.IsEmpty() && name[0] == _T('*');
}

ErrorStatus QyDbSymbolTableRecord::setName(LPCTSTR name) {
  modifyStep();
  return Rename(name);
}

// Changes the name and, for a record in a table, its key as well. Without a table any non-empty
// name is accepted, since duplicates are looked for when the record is added.
ErrorStatus QyDbSymbolTableRecord::Rename(LPCTSTR name) {
  CString& current = m_recordImp->name();
  QyDbSymbolTableImp* table = m_recordImp->table();
  if (table == nullptr) {
    if (name == nullptr || name[0] == 0) return Qycore::eInvalidInput;
    current = name;
    return Qycore::eOk;
  }
  const CString wanted(name != nullptr ? name : _T(""));
  // A change of case alone, such as "wall" to "Wall", leaves the key as it is, so only the text is
  // replaced. That is possible even while an iterator is live.
  if (!current.IsEmpty() && current.CompareNoCase(wanted.GetString()) == 0) {
    current = wanted;
    return Qycore::eOk;
  }
  // Beyond this point index entries come and go, which must not happen under an iterator that
  // stands on one of them.
  if (!table->iteratorFree()) return Qycore::eInvalidInput;
  const CString taken = wanted.IsEmpty() ? table->NextAnonymousName(_T("*U")) : wanted;
  const CString newKey = QyDbSymbolTableImp::Key(taken.GetString());
  const CString oldKey = QyDbSymbolTableImp::Key(current.GetString());
  // Both conditions are tested before anything changes, so a refused rename leaves the table and
  // the name as they were.
  if (!table->Contains(oldKey) || table->Contains(newKey)) return Qycore::eInvalidInput;
  table->Insert(newKey, objectId());
  table->Erase(oldKey);
  current = taken;
  return Qycore::eOk;
}

ErrorStatus QyDbSymbolTableRecord::dwgOutFields(QyDbDwgFiler* filer) const {
  QyDbObject::dwgOutFields(filer);
  filer->writeString(m_recordImp->name().GetString());
  return Qycore::eOk;
}

// Reads the base fields and then the name, in the order dwgOutFields writes them. The name goes
// through Rename, so the index follows if the record is in a table; a record outside one, such as
// a fresh clone, does not accept an empty text and keeps the name it had.
ErrorStatus QyDbSymbolTableRecord::dwgInFields(QyDbDwgFiler* filer) {
  QyDbObject::dwgInFields(filer);
  TCHAR* text = nullptr;
  filer->readString(&text);
  if (text != nullptr) Rename(text);
  Kv::qyutDelString(text);
  return Qycore::eOk;
}

// --- Deep clone ---

namespace {
// The table of the owner's database that holds records of the record's class, opened for write
// (`opened` then true); the owner itself when it is a table. Null when there is none.
QyDbSymbolTable* DestinationTable(QyDbObject* owner, const QyDbSymbolTableRecord* record,
                                  bool& opened) {
  opened = false;
  if (owner == nullptr) return nullptr;
  if (QyDbSymbolTable* table = QyDbSymbolTable::cast(owner)) return table;
  QyDbDatabase* db = owner->database();
  if (db == nullptr) return nullptr;
  QyDbSymbolTable* table = nullptr;
  // A record of none of the classes below keeps this status and gets null, so it can be cloned
  // only when the owner is itself a table.
  ErrorStatus status = Qycore::eNotApplicable;
  if (QyDbBlockTableRecord::cast(record) != nullptr)
    status = db->getBlockTable(table, QyDb::kForWrite);
  else if (QyDbLayerTableRecord::cast(record) != nullptr)
    status = db->getLayerTable(table, QyDb::kForWrite);
  else if (QyDbLinetypeTableRecord::cast(record) != nullptr)
    status = db->getLinetypeTable(table, QyDb::kForWrite);
  else if (QyDbTextStyleTableRecord::cast(record) != nullptr)
    status = db->getTextStyleTable(table, QyDb::kForWrite);
  else if (QyDbDimStyleTableRecord::cast(record) != nullptr)
    status = db->getDimStyleTable(table, QyDb::kForWrite);
  if (status != Qycore::eOk) return nullptr;
  opened = true;
  return table;
}

// Deep-clones the object of the id (opened for read) with the owner; closes what it opened.
void CloneReferenced(const QyDbObjectId& id, QyDbObject* owner, QyDbIdMapping& mapping,
                     bool isPrimary) {
  if (id.isNull()) return;
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead) != Qycore::eOk) return;
  QyDbObject* clone = nullptr;
  object->deepClone(owner, clone, mapping, isPrimary);
  // The clone stays null when nothing was made, for example because the object was mapped already.
  if (clone != nullptr) clone->close();
  object->close();
}
}  // namespace

// Success with `made` still null means that no copy is needed: the record is mapped already, or
// both sides are the same database and it is mapped to itself. The filer belongs to the caller,
// because deepClone takes the referenced ids from it after the record has been added.
ErrorStatus QyDbSymbolTableRecord::MakeRecordClone(QyDbIdMapping& mapping,
                                                   QyDbSymbolTableRecord*& made,
                                                   QyDbDeepCloneFiler& filer) const {
  made = nullptr;
  QyDbIdPair pair(objectId(), QyDbObjectId(), false, false, true);
  if (mapping.compute(pair) && !pair.value().isNull()) return Qycore::eOk;
  if (mapping.isSameDatabse()) {
    pair.setValue(objectId());
    mapping.assign(pair);
    return Qycore::eOk;
  }
  // The actual class makes the copy, so a derived record is not cut down to the base class.
  QyRxClass* cls = isA();
  QyRxObject* object = cls != nullptr ? cls->create() : nullptr;
  if (object == nullptr) return Qycore::eNoObjectMade;
  made = QyDbSymbolTableRecord::cast(object);
  if (made == nullptr) {
    delete object;
    return Qycore::eInvalidInput;
  }
  dwgOutFields(&filer);
  // The new record reads what was just written, so the filer has to go back to its start first.
  filer.Rewind();
  made->dwgInFields(&filer);
  return Qycore::eOk;
}

// Takes over `made`, which ends up in the table or is deleted here. When the add is refused, the
// destination's record of the same name stands in for the copy, so a definition already there wins
// over the incoming one. `added` tells the two cases apart, and `clone` is left for the caller to
// close.
ErrorStatus QyDbSymbolTableRecord::AddOrTakeExisting(QyDbSymbolTable* table,
                                                     QyDbSymbolTableRecord* made,
                                                     QyDbObject*& clone, bool& added) {
  clone = nullptr;
  added = false;
  // Copied, because `made` is deleted before the name is needed for the lookup.
  const CString name = made->recordImp()->name();
  ErrorStatus status = Qycore::eInvalidInput;
  if (QyDbLayerTable* layers = QyDbLayerTable::cast(table);
      layers != nullptr && QyDbLayerTableRecord::cast(made) != nullptr)
    status = layers->add(static_cast<QyDbLayerTableRecord*>(made));
  else
    status = table->add(made);
  if (status == Qycore::eOk) {
    clone = made;
    added = true;
    return Qycore::eOk;
  }
  delete made;
  QyDbSymbolTableRecord* existing = nullptr;
  if (table->getAt(name.GetString(), existing, QyDb::kForWrite, true) != Qycore::eOk ||
      existing == nullptr)
    return Qycore::eInvalidInput;
  // The lookup accepts erased records, so the one found is brought back before references are
  // mapped to it.
  existing->erase(false);
  clone = existing;
  return Qycore::eOk;
}

ErrorStatus QyDbSymbolTableRecord::deepClone(QyDbObject* owner, QyDbObject*& clone,
                                             QyDbIdMapping& mapping, bool) const {
  assertReadEnabled();
  clone = nullptr;
  QyDbDeepCloneFiler filer;
  QyDbSymbolTableRecord* made = nullptr;
  const ErrorStatus status = MakeRecordClone(mapping, made, filer);
  if (status != Qycore::eOk || made == nullptr) return status;
  bool opened = false;
  QyDbSymbolTable* table = DestinationTable(owner, this, opened);
  if (table == nullptr) {
    // The null value records that there is no clone; MakeRecordClone does not take such a pair as
    // done.
    mapping.assign(QyDbIdPair(objectId(), QyDbObjectId(), false, false, true));
    delete made;
    return Qycore::eInvalidInput;
  }
  const CString name = made->recordImp()->name();
  // For an anonymous record an equal name is only a clash of numbers. With "*U9" as the
  // destination's largest, an incoming "*U5" that is taken becomes "*U10"; under its old name it
  // would be replaced by the destination's unrelated record. A lone "*" is numbered under "*U".
  if (!name.IsEmpty() && name[0] == _T('*') && table->has(name.GetString())) {
    const CString prefix = name.GetLength() >= 2 ? name.Left(2) : CString(_T("*U"));
    made->Rename(table->symbolTableImp()->NextAnonymousName(prefix.GetString()).GetString());
  }
  bool added = false;
  const ErrorStatus taken = AddOrTakeExisting(table, made, clone, added);
  // Closed before the references are cloned, since those may open the same table for write through
  // DestinationTable.
  if (opened) table->close();
  if (taken != Qycore::eOk) return taken;
  // Mapped before the contents are cloned, so a record that refers back to this one finds the pair
  // and does not start another copy. A record taken from the destination keeps its own contents,
  // hence the return that follows.
  mapping.assign(QyDbIdPair(objectId(), clone->objectId(), true, false, true));
  if (!added) return Qycore::eOk;
  if (const QyDbBlockTableRecord* block = QyDbBlockTableRecord::cast(this)) {
    // The block's entities come along as primary clones of the new block.
    QyDbBlockTableRecordIterator* it = nullptr;
    const_cast<QyDbBlockTableRecord*>(block)->newIterator(it, true, true);
    for (; it != nullptr && !it->done(); it->step(true, true)) {
      QyDbObjectId entity;
      if (it->getEntityId(entity) == Qycore::eOk) CloneReferenced(entity, clone, mapping, true);
    }
    delete it;
    return Qycore::eOk;
  }
  // The new record acts as owner, so a referenced record finds its destination table through the
  // database of that owner.
  QyDbObjectId next;
  while (filer.getNextDeepCloneObject(next)) CloneReferenced(next, clone, mapping, false);
  return Qycore::eOk;
}

// --- Iterator ---

class QyDbSymbolTableIteratorImp {
 public:
  // Holds the table's flag from here to the destructor. The position begins at the end, so there
  // is no current entry before start is called.
  explicit QyDbSymbolTableIteratorImp(QyDbSymbolTableImp* table)
      : m_table(table), m_index(table->index()), m_position(m_index.end()) {
    m_table->SetIteratorFree(false);
  }
  ~QyDbSymbolTableIteratorImp() { m_table->SetIteratorFree(true); }
  QyDbSymbolTableIteratorImp(const QyDbSymbolTableIteratorImp&) = delete;
  QyDbSymbolTableIteratorImp& operator=(const QyDbSymbolTableIteratorImp&) = delete;

  bool done() const { return m_position == m_index.end(); }
  void start(bool atBeginning, bool skip) {
    if (atBeginning) {
      m_position = m_index.begin();
      SkipForward(skip);
    } else {
      // An empty index has no last entry, and stepping back from its beginning would be undefined.
      m_position = m_index.empty() ? m_index.end() : std::prev(m_index.end());
      SkipBackward(skip);
    }
  }
  // Forward steps stay at the end once there, while backward steps run in a circle through it:
  // from C in A, B, C they give B, A, the end and then C again.
  void step(bool forward, bool skip) {
    if (forward) {
      if (done()) return;
      ++m_position;
      SkipForward(skip);
    } else {
      Back();
      SkipBackward(skip);
    }
  }
  // Must not be called at the end; the methods of QyDbSymbolTableIterator test done first.
  QyDbObjectId current() const { return m_position->second; }
  // Compares ids one by one and does not skip erased records. A miss leaves the position at the
  // end, so done is true afterwards.
  bool seek(const QyDbObjectId& id) {
    for (m_position = m_index.begin(); m_position != m_index.end(); ++m_position)
      if (m_position->second == id) return true;
    return false;
  }

 private:
  // The previous entry: from the first entry to the end, from the end to the last entry.
  void Back() {
    if (m_position == m_index.begin())
      m_position = m_index.end();
    else
      --m_position;
  }
  void SkipForward(bool skip) {
    while (skip && !done() && IsGone(m_position->second)) ++m_position;
  }
  // Back turns the first entry into the end, which stops the loop even when every record is
  // erased.
  void SkipBackward(bool skip) {
    while (skip && !done() && IsGone(m_position->second)) Back();
  }

  QyDbSymbolTableImp* m_table;
  // A reference to the table's own index, so the table has to outlive the iterator.
  const QyDbSymbolTableImp::Index& m_index;
  QyDbSymbolTableImp::Index::const_iterator m_position;
};

QyDbSymbolTableIterator::QyDbSymbolTableIterator(QyDbSymbolTableImp* table)
    : m_imp(new QyDbSymbolTableIteratorImp(table)) {}
QyDbSymbolTableIterator::~QyDbSymbolTableIterator() { delete m_imp; }

void QyDbSymbolTableIterator::start(bool atBeginning, bool skipErased) {
  m_imp->start(atBeginning, skipErased);
}
void QyDbSymbolTableIterator::step(bool forward, bool skipErased) {
  m_imp->step(forward, skipErased);
}
bool QyDbSymbolTableIterator::done() const { return m_imp->done(); }

ErrorStatus QyDbSymbolTableIterator::getRecordId(QyDbObjectId& id) const {
  if (done()) return Qycore::eIteratorDone;
  id = m_imp->current();
  return Qycore::eOk;
}

ErrorStatus QyDbSymbolTableIterator::getRecord(QyDbSymbolTableRecord*& record, QyDb::OpenMode mode,
                                               bool openErased) const {
  record = nullptr;
  if (done()) return Qycore::eIteratorDone;
  // The open status is passed on unchanged, unlike in the table's getAt.
  return Kv::OpenObjectAs(m_imp->current(), mode, openErased, record);
}

ErrorStatus QyDbSymbolTableIterator::seek(const QyDbObjectId& id) {
  if (id.isNull()) return Qycore::eNullObjectId;
  return m_imp->seek(id) ? Qycore::eOk : Qycore::eInvalidInput;
}

ErrorStatus QyDbSymbolTableIterator::seek(const QyDbSymbolTableRecord* record) {
  // A null record turns into a null id and so gives eNullObjectId.
  return seek(record != nullptr ? record->objectId() : QyDbObjectId());
}
