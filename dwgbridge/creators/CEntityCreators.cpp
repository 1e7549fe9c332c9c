/*
 * Keeps the table that finds the creator for an entity and ties its lifetime to a
 * ProtocolExtension handle. For reading, create registers a kit class, and each creator is
 * attached to its kit entity class under it, so that a look-up is a queryX on the entity. For
 * writing, nothing is attached and the creators sit in a map keyed by QyDb class. The creators are
 * static objects shared by all registries and bound to a converter on each registration. Only one
 * reading registry can exist at a time, because the class and EntityCreator::classSlot() are
 * shared.
 */
#include "dwgbridge/creators/CEntityCreators.h"

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/text/QyDbMText.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/entities/QyDbXline.h"
#endif
#include "cadapi/runtime/QyDbEntity.h"
#include "dwgbridge/creators/CreatorLWPLine.h"
#include "dwgbridge/creators/CreatorLine.h"
#include "dwgbridge/creators/CreatorOdDb2dPolyline.h"
#include "dwgbridge/creators/CreatorOdDb3dPolyline.h"
#include "dwgbridge/creators/CreatorOdDbArc.h"
#include "dwgbridge/creators/CreatorOdDbCircle.h"
#include "dwgbridge/creators/CreatorOdDbHatch.h"
#include "dwgbridge/creators/CreatorOdDbMText.h"
#include "dwgbridge/creators/CreatorOdDbPoint.h"
#include "dwgbridge/creators/CreatorOdDbPolyFaceMesh.h"
#include "dwgbridge/creators/CreatorOdDbSolid.h"
#include "dwgbridge/creators/CreatorOdDbSpline.h"
#include "dwgbridge/creators/CreatorOdDbTrace.h"
#include "dwgbridge/creators/CreatorOdEllipse.h"
#ifndef KV_SERVER_FAMILY
#include "dwgbridge/creators/CreatorRay.h"
#include "dwgbridge/creators/CreatorXLine.h"
#endif
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbText.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CreatorOdDbAttributeDefinition.h"
#include "dwgbridge/creators/CreatorOdDbBlockReference.h"
#include "dwgbridge/creators/CreatorText.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/dimension/QyDb3PointAngularDimension.h"
#include "cadapi/dimension/QyDb2LineAngularDimension.h"
#include "cadapi/dimension/QyDbDiametricDimension.h"
#include "cadapi/dimension/QyDbOrdinateDimension.h"
#include "cadapi/dimension/QyDbRadialDimension.h"
#include "cadapi/dimension/QyDbArcDimension.h"
#include "cadapi/dimension/QyDbRadialDimensionLarge.h"
#include "dwgbridge/creators/CreatorOdDb2LineAngularDimension.h"
#include "dwgbridge/creators/CreatorOdDb3PointAngularDimension.h"
#include "dwgbridge/creators/CreatorOdDbAlignedDimension.h"
#include "dwgbridge/creators/CreatorOdDbArcDimension.h"
#include "dwgbridge/creators/CreatorOdDbDiametricDimension.h"
#include "dwgbridge/creators/CreatorOdDbOrdinateDimension.h"
#include "dwgbridge/creators/CreatorOdDbRadialDimension.h"
#include "dwgbridge/creators/CreatorOdDbRadialDimensionLarge.h"
#include "dwgbridge/creators/CreatorOdDbRotatedDimension.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "dwgbridge/creators/CreatorOdDbRasterImage.h"
#include "cadapi/layout/QyDbViewport.h"
#include "dwgbridge/creators/CreatorOdDbViewport.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/entities/QyDbMline.h"
#include "dwgbridge/creators/CreatorOdDbFcf.h"
#include "dwgbridge/creators/CreatorOdDbLeader.h"
#include "dwgbridge/creators/CreatorOdDbMline.h"
#include "dwgbridge/creators/CreatorOdDbProxyEntity.h"
#include "dwgbridge/creators/CreatorOdDbRegion.h"
#include "dwgbridge/creators/CreatorOdDbUnknownEntity.h"
#include "dwgbridge/sdk/OdDbFace.h"
#include "dwgbridge/sdk/OdDbMLeader.h"
#include "dwgbridge/sdk/OdDbProxyEntity.h"
#include "dwgbridge/sdk/OdDbRegion.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/picture/QyDbOle2Frame.h"
#include "cadapi/picture/QyDbWipeout.h"
#include "dwgbridge/creators/CreatorOdDbOle2Frame.h"
#include "dwgbridge/creators/CreatorOdDbWipeout.h"
#endif

namespace {
// create registers the class under this name and destroy removes it by the same name, so both have
// to use this constant.
const char* const kCreatorClassName = "EntityCreator";
}

ProtocolExtension::~ProtocolExtension() {
  // After an explicit destroy the pointer is null, so the registry is not taken down twice.
  if (m_pRegistry != nullptr) CEntityCreators::destroy(*this);
}

void CEntityCreators::create(ProtocolExtension& handle, KvOptDatabase* converter) {
  // Without a converter the handle counts as not reading, so the kit is left alone and only the
  // QyDb map is filled.
  handle.m_bProtocolExtension = converter != nullptr && converter->isReading();
  if (handle.m_bProtocolExtension) {
    // Raises eAlreadyRegistered (313) while another reading registry holds the class.
    EntityCreator::classSlot() = OdRx::createRxClass(kCreatorClassName, OdRxObject::desc());
  }
  // Allocated after the class is created: if that raises, there is no registry to free, the slot
  // still holds the other registry's class, and a handle with a null m_pRegistry will not remove
  // it.
  auto* registry = new CEntityCreators();
  // The mode and the converter have to be set before registerAll, which reads both for every row.
  registry->m_protocolExtension = handle.m_bProtocolExtension;
  registry->m_converter = converter;
  registry->m_handle = &handle;
  // The handle gets the registry before the rows are added, so its destructor can take the
  // registry down if registerAll raises.
  handle.m_pRegistry = registry;
  registry->registerAll();
}

void CEntityCreators::destroy(ProtocolExtension& handle) {
  CEntityCreators* registry = handle.m_pRegistry;
  if (registry == nullptr) return;
  // Cleared first, so a second call with this handle, also from its destructor, returns at the
  // test above.
  handle.m_pRegistry = nullptr;
  if (registry->m_protocolExtension) {
    // The creators are detached while the slot still holds the class, since delX needs it. Each
    // entry stands for one addX, so each kit class is detached once.
    for (auto& [odClass, creator] : registry->m_extensions) {
      if (EntityCreator::classSlot() != nullptr) odClass->delX(EntityCreator::classSlot());
    }
  }
  // Only the table goes: the creators are static objects of registerAll and outlast the registry.
  registry->m_extensions.clear();
  registry->m_classes.clear();
  delete registry;
  // The handle's flag is asked here because the registry, which has the same flag, is already
  // deleted.
  if (handle.m_bProtocolExtension) {
    // Emptied before the class is removed, so creatorFor gives null from now on, even if the
    // removal raises.
    EntityCreator::classSlot() = nullptr;
    // Raises eNotRegistered (255) when the class is gone already.
    OdRx::deleteRxClass(kCreatorClassName);
  }
}

void CEntityCreators::addCreator(QyRxClass* qyClass, OdRxClass* odClass, EntityCreator* creator) {
  if (creator == nullptr) return;
  if (m_protocolExtension) {
    // A null kit class is left out, and a second creator for the same kit class is ignored, so
    // addX runs once per class and matches the single delX in destroy.
    if (odClass == nullptr || !m_extensions.emplace(odClass, creator).second) return;
    odClass->addX(EntityCreator::classSlot(), creator);
  } else if (qyClass != nullptr) {
    // emplace keeps the first creator of a QyDb class; later rows with that class change nothing
    // when writing.
    m_classes.emplace(qyClass, creator);
  }
}

EntityCreator* CEntityCreators::creatorFor(const OdDbEntity* entity) {
  // The look-up goes through the shared slot and not through a registry's map, so it works only
  // while a reading registry exists and gives null otherwise.
  OdRxClass* protocol = EntityCreator::classSlot();
  if (entity == nullptr || protocol == nullptr) return nullptr;
  // The cast relies on addCreator being the place that attaches objects under this class, and it
  // attaches only EntityCreator objects.
  return static_cast<EntityCreator*>(entity->queryX(protocol));
}

EntityCreator* CEntityCreators::creatorFor(const QyDbEntity* entity) const {
  if (entity == nullptr) return nullptr;
  // Matches the exact class only. An entity of a derived class without a row gives null; it does
  // not fall back to the row of its base class or to that of QyDbEntity.
  auto found = m_classes.find(entity->isA());
  return found != m_classes.end() ? found->second : nullptr;
}

void CEntityCreators::registerAll() {
  // Each creator is bound to this conversion, then registered; the rows keep the order of
  // the registration table, so the first creator of a CAD API class writes it.
  auto add = [this](QyRxClass* qyClass, OdRxClass* odClass, EntityCreator& creator) {
    // The creators are static, so each registration rebinds the same objects to the current
    // converter and clears the appended mark left by an earlier conversion.
    creator.m_pConverter = m_converter;
    creator.m_bAppended = false;
    creator.m_pRegistry = nullptr;
    addCreator(qyClass, odClass, &creator);
  };
  // The base creator takes every kit entity whose class has no creator of its own; it
  // converts nothing.
  static OdStaticRxObject<EntityCreator> base;
  // When writing, this row answers only for an object whose exact class is QyDbEntity; the
  // fallback to it exists for kit entities alone.
  add(QyDbEntity::desc(), OdDbEntity::desc(), base);
  static OdStaticRxObject<CreatorLine> line;
  add(QyDbLine::desc(), OdRx::classByDwgType(19), line);
#ifndef KV_SERVER_FAMILY
  static OdStaticRxObject<CreatorXLine> xline;
  add(QyDbXline::desc(), OdRx::classByDwgType(41), xline);
#endif
  static OdStaticRxObject<CreatorLWPLine> lwpline;
  // The first row with QyDbPolyline, so this creator writes every polyline. It has to stay ahead
  // of the 2d, 3d and polyface mesh rows.
  add(QyDbPolyline::desc(), OdRx::classByDwgType(77), lwpline);
  static OdStaticRxObject<CreatorText> text;
  add(QyDbText::desc(), OdRx::classByDwgType(1), text);
  static OdStaticRxObject<CreatorOdDbAttributeDefinition> attributeDefinition;
  add(QyDbAttributeDefinition::desc(), OdRx::classByDwgType(3), attributeDefinition);
  static OdStaticRxObject<CreatorOdDbCircle> circle;
  add(QyDbCircle::desc(), OdRx::classByDwgType(18), circle);
  static OdStaticRxObject<CreatorOdDbArc> arc;
  add(QyDbArc::desc(), OdRx::classByDwgType(17), arc);
  static OdStaticRxObject<CreatorOdEllipse> ellipse;
  add(QyDbEllipse::desc(), OdRx::classByDwgType(35), ellipse);
  static OdStaticRxObject<CreatorOdDbHatch> hatch;
  add(QyDbHatch::desc(), OdRx::classByDwgType(78), hatch);
  static OdStaticRxObject<CreatorOdDbSpline> spline;
  add(QyDbSpline::desc(), OdRx::classByDwgType(36), spline);
  static OdStaticRxObject<CreatorOdDbBlockReference> blockReference;
  add(QyDbBlockReference::desc(), OdRx::classByDwgType(7), blockReference);
  static OdStaticRxObject<CreatorOdDb2dPolyline> polyline2d;
  // QyDbPolyline is already taken, so this row and the next two count for reading only, each under
  // its own kit class.
  add(QyDbPolyline::desc(), OdRx::classByDwgType(15), polyline2d);
  static OdStaticRxObject<CreatorOdDb3dPolyline> polyline3d;
  add(QyDbPolyline::desc(), OdRx::classByDwgType(16), polyline3d);
  static OdStaticRxObject<CreatorOdDbPolyFaceMesh> polyFaceMesh;
  add(QyDbPolyline::desc(), OdRx::classByDwgType(29), polyFaceMesh);
  static OdStaticRxObject<CreatorOdDbPoint> point;
  add(QyDbPoint::desc(), OdRx::classByDwgType(27), point);
  static OdStaticRxObject<CreatorOdDbSolid> solid;
  add(QyDbSolid::desc(), OdRx::classByDwgType(31), solid);
  static OdStaticRxObject<CreatorOdDbTrace> trace;
  add(QyDbTrace::desc(), OdRx::classByDwgType(32), trace);
  static OdStaticRxObject<CreatorOdDbMText> mtext;
  add(QyDbMText::desc(), OdRx::classByDwgType(44), mtext);
  static OdStaticRxObject<CreatorOdDbAlignedDimension> alignedDimension;
  add(QyDbAlignedDimension::desc(), OdRx::classByDwgType(22), alignedDimension);
  static OdStaticRxObject<CreatorOdDbRotatedDimension> rotatedDimension;
  add(QyDbRotatedDimension::desc(), OdRx::classByDwgType(21), rotatedDimension);
  static OdStaticRxObject<CreatorOdDb3PointAngularDimension> angular3PointDimension;
  add(QyDb3PointAngularDimension::desc(), OdRx::classByDwgType(23), angular3PointDimension);
  static OdStaticRxObject<CreatorOdDb2LineAngularDimension> angular2LineDimension;
  add(QyDb2LineAngularDimension::desc(), OdRx::classByDwgType(24), angular2LineDimension);
  static OdStaticRxObject<CreatorOdDbDiametricDimension> diametricDimension;
  add(QyDbDiametricDimension::desc(), OdRx::classByDwgType(26), diametricDimension);
  static OdStaticRxObject<CreatorOdDbOrdinateDimension> ordinateDimension;
  add(QyDbOrdinateDimension::desc(), OdRx::classByDwgType(20), ordinateDimension);
  static OdStaticRxObject<CreatorOdDbRadialDimension> radialDimension;
  add(QyDbRadialDimension::desc(), OdRx::classByDwgType(25), radialDimension);
  static OdStaticRxObject<CreatorOdDbArcDimension> arcDimension;
  add(QyDbArcDimension::desc(), OdDbArcDimension::desc(), arcDimension);
  static OdStaticRxObject<CreatorOdDbRadialDimensionLarge> radialDimensionLarge;
  add(QyDbRadialDimensionLarge::desc(), OdDbRadialDimensionLarge::desc(), radialDimensionLarge);
  static OdStaticRxObject<CreatorOdDbProxyEntity> proxy;
  // The first row with QyDbProxyEntity, so this creator writes proxies. The later rows that name
  // the class only decide how a kit class is read.
  add(QyDbProxyEntity::desc(), OdDbProxyEntity::desc(), proxy);
  static OdStaticRxObject<CreatorOdDbFcf> fcf;
  add(QyDbProxyEntity::desc(), OdRx::classByDwgType(46), fcf);
  static OdStaticRxObject<CreatorOdDbLeader> leader;
  add(QyDbProxyEntity::desc(), OdRx::classByDwgType(45), leader);
  static OdStaticRxObject<CreatorOdDbRasterImage> rasterImage;
  add(QyDbRasterImage::desc(), OdDbRasterImage::desc(), rasterImage);
  static OdStaticRxObject<CreatorOdDbViewport> viewport;
  add(QyDbViewport::desc(), OdRx::classByDwgType(34), viewport);
  static OdStaticRxObject<CreatorOdDbRegion> region;
  add(QyDbProxyEntity::desc(), OdRx::classByDwgType(37), region);
  static OdStaticRxObject<CreatorOdDbMline> mline;
  add(QyDbMline::desc(), OdRx::classByDwgType(47), mline);
#ifndef KV_SERVER_FAMILY
  static OdStaticRxObject<CreatorOdDbOle2Frame> ole2Frame;
  add(QyDbOle2Frame::desc(), OdRx::classByDwgType(74), ole2Frame);
  static OdStaticRxObject<CreatorOdDbWipeout> wipeout;
  // With a row of its own the wipeout does not reach the raster image creator when reading.
  add(QyDbWipeout::desc(), OdDbWipeout::desc(), wipeout);
#else
  // This family has no wipeout: the kit's wipeout would otherwise meet the raster image
  // creator and become an image without a picture. The base creator leaves it out, and the
  // conversion names it among the entities it left out.
  add(QyDbEntity::desc(), OdDbWipeout::desc(), base);
#endif
  // A separate object from the one below, so the two do not share the fields a creator keeps.
  static OdStaticRxObject<CreatorOdDbUnknownEntity> unknownMLeader;
  add(QyDbProxyEntity::desc(), OdDbMLeader::desc(), unknownMLeader);
  // One creator object for the kinds the CAD API has no class for, registered per kit class.
  static OdStaticRxObject<CreatorOdDbUnknownEntity> unknown;
  // The same object is added twice, but under two kit classes, so the table holds two entries and
  // destroy detaches both.
  add(QyDbProxyEntity::desc(), OdDbArcAlignedText::desc(), unknown);
  add(QyDbProxyEntity::desc(), OdRx::classByDwgType(28), unknown);
#ifndef KV_SERVER_FAMILY
  static OdStaticRxObject<CreatorRay> ray;
  add(QyDbRay::desc(), OdRx::classByDwgType(40), ray);
#endif
}
