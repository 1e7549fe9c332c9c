/*
 * Converts hatches with their loops, gradient and pattern lines. Reading copies the kit's values
 * and wraps copies of the edge curves. Writing builds the loops first, then the gradient, then the
 * pattern, whose lines are first freed of the hatch's scale and angle. Writing may take two
 * passes: the first hands over exact edges, and if the kit then refuses the pattern, the hatch is
 * erased and built again with its edge loops sampled into polylines. Kit errors caught while
 * writing go to the debug output, and the conversion carries on.
 */
#include "dwgbridge/creators/CreatorOdDbHatch.h"

#include <cmath>
#include <memory>
#include <string>

#include "cadapi/hatch/QyDbHatch.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdEnumValue.h"
#include "dwgbridge/values/KvColorConvert.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/values/KvOdText.h"
#include "geometry/api/QyGeEntity2dImp.h"
#include "geometry/kit/OdGeCircArc2d.h"
#include "geometry/kit/OdGeEllipArc2d.h"
#include "geometry/kit/OdGeLineSeg2d.h"
#include "geometry/kit/OdGeNurbCurve2d.h"
#include "platform/win/Debug.h"

namespace {

void Report(const std::string& text) { OutputDebugStringA(text.c_str()); }

// Counter-clockwise for a positive angle in radians: (1, 0) turned by pi/2 gives (0, 1).
OdGeVector2d Rotated(const OdGeVector2d& v, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return OdGeVector2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

// The edge curve of the geometry library around a copy of the kit edge; null for another kind.
void* EdgeOd2Qy(const OdGeCurve2d* edge, int& type) {
  // The curve is returned as a void pointer, so the type set here is the only record of its class.
  // It must travel with the curve, as casting and deleting both depend on it. The type is left
  // unchanged when null is returned.
  switch (edge->type()) {
    case OdGe::kLineSeg2d:
      type = KvHatchEdge::kLine;
      return new KvHatchEdge::LineSeg(edge->copy());
    case OdGe::kCircArc2d:
      type = KvHatchEdge::kCircArc;
      return new KvHatchEdge::CircArc(edge->copy());
    case OdGe::kEllipArc2d:
      type = KvHatchEdge::kEllipArc;
      return new KvHatchEdge::EllipArc(edge->copy());
    case OdGe::kNurbCurve2d:
      type = KvHatchEdge::kNurbs;
      return new KvHatchEdge::NurbCurve(edge->copy());
    default:
      return nullptr;
  }
}

// A copy of the kit curve the edge holds; null for an edge type outside 1-4.
OdGeCurve2d* EdgeQy2Od(void* edge, int type) {
  // The type must be the one stored with this edge, because the casts are unchecked. The caller
  // owns the returned copy.
  switch (type) {
    case KvHatchEdge::kLine:
      return new OdGeLineSeg2d(static_cast<KvHatchEdge::LineSeg*>(edge)->imp()->GetOdGeLineSeg2d());
    case KvHatchEdge::kCircArc:
      return new OdGeCircArc2d(static_cast<KvHatchEdge::CircArc*>(edge)->imp()->GetOdGeCircArc2d());
    case KvHatchEdge::kEllipArc:
      return new OdGeEllipArc2d(
          static_cast<KvHatchEdge::EllipArc*>(edge)->imp()->GetOdGeEllipArc2d());
    case KvHatchEdge::kNurbs:
      return new OdGeNurbCurve2d(
          static_cast<KvHatchEdge::NurbCurve*>(edge)->imp()->GetOdGeNurbCurve2d());
    default:
      return nullptr;
  }
}

// Sample points of one edge curve; nothing for an edge type outside 1-4.
void SampleEdge(void* edge, int type, QyArray<QyGePoint2d>& points) {
  // The parameters are required by the call and then dropped. The caller passes one points array
  // for all edges of a loop, so the points must gather there in edge order.
  QyArray<double> params;
  switch (type) {
    case KvHatchEdge::kLine:
      static_cast<KvHatchEdge::LineSeg*>(edge)->InnerGetSamplePoints(0.5, points, params);
      break;
    case KvHatchEdge::kCircArc:
      static_cast<KvHatchEdge::CircArc*>(edge)->InnerGetSamplePoints(0.5, points, params);
      break;
    case KvHatchEdge::kEllipArc:
      static_cast<KvHatchEdge::EllipArc*>(edge)->InnerGetSamplePoints(0.5, points, params);
      break;
    case KvHatchEdge::kNurbs:
      static_cast<KvHatchEdge::NurbCurve*>(edge)->InnerGetSamplePoints(0.5, points, params);
      break;
    default:
      break;
  }
}

}  // namespace

QyDbEntity* CreatorOdDbHatch::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbHatchPtr od = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDbHatch>();
  // The arguments are the value, the lowest and highest accepted, and the fallback: a style
  // outside kNormal to kIgnore is read as kNormal. The other enumerations here are handled the
  // same way.
  qy->setHatchStyle(
      OdEnumValue(od->hatchStyle(), QyDbHatch::kNormal, QyDbHatch::kIgnore, QyDbHatch::kNormal));
  qy->setHatchObjectType(OdEnumValue(od->hatchObjectType(), QyDbHatch::kHatchObject,
                                     QyDbHatch::kGradientObject, QyDbHatch::kHatchObject));
  const CString name = KvOdText::ToCString(od->patternName());
  qy->setPattern(OdEnumValue(od->patternType(), QyDbHatch::kUserDefined, QyDbHatch::kCustomDefined,
                             QyDbHatch::kPreDefined),
                 name);
  qy->setPatternAngle(od->patternAngle());
  // One kit value serves as scale and as spacing.
  qy->setPatternScale(od->patternScale());
  qy->setPatternDouble(od->patternDouble());
  qy->setPatternSpace(od->patternScale());
  qy->setPixelSize(od->pixelSize());
  // Without a seed point the default point below is never compared with a vertex; each use tests
  // haveSeed first.
  const bool haveSeed = od->numSeedPoints() > 0;
  const OdGePoint2d seed = haveSeed ? od->getSeedPointAt(0) : OdGePoint2d();
  if (od->isGradient()) {
    qy->setGradient(OdEnumValue(od->gradientType(), QyDbHatch::kPreDefinedGradient,
                                QyDbHatch::kUserDefinedGradient, QyDbHatch::kPreDefinedGradient),
                    KvOdText::ToCString(od->gradientName()));
    qy->setGradientAngle(od->gradientAngle());
    qy->setGradientShift(od->gradientShift());
    qy->setGradientOneColorMode(od->getGradientOneColorMode());
    if (od->getGradientOneColorMode()) qy->setShadeTintValue(od->getShadeTintValue());
    std::vector<OdCmColor> colors;
    std::vector<double> values;
    od->getGradientColors(colors, values);
    QyArray<QyCmColor> qyColors;
    QyArray<double> qyValues;
    for (const auto& c : colors) qyColors.append(OdColorToQyColor(c));
    for (double v : values) qyValues.append(v);
    qy->setGradientColors(qyColors, qyValues);
  }
  for (int i = 0; i < od->numLoops(); ++i) {
    const int32_t loopType = od->loopTypeAt(i);
    // The loop type is a set of flags, so the polyline bit is tested on its own and may come with
    // others. It decides which getLoopAt overload fits the loop.
    if (loopType & OdDbHatch::kPolyline) {
      int32_t type = 0;
      OdGePoint2dArray vertices;
      std::vector<double> bulges;
      od->getLoopAt(i, type, vertices, bulges);
      std::size_t count = vertices.size();
      // A closing vertex at the first seed point is left out.
      if (haveSeed && count > 0 &&
          vertices[count - 1].isEqualTo(seed, QyGeContext::gTol.equalPoint()))
        --count;
      QyArray<QyGePoint2d> qyVertices;
      QyArray<double> qyBulges;
      for (std::size_t j = 0; j < count; ++j) {
        qyVertices.append(KvGe::ToQy(vertices[j]));
        // The kit may give fewer bulges than vertices, or none. The array then stays shorter; the
        // way back fills the gap with 0.
        if (j < bulges.size()) qyBulges.append(bulges[j]);
      }
      qy->appendLoop(type, qyVertices, qyBulges);
      continue;
    }
    int32_t type = 0;
    OdDbHatch::EdgeArray edges;
    od->getLoopAt(i, type, edges);
    QyArray<void*> curves;
    QyArray<int> types;
    // An edge loop is carried over whole or not at all, since a loop with a missing edge would no
    // longer be closed.
    bool complete = true;
    for (const OdGeCurve2d* edge : edges) {
      int edgeType = 0;
      void* curve = EdgeOd2Qy(edge, edgeType);
      if (curve == nullptr) {
        complete = false;
        break;
      }
      curves.append(curve);
      types.append(edgeType);
    }
    if (!complete) {
      // The curves made before the unknown edge have no other owner yet, and each is deleted
      // through its own type. Once appendLoop has been given the curves, nothing here frees them.
      for (int32_t k = 0; k < curves.length(); ++k) KvHatchEdge::Delete(curves[k], types[k]);
      continue;
    }
    qy->appendLoop(type, curves, types);
  }
  // The lines are copied just as the kit returns them; scale and angle are taken out only on the
  // way back, in PatternLinesQy2Od.
  for (int i = 0; i < od->numPatternDefinitions(); ++i) {
    double angle = 0.0, baseX = 0.0, baseY = 0.0, offsetX = 0.0, offsetY = 0.0;
    std::vector<double> dashes;
    od->getPatternDefinitionAt(i, angle, baseX, baseY, offsetX, offsetY, dashes);
    QyArray<double> qyDashes;
    for (double d : dashes) qyDashes.append(d);
    qy->addPatternDefinition(angle, baseX, baseY, offsetX, offsetY, qyDashes);
  }
  qy->imp()->m_elevation = od->elevation();  // no elevation setter in every family
  qy->setNormal(KvGe::ToQy(od->normal()));
  ReadEntityDataOd2Kv(qy.get(), od.get(), block, false, false);
  return qy.release();
}

// Turns lines stored with the hatch's scale and angle applied into the bare pattern definition, in
// place. Running it twice on the same lines would take both out twice.
void CreatorOdDbHatch::PatternLinesQy2Od(OdHatchPattern& lines, double scale, double angle) {
  // Repeats the guard of hatchQy2Od, so a direct caller cannot cause a division by 0 either.
  if (!std::isfinite(scale) || scale == 0.0) scale = 1.0;
  if (!std::isfinite(angle)) angle = 0.0;
  for (OdHatchPatternLine& line : lines) {
    // The offset is turned by the full line angle, so this must come before the pattern angle is
    // subtracted. With scale 2, pattern angle pi/2, line angle pi/2, offset (-4, 0), base point
    // (0, 6) and a dash of 3, the result is angle 0, offset (0, 2), base point (3, 0) and a dash
    // of 1.5.
    line.m_patternOffset = Rotated(line.m_patternOffset, -line.m_dLineAngle);
    line.m_dLineAngle -= angle;
    line.m_patternOffset = line.m_patternOffset * (1.0 / scale);
    // The base point is turned by the pattern angle alone, while the offset ends up measured along
    // and across its own line.
    line.m_basePoint = OdGePoint2d() + Rotated(line.m_basePoint.asVector(), -angle) * (1.0 / scale);
    for (double& d : line.m_dashes) d /= scale;
  }
}

namespace {

// The loops of the hatch into the kit's: polylines as they are, edge loops edge by edge, and an
// edge loop sampled into a polyline when asked to or when the kit refuses its edges. Whether a
// loop was sampled.
bool AppendLoopsQy2Od(QyDbHatch* qy, OdDbHatch* od, bool approximate) {
  bool approximated = false;
  for (int i = 0; i < qy->numLoops(); ++i) {
    const int32_t loopType = qy->loopTypeAt(i);
    if (loopType & KvHatchLoop::kPolyline) {
      int32_t type = 0;
      QyArray<QyGePoint2d> vertices;
      QyArray<double> bulges;
      qy->getLoopAt(i, type, vertices, bulges);
      OdGePoint2dArray odVertices;
      std::vector<double> odBulges;
      for (int32_t j = 0; j < vertices.length(); ++j) {
        odVertices.push_back(KvGe::ToOd(vertices[j]));
        // The kit is given one bulge per vertex; a missing one becomes 0, a straight segment.
        odBulges.push_back(j < bulges.length() ? bulges[j] : 0.0);
      }
      try {
        od->appendLoop(type, odVertices, odBulges);
      } catch (const OdError& e) {
        // A refused polyline is reported and left out. It has no edges to sample, so it does not
        // count as sampled.
        Report("Error: " + std::string(e.description()));
      }
      continue;
    }
    int32_t type = 0;
    QyArray<void*> edges;
    QyArray<int> types;
    qy->getLoopAt(i, type, edges, types);
    // On the second pass this is already true, and the exact edges are not tried again.
    bool sample = approximate;
    if (!approximate) {
      OdDbHatch::EdgeArray odEdges;
      bool known = true;
      for (int32_t k = 0; k < edges.length() && known; ++k) {
        OdGeCurve2d* copy = EdgeQy2Od(edges[k], types[k]);
        if (copy == nullptr)
          known = false;
        else
          odEdges.push_back(copy);
      }
      // A loop with an edge of unknown type is dropped without sampling, as SampleEdge would give
      // no points for that edge and leave a gap. The copies made so far are deleted.
      if (!known) {
        for (OdGeCurve2d* e : odEdges) delete e;
        continue;
      }
      try {
        od->appendLoop(type, odEdges);
      } catch (const OdError& e) {
        // After a refusal the copies are freed here, and the sampling below works from the hatch's
        // own edges. After a success they are left to the kit's hatch.
        for (OdGeCurve2d* c : odEdges) delete c;
        Report("Error: " + std::string(e.description()));
        sample = true;
      }
    }
    if (!sample) continue;
    approximated = true;
    QyArray<QyGePoint2d> points;
    for (int32_t k = 0; k < edges.length(); ++k) SampleEdge(edges[k], types[k], points);
    // Fewer than three points enclose no area. The loop is left out but still counts as sampled.
    if (points.length() < 3) continue;
    OdGePoint2dArray odVertices;
    for (int32_t k = 0; k < points.length(); ++k) odVertices.push_back(KvGe::ToOd(points[k]));
    try {
      // The loop now consists of vertices, so the polyline flag is added to its type. The empty
      // bulge list means straight segments between the sample points.
      od->appendLoop(type | OdDbHatch::kPolyline, odVertices, std::vector<double>());
    } catch (const OdError& e) {
      Report("Error: " + std::string(e.description()));
    }
  }
  return approximated;
}

// The gradient's type, name, angle, shift, one-colour tint and colours.
void GradientQy2Od(QyDbHatch* qy, OdDbHatch* od) {
  od->setGradient(OdEnumValue(qy->gradientType(), OdDbHatch::kPreDefinedGradient,
                              OdDbHatch::kUserDefinedGradient, OdDbHatch::kPreDefinedGradient),
                  KvOdText::FromCString(qy->gradientName()));
  od->setGradientAngle(qy->gradientAngle());
  od->setGradientShift(qy->gradientShift());
  od->setGradientOneColorMode(qy->getGradientOneColorMode());
  if (qy->getGradientOneColorMode()) od->setShadeTintValue(qy->getShadeTintValue());
  QyArray<QyCmColor> colors;
  QyArray<double> values;
  qy->getGradientColors(colors, values);
  // Each colour needs its value, so lists that are empty or differ in length are not written.
  if (colors.length() > 0 && colors.length() == values.length()) {
    std::vector<OdCmColor> odColors;
    std::vector<double> odValues;
    for (int32_t k = 0; k < colors.length(); ++k) {
      const QyCmColor& c = colors[k];
      if (c.colorMethod() == 3)
        odColors.push_back(OdCmColor(c.red(), c.green(), c.blue()));
      else
        odColors.push_back(QyColorToOdColor(c));
      odValues.push_back(values[k]);
    }
    try {
      od->setGradientColors(static_cast<unsigned>(odColors.size()), odColors.data(),
                            odValues.data());
    } catch (const OdError&) {
      // Refused colours do not fail the hatch; the rest of the gradient stays set.
      Report("Error pOd->setGradientColors(values.length(),pOdColors,pValues);");
    }
  }
}

// The pattern lines as the hatch stores them.
OdHatchPattern PatternDefinitionsQy2Od(QyDbHatch* qy) {
  OdHatchPattern lines;
  for (int i = 0; i < qy->numPatternDefinitions(); ++i) {
    OdHatchPatternLine line;
    double baseX = 0.0, baseY = 0.0, offsetX = 0.0, offsetY = 0.0;
    QyArray<double> dashes;
    // These values still contain the hatch's scale and angle until PatternLinesQy2Od has run.
    qy->getPatternDefinitionAt(i, line.m_dLineAngle, baseX, baseY, offsetX, offsetY, dashes);
    line.m_basePoint = OdGePoint2d(baseX, baseY);
    line.m_patternOffset = OdGeVector2d(offsetX, offsetY);
    for (int32_t k = 0; k < dashes.length(); ++k) line.m_dashes.push_back(dashes[k]);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

OdDbHatchPtr CreatorOdDbHatch::hatchQy2Od(QyDbHatch* qy, OdDbBlockTableRecord* block,
                                          bool approximate) {
  // A hatch written without a block takes its defaults and its pattern manager from the
  // converter's database.
  OdDbDatabase* db = block ? block->database() : m_pConverter->odDatabase();
  OdDbHatchPtr od = OdDbHatch::createObject();
  // Comes first, so that the values set below replace the defaults.
  if (db) od->setDatabaseDefaults(db);
  // The CAD API's values may come from any file: one beyond the kit's enumeration is its default.
  od->setHatchStyle(
      OdEnumValue(qy->hatchStyle(), OdDbHatch::kNormal, OdDbHatch::kIgnore, OdDbHatch::kNormal));
  // In a DWF export every hatch is written as a plain one. The gradient test below asks the kit's
  // hatch, not the source, so the gradient data is then skipped as well.
  od->setHatchObjectType(m_pConverter->dwfExportMark() != 0
                             ? OdDbHatch::kHatchObject
                             : OdEnumValue(qy->hatchObjectType(), OdDbHatch::kHatchObject,
                                           OdDbHatch::kGradientObject, OdDbHatch::kHatchObject));
  od->setPixelSize(qy->pixelSize());
  // The loops are passed as bare geometry without the objects they came from, so there is nothing
  // for the hatch to follow.
  od->setAssociative(false);
  const bool approximated = AppendLoopsQy2Od(qy, od.get(), approximate);
  if (od->isGradient()) GradientQy2Od(qy, od.get());
  OdHatchPattern lines = PatternDefinitionsQy2Od(qy);
  // The kit divides nothing by a scale of 0: the scale becomes 1 throughout.
  double scale = qy->patternScale();
  if (!std::isfinite(scale) || scale == 0.0) scale = 1.0;
  const double angle = std::isfinite(qy->patternAngle()) ? qy->patternAngle() : 0.0;
  PatternLinesQy2Od(lines, scale, angle);
  const OdString name = KvOdText::FromCString(qy->patternName());
  const bool hasLines = !lines.empty();
  bool failed = false;
  const int patternType = qy->patternType();
  // Tested before the pattern type: a solid fill needs only its name, and any pattern lines are
  // ignored.
  if (qy->isSolid()) {
    try {
      od->setPattern(OdEnumValue(patternType, OdDbHatch::kUserDefined, OdDbHatch::kCustomDefined,
                                 OdDbHatch::kPreDefined),
                     name);
    } catch (const OdError&) {
      Report("Error pOd->setPattern((OdDbHatch::HatchPatternType)patType, sPatternName) ");
      failed = true;
    }
  } else if (patternType == QyDbHatch::kCustomDefined && hasLines) {
    try {
      // The key is in lower case, so names that differ only in the case of ASCII letters share one
      // counter.
      const std::string key = OdCodePage::asciiLower(name.utf8());
      // The counter lives in the converter and runs across hatches, giving each custom hatch its
      // own pattern even where equal names hide different lines. The first "Brick" keeps its name,
      // a following "BRICK" becomes "BRICK1", and a third "Brick" becomes "Brick2".
      int& used = m_pConverter->customPatternNames()[key];
      OdString kitName = name;
      if (used > 0) kitName = OdString(name.utf8() + std::to_string(used));
      // Raised before the calls that can throw, so a name that may already be with the manager is
      // not given out again. If "Brick" fails on the first pass, the second pass uses "Brick1".
      ++used;
      OdHatchPatternManager* manager = OdHatchPatternManager::of(db);
      if (manager) manager->appendPattern(OdDbHatch::kCustomDefined, kitName, lines);
      od->setPatternScale(scale);
      od->setPatternAngle(angle);
      // The hatch joins the database only later: the lines the manager now holds are handed
      // over with the pattern.
      od->setPattern(OdDbHatch::kCustomDefined, kitName, angle, scale, lines);
    } catch (const OdError&) {
      Report("Error :pOd->setPattern(OdDbHatch::kCustomDefined,(LPCTSTR)(sPatternName) );");
      failed = true;
    }
  } else if (patternType == QyDbHatch::kUserDefined) {
    try {
      // With lines present, the kit receives the full definition. Without them setPattern gets
      // only the name, so angle and doubling are set ahead of it.
      if (hasLines) {
        od->setPattern(OdDbHatch::kUserDefined, name, angle, scale, lines, OdGePoint2d());
      } else {
        od->setPatternAngle(angle);
        od->setPatternDouble(qy->patternDouble());
        od->setPattern(OdDbHatch::kUserDefined, name);
      }
      od->setPatternDouble(qy->patternDouble());
      // A user-defined hatch keeps its spacing, not its scale.
      double space = qy->patternSpace();
      // A spacing of 0 or one that is not finite falls back to the scale, which is never 0 at this
      // point.
      if (!std::isfinite(space) || space == 0.0) space = scale;
      od->setPatternSpace(space);
    } catch (const OdError&) {
      Report(
          "Error pOd->setPattern((OdDbHatch::HatchPatternType)QyDbHatch::kUserDefined, "
          "sPatternName) ");
      failed = true;
    }
  } else if (patternType == QyDbHatch::kPreDefined) {
    try {
      // The hatch's own lines go along when it has any; otherwise the kit has to find the pattern
      // by its name.
      if (hasLines)
        od->setPattern(OdDbHatch::kPreDefined, name, angle, scale, lines, OdGePoint2d());
      else
        od->setPattern(OdDbHatch::kPreDefined, name);
    } catch (const OdError&) {
      Report(
          "Error pOd->setPattern((OdDbHatch::HatchPatternType)QyDbHatch::kPreDefined, "
          "sPatternName) ");
      failed = true;
    }
  }
  // Gives up only on the first pass, and only if no loop was sampled. If one was, or on the second
  // pass, the hatch is kept in spite of the refused pattern. This limits the work to two passes.
  if (!approximate && !approximated && failed) {
    od->erase();
    return OdDbHatchPtr();
  }
  od->setElevation(qy->imp()->m_elevation);
  od->setNormal(KvGe::ToOd(qy->normal()));
  // The shared entity data comes last, so it is read only for a hatch that is kept.
  ReadEntityDataKv2Od(qy, od.get(), block, true, true);
  return od;
}

OdSmartPtr<OdDbEntity> CreatorOdDbHatch::GetOdEntity(QyDbEntity* entity,
                                                     OdDbBlockTableRecord* block) {
  auto* qy = QyDbHatch::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
#ifndef KV_SERVER_FAMILY
  // The server family draws no pattern fill and has nothing to check.
  if (m_pConverter->pdfExportMark() != 0 && !qy->isValidPatternFillDraw())
    return OdSmartPtr<OdDbEntity>();
#endif
  // A null result means the kit refused the pattern on exact edges. The second call samples the
  // edge loops and cannot return null, because the erasing branch requires approximate to be
  // false.
  OdDbHatchPtr od = hatchQy2Od(qy, block, false);
  if (!od) od = hatchQy2Od(qy, block, true);
  return OdSmartPtr<OdDbEntity>(od.get());
}
