/*
 * Keeps one shared record per distinct line property, with a separate manager for each display
 * handle. The operators compare through one common key, and each manager's set relies on that
 * order. The registry and the managers have their own locks, so work on one display's records does
 * not hold up lookups of another manager.
 */
#include "cadapi/draw/KvLineGraphProperty.h"

#include <map>
#include <memory>
#include <tuple>

namespace Kv {
namespace {
// Cells are compared by address, not by the value behind them, so a layer's colour can change
// without upsetting the set's order. A field left out here would let records that differ in it
// merge.
auto Key(const stuLineGraphProperty& p) {
  return std::make_tuple(p.color, p.lineWeight, p.layer, p.colorByReference,
                         p.lineWeightByReference, p.colorCell, p.lineWeightCell, p.layerOnCell,
                         p.visible, p.dimmingCell);
}
}  // namespace

bool stuLineGraphProperty::operator<(const stuLineGraphProperty& o) const {
  return Key(*this) < Key(o);
}
bool stuLineGraphProperty::operator==(const stuLineGraphProperty& o) const {
  return Key(*this) == Key(o);
}
}  // namespace Kv

namespace {
std::mutex g_registryLock;
std::map<void*, std::unique_ptr<GraphUnitPropertyManage>>& Registry() {
  // Never deleted, so it stays usable while other static objects are destroyed at exit.
  static auto* registry = new std::map<void*, std::unique_ptr<GraphUnitPropertyManage>>();
  return *registry;
}
}  // namespace

const Kv::stuLineGraphProperty* GraphUnitPropertyManage::GetLineGraphProperty(
    const Kv::stuLineGraphProperty& property) {
  std::lock_guard<std::mutex> guard(m_lock);
  return &*m_records.insert(property).first;
}

size_t GraphUnitPropertyManage::Count() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_records.size();
}

GraphUnitPropertyManage* GraphUnitPropertyManage::ForDisplay(void* displayHandle) {
  std::lock_guard<std::mutex> guard(g_registryLock);
  std::unique_ptr<GraphUnitPropertyManage>& slot = Registry()[displayHandle];
  if (!slot) slot = std::make_unique<GraphUnitPropertyManage>();
  return slot.get();
}

void GraphUnitPropertyManage::ReleaseDisplay(void* displayHandle) {
  std::lock_guard<std::mutex> guard(g_registryLock);
  Registry().erase(displayHandle);
}
