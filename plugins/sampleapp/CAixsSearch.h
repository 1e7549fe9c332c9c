#pragma once
// The texts beside the spans of an axis grid, handed out over one run: a text given to one span
// or end is never given to another.
#include <set>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

struct resbuf;

class CAixsSearch {
 public:
  CAixsSearch() = default;
  virtual ~CAixsSearch() = default;
  CAixsSearch(const CAixsSearch&) = delete;
  CAixsSearch& operator=(const CAixsSearch&) = delete;

  // The text reading along the span P-Q nearest to it, within 500.
  void findMidText(const QyGePoint3d& start, const QyGePoint3d& end, const resbuf* filter,
                   CString& text);
  // The text reading along U-V beside its left (or right) half, whose centre projects inside
  // the span.
  void findEndText(const QyGePoint3d& first, const QyGePoint3d& second, const resbuf* filter,
                   CString& text, bool left);

  std::set<QyDbObjectId> usedTexts;
};
