/*
 * Keeps each flashing entity's drawn units between ticks, under a key describing the display state
 * they were made for. Fit compares that key with the present state and forgets everything on a
 * difference; Of then returns a kept entry or world-draws a new one through the shared builder and
 * option. The units belong to the entries but can only be freed through the builder, so entries
 * must always be emptied before the builder goes.
 */
#include "drawcore/output/CKvTwinkleUnits.h"

#include <iterator>

#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/picture/QyDbKvImageMark.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/output/CKvTwinkleGraphData.h"
#include "kernel/desktop/KvAnimationStatus.h"
#include "kernel/view/KvViewData.h"

bool CKvTwinkleUnits::Key::Same(const Key& other) const {
  if (display != other.display || space != other.space || pointSize != other.pointSize ||
      arcDensity != other.arcDensity || permanentGrips != other.permanentGrips ||
      animation != other.animation)
    return false;
  // Exactly the same mapping: the units hold logic coordinates made with it.
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned column = 0; column < 4; ++column)
      if (documentToLogic(row, column) != other.documentToLogic(row, column)) return false;
  return true;
}

CKvTwinkleUnits::CKvTwinkleUnits(QyDbDatabase* database) : m_database(database) {
  if (m_database != nullptr) m_database->addReactor(this);
  KvDisplay::AddSpaceDataWatcher(this);
}

CKvTwinkleUnits::~CKvTwinkleUnits() {
  Forget();
  KvDisplay::RemoveSpaceDataWatcher(this);
  if (m_database != nullptr) m_database->removeReactor(this);
}

CKvTwinkleUnits::Key CKvTwinkleUnits::KeyOf(void* display) {
  Key key;
  key.display = display;
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  // With no view data the space stays null, and Of then makes entries without units.
  if (view == nullptr) return key;
  key.space = KvDisplay::TraitsSearchSpace(display);
  key.documentToLogic = view->GetMatDToL();
  key.pointSize = view->getPointSize();
  key.arcDensity = view->GetArcDisplayDensityParam();
  key.permanentGrips = Kv::IsEnablePermanentGrid();
  key.animation = KvAnimationStatus::Instance()->IsAnimation();
  return key;
}

void CKvTwinkleUnits::Fit(void* display) {
  const Key key = KeyOf(display);
  if (m_builder == nullptr || !key.Same(m_key)) {
    Forget();
    m_key = key;
  }
  // Lookups start again at the lowest id. With entries 5, 7 and 9, asking for 5 moves m_next to 7,
  // so the next request matches at once; asking for 9 instead falls back to the search below.
  m_next = m_entries.begin();
}

SpaceData* CKvTwinkleUnits::Space() const {
  return m_builder != nullptr ? m_builder->GetSpaceData() : m_key.space;
}

const CKvTwinkleUnits::Entry* CKvTwinkleUnits::Of(const QyDbObjectId& id, QyGiRegenType type) {
  if (m_next != m_entries.end() && m_next->first == id) return &(m_next++)->second;
  const auto kept = m_entries.lower_bound(id);
  if (kept != m_entries.end() && kept->first == id) {
    m_next = std::next(kept);
    return &kept->second;
  }
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  if (entity.object() == nullptr) return nullptr;
  Entry entry;
  entry.owner = entity->ownerId();
  entry.mark = QyDbKvImageMark::cast(entity.object()) != nullptr;
  // Without a display the entity flashes all the same, with nothing to draw.
  if (m_key.space != nullptr) Draw(*entity.object(), type, entry);
  // Found again after the drawing, which might have let an entry go.
  const auto made = m_entries.emplace(id, std::move(entry)).first;
  m_next = std::next(made);
  return &made->second;
}

void CKvTwinkleUnits::Draw(QyDbEntity& entity, QyGiRegenType type, Entry& entry) {
  // A new regeneration type replaces only the option. The builder stays, because units already
  // kept have to be freed through it.
  if (m_builder == nullptr || type != m_type) {
    m_option.reset();
    if (m_builder == nullptr) m_builder = std::make_unique<CKvTwinkleGraphData>(m_key.display);
    m_type = type;
    m_option = std::make_unique<EntityWorldDrawOption>(m_builder.get(), m_database, false, false,
                                                       false, 1.0, type);
  }
  m_builder->Units().clear();
  m_option->WorldDraw(&entity, false, QyDbObjectId());
  // The swap hands the units to the entry and leaves the builder's list empty, so the builder's
  // destructor will not free them too.
  entry.units.swap(m_builder->Units());
}

void CKvTwinkleUnits::Free(Entry& entry) {
  for (SpaceData::stuGraphUnit* unit : entry.units) m_builder->FreeGraphUnitNoPrvGraph(unit);
  entry.units.clear();
}

void CKvTwinkleUnits::Drop(const QyDbObjectId& id) {
  const auto kept = m_entries.find(id);
  if (kept == m_entries.end()) return;
  Free(kept->second);
  // Erasing invalidates iterators to this entry, so m_next steps past it first.
  if (m_next == kept) ++m_next;
  m_entries.erase(kept);
}

void CKvTwinkleUnits::DropAll() {
  for (auto& [id, entry] : m_entries) Free(entry);
  m_entries.clear();
  m_next = m_entries.end();
}

void CKvTwinkleUnits::Forget() {
  // The order matters: units are freed through the builder, and the option holds a pointer to it,
  // so the builder goes last.
  DropAll();
  m_option.reset();
  m_builder.reset();
  m_key = Key();
}

void CKvTwinkleUnits::objectModified(const QyDbDatabase*, QyDbObjectId) { DropAll(); }

void CKvTwinkleUnits::SpaceDataGoing(void* handle) {
  // Clearing the key as well makes the next Fit start afresh, even if a new display gets the same
  // handle.
  if (handle != nullptr && handle == m_key.display) Forget();
}
