/*
 * Sorts the points of a record's data into two boundaries, the hidden one and the one to compare
 * with, and decides from them whether the record still applies. Both public functions parse the
 * chain anew and share no state. ReadHidden tests the comparison boundary against the filter's,
 * WrittenBoundary tests the hidden one against the clip's. When the answer is false, the output
 * array is left as it was.
 */
#include "dwgbridge/dictionaries/KvInvertedClipRecord.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct Sections {
  bool inverted = false;
  OdGePoint2dArray hidden;
  bool compared = false;
  OdGePoint2dArray compare;
};

Sections Parse(const OdResBuf* chain) {
  Sections s;
  OdGePoint2dArray* points = nullptr;
  for (const OdResBuf* item = chain; item != nullptr; item = item->next().get()) {
    if (item->restype() == 102) {
      const std::string name = item->getString().utf8();
      // A group-102 text of another name closes the open section, so points after it are ignored
      // until a known name comes.
      points = nullptr;
      if (name == "ACAD_INVERTEDCLIP_ROUNDTRIP") {
        s.inverted = true;
        points = &s.hidden;
      } else if (name == "ACAD_INVERTEDCLIP_ROUNDTRIP_COMPARE") {
        s.compared = true;
        points = &s.compare;
      }
    } else if (item->restype() == 10 && points != nullptr) {
      const OdGePoint3d& p = item->getPoint3d();
      points->emplace_back(p.x, p.y);
    }
  }
  return s;
}

// The same points, each within a billionth of its size: the record's values go through the
// same text as the filter's.
bool Same(const OdGePoint2dArray& a, const OdGePoint2dArray& b) {
  auto close = [](double u, double v) {
    // The tolerance grows with the coordinate but never drops below 1e-9: at 5000000 it is 0.005.
    return std::abs(u - v) <= 1e-9 * std::max({1.0, std::abs(u), std::abs(v)});
  };
  if (a.size() != b.size()) return false;
  // Points are compared index by index, so the same outline started at another vertex counts as
  // different.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!close(a[i].x, b[i].x) || !close(a[i].y, b[i].y)) return false;
  return true;
}

}  // namespace

namespace KvInvertedClipRecord {

bool ReadHidden(const OdResBuf* chain, const OdGePoint2dArray& boundary, OdGePoint2dArray& hidden) {
  const Sections s = Parse(chain);
  if (!s.inverted || (s.compared && !Same(s.compare, boundary))) return false;
  hidden = s.hidden.size() >= 2 ? s.hidden : boundary;
  return true;
}

bool WrittenBoundary(const OdResBuf* chain, const OdGePoint2dArray& hidden,
                     OdGePoint2dArray& boundary) {
  const Sections s = Parse(chain);
  if (!s.inverted || (s.hidden.size() >= 2 && !Same(s.hidden, hidden))) return false;
  // Without a boundary of its own the record hid what the filter bounds.
  if (s.hidden.size() < 2 && s.compared && !Same(s.compare, hidden)) return false;
  boundary = s.compared ? s.compare : hidden;
  return true;
}

}  // namespace KvInvertedClipRecord
