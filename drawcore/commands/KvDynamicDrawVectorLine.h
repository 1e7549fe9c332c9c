#pragma once
// The temporary lines a host draws over one control's view (KvDraw::DrawVectorLine and
// DrawVectorCircle): one object per display, found again by its class, owned by the display's
// list from the first line on and emptied, not removed, when the lines are cleared.
#include <cstdint>
#include <vector>

#include "geometry/api/QyGePoint3d.h"
#include "kernel/desktop/KvTempDisplayObject.h"

class KvDynamicDrawVectorLine : public KvTempDisplayObject {
  KV_DECLARE_DYNAMIC(KvDynamicDrawVectorLine)

 public:
  // Drawing coordinates; the colour is 0x00BBGGRR.
  struct Line {
    QyGePoint3d start;
    QyGePoint3d end;
    uint32_t colour;
  };

  explicit KvDynamicDrawVectorLine(void* displayHandle) : KvTempDisplayObject(displayHandle) {}

  // The first vector-line object of the display; null when it has none.
  static KvDynamicDrawVectorLine* Find(void* displayHandle);
  // The first one, or a new one handed to the display's list; null without a display.
  static KvDynamicDrawVectorLine* FindOrAppend(void* displayHandle);

  void Add(const Line& line) { m_lines.push_back(line); }
  void Clear() { m_lines.clear(); }
  const std::vector<Line>& Lines() const { return m_lines; }

  // Each line in its colour, one pixel wide, in the order added; the z coordinates are not
  // used. Nothing without a view.
  void Draw(CDC* dc) override;

 private:
  std::vector<Line> m_lines;
};
