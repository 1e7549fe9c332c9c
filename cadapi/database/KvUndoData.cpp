#include "cadapi/database/KvUndoData.h"

KvUndoData::~KvUndoData() {
  for (Unit* unit : m_units) delete unit;
  m_units.clear();
}

bool KvUndoData::LoadSpilled(const CString*, bool* found) {
  if (found != nullptr) *found = false;
  return false;
}

void KvUndoData::PushUnit(Unit* unit) {
  if (unit == nullptr) return;
  m_units.push_back(unit);
  const auto n = static_cast<int64_t>(m_units.size());
  if (n < m_limit) return;
  // Keep about a hundred of the newest units in memory once there are many, and leave in whole
  // batches; stop once what is left would not fill a batch and its margin.
  const int64_t m = n <= 200 ? n : n - 100;
  int32_t i = 0;
  for (int64_t j = 0; j < m && !m_units.empty(); ++j) {
    if (i == 0) BeginSpill();
    Unit* oldest = m_units.front();
    m_units.pop_front();
    SpillUnit(oldest);
    delete oldest;
    if (i < kBatchSize) {
      ++i;
      continue;
    }
    i = 0;
    // A batch that could not leave memory is back in the stack: no more this time.
    if (!EndSpill() || m - j < kBatchSize + 100) break;
  }
  if (i != 0) EndSpill();
}

bool KvUndoData::PopUnit() {
  if (m_units.empty()) return false;
  delete m_units.back();
  m_units.pop_back();
  return true;
}

void KvUndoData::ClearUnits() {
  for (Unit* unit : m_units) delete unit;
  m_units.clear();
  ClearSpilled();
}

namespace KvUndoValue {
Kind Of(int code) {
  if ((code >= 310 && code <= 319) || code == 1004) return kChunk;
  if (code == -1 || code == -2) return kName;
  switch (Kv::DXFToType(code)) {
    case KvRb::kReal:
      return kReal;
    case KvRb::kPoint2d:
    case KvRb::kPoint3d:
      return kPoint;
    case KvRb::kShort:
      return kShort;
    case KvRb::kString:
    case 5020:
    case -4:
      return kText;
    case KvRb::kEntityName:
    case 5007:
      return kName;
    case KvRb::kLong:
      return kLong;
    default:
      return KvRb::IsIdCode(code) ? kId : kNone;
  }
}
}  // namespace KvUndoValue
