#pragma once
// The property provider of every entity: the eight basic properties, read without the open
// protocol and written by opening the entity for write. The providers of the entity classes
// derive from it; all share one run-time class, the key under which they are attached to the
// entity classes.
#include <cstdint>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyRxObject.h"
#include "plugins/propedit/PropertyMap.h"

namespace KvPropEdit {

// A cheap stand-in for a property's value: two reads of one property whose keys are equal give
// equal values, so a comparison may take the keys first and read the values only when the keys
// differ.
struct PropertyValueKey {
  uint64_t words[3] = {0, 0, 0};
  bool operator==(const PropertyValueKey& other) const {
    return words[0] == other.words[0] && words[1] == other.words[1] && words[2] == other.words[2];
  }
};

// The keys of the entity class's own properties of one entity, by property id.
struct BasicValueKeys {
  static constexpr int kCount = 8;
  PropertyValueKey keys[kCount];
  bool known[kCount] = {};
};

class CObjectPropertyQyDbEntity : public QyRxObject {
 public:
  ~CObjectPropertyQyDbEntity() override = default;
  // The shared run-time class; null before the providers are registered.
  static QyRxClass* desc();
  QyRxClass* isA() const override;

  virtual const PropertyMap* GetPropertyMap() const;
  virtual QyCmColor GetColor(int propertyId, QyRxClass* ownerClass, QyDbObjectId objectId) const;
  virtual bool SetColor(int propertyId, const QyCmColor& color, QyRxClass* ownerClass,
                        QyDbObjectId objectId) const;
  // A list the caller frees with Kv::qyutRelRb, or null.
  virtual resbuf* GetValue(int propertyId, QyRxClass* ownerClass, QyDbObjectId objectId,
                           int index) const;
  virtual bool SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass,
                        QyDbObjectId objectId, int index) const;
  virtual bool IsEditable(int propertyId, QyRxClass* ownerClass) const;
  // The keys of the values of the entity class's own properties (ids 0 to 7) of one entity in
  // one read, for those whose value follows from a few numbers of the entity (colour, layer,
  // linetype, linetype scale, normal, line weight); false when the entity does not read. A
  // provider that reads one of these otherwise must leave its key unknown.
  virtual bool GetBasicValueKeys(QyDbObjectId objectId, BasicValueKeys& keys) const;

  static const PropertyMap* EntityMap();
  // Holds the shared class made by the registration.
  static void HoldDesc(QyRxClass* cls);
};

// One-node lists, as the rows read them.
resbuf* RealList(double value);
resbuf* TextList(const CString& text);
resbuf* PointList(const double point[3]);
resbuf* IntList(int value);

}  // namespace KvPropEdit
