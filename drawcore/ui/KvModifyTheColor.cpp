#include "drawcore/ui/KvModifyTheColor.h"

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/commands/TempModifyBlackWhiteColor.h"

namespace {

constexpr int kDefaultColourIndex = 7;

QyCmColor OrDefault(const QyCmColor* colour) {
  if (colour != nullptr) return *colour;
  QyCmColor fallback;
  fallback.setColorIndex(kDefaultColourIndex);
  return fallback;
}

}  // namespace

KvModifyTheColor::KvModifyTheColor() : m_imp(std::make_unique<TempModifyBlackWhiteColor>()) {}

KvModifyTheColor::~KvModifyTheColor() = default;

void KvModifyTheColor::Do(QyDbDatabase* database, bool restoreOnDelete, QyCmColor* colour) {
  m_imp->ModifyColors(database, restoreOnDelete, colour);
}

void KvModifyTheColor::DoEntity(const QyArray<QyDbObjectId>& ids, bool restoreOnDelete,
                                QyCmColor* colour) {
  m_imp->SetRestoreOnDestroy(restoreOnDelete);
  const QyCmColor taken = OrDefault(colour);
  for (int i = 0; i < ids.length(); ++i) m_imp->ModifyEntity(ids[i], taken, false);
}

void KvModifyTheColor::Restore() { m_imp->Restore(); }

void KvModifyTheColor::ClearRestore() { m_imp->Clear(); }
