/*
 * Stores and files the multiline's own data, and takes its drawing and extents from a separate
 * proxy entity found through an id. The public methods check read or write access and then work on
 * the implementation object, which holds the vertices, each with its list of element entries.
 * Filing writes every list as a count followed by its contents, and reading checks each count
 * before it loops. The proxy id is not among the filed fields, so it has to come from
 * CreateProxyEntity or SetInnerListId before anything can be drawn.
 */
#include "cadapi/entities/QyDbMline.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/KvFiledCount.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewMline() { return new QyDbMline(); }

// Whether the id reaches an object in memory.
bool RefersToObject(const QyDbObjectId& id) {
  // The validity test has to come first, because record() is dereferenced without a null check of
  // its own.
  return id.isValid() && id.record()->object != nullptr;
}
}  // namespace

QyDbObjectId QyDbMlineImp::CreateProxyEntity() {
  QyDbDatabase* db = m_owner->database();
  // The owner needs both an id and a database: the id becomes the proxy's owner id, and the
  // database takes the proxy in.
  if (m_owner->objectId().isNull() || db == nullptr) return QyDbObjectId();
  // A proxy already in memory is reused, so repeated calls return the same id and add nothing.
  if (RefersToObject(m_proxy)) return m_proxy;
  auto* proxy = new QyDbProxyEntity();
  QyDbObjectId id;
  // When the database refuses the proxy, it still belongs to this method and is deleted here;
  // m_proxy keeps its earlier value.
  if (db->addQyDbObject(id, proxy, true) != Qycore::eOk) {
    delete proxy;
    return QyDbObjectId();
  }
  m_proxy = id;
  // The owner is set while the proxy is still open from being added. After close() the pointer is
  // not used again, and callers get the id.
  proxy->setOwnerId(m_owner->objectId());
  proxy->close();
  return id;
}

ErrorStatus QyDbMlineImp::setParametersAtEx(int index, const QyArray<QyMLSegment>& segments) {
  if (index < 0 || index >= static_cast<int>(m_vertices.size())) return Qycore::eInvalidInput;
  for (const QyMLSegment& segment : segments) m_vertices[index].segments.append(segment);
  return Qycore::eOk;
}

ErrorStatus QyDbMlineImp::setParametersAtEx(int index, const ListPairs& pairs) {
  if (index < 0 || index >= static_cast<int>(m_vertices.size())) return Qycore::eInvalidInput;
  // Each pair yields one entry, even a null pair, whose entry has two empty lists. Three pairs
  // therefore add three entries, and the positions of the entries keep matching those of the
  // pairs.
  for (const auto* pair : pairs) {
    QyMLSegment segment;
    if (pair != nullptr && pair->first != nullptr)
      for (double v : *pair->first) segment.m_segParams.append(v);
    if (pair != nullptr && pair->second != nullptr)
      for (double v : *pair->second) segment.m_areaFillParams.append(v);
    m_vertices[index].segments.append(segment);
  }
  return Qycore::eOk;
}

ErrorStatus QyDbMlineImp::getParametersAt(int index, const QyArray<QyMLSegment>*& segments) const {
  if (index < 0 || index >= static_cast<int>(m_vertices.size())) return Qycore::eInvalidInput;
  // The pointer leads into the vertex itself. It stops being valid when the vertex list is cleared
  // or has to move its storage, as appendSeg may cause, so it is for immediate use.
  segments = &m_vertices[index].segments;
  return Qycore::eOk;
}

ErrorStatus QyDbMlineImp::dwgOutFieldsDoubleArray(const QyArray<double>& list,
                                                  QyDbDwgFiler* filer) {
  // The length goes first because the reader has no other way to find the end: the list 1.5, 2.5
  // is filed as 2, 1.5, 2.5.
  filer->writeInt(list.length());
  for (double v : list) filer->writeDouble(v);
  return Qycore::eOk;
}

ErrorStatus QyDbMlineImp::dwgInFieldsDoubleArray(QyArray<double>& list, QyDbDwgFiler* filer) {
  // The list is emptied before the count is read, so a refused count leaves it empty. A stop
  // inside the loop leaves the numbers read so far.
  list.setLogicalLength(0);
  int count = 0;
  filer->readInt(&count);
  if (!KvFiled::CountFits(filer, count, QyDbMline::kMaxParameters)) return Qycore::eInvalidInput;
  for (int i = 0; i < count; ++i) {
    if (KvFiled::RunDry(filer)) return Qycore::eInvalidInput;
    double v = 0;
    filer->readDouble(&v);
    list.append(v);
  }
  return Qycore::eOk;
}

QYRX_DEFINE_MEMBERS(QyDbMline, QyDbEntity, &NewMline)

QyDbMline::QyDbMline() : m_imp(new QyDbMlineImp(this)) {}

QyDbMline::~QyDbMline() { delete m_imp; }

bool QyDbMline::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  if (m_imp->m_proxy.isNull()) return false;
  QyDbObjectPointer<QyDbProxyEntity> proxy(m_imp->m_proxy, QyDb::kForRead);
  if (proxy.openStatus() != Qycore::eOk) return false;
  return proxy->worldDraw(worldDraw);
}

ErrorStatus QyDbMline::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  QyDbIdRecord* record = objectId().record();
  // With the flag set on the record, the four stored limits answer without opening the proxy. They
  // cover x and y only, so z is taken from the box the caller passed in.
  if (record != nullptr && record->has(KvIdFlag::kExtentsValid)) {
    QyGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    lo.x = m_imp->m_minX;
    lo.y = m_imp->m_minY;
    hi.x = m_imp->m_maxX;
    hi.y = m_imp->m_maxY;
    return extents.set(lo, hi);
  }
  if (m_imp->m_proxy.isNull()) return Qycore::eNotApplicable;
  QyDbObjectPointer<QyDbProxyEntity> proxy(m_imp->m_proxy, QyDb::kForRead);
  if (proxy.openStatus() != Qycore::eOk) return Qycore::eNotApplicable;
  const ErrorStatus status = proxy->getGeomExtents(extents);
  if (status != Qycore::eOk) return status;
  // The method is const, but the limits lie behind the m_imp pointer and can still be stored. The
  // flag is set after all four, and only when the proxy gave its extents, so a failure is not
  // remembered as a valid box.
  m_imp->m_minX = extents.minPoint().x;
  m_imp->m_minY = extents.minPoint().y;
  m_imp->m_maxX = extents.maxPoint().x;
  m_imp->m_maxY = extents.maxPoint().y;
  if (record != nullptr) record->flags |= KvIdFlag::kExtentsValid;
  return Qycore::eOk;
}

void* QyDbMline::GetInnerListId() const {
  // The returned pointer leads to a member of this multiline: the next call rewrites the list, and
  // deleting the multiline ends it. Callers must not free it.
  m_imp->m_innerIds.clear();
  if (RefersToObject(m_imp->m_proxy)) m_imp->m_innerIds.push_back(m_imp->m_proxy);
  return &m_imp->m_innerIds;
}

void QyDbMline::SetInnerListId(void* list) {
  const auto* ids = static_cast<const std::list<QyDbObjectId>*>(list);
  // A null or empty list leaves the present proxy id in place; it does not clear it.
  if (ids == nullptr || ids->empty()) return;
  m_imp->m_proxy = ids->front();
  // The id is kept even if its object is not in memory, but then there is no object whose owner
  // could be set.
  if (!RefersToObject(m_imp->m_proxy)) return;
  // The proxy may be open elsewhere: its owner is written with the checks of its record off.
  QyDbIdRecord* record = m_imp->m_proxy.record();
  // Only the kNoAssert bit is saved and put back. If it was clear, it is cleared again; if it was
  // set, it stays set; changes that setOwnerId makes to other flags survive.
  const uint32_t saved = record->flags & KvIdFlag::kNoAssert;
  record->flags |= KvIdFlag::kNoAssert;
  record->object->setOwnerId(objectId());
  record->flags = (record->flags & ~KvIdFlag::kNoAssert) | saved;
}

ErrorStatus QyDbMline::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  // The order and width of these writes are the format, and dwgInFields must read them in the same
  // sequence. A change here needs the same change there.
  filer->writeObjectId(m_imp->m_style);
  filer->writeInt(m_imp->m_justification);
  filer->writeDouble(m_imp->m_scale);
  filer->writeBool(m_imp->m_closed);
  filer->writeBool(m_imp->m_suppressStartCaps);
  filer->writeBool(m_imp->m_suppressEndCaps);
  filer->writeUInt16(static_cast<uint16_t>(m_imp->m_vertices.size()));
  for (const QyDbMlineImp::Vertex& vertex : m_imp->m_vertices) {
    filer->writePoint3d(vertex.position);
    filer->writeInt(vertex.segments.length());
    for (const QyMLSegment& segment : vertex.segments) {
      QyDbMlineImp::dwgOutFieldsDoubleArray(segment.m_segParams, filer);
      QyDbMlineImp::dwgOutFieldsDoubleArray(segment.m_areaFillParams, filer);
    }
  }
  return filer->filerStatus();
}

ErrorStatus QyDbMline::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readObjectId(&m_imp->m_style);
  // Starts from 2, the same justification a new multiline has.
  int justification = 2;
  filer->readInt(&justification);
  m_imp->m_justification = static_cast<QyDbMlineImp::Justification>(justification);
  filer->readDouble(&m_imp->m_scale);
  filer->readBool(&m_imp->m_closed);
  filer->readBool(&m_imp->m_suppressStartCaps);
  filer->readBool(&m_imp->m_suppressEndCaps);
  // From here on the old vertices are gone, and style, scale and flags have been replaced. A
  // refused read therefore leaves the multiline with the new header values and the vertices
  // completed so far.
  m_imp->m_vertices.clear();
  uint16_t count = 0;
  filer->readUInt16(&count);
  if (!KvFiled::CountFits(filer, count, kMaxVertices)) return Qycore::eInvalidInput;
  for (int i = 0; i < count; ++i) {
    if (KvFiled::RunDry(filer)) return Qycore::eInvalidInput;
    QyDbMlineImp::Vertex vertex;
    filer->readPoint3d(&vertex.position);
    int entries = 0;
    filer->readInt(&entries);
    // The count is tested against kMaxElements, which is 16, before the loop, so a damaged number
    // cannot drive a long run of appends.
    if (!KvFiled::CountFits(filer, entries, kMaxElements)) return Qycore::eInvalidInput;
    for (int k = 0; k < entries; ++k) {
      QyMLSegment segment;
      if (QyDbMlineImp::dwgInFieldsDoubleArray(segment.m_segParams, filer) != Qycore::eOk ||
          QyDbMlineImp::dwgInFieldsDoubleArray(segment.m_areaFillParams, filer) != Qycore::eOk)
        return Qycore::eInvalidInput;
      vertex.segments.append(segment);
    }
    // The vertex is added only after all its lists have been read, so a refusal part way leaves no
    // half-filled vertex behind.
    m_imp->m_vertices.push_back(vertex);
  }
  return filer->filerStatus();
}

QyDbObjectId QyDbMline::style() const {
  assertReadEnabled();
  return m_imp->m_style;
}

ErrorStatus QyDbMline::setStyle(const QyDbObjectId& id) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_style = id;
  return Qycore::eOk;
}

QyDbMlineImp::Justification QyDbMline::justification() const {
  assertReadEnabled();
  return m_imp->m_justification;
}

ErrorStatus QyDbMline::setJustification(QyDbMlineImp::Justification justification) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_justification = justification;
  return Qycore::eOk;
}

double QyDbMline::scale() const {
  assertReadEnabled();
  return m_imp->m_scale;
}

ErrorStatus QyDbMline::setScale(double scale) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_scale = scale;
  return Qycore::eOk;
}

ErrorStatus QyDbMline::appendSeg(const QyGePoint3d& point) {
  AssertWrite(ChangeKind::kGraphics);
  // The new vertex starts with an empty element list; setParametersAt can fill it afterwards by
  // its index.
  QyDbMlineImp::Vertex vertex;
  vertex.position = point;
  m_imp->m_vertices.push_back(vertex);
  return Qycore::eOk;
}

bool QyDbMline::closedMline() const {
  assertReadEnabled();
  return m_imp->m_closed;
}

ErrorStatus QyDbMline::setClosedMline(bool closed) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_closed = closed;
  return Qycore::eOk;
}

bool QyDbMline::supressStartCaps() const {
  assertReadEnabled();
  return m_imp->m_suppressStartCaps;
}

void QyDbMline::setSupressStartCaps(bool suppress) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_suppressStartCaps = suppress;
}

bool QyDbMline::supressEndCaps() const {
  assertReadEnabled();
  return m_imp->m_suppressEndCaps;
}

void QyDbMline::setSupressEndCaps(bool suppress) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_suppressEndCaps = suppress;
}

int QyDbMline::numVertices() const {
  assertReadEnabled();
  return static_cast<int>(m_imp->m_vertices.size());
}

QyGePoint3d QyDbMline::vertexAt(int index) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_imp->m_vertices.size())) return QyGePoint3d(0, 0, 0);
  return m_imp->m_vertices[index].position;
}

ErrorStatus QyDbMline::getParametersAt(int index, QyArray<QyMLSegment>& segments) const {
  assertReadEnabled();
  const QyArray<QyMLSegment>* own = nullptr;
  if (m_imp->getParametersAt(index, own) != Qycore::eOk) return Qycore::eInvalidInput;
  // The caller gets a copy, unlike the pointer the implementation object hands out, so later
  // changes to the multiline do not reach it.
  segments = *own;
  return Qycore::eOk;
}

ErrorStatus QyDbMline::setParametersAt(int index, const QyArray<QyMLSegment>& segments) {
  AssertWrite(ChangeKind::kGraphics);
  if (index < 0 || index >= static_cast<int>(m_imp->m_vertices.size()))
    return Qycore::eInvalidInput;
  // This replaces the whole list, whereas setParametersAtEx of the implementation object adds to
  // it.
  m_imp->m_vertices[index].segments = segments;
  return Qycore::eOk;
}
