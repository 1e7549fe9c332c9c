// The class table of the kit: every drawing class registers its descriptor here once.
#include "dwgbridge/sdk/OdDb2dPolyline.h"
#include "dwgbridge/sdk/OdDb2dVertex.h"
#include "dwgbridge/sdk/OdDb3dPolyline.h"
#include "dwgbridge/sdk/OdDb3dPolylineVertex.h"
#include "dwgbridge/sdk/OdDbArc.h"
#include "dwgbridge/sdk/OdDbAttribute.h"
#include "dwgbridge/sdk/OdDbAttributeDefinition.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbCircle.h"
#include "dwgbridge/sdk/OdDbComplexEntity.h"
#include "dwgbridge/sdk/OdDbCurve.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbDictionaryObjects.h"
#include "dwgbridge/sdk/OdDbDimension.h"
#include "dwgbridge/sdk/OdDbEllipse.h"
#include "dwgbridge/sdk/OdDbFace.h"
#include "dwgbridge/sdk/OdDbFaceRecord.h"
#include "dwgbridge/sdk/OdDbFcf.h"
#include "dwgbridge/sdk/OdDbHatch.h"
#include "dwgbridge/sdk/OdDbLayout.h"
#include "dwgbridge/sdk/OdDbLeader.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbMInsertBlock.h"
#include "dwgbridge/sdk/OdDbMLeader.h"
#include "dwgbridge/sdk/OdDbMText.h"
#include "dwgbridge/sdk/OdDbMline.h"
#include "dwgbridge/sdk/OdDbOle2Frame.h"
#include "dwgbridge/sdk/OdDbPoint.h"
#include "dwgbridge/sdk/OdDbPolyFaceMesh.h"
#include "dwgbridge/sdk/OdDbPolyFaceMeshVertex.h"
#include "dwgbridge/sdk/OdDbPolyline.h"
#include "dwgbridge/sdk/OdDbProxyEntity.h"
#include "dwgbridge/sdk/OdDbRasterImage.h"
#include "dwgbridge/sdk/OdDbRay.h"
#include "dwgbridge/sdk/OdDbRegion.h"
#include "dwgbridge/sdk/OdDbSequenceEnd.h"
#include "dwgbridge/sdk/OdDbSolid.h"
#include "dwgbridge/sdk/OdDbSpatialFilter.h"
#include "dwgbridge/sdk/OdDbSpline.h"
#include "dwgbridge/sdk/OdDbText.h"
#include "dwgbridge/sdk/OdDbTrace.h"
#include "dwgbridge/sdk/OdDbVertex.h"
#include "dwgbridge/sdk/OdDbViewport.h"
#include "dwgbridge/sdk/OdDbWipeoutVariables.h"
#include "dwgbridge/sdk/OdDbXline.h"
#include "dwgbridge/sdk/OdResBuf.h"

// Calls the static desc() of each listed class, and does so on the first call only; later calls
// find the work done and return at once. It may therefore be called from several places without
// any count or flag on the caller's side.
void odInitialize() {
  // A static local is initialised once even when several threads arrive together: the others wait
  // until the lambda has returned. If a desc() throws, the static stays uninitialised and the next
  // call runs the whole list again from the top. No desc() may call odInitialize() itself, because
  // re-entering the initialisation of a static local is undefined behaviour.
  static const bool done = [] {
    // A new class needs its header included above and a line in this table; the array takes its
    // size from the list. Put it after its base, as OdDbCurve stands before OdDbCircle and
    // OdDbArc, and OdDbText before the two attribute classes. The class must declare its own
    // desc(): without one, the entry would still compile with the inherited function and call the
    // base's desc() a second time.
    OdRxClass* (*const classes[])() = {
        &OdRxObject::desc,
        &OdRxClass::desc,
        &OdResBuf::desc,
        &OdDbObject::desc,
        &OdDbEntity::desc,
        &OdDbRawObject::desc,
        &OdDbRawEntity::desc,
        &OdDbCurve::desc,
        &OdDbLine::desc,
        &OdDbPoint::desc,
        &OdDbCircle::desc,
        &OdDbArc::desc,
        &OdDbEllipse::desc,
        &OdDbSpline::desc,
        &OdDbPolyline::desc,
        &OdDbSequenceEnd::desc,
        &OdDbComplexEntity::desc,
        &OdDb2dPolyline::desc,
        &OdDb3dPolyline::desc,
        &OdDbPolyFaceMesh::desc,
        &OdDbVertex::desc,
        &OdDb2dVertex::desc,
        &OdDb3dPolylineVertex::desc,
        &OdDbPolyFaceMeshVertex::desc,
        &OdDbFaceRecord::desc,
        &OdDbSolid::desc,
        &OdDbTrace::desc,
        &OdDbRay::desc,
        &OdDbXline::desc,
        &OdDbText::desc,
        &OdDbAttributeDefinition::desc,
        &OdDbAttribute::desc,
        &OdDbBlockReference::desc,
        &OdDbMInsertBlock::desc,
        &OdDbHatch::desc,
        &OdDbMText::desc,
        &OdDbDimension::desc,
        &OdDbAlignedDimension::desc,
        &OdDbRotatedDimension::desc,
        &OdDb3PointAngularDimension::desc,
        &OdDb2LineAngularDimension::desc,
        &OdDbDiametricDimension::desc,
        &OdDbRadialDimension::desc,
        &OdDbOrdinateDimension::desc,
        &OdDbArcDimension::desc,
        &OdDbRadialDimensionLarge::desc,
        &OdDbRasterImage::desc,
        &OdDbWipeout::desc,
        &OdDbViewport::desc,
        &OdDbOle2Frame::desc,
        &OdDbFace::desc,
        &OdDbLeader::desc,
        &OdDbRegion::desc,
        &OdDbArcAlignedText::desc,
        &OdDbMline::desc,
        &OdDbProxyEntity::desc,
        &OdDbFcf::desc,
        &OdDbMLeader::desc,
        &OdDbSymbolTableRecord::desc,
        &OdDbSymbolTable::desc,
        &OdDbBlockTable::desc,
        &OdDbLayerTable::desc,
        &OdDbLinetypeTable::desc,
        &OdDbTextStyleTable::desc,
        &OdDbDimStyleTable::desc,
        &OdDbRegAppTable::desc,
        &OdDbViewTable::desc,
        &OdDbViewportTable::desc,
        &OdDbUCSTable::desc,
        &OdDbBlockTableRecord::desc,
        &OdDbLayerTableRecord::desc,
        &OdDbLinetypeTableRecord::desc,
        &OdDbTextStyleTableRecord::desc,
        &OdDbRegAppTableRecord::desc,
        &OdDbDimStyleTableRecord::desc,
        &OdDbViewTableRecord::desc,
        &OdDbViewportTableRecord::desc,
        &OdDbUCSTableRecord::desc,
        &OdDbDictionary::desc,
        &OdDbXrecord::desc,
        &OdDbSpatialFilter::desc,
        &OdDbWipeoutVariables::desc,
        &OdDbPlotSettings::desc,
        &OdDbLayout::desc,
        &OdDbGroup::desc,
        &OdDbMlineStyle::desc,
        &OdDbRasterImageDef::desc,
        &OdDbMLeaderStyle::desc,
        &OdDbDatabase::desc,
    };
    // The returned descriptor is not kept, because the call itself is what matters here. The
    // entries run in table order.
    for (auto* desc : classes) desc();
    // The value carries no result; it only gives the static something to be initialised with,
    // which marks the list as done.
    return true;
  }();
  (void)done;
}
