#include "drawcore/commands/CCMoveEntitys.h"

#include <memory>

#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbEntityTypes.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"

namespace {
// The preview and its rubber band are drawn white (or black on a light background).
constexpr int kPreviewColour = 7;
}  // namespace

QyRxObject* CloneEntityByFiling(const QyRxObject* object) {
  if (object == nullptr) return nullptr;
  QyRxClass* cls = object->isA();
  QyRxObject* made = cls != nullptr ? cls->create() : nullptr;
  const QyDbObject* source = QyDbObject::cast(object);
  QyDbObject* copy = QyDbObject::cast(made);
  if (source == nullptr || copy == nullptr) return made;
  QyDbDwgFiler filer(QyDb::kDrawControlFiler, QyDb::kCurrentEntityVersion);
  source->dwgOutFields(&filer);
  filer.seek(0, 0);
  copy->dwgInFields(&filer);
  return copy;
}

Qycore::ErrorStatus TransformEditedEntity(QyDbEntity* entity, const QyGeMatrix3d& matrix) {
  if (entity == nullptr) return Qycore::eInvalidInput;
  if (auto* text = QyDbMText::cast(entity)) return text->InnerTransformBy(matrix);
  return entity->transformBy(matrix);
}

CCMoveEntitys::CCMoveEntitys(const QyArray<QyDbObjectId>& ids, const QyGePoint3d& point, bool hide)
    : m_base(point), m_current(point) {
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObject* source = nullptr;
    if (Kv::qydbOpenQyDbObject(source, ids[i], QyDb::kForRead) != Qycore::eOk) continue;
    QyRxObject* made = CloneEntityByFiling(source);
    if (auto* copy = QyDbEntity::cast(made)) {
      m_copies.push_back(copy);
      if (hide && source->upgradeOpen() == Qycore::eOk) {
        if (auto* entity = QyDbEntity::cast(source)) entity->setVisibility(QyDb::kInvisible, true);
      }
    } else {
      delete made;
    }
    source->close();
  }
}

CCMoveEntitys::~CCMoveEntitys() {
  for (QyDbEntity* copy : m_copies) delete copy;
}

bool CCMoveEntitys::worldDraw(QyGiWorldDraw* draw) {
  if (draw == nullptr) return true;
  draw->subEntityTraits().setColor(kPreviewColour);
  if (m_outside == nullptr) draw->geometry().line(m_base, m_current);
  return true;
}

void CCMoveEntitys::ResetPos() { m_next = 0; }

int CCMoveEntitys::DoSetpWorldDraw(EntityWorldDrawOption* option) {
  if (option == nullptr || m_next < 0 || static_cast<size_t>(m_next) >= m_copies.size()) return 0;
  QyGeMatrix3d matrix;
  if (!GetTransform(matrix, nullptr, nullptr)) return 0;
  // The kept copy stays as it was made: each step draws a fresh copy of it moved.
  std::unique_ptr<QyRxObject> made(CloneEntityByFiling(m_copies[static_cast<size_t>(m_next)]));
  ++m_next;
  auto* entity = QyDbEntity::cast(made.get());
  if (entity == nullptr) return 1;
  TransformEditedEntity(entity, matrix);
  auto* reference = QyDbBlockReference::cast(entity);
  std::unique_ptr<QyDbBlockReferenceFastWorldDraw> fast;
  if (reference != nullptr) fast = std::make_unique<QyDbBlockReferenceFastWorldDraw>(reference);
  option->WorldDraw(entity, false, QyDbObjectId());
  return 1;
}

bool CCMoveEntitys::GetTransform(QyGeMatrix3d& matrix, QyGePoint3d* base,
                                 QyGePoint3d* current) const {
  if (m_outside != nullptr) {
    matrix = *m_outside;
    return true;
  }
  if (m_current.isEqualTo(m_base)) return false;
  matrix = QyGeMatrix3d::translation(m_current - m_base);
  if (base != nullptr) *base = m_base;
  if (current != nullptr) *current = m_current;
  return true;
}
