#include "dwgbridge/sdk/OdDbObject.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbText.h"

// ---- handles and ids ----

OdDbHandle::OdDbHandle(const std::string& hex) {
  uint64_t value = 0;
  if (parse(hex, value)) m_value = value;
}

bool OdDbHandle::parse(std::string_view hex, uint64_t& value) {
  value = 0;
  while (!hex.empty() && (hex.front() == ' ' || hex.front() == '\t')) hex.remove_prefix(1);
  while (!hex.empty() && (hex.back() == ' ' || hex.back() == '\t' || hex.back() == '\r'))
    hex.remove_suffix(1);
  if (hex.empty() || hex.size() > 16) return false;
  for (char c : hex) {
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) return false;
    value = value * 16 + static_cast<uint64_t>(d);
  }
  return true;
}

std::string OdDbHandle::ascii() const {
  char text[24];
  std::snprintf(text, sizeof text, "%" PRIX64, m_value);
  return text;
}

const OdDbObjectId OdDbObjectId::kNull;

const OdDbStub* OdDbObjectId::resolved() const {
  const OdDbStub* s = m_stub;
  for (int guard = 0; s && s->redirect && guard < 8; ++guard) s = s->redirect;
  return s;
}

bool OdDbObjectId::isValid() const { return m_stub && m_stub->object; }

bool OdDbObjectId::isErased() const {
  return m_stub && m_stub->object && m_stub->object->isErased();
}

bool OdDbObjectId::operator<(const OdDbObjectId& other) const {
  const OdDbStub* a = resolved();
  const OdDbStub* b = other.resolved();
  if (!a || !b) return a == nullptr && b != nullptr;
  if (a->databaseSerial != b->databaseSerial) return a->databaseSerial < b->databaseSerial;
  return a->handle < b->handle;
}

OdDbObjectPtr OdDbObjectId::openObject(bool forWrite, bool openErased) const {
  (void)forWrite;
  const OdDbStub* s = resolved();
  if (!s || !s->object) return OdDbObjectPtr();
  if (s->object->isErased() && !openErased) return OdDbObjectPtr();
  return OdDbObjectPtr(s->object);
}

OdDbObjectPtr OdDbObjectId::safeOpenObject(bool forWrite, bool openErased) const {
  (void)forWrite;
  const OdDbStub* s = resolved();
  if (!s) throw OdError(eNullObjectId, "null id");
  if (!s->object) throw OdError(eNullObjectId, "handle " + s->handle.ascii());
  if (s->object->isErased() && !openErased)
    throw OdError(eWasErased, "handle " + s->handle.ascii());
  return OdDbObjectPtr(s->object);
}

// ---- objects ----

ODRX_DEFINE_MEMBERS(OdDbObject, OdRxObject, 0, "", nullptr)
ODRX_DEFINE_MEMBERS(OdDbEntity, OdDbObject, 0, "", nullptr)
ODRX_DEFINE_MEMBERS(OdDbRawObject, OdDbObject, 0, "", nullptr)
ODRX_DEFINE_MEMBERS(OdDbRawEntity, OdDbEntity, 0, "", nullptr)

OdDbObject::~OdDbObject() = default;

OdDbHandle OdDbObject::handle() const { return m_stub ? m_stub->handle : OdDbHandle(); }

OdDbDatabase* OdDbObject::database() const { return m_stub ? m_stub->database : nullptr; }

void OdDbObject::setOwnerId(OdDbObjectId owner) {
  if (owner == objectId() && !owner.isNull()) throw OdError(eSelfReference, handle().ascii());
  m_owner = owner;
}

void OdDbObject::erase(bool erasing) { m_erased = erasing; }

std::string OdDbObject::dxfName() const { return isA()->dxfName(); }

namespace {

// The application groups of an extended-data chain, each from its 1001 item to the next.
std::vector<std::pair<std::string, OdResBufPtr>> SplitGroups(const OdResBuf* chain) {
  std::vector<std::pair<std::string, OdResBufPtr>> groups;
  OdResBufPtr copy = chain ? chain->copyChain() : OdResBufPtr();
  OdResBufPtr prev;
  for (OdResBufPtr p = copy; p; p = p->next()) {
    if (p->restype() == 1001) {
      if (prev) prev->setNext(OdResBufPtr());
      groups.emplace_back(p->hasValue() ? p->getString().utf8() : std::string(), p);
    }
    prev = p;
  }
  return groups;
}

OdResBufPtr JoinGroups(const std::vector<std::pair<std::string, OdResBufPtr>>& groups) {
  OdResBufPtr head, tail;
  for (const auto& g : groups) {
    if (!g.second) continue;
    if (tail)
      tail->setNext(g.second);
    else
      head = g.second;
    tail = g.second->last();
  }
  return head;
}

}  // namespace

OdResBufPtr OdDbObject::xData(const char* regappName) const {
  if (!m_xdata) return OdResBufPtr();
  if (!regappName) return m_xdata->copyChain();
  const std::string wanted = OdCodePage::asciiLower(regappName);
  for (auto& g : SplitGroups(m_xdata.get()))
    if (OdCodePage::asciiLower(g.first) == wanted) return g.second;
  return OdResBufPtr();
}

void OdDbObject::setXData(const OdResBuf* chain) {
  if (!chain) return;
  if (chain->restype() != 1001 || !chain->hasValue())
    throw OdError(eInvalidInput, "extended data must start with an application name");
  auto incoming = SplitGroups(chain);
  if (OdDbDatabase* db = database()) {
    for (const auto& g : incoming)
      if (db->findRecord(db->getRegAppTableId(), OdString(g.first)).isNull())
        throw OdError(eRegappIdNotFound, g.first);
  }
  auto groups = SplitGroups(m_xdata.get());
  for (auto& in : incoming) {
    const std::string key = OdCodePage::asciiLower(in.first);
    bool replaced = false;
    for (auto& g : groups) {
      if (OdCodePage::asciiLower(g.first) != key) continue;
      g.second = in.second->next() ? in.second : OdResBufPtr();
      replaced = true;
    }
    if (!replaced && in.second->next()) groups.push_back(in);
  }
  m_xdata = JoinGroups(groups);
}

bool OdDbObject::createExtensionDictionary() {
  if (!m_xdict.isNull()) return false;
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNotInDatabase, "extension dictionary");
  OdDbDictionaryPtr dict = OdDbDictionary::createObject();
  dict->setTreatElementsAsHard(true);
  m_xdict = db->addOdDbObject(dict.get(), objectId());
  return true;
}

// ---- entities ----

void OdDbEntity::setColor(const OdCmColor& color, bool) { m_color = color; }

void OdDbEntity::setColorIndex(int16_t index, bool) { m_color.setColorIndex(index); }

OdString OdDbEntity::layer() const {
  OdDbObjectPtr rec = m_layer.openObject(false, true);
  if (auto* r = OdDbSymbolTableRecord::cast(rec.get())) return r->getName();
  return OdString("0");
}

void OdDbEntity::setLayer(OdDbObjectId layer, bool) { m_layer = layer; }

void OdDbEntity::setLayer(const OdString& name, bool) {
  OdDbDatabase* db = database();
  OdDbObjectId id = db ? db->findRecord(db->getLayerTableId(), name) : OdDbObjectId();
  if (id.isNull()) throw OdError(eKeyNotFound, "layer " + name.utf8());
  m_layer = id;
}

OdString OdDbEntity::linetype() const {
  OdDbObjectPtr rec = m_linetype.openObject(false, true);
  if (auto* r = OdDbSymbolTableRecord::cast(rec.get())) return r->getName();
  return OdString("ByLayer");
}

void OdDbEntity::setLinetype(OdDbObjectId linetype, bool) { m_linetype = linetype; }
void OdDbEntity::setLinetypeScale(double scale, bool) { m_linetypeScale = scale; }
void OdDbEntity::setVisibility(OdDb::Visibility visibility, bool) { m_visibility = visibility; }
void OdDbEntity::setLineWeight(OdDb::LineWeight weight, bool) { m_lineWeight = weight; }
void OdDbEntity::setTransparency(const OdCmTransparency& transparency, bool) {
  m_transparency = transparency;
}

void OdDbEntity::setDatabaseDefaults(OdDbDatabase* db) {
  if (!db) db = database();
  if (!db) return;
  m_layer = db->getLayerZeroId();
  m_linetype = db->getLinetypeByLayerId();
  m_color = OdCmColor();
  m_linetypeScale = 1.0;
  m_lineWeight = OdDb::kLnWtByLayer;
  if (auto* text = OdDbText::cast(this))
    if (text->textStyle().isNull()) text->setTextStyle(db->getTextStyleStandardId());
}

OdResult OdDbEntity::getGeomExtents(OdGeExtents3d&) const { return eNotImplemented; }

OdResult OdDbEntity::explode(OdRxObjectPtrArray&) const { return eNotApplicable; }

bool OdDbEntity::worldDraw(OdGiWorldDraw*) const { return true; }

// ---- iterators ----

OdDbObjectIterator::OdDbObjectIterator(std::vector<OdDbObjectId> ids, bool skipErased)
    : m_ids(std::move(ids)), m_skipErased(skipErased) {
  skip();
}

void OdDbObjectIterator::start(bool atBeginning, bool skipErased) {
  m_skipErased = skipErased;
  m_pos = atBeginning ? 0 : m_ids.size();
  skip();
}

void OdDbObjectIterator::step(bool, bool skipErased) {
  m_skipErased = skipErased;
  if (!done()) ++m_pos;
  skip();
}

void OdDbObjectIterator::skip() {
  while (m_skipErased && !done() && (!m_ids[m_pos].isValid() || m_ids[m_pos].isErased())) ++m_pos;
}

OdDbEntityPtr OdDbObjectIterator::entity(bool forWrite, bool openErased) const {
  return OdDbEntityPtr(object(forWrite, openErased));
}

OdDbObjectPtr OdDbObjectIterator::object(bool forWrite, bool openErased) const {
  if (done()) return OdDbObjectPtr();
  return m_ids[m_pos].safeOpenObject(forWrite, openErased);
}
