/*
 * Picks the nearest fitting text for a span, either along its middle or near one end. A box
 * selection gives the candidates, each search sets its own distance limits, and those that pass
 * are collected by their distance from the segment. The chosen id goes into usedTexts, which both
 * searches consult, so a text is given out once and the order of calls decides who gets it. If
 * nothing fits, the caller's string stays as it was.
 */
#include "plugins/sampleapp/CAixsSearch.h"

#include <utility>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "plugins/sampleapp/KvAxisGeometry.h"

namespace {

using sampleapp::NearestMap;
using Candidate = std::pair<QyDbObjectId, CString>;

// The unused texts with a string, read along d, crossing the box, with their extents centre.
template <class Judge>
void Candidates(const QyGePoint3d& low, const QyGePoint3d& high, const resbuf* filter,
                const std::set<QyDbObjectId>& used, const QyGeVector3d& d, Judge&& judge) {
  QyArray<QyDbObjectId> ids;
  sampleapp::SelectIds(&low, &high, filter, ids);
  for (int32_t i = 0; i < ids.length(); ++i) {
    if (used.count(ids[i]) != 0) continue;
    QyDbObjectPointer<QyDbText> text(ids[i], QyDb::kForRead);
    if (text.openStatus() != Qycore::eOk) continue;
    const TCHAR* string = text->textStringConst();
    // The null test must come first, as the next one reads the first character.
    if (string == nullptr || string[0] == 0 || !sampleapp::ReadsAlong(text.object(), d)) continue;
    QyGePoint3d centre;
    if (!sampleapp::ExtentsCentre(text.object(), centre)) continue;
    judge(ids[i], CString(string), centre);
  }
}

// The map is keyed by distance, and its first entry is taken as the nearest.
void Take(const NearestMap<Candidate>& found, std::set<QyDbObjectId>& used, CString& text) {
  if (found.empty()) return;
  text = found.begin()->second.second;
  used.insert(found.begin()->second.first);
}

}  // namespace

void CAixsSearch::findMidText(const QyGePoint3d& start, const QyGePoint3d& end,
                              const resbuf* filter, CString& text) {
  QyGePoint3d low, high;
  sampleapp::SpanSearchBox(start, end, low, high);
  NearestMap<Candidate> found;
  Candidates(low, high, filter, usedTexts, start - end,
             [&](const QyDbObjectId& id, const CString& string, const QyGePoint3d& c) {
               // Measured from the text's centre to the closest point of the segment; a distance
               // of exactly 500 is already too far.
               const double g = sampleapp::NearestOnSegment(start, end, c).distanceTo(c);
               if (g < 500) found.emplace(g, Candidate(id, string));
             });
  Take(found, usedTexts, text);
}

void CAixsSearch::findEndText(const QyGePoint3d& first, const QyGePoint3d& second,
                              const resbuf* filter, CString& text, bool left) {
  const double b = first.distanceTo(second);
  // a and z are the span's left and right ends, whichever way round the caller passed the points.
  const QyGePoint3d a = sampleapp::LeftEnd(first, second);
  const QyGePoint3d z = sampleapp::RightEnd(first, second);
  QyGePoint3d low, high;
  sampleapp::TurnedSquare(left ? a : z, 3000, low, high);
  const QyGeTol tolerance(0.01);
  NearestMap<Candidate> found;
  Candidates(low, high, filter, usedTexts, first - second,
             [&](const QyDbObjectId& id, const CString& string, const QyGePoint3d& c) {
               const QyGePoint3d k = sampleapp::NearestOnSegment(first, second, c);
               // A centre beyond an end has that end as its closest point, so such a text is
               // dropped. On a span from (0, 0) to (6000, 0), a centre at (1000, 400) gives k =
               // (1000, 0), toA = 1000 and g = 400, which passes for the left end.
               if (k.isEqualTo(first, tolerance) || k.isEqualTo(second, tolerance)) return;
               const double toA = k.distanceTo(a), toB = k.distanceTo(z), g = k.distanceTo(c);
               // The right end's limit grows with the span's length, the left end's does not.
               const bool taken = left ? toA < toB && g < 1000 && toA < b / 2
                                       : toA > toB && g < 1000 * b && toB < b / 2;
               if (taken) found.emplace(g, Candidate(id, string));
             });
  Take(found, usedTexts, text);
}
