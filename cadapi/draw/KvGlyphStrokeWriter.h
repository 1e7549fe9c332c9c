#pragma once
// Writes the strokes of SHX glyphs as polyline graph units in document coordinates, drawn
// continuous whatever the traits' linetype (glyphs are never dashed). The writer is pointed at
// a continuous copy of the display parameters for the life of the object and back at the
// traits' own block afterwards.
#include <vector>

#include "kernel/builder/KvDisplayParam.h"
#include "kernel/builder/KvTextStrokes.h"

class GraphUnitOpt;

class KvGlyphStrokeWriter {
 public:
  // With `asPieces` every stroke goes to the writer as one polyline piece of curves for a
  // collector (GraphUnitOpt::CurvePieces) instead.
  KvGlyphStrokeWriter(GraphUnitOpt* writer, const Kv::stuDisplayParam* param,
                      bool asPieces = false);
  KvGlyphStrokeWriter(const KvGlyphStrokeWriter&) = delete;
  KvGlyphStrokeWriter& operator=(const KvGlyphStrokeWriter&) = delete;
  ~KvGlyphStrokeWriter();

  // Every stroke record of a glyph through the map (glyph units to document units).
  void Strokes(const stuShxPline* record, const KvText::Affine& map);
  // One line of its own (an underline or overline) in glyph units through the map.
  void Line(double x1, double y1, double x2, double y2, const KvText::Affine& map);

 private:
  // The stroke gathered in m_points, written as the writer is asked to take it.
  void Write();

  GraphUnitOpt* m_writer;
  const Kv::stuDisplayParam* m_param;
  bool m_asPieces;
  Kv::stuDisplayParam m_solid;
  std::vector<QyGePoint2d> m_points;
};
