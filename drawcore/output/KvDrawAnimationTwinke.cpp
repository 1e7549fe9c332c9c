/*
 * Flashes clones on a window timer. SetCount enters an id and starts the timer if none is running;
 * OnTimer then recolours the entered clones, draws them in one frame and counts them down. The map
 * of counts decides the timer's life: once it is empty, the timer is stopped. SetCount, SetPeriod
 * and StopTimer all go by m_running to know whether a timer was set.
 */
#include "drawcore/output/KvDrawAnimationTwinke.h"

#include <algorithm>
#include <utility>

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/output/KvAnimation.h"
#include "drawcore/output/KvDrawAnimationData.h"

namespace {
// The lowest byte is red, as in a COLORREF: 0x0000FF gives setRGB(255, 0, 0), so the constructor's
// list runs red, green, blue.
QyCmColor ByColour(unsigned long bgr) {
  QyCmColor colour;
  colour.setRGB(static_cast<uint8_t>(bgr & 0xFF), static_cast<uint8_t>((bgr >> 8) & 0xFF),
                static_cast<uint8_t>((bgr >> 16) & 0xFF));
  return colour;
}
}  // namespace

KvDrawAnimationTwinke::KvDrawAnimationTwinke(KvDrawAnimationData* data)
    : m_data(data), m_colours{ByColour(0x0000FF), ByColour(0x00FF00), ByColour(0xFF0000)} {}

void KvDrawAnimationTwinke::SetCount(const QyDbObjectId& id, int count) {
  m_counts[id] = count;
  const HWND window = m_data->ControlWindow();
  // Without a window the count is kept but no timer starts; a later SetCount tries again.
  if (!m_running && window != nullptr) {
    ::SetTimer(window, kTimerId, static_cast<UINT>(m_period), nullptr);
    m_running = true;
  }
}

void KvDrawAnimationTwinke::StopTimer() {
  if (!m_running) return;
  m_running = false;
  if (const HWND window = m_data->ControlWindow()) ::KillTimer(window, kTimerId);
}

void KvDrawAnimationTwinke::RestoreColour(const QyDbObjectId& id) {
  auto record = m_data->Records().find(id);
  if (record == m_data->Records().end() || record->second.clone == nullptr) return;
  QyDbObjectPointer<QyDbEntity> source(id, QyDb::kForRead);
  if (source.object() != nullptr) record->second.clone->setColor(source->color(), true);
}

void KvDrawAnimationTwinke::Remove(const QyDbObjectId& id) {
  RestoreColour(id);
  m_counts.erase(id);
  if (m_counts.empty()) StopTimer();
}

void KvDrawAnimationTwinke::RemoveAll() {
  for (const auto& [id, count] : m_counts) RestoreColour(id);
  m_counts.clear();
  StopTimer();
}

void KvDrawAnimationTwinke::SetColours(const std::vector<unsigned long>& colours) {
  // An empty list is ignored, so m_colours keeps at least one entry for OnTimer to cycle through.
  if (colours.empty()) return;
  m_colours.clear();
  for (unsigned long colour : colours) m_colours.push_back(ByColour(colour));
  m_colourIndex = 0;
}

void KvDrawAnimationTwinke::SetPeriod(int milliseconds) {
  milliseconds = std::max(milliseconds, kMinPeriod);
  if (milliseconds == m_period) return;
  m_period = milliseconds;
  const HWND window = m_data->ControlWindow();
  // An idle timer is left alone: SetCount uses the new m_period when it next starts one.
  if (m_running && window != nullptr) {
    ::KillTimer(window, kTimerId);
    ::SetTimer(window, kTimerId, static_cast<UINT>(m_period), nullptr);
  }
}

void KvDrawAnimationTwinke::OnTimer() {
  KvAnimation frame(m_data);
  frame.StartDraw();
  QyCmColor colour;
  if (m_colourIndex >= 0 && m_colourIndex < static_cast<int>(m_colours.size()))
    colour = m_colours[m_colourIndex];
  else
    colour.setColorIndex(7);
  m_colourIndex = m_colourIndex + 1 >= static_cast<int>(m_colours.size()) ? 0 : m_colourIndex + 1;
  // The old map is walked while m_counts is rebuilt, so an entry survives only by being put back:
  // a count of 0, a missing record or a null clone drops out.
  std::map<QyDbObjectId, int> counts = std::move(m_counts);
  m_counts.clear();
  for (auto [id, count] : counts) {
    if (count == 0) continue;
    // A count of 3 gives three coloured ticks (3 to 2, 2 to 1, 1 to 0) and then the source's
    // colour; -1 is not lowered and goes on.
    if (count > 0) --count;
    auto record = m_data->Records().find(id);
    if (record == m_data->Records().end() || record->second.clone == nullptr) continue;
    record->second.clone->setColor(colour, true);
    if (!record->second.stopped) frame.Draw(id);
    if (count != 0)
      m_counts[id] = count;
    else
      RestoreColour(id);
  }
  frame.EndDraw();
  if (m_counts.empty()) StopTimer();
}
