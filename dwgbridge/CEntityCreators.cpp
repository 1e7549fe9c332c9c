#include "dwgbridge/CEntityCreators.h"

#include "cadapi/runtime/QyDbEntity.h"
#include "dwgbridge/KvOptDatabase.h"

namespace {
const char* const kCreatorClassName = "EntityCreator";
}

ProtocolExtension::~ProtocolExtension() {
  if (m_pRegistry != nullptr) CEntityCreators::destroy(*this);
}

void CEntityCreators::create(ProtocolExtension& handle, KvOptDatabase* converter) {
  handle.m_bProtocolExtension = converter != nullptr && converter->isReading();
  if (handle.m_bProtocolExtension) {
    // Raises eAlreadyRegistered (313) while another reading registry holds the class.
    EntityCreator::classSlot() = OdRx::createRxClass(kCreatorClassName, OdRxObject::desc());
  }
  auto* registry = new CEntityCreators();
  registry->m_protocolExtension = handle.m_bProtocolExtension;
  registry->m_converter = converter;
  handle.m_pRegistry = registry;
  registry->registerAll();
}

void CEntityCreators::destroy(ProtocolExtension& handle) {
  CEntityCreators* registry = handle.m_pRegistry;
  if (registry == nullptr) return;
  handle.m_pRegistry = nullptr;
  if (registry->m_protocolExtension) {
    for (auto& [odClass, creator] : registry->m_extensions) {
      if (EntityCreator::classSlot() != nullptr) odClass->delX(EntityCreator::classSlot());
    }
  }
  registry->m_extensions.clear();
  registry->m_classes.clear();
  delete registry;
  if (handle.m_bProtocolExtension) {
    EntityCreator::classSlot() = nullptr;
    // Raises eNotRegistered (255) when the class is gone already.
    OdRx::deleteRxClass(kCreatorClassName);
  }
}

void CEntityCreators::addCreator(QyRxClass* qyClass, OdRxClass* odClass, EntityCreator* creator) {
  if (creator == nullptr) return;
  if (m_protocolExtension) {
    if (odClass == nullptr || !m_extensions.emplace(odClass, creator).second) return;
    odClass->addX(EntityCreator::classSlot(), creator);
  } else if (qyClass != nullptr) {
    m_classes.emplace(qyClass, creator);
  }
}

EntityCreator* CEntityCreators::creatorFor(const OdDbEntity* entity) {
  OdRxClass* protocol = EntityCreator::classSlot();
  if (entity == nullptr || protocol == nullptr) return nullptr;
  return static_cast<EntityCreator*>(entity->queryX(protocol));
}

EntityCreator* CEntityCreators::creatorFor(const QyDbEntity* entity) const {
  if (entity == nullptr) return nullptr;
  auto found = m_classes.find(entity->isA());
  return found != m_classes.end() ? found->second : nullptr;
}

void CEntityCreators::registerAll() {
  // The base creator takes every kit entity whose class has no creator of its own; it
  // converts nothing.
  static OdStaticRxObject<EntityCreator> base;
  EntityCreator* creators[] = {&base};
  for (EntityCreator* creator : creators) {
    creator->m_pConverter = m_converter;
    creator->m_bAppended = false;
    creator->m_pRegistry = nullptr;
  }
  addCreator(QyDbEntity::desc(), OdDbEntity::desc(), &base);
}
