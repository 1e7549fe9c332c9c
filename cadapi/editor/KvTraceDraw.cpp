#include "cadapi/editor/KvTraceDraw.h"

#include <cmath>
#include <limits>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "kernel/view/KvViewData.h"

namespace {

void DrawIn(QyGiWorldDraw* draw, const std::vector<QyDbLine*>& lines, int red, int green,
            int blue) {
  QyCmColor colour;
  colour.setColorMethod(QyCmColor::kByColor);
  colour.setRGB(red, green, blue);
  draw->subEntityTraits().setTrueColor(colour);
  for (QyDbLine* line : lines) draw->geometry().line(line->startPoint(), line->endPoint());
}

}  // namespace

namespace KvTraceDraw {

void DeleteLines(std::vector<QyDbLine*>& lines) {
  for (QyDbLine* line : lines) delete line;
  lines.clear();
}

void Marks(QyGiWorldDraw* draw, const std::vector<QyDbLine*>& marks) {
  DrawIn(draw, marks, 255, 0, 0);
}

void MarksAndLines(QyGiWorldDraw* draw, const std::vector<QyDbLine*>& marks,
                   const std::vector<QyDbLine*>& lines, const QyDbObjectId& linetype,
                   const KvViewData* view, QyDbDatabase* database, double scaleWithoutView) {
  Marks(draw, marks);
  if (!linetype.isNull() && linetype.isValid() && !linetype.isErased()) {
    draw->subEntityTraits().setLineType(linetype);
    double scale = view != nullptr ? view->VlongToDlong(1.0) * 4.0 / 3.0 : scaleWithoutView;
    const double ltscale = database != nullptr ? database->imp()->SysVar().GetLTSCALE() : 1.0;
    if (std::fabs(ltscale) > std::numeric_limits<double>::epsilon()) scale /= ltscale;
    draw->subEntityTraits().setLineTypeScale(scale);
    draw->subEntityTraits().resolveTraits();
  }
  DrawIn(draw, lines, 255, 255, 255);
}

}  // namespace KvTraceDraw
