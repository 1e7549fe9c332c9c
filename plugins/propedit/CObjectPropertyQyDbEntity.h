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
