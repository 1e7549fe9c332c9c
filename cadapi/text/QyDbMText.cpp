#include "cadapi/text/QyDbMText.h"

#include "cadapi/runtime/QyDbDwgFiler.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewMText() { return new QyDbMText(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbMText, QyDbEntity, &NewMText)

void QyDbMTextImp::RecomputeMText(QyDbMText*) {}

bool QyDbMTextImp::worldDraw(QyGiWorldDraw*, const QyDbObjectId&, QyDbMText*) { return true; }

QyDbMText::QyDbMText() : m_mtextImp(new QyDbMTextImp()) {}

QyDbMText::~QyDbMText() { delete m_mtextImp; }

bool QyDbMText::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  return m_mtextImp->worldDraw(worldDraw, textStyle(), this);
}

ErrorStatus QyDbMText::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  const QyDbMTextImp& m = *m_mtextImp;
  filer->writePoint3d(m.m_location);
  filer->writeDouble(m.m_textHeight);
  filer->writeDouble(m.m_rotation);
  filer->writeDouble(m.m_width);
  filer->writeInt32(m.m_attachment);
  filer->writeString(m.m_contents.GetString());
  return filer->filerStatus();
}

ErrorStatus QyDbMText::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  QyDbMTextImp& m = *m_mtextImp;
  filer->readPoint3d(&m.m_location);
  filer->readDouble(&m.m_textHeight);
  filer->readDouble(&m.m_rotation);
  filer->readDouble(&m.m_width);
  filer->readInt32(&m.m_attachment);
  const TCHAR* text = nullptr;
  if (filer->readString(text) == Qycore::eOk && text != nullptr) m.m_contents = text;
  return filer->filerStatus();
}

ErrorStatus QyDbMText::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  return extents.set(m_mtextImp->m_location, m_mtextImp->m_location);
}

void QyDbMText::reCompute() {
  AssertWrite(ChangeKind::kGraphics);
  m_mtextImp->RecomputeMText(this);
}

QyGePoint3d QyDbMText::location() const {
  assertReadEnabled();
  return m_mtextImp->m_location;
}

ErrorStatus QyDbMText::setLocation(const QyGePoint3d& point) {
  AssertWrite(ChangeKind::kGraphics);
  m_mtextImp->m_location = point;
  return Qycore::eOk;
}

double QyDbMText::textHeight() const {
  assertReadEnabled();
  return m_mtextImp->m_textHeight;
}

ErrorStatus QyDbMText::setTextHeight(double height) {
  AssertWrite(ChangeKind::kGraphics);
  m_mtextImp->m_textHeight = height;
  return Qycore::eOk;
}

CString QyDbMText::contents() const {
  assertReadEnabled();
  return m_mtextImp->m_contents;
}

ErrorStatus QyDbMText::setContents(LPCTSTR text) {
  AssertWrite(ChangeKind::kGraphics);
  m_mtextImp->m_contents = text != nullptr ? text : _T("");
  return Qycore::eOk;
}

double QyDbMText::rotation() const {
  assertReadEnabled();
  return m_mtextImp->m_rotation;
}

ErrorStatus QyDbMText::setRotation(double angle) {
  AssertWrite(ChangeKind::kGraphics);
  m_mtextImp->m_rotation = angle;
  return Qycore::eOk;
}

double QyDbMText::width() const {
  assertReadEnabled();
  return m_mtextImp->m_width;
}

ErrorStatus QyDbMText::setWidth(double width) {
  AssertWrite(ChangeKind::kGraphics);
  m_mtextImp->m_width = width;
  return Qycore::eOk;
}

QyDbMText::AttachmentPoint QyDbMText::attachment() const {
  assertReadEnabled();
  return static_cast<AttachmentPoint>(m_mtextImp->m_attachment);
}

ErrorStatus QyDbMText::setAttachment(AttachmentPoint point) {
  AssertWrite(ChangeKind::kGraphics);
  m_mtextImp->m_attachment = point;
  return Qycore::eOk;
}
