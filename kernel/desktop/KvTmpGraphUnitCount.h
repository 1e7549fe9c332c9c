#pragma once
// The desktop kernel's count of the graph units one regeneration writes for dashed wide
// polyline segments. Each dash of a wide segment is a filled unit of its own, so a drawing of
// many long wide dashed polylines could swamp the display data: once the count reaches the
// limit, further wide segments are drawn as solid fills instead.
//
// A regeneration holds one object of this class while it writes units; the count starts at 0
// with it, and the count of an enclosing regeneration is put back when it goes. Drawing runs
// on one thread at a time, as the graph-unit builder does.
#include <cstdint>

class KvTmpGraphUnitCount {
 public:
  // The limit until one is set.
  static constexpr uint64_t kDefaultPolylineWidthDashedLineMax = 200000;

  KvTmpGraphUnitCount();
  ~KvTmpGraphUnitCount();
  KvTmpGraphUnitCount(const KvTmpGraphUnitCount&) = delete;
  KvTmpGraphUnitCount& operator=(const KvTmpGraphUnitCount&) = delete;

  // Whether dashed wide units may still be written: the count is below the limit.
  static bool IsInPolylineWidthDashedLineNum();
  static void AddPolylineWidthDashedLineNum(uint64_t count);
  static uint64_t GetPolylineWidthDashedLineNum();
  static void SetPolylineWidthDashedLineMax(uint64_t limit);
  static uint64_t GetPolylineWidthDashedLineMax();

 private:
  uint64_t m_saved;
};
