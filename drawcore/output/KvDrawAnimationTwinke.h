#pragma once
// The flashing of animated clones: each tick of a timer of the control window gives the
// counted clones the next colour of the list and draws a frame; a clone whose count runs out
// gets its source's colour back.
#include <map>
#include <vector>

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectId.h"

class KvDrawAnimationData;

class KvDrawAnimationTwinke {
 public:
  static constexpr unsigned kTimerId = 74567;
  static constexpr int kMinPeriod = 100;

  explicit KvDrawAnimationTwinke(KvDrawAnimationData* data);
  virtual ~KvDrawAnimationTwinke() = default;
  KvDrawAnimationTwinke(const KvDrawAnimationTwinke&) = delete;
  KvDrawAnimationTwinke& operator=(const KvDrawAnimationTwinke&) = delete;

  // One flashing tick.
  void OnTimer();

  // Sets the count (negative: until taken off), replacing one there; starts the timer.
  void SetCount(const QyDbObjectId& id, int count);
  // Takes the id's count off (the clone gets its source's colour back when it has one).
  void Remove(const QyDbObjectId& id);
  void RemoveAll();
  void SetColours(const std::vector<unsigned long>& colours);
  void SetPeriod(int milliseconds);

  int Period() const { return m_period; }
  bool IsRunning() const { return m_running; }
  const std::map<QyDbObjectId, int>& Counts() const { return m_counts; }

 private:
  void StopTimer();
  // The clone of the id takes the colour of its source again.
  void RestoreColour(const QyDbObjectId& id);

  KvDrawAnimationData* m_data;
  std::map<QyDbObjectId, int> m_counts;
  std::vector<QyCmColor> m_colours;
  bool m_running = false;
  int m_period = 500;
  int m_colourIndex = 0;
};
