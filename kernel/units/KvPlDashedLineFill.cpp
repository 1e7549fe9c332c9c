/*
 * Builds the buffers of a dashed wide polyline and groups them for index gathering. The inherited
 * buffer list owns the buffers, while the segment, triangle and text lists hold the same pointers,
 * so they must be dropped whenever the owning list has been emptied. A piece or stroke run that
 * cannot be stored does not fail the build.
 */
#include "kernel/units/KvPlDashedLineFill.h"

#include "kernel/space/KvVBOObject.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/units/KvGraphUnitRuns.h"

KvPlDashedLineFill::~KvPlDashedLineFill() {
  m_segments.clear();
  m_triangles.clear();
  m_texts.clear();
}

void KvPlDashedLineFill::DropStaleSubLists() {
  if (m_vbos.empty()) {
    m_segments.clear();
    m_triangles.clear();
    m_texts.clear();
  }
}

// Stale pointers go first, because the loop below dereferences the entries of the sub-lists.
void KvPlDashedLineFill::AddDrawIndex(KvGraphUnitDrawContent*) {
  DropStaleSubLists();
  for (const KvVboList* list : {&m_segments, &m_triangles, &m_texts})
    for (KvVBOObject* vbo : *list)
      if (vbo != nullptr) vbo->AddIndex();
}

bool KvPlDashedLineFill::BuildPlDashedLineFill(const SpaceData::stuPlDashedLineFillPropery* fill,
                                               double z, GraphUnitOpt* builder, int32_t width) {
  FreeVbo();
  m_segments.clear();
  m_triangles.clear();
  m_texts.clear();
  m_width = width;
  KvGraphUnitBuild::Target target;
  // Nothing to draw counts as success and leaves all the lists empty.
  if (fill == nullptr || !KvGraphUnitBuild::TargetOf(builder, m_layerKey, target)) return true;

  constexpr uint32_t kAbsent = SpaceData::c_uiInvalidCoordinateValue;
  for (const SpaceData::stuPlDashedLineFillProperyUnit* piece = fill->first; piece != nullptr;
       piece = piece->next) {
    // A centre segment with an absent end was clipped away; drawing it would put a line
    // at the marker value outside the logic space.
    if (piece->x1 != kAbsent && piece->y1 != kAbsent && piece->x2 != kAbsent &&
        piece->y2 != kAbsent) {
      const KvGraphUnitBuild::Segment centre{double(piece->x1), double(piece->y1), z,
                                             double(piece->x2), double(piece->y2), z};
      KvVboList segment;
      if (!KvGraphUnitBuild::AppendLineSegments(
              target, 1, [&](uint64_t) { return centre; }, segment))
        continue;
      // The pointers are copied before the splice, which empties the local list.
      m_segments.insert(m_segments.end(), segment.begin(), segment.end());
      m_vbos.splice(m_vbos.end(), segment);
    }
    const auto* xs = reinterpret_cast<const uint32_t*>(piece->x);
    const auto* ys = reinterpret_cast<const uint32_t*>(piece->y);
    KvGraphUnitBuild::TriangulateToVbo(xs, ys, piece->count, z, target, m_triangles);
  }
  // Added once after the loop, so the owning list holds the centre segments, then the triangles,
  // then the text strokes.
  m_vbos.insert(m_vbos.end(), m_triangles.begin(), m_triangles.end());
  for (const SpaceData::stuShxTextProperyUnit* run = fill->shapes; run != nullptr;
       run = run->next) {
    // A stroke needs at least two points.
    if (run->count < 2) continue;
    KvVboList strokes;
    if (!KvGraphUnitBuild::AppendRun(target, run, z, strokes)) continue;
    m_texts.insert(m_texts.end(), strokes.begin(), strokes.end());
    m_vbos.splice(m_vbos.end(), strokes);
  }
  return true;
}
