#pragma once
// The creator registry of one conversion. Reading attaches each creator to its kit class as
// the protocol extension "EntityCreator", so a kit entity finds the creator of its class or of
// the nearest base class that has one (the base creator converts nothing). Writing keeps the
// creators by the exact CAD API class, the first registration of a class serving.
#include <map>

#include "dwgbridge/creators/EntityCreator.h"

class CEntityCreators;
class KvOptDatabase;
class QyRxClass;

// The conversion's handle on its registry; tears it down when it still holds one.
class ProtocolExtension {
 public:
  ProtocolExtension() = default;
  ProtocolExtension(const ProtocolExtension&) = delete;
  ProtocolExtension& operator=(const ProtocolExtension&) = delete;
  virtual ~ProtocolExtension();

  CEntityCreators* m_pRegistry = nullptr;
  bool m_bProtocolExtension = false;
};

class CEntityCreators {
 public:
  virtual ~CEntityCreators() = default;

  // Builds the registry of a conversion in the converter's mode (reading: protocol
  // extensions). A reading registry while another exists raises the kit's error 313.
  static void create(ProtocolExtension& handle, KvOptDatabase* converter);
  // Tears it down; the kit class "EntityCreator" missing at that point raises error 255.
  static void destroy(ProtocolExtension& handle);

  // Registers a creator for a pair of classes (the earlier entry of a class stays).
  void addCreator(QyRxClass* qyClass, OdRxClass* odClass, EntityCreator* creator);

  // The creator that reads a kit entity (its class's or the nearest base's), or writes a CAD
  // API entity (its exact class's); null when there is none.
  static EntityCreator* creatorFor(const OdDbEntity* entity);
  EntityCreator* creatorFor(const QyDbEntity* entity) const;

  KvOptDatabase* converter() const { return m_converter; }
  // The handle the registry was created for: the reference the write loop gives a creator.
  ProtocolExtension* handle() const { return m_handle; }

 private:
  void registerAll();
  bool m_protocolExtension = false;
  KvOptDatabase* m_converter = nullptr;
  ProtocolExtension* m_handle = nullptr;
  std::map<QyRxClass*, EntityCreator*> m_classes;
  std::map<OdRxClass*, EntityCreator*> m_extensions;
};
