#include "dwgbridge/sdk/OdDbDatabase.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbComplexEntity.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbLayout.h"
#include "dwgbridge/sdk/OdDxfCodec.h"

namespace {
std::atomic<uint64_t> g_serial{1};
}

OdRxClass* OdDbDatabase::desc() {
  static OdRxClass* cls = [] {
    auto* c = new OdRxClass("OdDbDatabase", OdRxObject::desc());
    OdRx::registerClass(c);
    return c;
  }();
  return cls;
}

OdRxClass* OdDbDatabase::isA() const { return desc(); }

OdDbDatabase::OdDbDatabase(OdDbHostAppServices* services, bool defaults)
    : m_services(services), m_serial(g_serial++) {
  odInitialize();
  if (defaults) makeDefaults();
}

OdDbDatabase::~OdDbDatabase() { detachAll(); }

void OdDbDatabase::detachAll() {
  // Objects the callers still hold outlive the database: they lose their link to it.
  for (OdDbStub& stub : m_stubStore) {
    if (OdDbObject* obj = stub.object) {
      stub.object = nullptr;
      obj->m_stub = nullptr;
      obj->release();
    }
  }
  m_stubs.clear();
  m_stubStore.clear();
}

OdDbStub* OdDbDatabase::stubFor(OdDbHandle handle) {
  auto [it, added] = m_stubs.try_emplace(handle.value(), nullptr);
  if (added) {
    OdDbStub& stub = m_stubStore.emplace_back();
    stub.database = this;
    stub.databaseSerial = m_serial;
    stub.handle = handle;
    it->second = &stub;
  }
  return it->second;
}

void OdDbDatabase::rehandle(OdDbStub* stub) {
  m_stubs.erase(stub->handle.value());
  while (m_stubs.count(m_handseed.value())) ++m_handseed;
  stub->handle = m_handseed;
  m_stubs.emplace(m_handseed.value(), stub);
  ++m_handseed;
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound) {
  if (handle.isNull()) return OdDbObjectId();
  auto it = m_stubs.find(handle.value());
  if (it != m_stubs.end()) return OdDbObjectId(it->second);
  if (!createIfNotFound) return OdDbObjectId();
  OdDbStub* stub = stubFor(handle);
  if (handle.value() >= m_handseed.value()) m_handseed = OdDbHandle(handle.value() + 1);
  return OdDbObjectId(stub);
}

OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* object, OdDbObjectId ownerId,
                                         OdDbHandle handle) {
  if (!object) throw OdError(eInvalidInput, "null object");
  if (object->m_stub) throw OdError(eAlreadyInDb, object->handle().ascii());
  if (handle.isNull()) {
    // Handles are never 0; a seed that ran past the largest handle starts again at 1.
    if (m_handseed.isNull()) m_handseed = OdDbHandle(1);
    while (m_stubs.count(m_handseed.value())) ++m_handseed;
    if (m_handseed.isNull()) throw OdError(eHandleInUse, "no handle left");
    handle = m_handseed;
  } else {
    auto it = m_stubs.find(handle.value());
    if (it != m_stubs.end() && it->second->object) throw OdError(eHandleInUse, handle.ascii());
  }
  OdDbStub* stub = stubFor(handle);
  stub->object = object;
  object->addRef();
  object->m_stub = stub;
  if (handle.value() >= m_handseed.value()) m_handseed = OdDbHandle(handle.value() + 1);
  if (!ownerId.isNull()) object->setOwnerId(ownerId);
  // Vertices and attributes appended before their owner joined come along now.
  if (auto* complex = OdDbComplexEntity::cast(object)) {
    auto pending = std::move(complex->m_pendingVertices);
    for (auto& v : pending)
      complex->m_vertexIds.push_back(
          addOdDbObject(v.get(), stub ? OdDbObjectId(stub) : OdDbObjectId()));
  }
  if (auto* ref = OdDbBlockReference::cast(object)) {
    auto pending = std::move(ref->m_pendingAttributes);
    for (auto& a : pending)
      ref->m_attributeIds.push_back(addOdDbObject(a.get(), OdDbObjectId(stub)));
  }
  return OdDbObjectId(stub);
}

std::vector<OdDbObjectId> OdDbDatabase::allObjects() const {
  std::vector<OdDbObjectId> ids;
  ids.reserve(m_stubs.size());
  for (const auto& [handle, stub] : m_stubs)
    if (stub->object) ids.emplace_back(stub);
  std::sort(ids.begin(), ids.end(), [](const OdDbObjectId& a, const OdDbObjectId& b) {
    return a.getHandle() < b.getHandle();
  });
  return ids;
}

OdDbObjectId OdDbDatabase::findRecord(OdDbObjectId tableId, const OdString& name) const {
  OdDbObjectPtr obj = tableId.openObject();
  auto* table = OdDbSymbolTable::cast(obj.get());
  return table ? table->getAt(name) : OdDbObjectId();
}

OdDbObjectId OdDbDatabase::getModelSpaceId() const {
  return findRecord(m_blockTable, "*Model_Space");
}
OdDbObjectId OdDbDatabase::getPaperSpaceId() const {
  return findRecord(m_blockTable, "*Paper_Space");
}
OdDbObjectId OdDbDatabase::getLayerZeroId() const { return findRecord(m_layerTable, "0"); }
OdDbObjectId OdDbDatabase::getLinetypeByLayerId() const {
  return findRecord(m_linetypeTable, "ByLayer");
}
OdDbObjectId OdDbDatabase::getLinetypeByBlockId() const {
  return findRecord(m_linetypeTable, "ByBlock");
}
OdDbObjectId OdDbDatabase::getLinetypeContinuousId() const {
  return findRecord(m_linetypeTable, "Continuous");
}
OdDbObjectId OdDbDatabase::getTextStyleStandardId() const {
  return findRecord(m_textStyleTable, "Standard");
}
OdDbObjectId OdDbDatabase::getRegAppAcadId() const { return findRecord(m_regAppTable, "ACAD"); }

bool OdDbDatabase::newRegApp(const OdString& name) {
  if (!findRecord(m_regAppTable, name).isNull()) return false;
  OdDbObjectPtr obj = m_regAppTable.safeOpenObject(true);
  OdDbRegAppTableRecordPtr rec = OdDbRegAppTableRecord::createObject();
  rec->setName(name);
  OdDbSymbolTable::cast(obj.get())->add(rec.get());
  return true;
}

namespace {
template <class Table>
OdDbObjectId AddTable(OdDbDatabase* db) {
  OdSmartPtr<Table> table = Table::createObject();
  return db->addOdDbObject(table.get());
}

template <class Record>
OdDbObjectId AddRecord(OdDbObjectId tableId, const char* name) {
  OdDbObjectPtr obj = tableId.safeOpenObject(true);
  OdSmartPtr<Record> rec = Record::createObject();
  rec->setName(OdString(name));
  return OdDbSymbolTable::cast(obj.get())->add(rec.get());
}
}  // namespace

void OdDbDatabase::makeDefaults() {
  m_blockTable = AddTable<OdDbBlockTable>(this);
  m_layerTable = AddTable<OdDbLayerTable>(this);
  m_textStyleTable = AddTable<OdDbTextStyleTable>(this);
  m_linetypeTable = AddTable<OdDbLinetypeTable>(this);
  m_viewTable = AddTable<OdDbViewTable>(this);
  m_ucsTable = AddTable<OdDbUCSTable>(this);
  m_viewportTable = AddTable<OdDbViewportTable>(this);
  m_regAppTable = AddTable<OdDbRegAppTable>(this);
  m_dimStyleTable = AddTable<OdDbDimStyleTable>(this);
  OdDbDictionaryPtr root = OdDbDictionary::createObject();
  m_namedObjects = addOdDbObject(root.get());
  OdDbDictionaryPtr groups = OdDbDictionary::createObject();
  root->setAt("ACAD_GROUP", groups.get());

  AddRecord<OdDbLinetypeTableRecord>(m_linetypeTable, "ByBlock");
  AddRecord<OdDbLinetypeTableRecord>(m_linetypeTable, "ByLayer");
  OdDbObjectId continuous = AddRecord<OdDbLinetypeTableRecord>(m_linetypeTable, "Continuous");
  OdDbObjectPtr(continuous.safeOpenObject(true));
  static_cast<OdDbLinetypeTableRecord*>(continuous.safeOpenObject(true).get())
      ->setComments("Solid line");
  OdDbObjectId layer0 = AddRecord<OdDbLayerTableRecord>(m_layerTable, "0");
  static_cast<OdDbLayerTableRecord*>(layer0.safeOpenObject(true).get())
      ->setLinetypeObjectId(continuous);
  AddRecord<OdDbTextStyleTableRecord>(m_textStyleTable, "Standard");
  AddRecord<OdDbRegAppTableRecord>(m_regAppTable, "ACAD");
  AddRecord<OdDbDimStyleTableRecord>(m_dimStyleTable, "Standard");
  AddRecord<OdDbViewportTableRecord>(m_viewportTable, "*Active");
  const OdDbObjectId model = AddRecord<OdDbBlockTableRecord>(m_blockTable, "*Model_Space");
  const OdDbObjectId paper = AddRecord<OdDbBlockTableRecord>(m_blockTable, "*Paper_Space");
  // Each space has its layout: a drawing saved from a new database keeps its model layout.
  OdDbDictionaryPtr layouts = OdDbDictionary::createObject();
  root->setAt("ACAD_LAYOUT", layouts.get());
  int tab = 0;
  for (const auto& [name, block] : {std::pair<const char*, OdDbObjectId>{"Model", model},
                                    std::pair<const char*, OdDbObjectId>{"Layout1", paper}}) {
    OdDbLayoutPtr layout = OdDbLayout::createObject();
    layout->setLayoutName(OdString(name));
    layout->setTabOrder(tab++);
    layout->setBlockTableRecordId(block);
    layout->setModelType(block == model);
    const OdDbObjectId id = layouts->setAt(OdString(name), layout.get());
    static_cast<OdDbBlockTableRecord*>(block.safeOpenObject(true).get())->setLayoutId(id);
  }
}

OdResBufPtr OdDbDatabase::getSysVar(const std::string& name) const {
  const std::string key = OdCodePage::asciiLower(name);
  for (const auto& v : m_header)
    if (OdCodePage::asciiLower(v.name) == key)
      return v.value ? v.value->copyChain() : OdResBufPtr();
  return OdResBufPtr();
}

void OdDbDatabase::setSysVar(const std::string& name, const OdResBuf* value) {
  if (name.empty() || name[0] != '$') throw OdError(eInvalidInput, "header variable " + name);
  const std::string key = OdCodePage::asciiLower(name);
  OdResBufPtr copy = value ? value->copyChain() : OdResBufPtr();
  for (auto& v : m_header)
    if (OdCodePage::asciiLower(v.name) == key) {
      v.value = copy;
      return;
    }
  m_header.push_back({name, copy});
}

void OdDbDatabase::writeFile(const OdString& path, OdDb::SaveType type, int version,
                             bool saveThumbnail) {
  if (type == OdDb::kDwg)
    throw OdError(eFileFormatUnavailable, "DWG format unavailable: " + path.utf8());
  // The whole drawing first: a refused version or type leaves an existing file as it was.
  OdMemoryStreamPtr text = OdMemoryStream::createNew();
  writeFile(text.get(), type, version, saveThumbnail);
  OdStreamBufPtr file = OdFileStream::open(path.utf8(), true);
  file->putBytes(text->data().data(), text->data().size());
}

void OdDbDatabase::writeFile(OdStreamBuf* stream, OdDb::SaveType type, int version,
                             bool saveThumbnail) {
  if (type == OdDb::kDwg) throw OdError(eFileFormatUnavailable, "DWG format unavailable");
  if (type != OdDb::kDxf) throw OdError(eInvalidInput, "save type " + std::to_string(type));
  if (!stream) throw OdError(eInvalidInput, "null stream");
  OdDxfOut out(this, version);
  std::string text = out.run();
  if (saveThumbnail && !m_thumbnail.empty()) {
    // The section goes last, before the end mark, in lines of at most 127 bytes.
    static const char kDigits[] = "0123456789ABCDEF";
    std::string section =
        "0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n" + std::to_string(m_thumbnail.size()) + "\n";
    for (size_t at = 0; at < m_thumbnail.size(); at += 127) {
      section += "310\n";
      for (size_t i = at; i < m_thumbnail.size() && i < at + 127; ++i) {
        section += kDigits[m_thumbnail[i] >> 4];
        section += kDigits[m_thumbnail[i] & 15];
      }
      section += '\n';
    }
    section += "0\nENDSEC\n";
    const std::string end = "0\nEOF\n";
    if (text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0)
      text.insert(text.size() - end.size(), section);
  }
  stream->putBytes(text.data(), text.size());
}

void OdDbDatabase::readDxf(const char* data, std::size_t size) {
  OdDxfIn in(this, data, size);
  // The host's meter shows how far a long read has come; it is stopped and given back however
  // the read ends.
  struct Meter {
    OdDbHostAppServices* services;
    OdDbHostAppProgressMeter* meter;
    ~Meter() {
      if (meter == nullptr) return;
      meter->stop();
      services->releaseProgressMeter(meter);
    }
  } meter{m_services, m_services != nullptr ? m_services->newProgressMeter() : nullptr};
  if (meter.meter != nullptr) {
    meter.meter->start(OdString("Loading"));
    in.setProgressMeter(meter.meter);
  }
  in.read();
}

void OdDbDatabase::auditDatabase(OdDbAuditInfo* info) {
  if (info == nullptr) throw OdError(eInvalidInput, "null audit information");
  int found = 0;
  int fixed = 0;
  for (const OdDbObjectId& id : allObjects()) {
    OdSmartPtr<OdDbObject> object = id.openObject(false, false);
    if (object.isNull() || object->isErased()) continue;
    const OdDbObjectId owner = object->ownerId();
    if (owner.isNull()) continue;  // the tables and the named objects dictionary own themselves
    OdSmartPtr<OdDbObject> ownerObject = owner.openObject(false, true);
    if (owner.database() == this && !ownerObject.isNull()) continue;
    ++found;
    const bool fix = info->fixErrors();
    info->printError(OdString(object->dxfName() + " " + id.getHandle().ascii()),
                     OdString("owner " + owner.getHandle().ascii()), OdString("owner missing"),
                     OdString(fix ? "erased" : "kept"));
    if (fix) {
      object->erase(true);
      ++fixed;
    }
  }
  info->errorsFound(found);
  info->errorsFixed(fixed);
  info->printInfo(
      OdString(std::to_string(found) + " errors found, " + std::to_string(fixed) + " fixed"));
}

namespace {
bool IsNamed(const OdDbHeaderVariable& v, const char* name) {
  return OdCodePage::asciiLower(v.name) == OdCodePage::asciiLower(name);
}
std::string TextOf(const OdDbHeaderVariable& v) {
  return v.value ? v.value->getString().utf8() : std::string();
}
}  // namespace

std::vector<std::pair<OdString, OdString>> OdDbDatabase::customSummaryInfo() const {
  std::vector<std::pair<OdString, OdString>> pairs;
  for (size_t i = 0; i + 1 < m_header.size(); ++i) {
    if (!IsNamed(m_header[i], "$CUSTOMPROPERTYTAG") ||
        !IsNamed(m_header[i + 1], "$CUSTOMPROPERTY")) {
      continue;
    }
    pairs.emplace_back(OdString(TextOf(m_header[i])), OdString(TextOf(m_header[i + 1])));
    ++i;
  }
  return pairs;
}

void OdDbDatabase::setCustomSummaryInfo(const OdString& key, const OdString& value) {
  OdResBufPtr text = OdResBuf::newRb(1, value);
  for (size_t i = 0; i + 1 < m_header.size(); ++i) {
    if (IsNamed(m_header[i], "$CUSTOMPROPERTYTAG") && IsNamed(m_header[i + 1], "$CUSTOMPROPERTY") &&
        TextOf(m_header[i]) == key.utf8()) {
      m_header[i + 1].value = text;
      return;
    }
  }
  m_header.push_back({"$CUSTOMPROPERTYTAG", OdResBuf::newRb(1, key)});
  m_header.push_back({"$CUSTOMPROPERTY", text});
}
