#include "cadapi/global/KvInitArx.h"
#include "cadapi/global/KvCurvesComposite.h"
#include "cadapi/global/KvDraftingSettings.h"
#include "cadapi/global/KvExtensionCopy.h"
#include "cadapi/global/KvGlobalMisc.h"
#include "cadapi/global/KvInitArxDetail.h"
#include "cadapi/global/KvRegenExtents.h"

#include "base/KvError.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDatabaseShells.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/database/QyDbRegAppTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/dimension/QyDb2LineAngularDimension.h"
#include "cadapi/dimension/QyDb3PointAngularDimension.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/dimension/QyDbArcDimension.h"
#include "cadapi/dimension/QyDbDiametricDimension.h"
#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/dimension/QyDbOrdinateDimension.h"
#include "cadapi/dimension/QyDbRadialDimension.h"
#include "cadapi/dimension/QyDbRadialDimensionLarge.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/editor/KvDocArx.h"
#include "kernel/core/KvKernel.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyApDocumentImp.h"
#include "cadapi/editor/QyDbJigLargeNumbersEntity.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbMline.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/hatch/IntersectLineCircle.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/layout/QyDbLayoutBackground.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/picture/QyDbKvImageMark.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvDbGlobal.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiTextStyle.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "cadapi/runtime/IKvArx.h"
#ifdef KV_SERVER_FAMILY
#include "cadapi/runtime/QyDbDwgFilerImplement.h"
#endif
#include "cadapi/editor/KvQuickCommand.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/runtime/QyRxDictionary.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "platform/win/KvFamily.h"
#include "platform/win/Profile.h"

namespace {

using KvInitArxDetail::BuiltInClass;
using KvInitArxDetail::DesktopClasses;
using KvInitArxDetail::DesktopSlot;

// The rows follow the fixed registration order of the class numbers; rows are added here as
// their classes are built. A desktop slot stands where the desktop family registers classes the
// server family does not have.
const BuiltInClass kBuiltInClasses[] = {
    {&QyDbObjectReactor::rxInit, 18},
    {&QyDbDwgFiler::rxInit, 19},
#ifdef KV_SERVER_FAMILY
    // The server's numbers: its concrete chain filer takes 20, the copy filer 21, and the deep
    // clone filer, which the server's files never name, has none of its own.
    {&QyDbDwgFilerImplement::rxInit, 20},
#endif
    {&QyDbDwgCopyFiler::rxInit, kv::kServerFamily ? 21 : 20},
    {&QyDbDeepCloneFiler::rxInit, kv::kServerFamily ? -2 : 21},
    {&QyDbUndoFiler::rxInit, 22},
    {&KvFileRelpaceIdFilter::rxInit, 23},
    {&QyGiDrawable::rxInit, 24},
    {&QyDbObject::rxInit, 25},
    {&QyDbSymbolTable::rxInit, 26},
    {&QyDbBlockTable::rxInit, 1},
    {&QyDbLayerTable::rxInit, 2},
    {&QyDbLinetypeTable::rxInit, 3},
    {&QyDbTextStyleTable::rxInit, 4},
    {&QyDbAbstractViewTable::rxInit, 5},
    {&QyDbViewportTable::rxInit, 6},
    {&QyDbRegAppTable::rxInit, 7},
    {&QyDbDimStyleTable::rxInit, 8},
    // The record base has no number of its own.
    {&QyDbSymbolTableRecord::rxInit, 0},
    {&QyDbBlockTableRecord::rxInit, 9},
    {&QyDbLayerTableRecord::rxInit, 10},
    {&QyDbLinetypeTableRecord::rxInit, 11},
    {&QyDbTextStyleTableRecord::rxInit, 12},
    {&QyDbAbstractViewTableRecord::rxInit, 13},
    {&QyDbViewportTableRecord::Register, 14},
    {&QyDbRegAppTableRecord::rxInit, 15},
    {&QyDbDimStyleTableRecord::rxInit, 16},
    {&QyDbDictionary::rxInit, 17},
    {&QyDbDictionaryIterator::rxInit, 27},
    {&QyDbDictionaryIteratorImp::rxInit, 28},
    {&QyDbXrecord::rxInit, 29},
    {&QyDbRasterImageDef::rxInit, 30},
    {&QyDbEntity::rxInit, 31},
    {&QyDbCurve::rxInit, 32},
    {&QyDbLine::rxInit, 33, _T("LINE"), _T("直线")},
    {&QyDbCircle::rxInit, 34, _T("CIRCLE"), _T("圆")},
    {&QyDbArc::rxInit, 35, _T("ARC"), _T("圆弧")},
    {&QyDbPolyline::rxInit, 36, _T("LWPOLYLINE"), _T("多段线")},
    {&QyDbEllipse::rxInit, 37, _T("ELLIPSE"), _T("椭圆")},
    {&QyDbSpline::rxInit, 38, _T("SPLINE"), _T("样条线")},
    {&QyDbText::rxInit, 40, _T("TEXT"), _T("文字")},
    {&QyDbAttribute::rxInit, 41, _T("ATTDEF"), _T("属性文字")},
    {&QyDbAttributeDefinition::rxInit, 42, _T("ATTDEF"), _T("属性定义文字")},
    {&QyDbProxyEntity::rxInit, 43, _T("ACAD_PROXY_ENTITY"), _T("代理实体")},
    DesktopSlot(DesktopClasses::kImageBase),
    {&QyDbRasterImage::rxInit, 45, _T("IMAGE"), _T("光栅图像")},
    {&QyDbBlockReference::rxInit, 46, _T("INSERT"), _T("图块")},
    {&QyDbHatch::rxInit, 47, _T("HATCH"), _T("填充")},
    {&QyDbSolid::rxInit, 48, _T("SOLID"), _T("SOLID")},
    {&QyDbTrace::rxInit, 49, _T("TRACE"), _T("TRACE")},
    {&QyDbMText::rxInit, 50, _T("MTEXT"), _T("多行文字")},
    {&QyDbDimension::rxInit, 51, _T("DIMENSION")},
    {&QyDbRotatedDimension::rxInit, 52, _T("ROTATEDDIMENSION"), _T("转角标注")},
    {&QyDbAlignedDimension::rxInit, 53, _T("ALIGNEDDIMENSION"), _T("对齐标注")},
    {&QyDb3PointAngularDimension::rxInit, 54, _T("DIMENSION")},
    {&QyDb2LineAngularDimension::rxInit, 55, _T("DIMENSION")},
    {&QyDbDiametricDimension::rxInit, 56, _T("DIMENSION"), _T("直径标注")},
    {&QyDbOrdinateDimension::rxInit, 57, _T("DIMENSION"), _T("坐标标注")},
    {&QyDbRadialDimension::rxInit, 58, _T("DIMENSION"), _T("半径标注")},
    {&QyDbRadialDimensionLarge::rxInit, 59, _T("DIMENSION")},
    {&QyDbArcDimension::rxInit, 60, _T("DIMENSION"), _T("圆弧标注")},
    {&QyDbPoint::rxInit, 61, _T("POINT"), _T("点")},
    DesktopSlot(DesktopClasses::kLinesAndMarks),
    {&QyDbKvImageMark::rxInit, -2, nullptr, nullptr},
    {&QyDbViewport::rxInit, 62, _T("VIEWPORT"), _T("视口")},
    {&QyDbLayoutBackground::rxInit, 63, _T("LAYOUTBACKGROUND")},
    {&QyDbCustomBackground::Register, 64, _T("CUSTOMBACKGROUND")},
    {&QyDbJigLargeNumbersEntity::rxInit, 65},
    {&QyDbMline::rxInit, 66, _T("MLINE")},
    {&QyDbDatabase::rxInit, 67},
    {&QyDbHostApplicationServices::rxInit, 68},
    {&QyGiGeometry::rxInit, 77},
    {&QyGiWorldGeometry::rxInit, 78},
    {&QyGiWorldGeometryImp::rxInit, 79},
    {&QyGiWorldGeometryImpWithEcs::rxInit, 80},
    {&QyGiCommonDraw::rxInit, 81},
    {&QyGiWorldDraw::rxInit, 82},
    {&QyGiWorldDrawImp::rxInit, 83},
    {&QyGiSubEntityTraits::rxInit, 84},
    {&QyGiTextStyle::rxInit, 85},
    {&QyDbPlotSettings::rxInit, 86},
    {&QyDbLayout::rxInit, 87},
    DesktopSlot(DesktopClasses::kObjectsAndFrames),
    {&QyRxDictionary::rxInit, 69},
    {&QyEdCommand::rxInit, 70},
    {&QyEdCommandStack::rxInit, 71},
    {&QyRxDynamicLinker::rxInit, 72},
    {&QyRxDynamicLinkerImp::rxInit, 73},
    {&QyRxDLinkerReactor::rxInit, 74},
    {&QyApDocument::rxInit, 75},
    {&QyApDocumentImp::rxInit, 76},
    {&QyRxEventReactor::rxInit, 92},
    {&QyEditorReactor::rxInit, 93},
    {&QyRxEvent::rxInit, 94},
    {&QyEditor::rxInit, 95},
    {&QyEditorImp::rxInit, 96},
    {&QyDbSysVarUndoObject::Register, 97},
    {&QyDbFilter::rxInit, 99},
    {&QyDbSpatialFilter::rxInit, 100},
    {&QyDbViewTableRecord::Register, 102},
    DesktopSlot(DesktopClasses::kShape),
    // The draw context and the traits implementation have no numbers of their own.
    {&QyGiContext::rxInit, 0},
    {&QyGiSubEntityTraitsImp::rxInit, 0},
};

class Clips : public KvClipService {
 public:
  // Clips read the ends of lines and polylines through the curve base, which lives above them.
  bool CurveEnds(const QyDbEntity* entity, QyGePoint3d& start, QyGePoint3d& end) override {
    const QyDbCurve* curve = QyDbCurve::cast(entity);
    return curve != nullptr && curve->getStartPoint(start) == Qycore::eOk &&
           curve->getEndPoint(end) == Qycore::eOk;
  }
  // Clips measure a nested block reference by its whole block, whatever its own clip.
  Qycore::ErrorStatus ExtentsWithoutClip(const QyDbEntity* entity, QyDbExtents& extents) override {
    const QyDbBlockReference* reference = QyDbBlockReference::cast(entity);
    if (reference == nullptr) return Qycore::eNotApplicable;
    if constexpr (kv::kServerFamily) {
      return reference->getGeomExtents(extents);
    } else {
      return reference->getGeomExtentsNoFilter(extents);
    }
  }
};

// Hatch loops given as several curves are joined by the curve compositing service.
class JoinedCurves : public KvCurvesCompositeService {
 public:
  int JoinCurves(const QyArray<QyDbObjectId>& ids, double tolerance,
                 QyDbPolyline*& polyline) override {
    polyline = Kv::CurvesComposite(ids, tolerance);
    return polyline != nullptr ? Qycore::eOk : Qycore::eInvalidInput;
  }
};

// A new drawing takes the user's drafting settings; the desktop family's write block converts
// viewports.
class DatabaseBuild : public KvDatabaseBuildService {
 public:
  void TakeDraftingSettings(KvDabebaseSystemVariable& variables) override {
    Kv::TakeDraftingSettings(variables);
  }
  void WblockViewport(QyDbEntity* viewport, QyDbDatabase* target, QyDbBlockTableRecord* modelSpace,
                      QyDbIdMapping& mapping, QyDbIdMapping* callerMapping) override {
    if constexpr (!kv::kServerFamily)
      KvInitArxDetail::WblockViewport(viewport, target, modelSpace, mapping, callerMapping);
  }
};

// The API's own implementations of the services its lower folders ask for.
KvServices::Set ApiServices() {
  KvServices::Set services;
  services.entityDisplay = &KvEntityDisplayDataControl::Service();
  services.curveShape = &KvCurve::ShapeService();
  services.curveDraw = &KvCurve::DrawService();
  services.polylineIntersect = &IntersectLineCircleService();
  static Clips clips;
  static JoinedCurves joinedCurves;
  static DatabaseBuild databaseBuild;
  services.clip = &clips;
  services.curvesComposite = &joinedCurves;
  services.databaseBuild = &databaseBuild;
  services.documentName = &KvDocArxServices::Names();
  services.databaseDocument = &KvDocArxServices::Documents();
  services.layerDisplay = &KvDocArxServices::LayerDisplays();
  services.databaseLink = &QyDbDatabaseImp::ObjectLink();
  if constexpr (kv::kServerFamily) {
    KvInitArxDetail::AddServerServices(services);
  } else {
    KvInitArxDetail::AddDesktopServices(services);
  }
  return services;
}

void StartStep(ArxData& data) {
  data.sysRegistry = new QyRxDictionary();
  // Without an application object there is no user profile to take the snap mode from.
  data.defOsmode = Kv::qyedGetAcadWinApp() != nullptr
                       ? WinGetProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", 16383)
                       : 0;
  // The server family has no command runner, no command line and so no quick commands.
  if constexpr (!kv::kServerFamily) KvInitArxDetail::StartDesktop(data);
  data.anonymousNames.insert(CString(_T("KvDrawLinetypeShp")));
  KvColorTable::FillReverseMap(data.rgbToIndex);
  KvColorTable::FillColorNames(data.colorNames);
}

void KeepCallback(ArxData& data, IKvArx* callback) {
  if (data.arxCallback == callback) return;
  delete data.arxCallback;
  data.arxCallback = callback;
}

void FillRegistry(QyRxDictionary& registry) {
  registry.atPut(_T("QYCORE_REGISTERED_COMMANDS"), new QyEdCommandStack());
  registry.atPut(_T("DynamicLinker"), new QyRxDynamicLinkerImp());
  registry.atPut(_T("AcEditor"), new QyEditorImp());
}

}  // namespace

namespace Kv {

void InitArx(int /*reserved*/, IKvArx* callback) {
  ArxData& data = ArxData::Get();
  // The services go in at the first start, and again at a start after Kv::UnInitArx took them
  // out; a test's or a host's own service installed since stays.
  if (!data.servicesInstalled) {
    KvServices::Install(ApiServices());
    data.servicesInstalled = true;
  }
  // Only the first call counts: a later callback object is neither kept nor released (it is
  // still its caller's).
  if (data.started) return;
  data.started = true;
  StartStep(data);
  KeepCallback(data, callback);
  for (const BuiltInClass& row : kBuiltInClasses) {
    if (row.rxInit != nullptr) {
      row.rxInit(row.dxfName, row.number, row.appName);
    } else if constexpr (!kv::kServerFamily) {
      KvInitArxDetail::RegisterDesktopClasses(static_cast<DesktopClasses>(row.number));
    }
  }
  if constexpr (kv::kServerFamily) KvInitArxDetail::RegisterServerClasses();
  // The curve entities and texts are rebuilt on every regeneration.
  for (QyRxClass* cls :
       {QyDbLine::desc(), QyDbCircle::desc(), QyDbArc::desc(), QyDbPolyline::desc(),
        QyDbEllipse::desc(), QyDbSpline::desc(), QyDbMline::desc(), QyDbPoint::desc(),
        QyDbSolid::desc(), QyDbTrace::desc(), QyDbText::desc(), QyDbAttribute::desc(),
        QyDbAttributeDefinition::desc(), QyDbMText::desc(), QyDbHatch::desc()})
    cls->setDynmainRegenType(1);
  if constexpr (!kv::kServerFamily) KvInitArxDetail::InstallDesktopRegeneration();
  QyDbRasterImage::desc()->setDynmainRegenType(3);
  // Layers filed by older versions are brought up to date when they are opened for write.
  QyDbLayerTableRecord::desc()->setUpgrade(true);
  QyDbDimStyleTableRecord::desc()->setUpgrade(true);
  QyDbPolyline::desc()->setUpgrade(true);
  QyDbAttribute::desc()->setUpgrade(true);
  QyDbHatch::desc()->setUpgrade(true);
  QyDbViewport::desc()->setUpgrade(true);
  // The sheet and the custom background are drawn behind a layout's entities.
  QyDbLayoutBackground::desc()->setBackgroundEntity(true);
  QyDbCustomBackground::desc()->setBackgroundEntity(true);
  FillRegistry(*data.sysRegistry);
  if constexpr (!kv::kServerFamily) KvInitArxDetail::LoadDesktopIcon();
}

bool IsCommandModifyed(QyDbDatabase* database) {
  return database != nullptr && database->imp()->IsCommandModifyed();
}

void ClearError() { ErrObj().Clear(); }

KvDocArx* ActiveArxDoc() { return dynamic_cast<KvDocArx*>(ActiveDoc()); }

QyApDocManagerImp* qyDocManagerImp() { return &QyApDocManagerImp::Get(); }

int getQyEdJigExitStatus() {
  // The server family has no jigs.
  if constexpr (kv::kServerFamily) {
    return 0;
  } else {
    return KvInitArxDetail::ActiveJigExitStatus();
  }
}

}  // namespace Kv
