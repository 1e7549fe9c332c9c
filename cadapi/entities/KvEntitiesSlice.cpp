#include "cadapi/entities/KvEntitiesSlice.h"

#include "cadapi/entities/KvEntitiesSliceFamily.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbMline.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {

const KvClassRow kEntitiesClasses[] = {
    {&QyDbCurve::rxInit, 32},
    {&QyDbLine::rxInit, 33, _T("LINE"), _T("直线")},
    {&QyDbCircle::rxInit, 34, _T("CIRCLE"), _T("圆")},
    {&QyDbArc::rxInit, 35, _T("ARC"), _T("圆弧")},
    {&QyDbPolyline::rxInit, 36, _T("LWPOLYLINE"), _T("多段线")},
    {&QyDbEllipse::rxInit, 37, _T("ELLIPSE"), _T("椭圆")},
    {&QyDbSpline::rxInit, 38, _T("SPLINE"), _T("样条线")},
    {&QyDbProxyEntity::rxInit, 43, _T("ACAD_PROXY_ENTITY"), _T("代理实体")},
    {&QyDbSolid::rxInit, 48, _T("SOLID"), _T("SOLID")},
    {&QyDbTrace::rxInit, 49, _T("TRACE"), _T("TRACE")},
    {&QyDbPoint::rxInit, 61, _T("POINT"), _T("点")},
    {&QyDbMline::rxInit, 66, _T("MLINE")},
};

void ClassesRegistered() {
  // The curve entities are rebuilt on every regeneration.
  for (QyRxClass* cls :
       {QyDbLine::desc(), QyDbCircle::desc(), QyDbArc::desc(), QyDbPolyline::desc(),
        QyDbEllipse::desc(), QyDbSpline::desc(), QyDbMline::desc(), QyDbPoint::desc(),
        QyDbSolid::desc(), QyDbTrace::desc()})
    cls->setDynmainRegenType(1);
  KvEntitiesSliceFamily::ClassesRegistered();
  QyDbPolyline::desc()->setUpgrade(true);
}

}  // namespace

KvStartSlice KvEntitiesSlice() {
  return {
      .classes = kEntitiesClasses,
      .familyClasses = KvEntitiesSliceFamily::Classes(),
      .classesRegistered = &ClassesRegistered,
      .services = {.curveShape = &KvCurve::ShapeService(), .curveDraw = &KvCurve::DrawService()}};
}
