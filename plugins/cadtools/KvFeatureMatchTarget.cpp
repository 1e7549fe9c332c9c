#include "plugins/cadtools/KvFeatureMatchTarget.h"

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "plugins/cadtools/CKvFeatureSettingDialog.h"

namespace cadtools {
namespace {

using D = CKvFeatureSettingDialog;

CString ClassName(const QyDbEntity& entity) { return CString(entity.isA()->name()); }

void MatchHatch(const QyDbEntity& source, QyDbEntity& target) {
  const auto& from = static_cast<const QyDbHatch&>(source);
  auto& to = static_cast<QyDbHatch&>(target);
  (void)to.setPattern(from.patternType(), from.patternName());
  (void)to.setPatternAngle(from.patternAngle());
  (void)to.setPatternScale(from.patternScale());
  (void)to.setHatchStyle(from.hatchStyle());
  (void)to.clearPatternDefinition();
  for (int i = 0; i < from.numPatternDefinitions(); ++i) {
    double angle = 0, baseX = 0, baseY = 0, offsetX = 0, offsetY = 0;
    QyArray<double> dashes;
    if (from.getPatternDefinitionAt(i, angle, baseX, baseY, offsetX, offsetY, dashes) ==
        Qycore::eOk)
      (void)to.addPatternDefinition(angle, baseX, baseY, offsetX, offsetY, dashes);
  }
}

void MatchText(const QyDbEntity& source, QyDbEntity& target) {
  const CString from = ClassName(source), to = ClassName(target);
  const bool fromText = from == _T("QyDbText"), fromMText = from == _T("QyDbMText");
  const bool toText = to == _T("QyDbText"), toMText = to == _T("QyDbMText");
  double rotation = 0, width = 0, height = 0;
  if (fromText) {
    const auto& text = static_cast<const QyDbText&>(source);
    rotation = text.rotation(), width = text.widthFactor(), height = text.height();
  } else if (fromMText) {
    const auto& text = static_cast<const QyDbMText&>(source);
    rotation = text.rotation(), width = text.width(), height = text.textHeight();
  }
  if ((fromText || fromMText) && toText) {
    auto& text = static_cast<QyDbText&>(target);
    (void)text.setRotation(rotation);
    (void)text.setWidthFactor(width);
    (void)text.setHeight(height);
  } else if ((fromText || fromMText) && toMText) {
    auto& text = static_cast<QyDbMText&>(target);
    (void)text.setRotation(rotation);
    (void)text.setWidth(width);
    (void)text.setTextHeight(height);
  }
  (void)target.setTextStyle(source.textStyle(), true);
}

bool IsDimension(const CString& name) { return name.Find(_T("Dimension")) > 0; }

}  // namespace

void MatchProperties(const QyDbEntity& source, QyDbEntity& target,
                     const std::function<bool(UINT)>& checked) {
  if (checked(D::kColor)) (void)target.setColor(source.color(), true);
  if (checked(D::kLayer)) (void)target.setLayer(source.layerEx().GetString(), true);
  if (checked(D::kLinetype)) (void)target.setLinetype(source.linetypeEx().GetString(), true);
  if (checked(D::kLinetypeScale)) (void)target.setLinetypeScale(source.linetypeScale(), true);
  if (checked(D::kLineWeight)) (void)target.setLineWeight(source.lineWeight(), true);
  if (checked(D::kTransparency)) target.setTransparency(source.transparency(), true);
  const CString from = ClassName(source), to = ClassName(target);
  if (checked(D::kHatch) && from == _T("QyDbHatch") && to == _T("QyDbHatch"))
    MatchHatch(source, target);
  if (checked(D::kText)) MatchText(source, target);
  if (checked(D::kPolyline) && from == _T("QyDbPolyline") && to == _T("QyDbPolyline")) {
    auto& polyline = static_cast<QyDbPolyline&>(target);
    const auto& model = static_cast<const QyDbPolyline&>(source);
    (void)polyline.setClosed(model.isClosed());
    (void)polyline.setElevation(model.elevation());
  }
  if (checked(D::kDimension) && IsDimension(from) && IsDimension(to))
    (void)target.setDimensionStyle(source.dimensionStyle());
}

}  // namespace cadtools
