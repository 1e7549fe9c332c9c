/*
 * Implements the drawing's symbol tables, their records and the iterators over them. A table keeps
 * its record ids twice: in a vector in order of addition, which iterators copy and walk, and in a
 * multimap by name, which lookups use. add fills both, and setName goes through rename so that the
 * map follows. A block table record lists its entities, and its draw order table reads that list
 * back through a pointer to the record. Layers and linetypes use codecs for some groups, while
 * text styles keep their font, and layers their description, in extended data.
 */
#include "dwgbridge/sdk/OdDbSymbolTables.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "dwgbridge/sdk/OdDbAttributeDefinition.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDxfCodec.h"

namespace {
// Names are matched without regard to case, so "Wall" and "WALL" share a key. Each access to
// m_byName has to go through this function, or its entries would not be found again.
std::string Key(const OdString& name) { return OdCodePage::asciiLower(name.utf8()); }
// Takes a mask, not a bit position, and leaves the other bits alone: SetBit(5, 4, false) gives 1.
int16_t SetBit(int16_t flags, int bit, bool on) {
  return static_cast<int16_t>(on ? flags | bit : flags & ~bit);
}
}  // namespace

#define ODDB_CURRENT_CLASS OdDbSymbolTableRecord
ODDB_DEFINE_FIELDS(OdDbSymbolTableRecord, ODDB_RECORD_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbSymbolTableRecord, OdDbObject, 0, "", nullptr)
ODRX_DEFINE_MEMBERS(OdDbSymbolTable, OdDbObject, 0, "TABLE", nullptr)

bool OdDbSymbolTableRecord::isValidName(const OdString& name) {
  const std::string& bytes = name.bytes();
  // The limit counts bytes, not characters.
  if (bytes.empty() || bytes.size() > 2048) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    // A leading '*' marks the names the kit makes itself (anonymous blocks, layouts).
    if (c == '*' && i == 0) continue;
    // The set holds '*' as well, so "*U1" passes and "A*1" does not. The cast matters where char
    // is signed: a byte above 0x7F would otherwise be negative and be refused as a control
    // character.
    if (std::string_view("<>/\\\":;?*|,=`").find(c) != std::string_view::npos ||
        static_cast<unsigned char>(c) < 0x20)
      return false;
  }
  return true;
}

// A record in a table is renamed through the table. One without a table just takes the name, and a
// clash comes to light when it is added.
void OdDbSymbolTableRecord::setName(const OdString& name) {
  if (!isValidName(name)) throw OdError(eInvalidName, name.utf8());
  OdDbObjectPtr owner = ownerId().openObject(false, true);
  if (auto* table = OdDbSymbolTable::cast(owner.get())) {
    OdDbObjectId other = table->getAt(name);
    // Finding the record itself is no clash, which allows a change of case alone, as from "wall"
    // to "Wall".
    if (!other.isNull() && other != objectId()) throw OdError(eDuplicateRecordName, name.utf8());
    // rename finds the old entry by this name and takes the new key from the record, so the old
    // name is saved first and the member set before the call.
    const OdString old = m_getName;
    m_getName = name;
    table->rename(this, old);
    return;
  }
  m_getName = name;
}

// Several ids can share a key, because an erased record keeps its entry when a live one takes over
// its name. The first live id wins whatever openErased says; an erased one is returned only when
// asked for and no live one exists.
OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool openErased) const {
  auto range = m_byName.equal_range(Key(name));
  OdDbObjectId erased;
  for (auto it = range.first; it != range.second; ++it) {
    if (!it->second.isValid()) continue;
    if (!it->second.isErased()) return it->second;
    if (erased.isNull()) erased = it->second;
  }
  return openErased ? erased : OdDbObjectId();
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& name, OdDb::OpenMode mode,
                                                bool openErased) const {
  OdDbObjectId id = getAt(name, openErased);
  // An unknown name gives a null pointer, not an exception.
  if (id.isNull()) return OdDbSymbolTableRecordPtr();
  return OdDbSymbolTableRecordPtr(id.safeOpenObject(mode == OdDb::kForWrite, openErased));
}

// Searches the record list in linear time. An erased record counts as absent even though it is
// still listed.
bool OdDbSymbolTable::has(OdDbObjectId id) const {
  for (const auto& r : m_records)
    if (r == id) return !id.isErased();
  return false;
}

// Settles the name and the database before it lists the record, so a refused record leaves no
// entry in the table.
OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record) {
  if (!record) throw OdError(eInvalidInput, "null record");
  if (!record->isKindOf(recordClass())) throw OdError(eNotThatKindOfClass);
  if (!OdDbSymbolTableRecord::isValidName(record->getName()))
    throw OdError(eInvalidName, record->getName().utf8());
  if (isKindOf(OdDbBlockTable::desc())) {
    // The names the kit makes itself: an anonymous "*U" takes the next free number, and a
    // further paper space the next free "*Paper_Space<n>".
    const std::string key = Key(record->getName());
    // The check against recordClass() above makes this cast valid, since this is a block table.
    auto* block = static_cast<OdDbBlockTableRecord*>(record);
    if (key == "*u") {
      // Takes the lowest free number: with *U1 and *U3 present the new block becomes *U2.
      int n = 1;
      while (has(OdString("*U" + std::to_string(n)))) ++n;
      record->setName_(OdString("*U" + std::to_string(n)));
      // Bit 1 marks an anonymous block.
      block->setBlockFlags(static_cast<int16_t>(block->blockFlags() | 1));
    } else if (key == "*paper_space" && has(record->getName())) {
      // The first paper space keeps its plain name, the second becomes *Paper_Space0 and the third
      // *Paper_Space1.
      int n = 0;
      while (has(OdString("*Paper_Space" + std::to_string(n)))) ++n;
      record->setName_(OdString("*Paper_Space" + std::to_string(n)));
    }
  }
  // Comes after the automatic names, so it tests the name that will be stored.
  if (has(record->getName())) throw OdError(eDuplicateRecordName, record->getName().utf8());
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNotInDatabase, tableName());
  OdDbObjectId id = record->objectId();
  // A new record enters the database with this table as its owner. One that is already in this
  // database is accepted only while it has no owner.
  if (id.isNull())
    id = db->addOdDbObject(record, objectId());
  else if (record->database() != db || !record->ownerId().isNull())
    throw OdError(eAlreadyInDb, record->getName().utf8());
  else
    record->setOwnerId(objectId());
  m_records.push_back(id);
  m_byName.emplace(Key(record->getName()), id);
  return id;
}

// m_records holds ids and needs no change. Of the entries under the old key only the one with this
// record's id goes, as others may belong to erased records of the same name.
void OdDbSymbolTable::rename(OdDbSymbolTableRecord* record, const OdString& oldName) {
  auto range = m_byName.equal_range(Key(oldName));
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == record->objectId()) {
      // Erasing invalidates the iterator, so the loop has to end here.
      m_byName.erase(it);
      break;
    }
  if (!record->objectId().isNull()) m_byName.emplace(Key(record->getName()), record->objectId());
}

// The iterator gets its own copy of the list, so records added during a walk neither disturb it
// nor turn up in it.
OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipErased) const {
  return OdDbSymbolTableIteratorPtr(
      new OdDbSymbolTableIterator(m_records, atBeginning, skipErased));
}

int OdDbSymbolTable::numRecords(bool countErased) const {
  int n = 0;
  for (const auto& id : m_records)
    if (id.isValid() && (countErased || !id.isErased())) ++n;
  return n;
}

OdDbSymbolTableIterator::OdDbSymbolTableIterator(std::vector<OdDbObjectId> ids, bool atBeginning,
                                                 bool skipErased)
    : m_ids(std::move(ids)), m_skipErased(skipErased) {
  start(atBeginning, skipErased);
}

void OdDbSymbolTableIterator::start(bool atBeginning, bool skipErased) {
  m_skipErased = skipErased;
  // In an empty table a backward walk starts at -1, so the position has to be signed.
  m_pos = atBeginning ? 0 : static_cast<long>(m_ids.size()) - 1;
  skip(atBeginning);
}

void OdDbSymbolTableIterator::step(bool forward, bool skipErased) {
  m_skipErased = skipErased;
  if (done()) return;
  m_pos += forward ? 1 : -1;
  skip(forward);
}

// Moves on in the direction of travel until an id fits or the ids run out. Invalid ids are passed
// over even when erased records are wanted.
void OdDbSymbolTableIterator::skip(bool forward) {
  while (!done() && (!m_ids[static_cast<std::size_t>(m_pos)].isValid() ||
                     (m_skipErased && m_ids[static_cast<std::size_t>(m_pos)].isErased())))
    m_pos += forward ? 1 : -1;
}

OdDbObjectId OdDbSymbolTableIterator::getRecordId() const {
  return done() ? OdDbObjectId() : m_ids[static_cast<std::size_t>(m_pos)];
}

// Throws at the end, where getRecordId gives a null id. An iterator that visits erased records
// also opens them, whatever openErased says, as it may be standing on one.
OdDbSymbolTableRecordPtr OdDbSymbolTableIterator::getRecord(OdDb::OpenMode mode,
                                                            bool openErased) const {
  if (done()) throw OdError(eInvalidIndex, "iterator at its end");
  return OdDbSymbolTableRecordPtr(
      getRecordId().safeOpenObject(mode == OdDb::kForWrite, openErased || !m_skipErased));
}

// recordClass ties a table to its kind of record; add uses it to refuse records of another kind.
#define ODDB_DEFINE_TABLE(Table, Record, Type)                        \
  ODRX_DEFINE_MEMBERS(Table, OdDbSymbolTable, Type, "TABLE", nullptr) \
  OdRxClass* Table::recordClass() const { return Record::desc(); }

ODDB_DEFINE_TABLE(OdDbBlockTable, OdDbBlockTableRecord, 48)
ODDB_DEFINE_TABLE(OdDbLayerTable, OdDbLayerTableRecord, 50)
ODDB_DEFINE_TABLE(OdDbTextStyleTable, OdDbTextStyleTableRecord, 52)
ODDB_DEFINE_TABLE(OdDbLinetypeTable, OdDbLinetypeTableRecord, 56)
ODDB_DEFINE_TABLE(OdDbViewTable, OdDbViewTableRecord, 60)
ODDB_DEFINE_TABLE(OdDbUCSTable, OdDbUCSTableRecord, 62)
ODDB_DEFINE_TABLE(OdDbViewportTable, OdDbViewportTableRecord, 64)
ODDB_DEFINE_TABLE(OdDbRegAppTable, OdDbRegAppTableRecord, 66)
ODDB_DEFINE_TABLE(OdDbDimStyleTable, OdDbDimStyleTableRecord, 68)

// ---- block table records ----

#define ODDB_CURRENT_CLASS OdDbBlockTableRecord
ODDB_DEFINE_FIELDS(OdDbBlockTableRecord, ODDB_BLOCKRECORD_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbBlockTableRecord, OdDbSymbolTableRecord, 49, "BLOCK_RECORD",
                    OdDbBlockTableRecord::fieldTable())

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity) {
  if (!entity) throw OdError(eInvalidInput, "null entity");
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNotInDatabase, "block table record");
  OdDbObjectId id = entity->objectId();
  // Only the record that owns an entity lists it, so only an entity this record owned already
  // can be in the list; a new one, or one added without an owner (as the writer adds them),
  // skips the search, which would make filling a record quadratic.
  bool mayBeListed = false;
  if (id.isNull()) {
    id = db->addOdDbObject(entity, objectId());
  } else {
    // An entity owned by another record is refused, not moved.
    if (entity->database() != db ||
        (!entity->ownerId().isNull() && entity->ownerId() != objectId()))
      throw OdError(eAlreadyInDb, entity->handle().ascii());
    // Has to be read before setOwnerId, after which each entity would seem to have been owned by
    // this record.
    mayBeListed = !entity->ownerId().isNull();
    entity->setOwnerId(objectId());
  }
  // Appending an entity that is listed already is no error: it keeps its place and its id is
  // returned.
  if (mayBeListed)
    for (const auto& e : m_entities)
      if (e == id) return id;
  m_entities.push_back(id);
  return id;
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased) const {
  OdDbObjectIteratorPtr it(new OdDbObjectIterator(m_entities, skipErased));
  it->start(atBeginning, skipErased);
  return it;
}

bool OdDbBlockTableRecord::isLayout() const {
  const std::string name = OdCodePage::asciiLower(getName().utf8());
  // Compares the beginning only, so numbered names such as "*Paper_Space0" count as layouts too.
  return name.rfind("*model_space", 0) == 0 || name.rfind("*paper_space", 0) == 0;
}

// Nothing is cached: each call opens entities in turn until it meets an attribute definition, so
// the cost grows with the block.
bool OdDbBlockTableRecord::hasAttributeDefinitions() const {
  for (const auto& id : m_entities) {
    OdDbObjectPtr obj = id.openObject();
    if (OdDbAttributeDefinition::cast(obj.get())) return true;
  }
  return false;
}

// The table is made on first demand and kept, so later calls give the same one. Without
// createIfNotFound the result may be null.
OdDbSortentsTablePtr OdDbBlockTableRecord::getSortentsTable(bool createIfNotFound) {
  if (m_sortents.isNull() && createIfNotFound) m_sortents = new OdDbSortentsTable(this);
  return m_sortents;
}

namespace {
// What ids are ordered by (OdDbObjectId::operator<): the null id first, then the database and
// the handle of the stub the id resolves to. Computed once per id, so that sorting and
// searching compare plain values instead of following two stubs per comparison: a write sets
// the draw order of every entity of a record at once.
struct IdKey {
  bool notNull = false;
  uint64_t database = 0;
  uint64_t handle = 0;
  // Compares the members in the order of their declaration, so rearranging them would change the
  // sort order.
  auto operator<=>(const IdKey&) const = default;
};

// Follows redirected stubs, so that ids which lead to the same object get equal keys. The guard
// ends the loop after eight steps, even if stubs point at each other in a circle. An id without a
// stub gets the default key, which sorts first.
IdKey KeyOf(const OdDbObjectId& id) {
  const OdDbStub* s = id.stub();
  for (int guard = 0; s && s->redirect && guard < 8; ++guard) s = s->redirect;
  return s ? IdKey{true, s->databaseSerial, s->handle.value()} : IdKey{};
}

// A set of ids as one sorted vector of their keys.
class SortedIds {
 public:
  explicit SortedIds(const std::vector<OdDbObjectId>& ids) {
    m_keys.reserve(ids.size());
    for (const OdDbObjectId& id : ids) m_keys.push_back(KeyOf(id));
    // contains searches by halves and depends on this order.
    std::sort(m_keys.begin(), m_keys.end());
  }
  bool contains(const OdDbObjectId& id) const {
    return std::binary_search(m_keys.begin(), m_keys.end(), KeyOf(id));
  }

 private:
  std::vector<IdKey> m_keys;
};

// Appends to `out` the first of the ids that are equivalent, in the order they are given.
void AppendFirstOfEach(const std::vector<OdDbObjectId>& ids, std::vector<OdDbObjectId>& out) {
  // The position is the second part of each pair, so among equal keys the earliest one sorts first
  // and is marked. For B, A, B the marks are 1, 1, 0, and B, A is appended.
  std::vector<std::pair<IdKey, std::size_t>> keys;
  keys.reserve(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) keys.emplace_back(KeyOf(ids[i]), i);
  std::sort(keys.begin(), keys.end());
  std::vector<char> first(ids.size(), 0);
  for (std::size_t k = 0; k < keys.size(); ++k)
    if (k == 0 || keys[k - 1].first < keys[k].first) first[keys[k].second] = 1;
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (first[i]) out.push_back(ids[i]);
}
}  // namespace

// Gives each live entity of the block once. With the entities A, B, C, D and a stored order of C,
// A the result is C, A, B, D, so entities the order does not know come last.
void OdDbSortentsTable::getFullDrawOrder(std::vector<OdDbObjectId>& ids) const {
  ids.clear();
  auto live = [](const OdDbObjectId& id) { return id.isValid() && !id.isErased(); };
  const std::vector<OdDbObjectId>& entities = m_block->entityIds();
  const SortedIds members(entities);
  // The ordered entities that are still the record's, then the rest in the record's order.
  std::vector<OdDbObjectId> candidates;
  for (const OdDbObjectId& id : m_order)
    if (live(id) && members.contains(id)) candidates.push_back(id);
  AppendFirstOfEach(candidates, ids);
  // Built only after the first group is in ids, so that the second pass can leave out what is
  // already placed.
  const SortedIds placed(ids);
  candidates.clear();
  for (const OdDbObjectId& id : entities)
    if (live(id) && !placed.contains(id)) candidates.push_back(id);
  AppendFirstOfEach(candidates, ids);
}

// Refills only the places the given entities hold now, in the order given, and leaves the others
// where they are. With the full order A, B, C, D, the ids D, B give A, D, C, B.
void OdDbSortentsTable::setRelativeDrawOrder(const std::vector<OdDbObjectId>& ids) {
  const SortedIds members(m_block->entityIds());
  // All ids are checked before anything changes, so a refused list leaves the stored order as it
  // was.
  for (const OdDbObjectId& id : ids) {
    if (!members.contains(id)) throw OdError(eInvalidInput, "not an entity of the block");
  }
  const SortedIds given(ids);
  std::vector<OdDbObjectId> full;
  getFullDrawOrder(full);
  auto next = ids.begin();
  for (OdDbObjectId& id : full) {
    if (given.contains(id)) id = *next++;
  }
  // The whole order is stored, not just the given ids; entities erased later are filtered out when
  // it is read.
  m_order = std::move(full);
}

OdDbBlockTableRecordPtr OdDbXRefManExt::addNewXRefDefBlock(OdDbDatabase* host, const OdString& path,
                                                           const OdString& name, bool overlay,
                                                           const OdString&) {
  if (host == nullptr) throw OdError(eInvalidInput, "no host database");
  OdDbBlockTablePtr table = host->getBlockTableId().safeOpenObject(true);
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
  // The record has no table yet, so this checks only the form of the name; a duplicate is refused
  // by add.
  record->setName(name);
  record->setPathName(path);
  // Bit 4 marks an external reference and bit 8 an overlay, so an overlay gets 12.
  record->setBlockFlags(static_cast<int16_t>(overlay ? 4 | 8 : 4));
  table->add(record.get());
  return record;
}

// ---- layers ----

struct OdDbLayerCodec {
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    if (tag.code != 420) return false;
    // Bit 0x01000000 says that a true colour is present, which tells black, whose value is 0, from
    // none at all. A 420 of 16711680 (0xFF0000, red) is kept as 0x01FF0000.
    static_cast<OdDbLayerTableRecord*>(obj)->m_trueColor =
        0x01000000u | (static_cast<uint32_t>(in.toInt32(tag)) & 0xFFFFFFu);
    return true;
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    const uint32_t c = static_cast<const OdDbLayerTableRecord*>(obj)->m_trueColor;
    // The marker bit is taken off again; a layer without a true colour writes no 420.
    if (c & 0x01000000u) out.writeInt(420, c & 0xFFFFFFu);
  }
};

#define ODDB_CURRENT_CLASS OdDbLayerTableRecord
ODDB_DEFINE_FIELDS(OdDbLayerTableRecord, ODDB_LAYER_FIELDS, &OdDbLayerCodec::read,
                   &OdDbLayerCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbLayerTableRecord, OdDbSymbolTableRecord, 51, "LAYER",
                    OdDbLayerTableRecord::fieldTable())

OdCmColor OdDbLayerTableRecord::color() const {
  OdCmColor c;
  // A true colour takes precedence over the index.
  if (m_trueColor & 0x01000000u) {
    c.setRGB(static_cast<uint8_t>(m_trueColor >> 16), static_cast<uint8_t>(m_trueColor >> 8),
             static_cast<uint8_t>(m_trueColor));
    return c;
  }
  // A negative number means that the layer is off, so the sign is dropped here: -3 gives colour 3.
  const int index = std::abs(static_cast<int>(m_colorNumber));
  c.setColorIndex(static_cast<int16_t>(index == 0 || index > 255 ? 7 : index));
  return c;
}

void OdDbLayerTableRecord::setColor(const OdCmColor& color) {
  // The assignments below store a positive number, so the off state is saved here and put back at
  // the end. A layer that is off with -3 and gets colour 5 ends with -5.
  const bool off = isOff();
  if (color.isByColor()) {
    m_trueColor = 0x01000000u | (color.color() & 0xFFFFFFu);
    // The sign of this number carries the off state even beside a true colour, so it must not be
    // 0.
    m_colorNumber = 7;
  } else {
    m_trueColor = 0;
    const int index = color.colorIndex();
    // An index outside 1 to 255, such as 256 for ByLayer, becomes 7.
    m_colorNumber = static_cast<int16_t>(index >= 1 && index <= 255 ? index : 7);
  }
  setIsOff(off);
}

void OdDbLayerTableRecord::setIsOff(bool off) {
  // Starting from the magnitude makes repeated calls harmless: 3 turns to -3 and stays there.
  const int16_t magnitude = static_cast<int16_t>(std::abs(static_cast<int>(m_colorNumber)));
  m_colorNumber = off ? static_cast<int16_t>(-magnitude) : magnitude;
}

void OdDbLayerTableRecord::setIsFrozen(bool frozen) {
  // Flag bits of a layer: 1 frozen, 2 frozen by default in new viewports, 4 locked.
  m_recordFlags = SetBit(m_recordFlags, 1, frozen);
}
void OdDbLayerTableRecord::setIsLocked(bool locked) {
  m_recordFlags = SetBit(m_recordFlags, 4, locked);
}
void OdDbLayerTableRecord::setVPDFLT(bool frozen) {
  m_recordFlags = SetBit(m_recordFlags, 2, frozen);
}

namespace {
const char kLayerDescriptionApp[] = "AcAecLayerStandard";
}  // namespace

OdString OdDbLayerTableRecord::description() const {
  OdResBufPtr rb = xData(kLayerDescriptionApp);
  // The application's name, an empty 1000 item, then the text.
  int strings = 0;
  // Starts behind the item with the application's name and counts strings only. With fewer than
  // two of them the description is empty.
  for (OdResBufPtr p = rb ? rb->next() : OdResBufPtr(); p; p = p->next())
    if (p->restype() == 1000 && ++strings == 2) return p->getString();
  return OdString();
}

void OdDbLayerTableRecord::setDescription(const OdString& text) {
  // Clearing a description that does not exist ends here, so it neither registers the application
  // nor attaches data.
  if (text.isEmpty() && !xData(kLayerDescriptionApp)) return;
  // Extended data has to name an application registered in the drawing. A record outside a
  // database has nowhere to register it.
  if (OdDbDatabase* db = database()) db->newRegApp(OdString(kLayerDescriptionApp));
  OdResBufPtr head = OdResBuf::newRb(1001, OdString(kLayerDescriptionApp));
  if (!text.isEmpty()) {
    // description takes the second string, so this empty one has to come before the text.
    OdResBufPtr empty = OdResBuf::newRb(1000, OdString());
    empty->setNext(OdResBuf::newRb(1000, text));
    head->setNext(empty);
  }
  setXData(head.get());
}

// ---- linetypes ----

struct OdDbLinetypeCodec {
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    auto* lt = static_cast<OdDbLinetypeTableRecord*>(obj);
    auto last = [&]() -> OdDbLinetypeTableRecord::Dash& {
      if (lt->m_dashes.empty()) in.fail(tag, "a dash value before any dash");
      return lt->m_dashes.back();
    };
    switch (tag.code) {
      case 73: {
        // The number is checked but not kept: the list grows with each 49, and write takes the
        // count from the list.
        const std::size_t count = [&] {
          const int32_t n = in.toInt32(tag);
          if (n < 0 || static_cast<std::size_t>(n) > in.groupsLeft(tag))
            in.fail(tag, "a count beyond the data left");
          return static_cast<std::size_t>(n);
        }();
        (void)count;
        return true;
      }
      case 40:
        lt->m_patternLength = in.toDouble(tag);
        return true;
      case 49:
        // A 49 opens a new dash; the groups that follow, up to the next 49, belong to it.
        lt->m_dashes.emplace_back();
        lt->m_dashes.back().length = in.toDouble(tag);
        return true;
      case 74:
        last().flags = in.toInt16(tag);
        return true;
      case 75:
        last().shapeNumber = in.toInt16(tag);
        return true;
      case 340:
        in.deferReference(&last().style, tag.value, "STYLE");
        return true;
      case 46:
        last().scale = in.toDouble(tag);
        return true;
      case 50:
        // Degrees in the file, radians in memory: 90 becomes about 1.5708, and write turns it
        // back.
        last().rotation = in.toDouble(tag) * M_PI / 180.0;
        return true;
      case 44:
        last().offset.x = in.toDouble(tag);
        return true;
      case 45:
        last().offset.y = in.toDouble(tag);
        return true;
      case 9:
        last().text = in.toString(tag);
        return true;
      default:
        return false;
    }
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    const auto* lt = static_cast<const OdDbLinetypeTableRecord*>(obj);
    out.writeInt(73, static_cast<long long>(lt->m_dashes.size()));
    out.writeDouble(40, lt->m_patternLength);
    for (const auto& d : lt->m_dashes) {
      out.writeDouble(49, d.length);
      out.writeInt(74, d.flags);
      // Shape and text data follow only when bit 2 or 4 is set. A plain dash writes its length and
      // flags alone.
      if (d.flags & 6) {
        out.writeInt(75, d.shapeNumber);
        out.writeReference(340, d.style);
        out.writeDouble(46, d.scale);
        out.writeDouble(50, d.rotation * 180.0 / M_PI);
        out.writeDouble(44, d.offset.x);
        out.writeDouble(45, d.offset.y);
        if (d.flags & 2) out.writeString(9, d.text);
      }
    }
  }
};

#define ODDB_CURRENT_CLASS OdDbLinetypeTableRecord
ODDB_DEFINE_FIELDS(OdDbLinetypeTableRecord, ODDB_LINETYPE_FIELDS, &OdDbLinetypeCodec::read,
                   &OdDbLinetypeCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord, 57, "LTYPE",
                    OdDbLinetypeTableRecord::fieldTable())

void OdDbLinetypeTableRecord::setNumDashes(int count) {
  if (count < 0 || count > 12) throw OdError(eInvalidInput, "dash count");
  // Growing adds default dashes at the end, and shrinking drops the last ones.
  m_dashes.resize(static_cast<std::size_t>(count));
}

// Holds the index check that the accessors below and the other overload rely on.
const OdDbLinetypeTableRecord::Dash& OdDbLinetypeTableRecord::dash(int index) const {
  if (index < 0 || index >= numDashes())
    throw OdError(eInvalidIndex, "dash " + std::to_string(index));
  return m_dashes[static_cast<std::size_t>(index)];
}

double OdDbLinetypeTableRecord::dashLengthAt(int index) const { return dash(index).length; }
void OdDbLinetypeTableRecord::setDashLengthAt(int index, double length) {
  // Called for its index check alone.
  dash(index);
  m_dashes[static_cast<std::size_t>(index)].length = length;
}
int OdDbLinetypeTableRecord::shapeNumberAt(int index) const { return dash(index).shapeNumber; }
OdDbObjectId OdDbLinetypeTableRecord::shapeStyleAt(int index) const { return dash(index).style; }
OdGeVector2d OdDbLinetypeTableRecord::shapeOffsetAt(int index) const { return dash(index).offset; }
double OdDbLinetypeTableRecord::shapeScaleAt(int index) const { return dash(index).scale; }
double OdDbLinetypeTableRecord::shapeRotationAt(int index) const { return dash(index).rotation; }
OdString OdDbLinetypeTableRecord::textAt(int index) const { return dash(index).text; }
bool OdDbLinetypeTableRecord::shapeIsUcsOrientedAt(int index) const {
  return (dash(index).flags & 1) != 0;
}

OdDbLinetypeTableRecord::Dash& OdDbLinetypeTableRecord::dash(int index) {
  // The cast selects the const overload, which checks the index. Without it this function would
  // call itself without end.
  static_cast<const OdDbLinetypeTableRecord*>(this)->dash(index);
  return m_dashes[static_cast<std::size_t>(index)];
}

namespace {
// Bit 2 a text, bit 4 a shape: the text wins.
int16_t DashKind(int16_t flags, int shapeNumber, const OdString& text) {
  // Clears both kind bits and keeps the rest, then sets at most one of them. Flags of 5 with a
  // text give 3: bit 1 stays, 4 goes and 2 comes in.
  flags = static_cast<int16_t>(flags & ~6);
  if (!text.isEmpty()) return static_cast<int16_t>(flags | 2);
  if (shapeNumber != 0) return static_cast<int16_t>(flags | 4);
  return flags;
}
}  // namespace

void OdDbLinetypeTableRecord::setShapeNumberAt(int index, int number) {
  Dash& d = dash(index);
  d.shapeNumber = static_cast<int16_t>(number);
  d.flags = DashKind(d.flags, d.shapeNumber, d.text);
}
void OdDbLinetypeTableRecord::setShapeStyleAt(int index, OdDbObjectId style) {
  dash(index).style = style;
}
void OdDbLinetypeTableRecord::setShapeOffsetAt(int index, const OdGeVector2d& offset) {
  dash(index).offset = offset;
}
void OdDbLinetypeTableRecord::setShapeScaleAt(int index, double scale) {
  dash(index).scale = scale;
}
void OdDbLinetypeTableRecord::setShapeRotationAt(int index, double rotation) {
  // In radians, as write converts the value to degrees.
  dash(index).rotation = rotation;
}
void OdDbLinetypeTableRecord::setTextAt(int index, const OdString& text) {
  Dash& d = dash(index);
  d.text = text;
  // Worked out from both values, so clearing the text of a dash that has a shape number makes it a
  // shape again.
  d.flags = DashKind(d.flags, d.shapeNumber, d.text);
}
void OdDbLinetypeTableRecord::setShapeIsUcsOrientedAt(int index, bool on) {
  Dash& d = dash(index);
  // Bit 1 lies outside the bits DashKind clears, so later changes of text or shape keep it.
  d.flags = SetBit(d.flags, 1, on);
}

// ---- text styles ----

#define ODDB_CURRENT_CLASS OdDbTextStyleTableRecord
ODDB_DEFINE_FIELDS(OdDbTextStyleTableRecord, ODDB_TEXTSTYLE_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbTextStyleTableRecord, OdDbSymbolTableRecord, 53, "STYLE",
                    OdDbTextStyleTableRecord::fieldTable())

void OdDbTextStyleTableRecord::setIsShapeFile(bool on) {
  m_recordFlags = SetBit(m_recordFlags, 1, on);
}
void OdDbTextStyleTableRecord::setIsVertical(bool on) {
  m_recordFlags = SetBit(m_recordFlags, 4, on);
}
void OdDbTextStyleTableRecord::setIsBackwards(bool on) {
  // These two bits live in the generation flags, where 4 means upside down; in m_recordFlags the
  // same bit means vertical.
  m_generationFlags = SetBit(m_generationFlags, 2, on);
}
void OdDbTextStyleTableRecord::setIsUpsideDown(bool on) {
  m_generationFlags = SetBit(m_generationFlags, 4, on);
}

void OdDbTextStyleTableRecord::font(OdString& typeface, bool& bold, bool& italic, int& charset,
                                    int& pitchAndFamily) const {
  // The results are reset first, so a style without font data gives an empty typeface and zeros
  // instead of the caller's old values.
  typeface = OdString();
  bold = italic = false;
  charset = pitchAndFamily = 0;
  OdResBufPtr rb = xData("ACAD");
  for (OdResBufPtr p = rb ? rb->next() : OdResBufPtr(); p; p = p->next()) {
    if (p->restype() == 1000 && typeface.isEmpty()) typeface = p->getString();
    if (p->restype() == 1071) {
      // One number packs the pitch and family in bits 0 to 7, the character set in bits 8 to 15,
      // italic in bit 24 and bold in bit 25. 0x0200B222 gives 34, 178 and bold.
      const uint32_t flags = static_cast<uint32_t>(p->getInt32());
      pitchAndFamily = static_cast<int>(flags & 0xFF);
      charset = static_cast<int>((flags >> 8) & 0xFF);
      italic = (flags & 0x1000000u) != 0;
      bold = (flags & 0x2000000u) != 0;
    }
  }
}

void OdDbTextStyleTableRecord::setFont(const OdString& typeface, bool bold, bool italic,
                                       int charset, int pitchAndFamily) {
  OdResBufPtr head = OdResBuf::newRb(1001, OdString("ACAD"));
  // Without a typeface neither the name nor the flags are added, and the data holds the
  // application's name alone.
  if (!typeface.isEmpty()) {
    OdResBufPtr face = OdResBuf::newRb(1000, typeface);
    // The reverse of the unpacking in font. Both numbers are cut to one byte so that they cannot
    // spill into their neighbours.
    const uint32_t flags = (static_cast<uint32_t>(pitchAndFamily) & 0xFF) |
                           ((static_cast<uint32_t>(charset) & 0xFF) << 8) |
                           (italic ? 0x1000000u : 0) | (bold ? 0x2000000u : 0);
    face->setNext(OdResBuf::newRb(1071, static_cast<int>(flags)));
    head->setNext(face);
  }
  setXData(head.get());
}

// For records whose field list says everything, so no codec functions are passed. Each use stands
// between a definition of ODDB_CURRENT_CLASS and its #undef.
#define ODDB_DEFINE_NAMED_RECORD(Record, Fields, Type, Dxf) \
  ODDB_DEFINE_FIELDS(Record, Fields, nullptr, nullptr)      \
  ODRX_DEFINE_MEMBERS(Record, OdDbSymbolTableRecord, Type, Dxf, Record::fieldTable())

#define ODDB_CURRENT_CLASS OdDbRegAppTableRecord
ODDB_DEFINE_NAMED_RECORD(OdDbRegAppTableRecord, ODDB_REGAPP_FIELDS, 67, "APPID")
#undef ODDB_CURRENT_CLASS
#define ODDB_CURRENT_CLASS OdDbViewTableRecord
ODDB_DEFINE_NAMED_RECORD(OdDbViewTableRecord, ODDB_VIEW_FIELDS, 61, "VIEW")
#undef ODDB_CURRENT_CLASS
#define ODDB_CURRENT_CLASS OdDbViewportTableRecord
ODDB_DEFINE_NAMED_RECORD(OdDbViewportTableRecord, ODDB_VPORT_FIELDS, 65, "VPORT")
#undef ODDB_CURRENT_CLASS
#define ODDB_CURRENT_CLASS OdDbUCSTableRecord
ODDB_DEFINE_NAMED_RECORD(OdDbUCSTableRecord, ODDB_UCS_FIELDS, 63, "UCS")
#undef ODDB_CURRENT_CLASS

// ---- dimension styles ----

#define ODDB_CURRENT_CLASS OdDbDimStyleTableRecord
ODDB_DEFINE_NAMED_RECORD(OdDbDimStyleTableRecord, ODDB_DIMSTYLE_FIELDS, 69, "DIMSTYLE")
#undef ODDB_CURRENT_CLASS

namespace {
void CheckRange(double value, double low, double high, const char* name) {
  // Written as a negated test because comparisons with NaN are false, so a NaN is refused too.
  // Both ends of the range are allowed.
  if (!(value >= low && value <= high)) throw OdError(eInvalidInput, name);
}
}  // namespace

void OdDbDimStyleTableRecord::setDimadec(int value) {
  CheckRange(value, -1, 8, "DIMADEC");
  // The check comes first, so the value is known to fit when it is narrowed to 16 bits.
  m_dimadec = static_cast<int16_t>(value);
}
void OdDbDimStyleTableRecord::setDimtxt(double value) {
  // HUGE_VAL stands for no upper limit; a height of 0 is accepted.
  CheckRange(value, 0.0, HUGE_VAL, "DIMTXT");
  m_dimtxt = value;
}
void OdDbDimStyleTableRecord::setDimzin(int value) {
  CheckRange(value, 0, 15, "DIMZIN");
  m_dimzin = static_cast<int16_t>(value);
}
void OdDbDimStyleTableRecord::setDimtzin(int value) {
  CheckRange(value, 0, 15, "DIMTZIN");
  m_dimtzin = static_cast<int16_t>(value);
}
void OdDbDimStyleTableRecord::setDimfxl(double value) {
  CheckRange(value, 0.0, HUGE_VAL, "DIMFXL");
  m_dimfxl = value;
}
void OdDbDimStyleTableRecord::setDimarcsym(int value) {
  CheckRange(value, 0, 2, "DIMARCSYM");
  m_dimarcsym = value;
}

OdCmColor OdDbDimStyleTableRecord::IndexColor(int16_t index) {
  OdCmColor color;
  color.setColorIndex(index);
  return color;
}

int16_t OdDbDimStyleTableRecord::ColorIndex(const OdCmColor& color) { return color.colorIndex(); }

// May add a block to the drawing although it is const, since it changes the database and not the
// style. An empty name gives a null id and needs no database.
OdDbObjectId OdDbDimStyleTableRecord::arrowBlock(const OdString& name) const {
  if (name.isEmpty()) return OdDbObjectId();
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNotInDatabase, "arrow block");
  // The kit knows no arrow shapes: an arrow the drawing lacks becomes an empty definition of
  // the name, so that the file names it.
  OdDbObjectId id = db->findRecord(db->getBlockTableId(), name);
  // A definition that exists is used as it is, so a second call with the same name adds nothing.
  if (!id.isNull()) return id;
  OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(true);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  return blocks->add(block.get());
}
