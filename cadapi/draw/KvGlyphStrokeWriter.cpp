/*
 * Maps glyph strokes and single lines through an affine map and hands them to a graph unit writer,
 * as polylines or as curve pieces. Both entry points fill one shared point buffer and then call
 * Write, which reads it. The writer and the original parameter block must outlive the object,
 * because the destructor uses both.
 */
#include "cadapi/draw/KvGlyphStrokeWriter.h"

#include <memory>

#include "kernel/builder/GraphUnitOpt.h"

namespace {
QyGePoint2d At(const KvText::Affine& map, double x, double y) {
  double ox = 0.0, oy = 0.0;
  map.Apply(x, y, ox, oy);
  return QyGePoint2d(ox, oy);
}
}  // namespace

KvGlyphStrokeWriter::KvGlyphStrokeWriter(GraphUnitOpt* writer, const Kv::stuDisplayParam* param,
                                         bool asPieces)
    : m_writer(writer), m_param(param), m_asPieces(asPieces), m_solid(*param) {
  // Only the copy loses its pattern; the block behind m_param is left as it was.
  m_solid.dashes.clear();
  m_solid.complexDashes.clear();
  m_solid.lineTypeSpace = 0.0;
  m_writer->SetDisplayParam(&m_solid);
}

KvGlyphStrokeWriter::~KvGlyphStrokeWriter() { m_writer->SetDisplayParam(m_param); }

void KvGlyphStrokeWriter::Strokes(const stuShxPline* record, const KvText::Affine& map) {
  for (; record != nullptr; record = record->next) {
    // A record with fewer than two points or without coordinates is skipped, and the rest of the
    // chain is still drawn.
    if (record->count < 2 || record->x == nullptr || record->y == nullptr) continue;
    m_points.clear();
    for (uint32_t i = 0; i < record->count; ++i)
      m_points.push_back(At(map, record->X(i), record->Y(i)));
    Write();
  }
}

void KvGlyphStrokeWriter::Line(double x1, double y1, double x2, double y2,
                               const KvText::Affine& map) {
  m_points = {At(map, x1, y1), At(map, x2, y2)};
  Write();
}

void KvGlyphStrokeWriter::Write() {
  if (!m_asPieces) {
    m_writer->Lines(m_points, false, false);
    return;
  }
  auto pieces = std::make_unique<SpaceData::stuCurvePiecesPropery>();
  SpaceData::stuCurvePiecesPropery::Piece piece;
  for (const QyGePoint2d& p : m_points) {
    piece.x.push_back(p.x);
    piece.y.push_back(p.y);
  }
  pieces->pieces.push_back(std::move(piece));
  m_writer->CurvePieces(std::move(pieces));
}
