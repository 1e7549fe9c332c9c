/*
 * Declares the provider that puts a dimension's own two rows before the entity rows and forwards
 * rows it does not own to the entity provider.
 */
#pragma once
// A dimension's override text and its text height.
#include "plugins/propedit/CObjectPropertyQyDbEntity.h"

namespace KvPropEdit {

class CObjectPropertyQyDbDimension : public CObjectPropertyQyDbEntity {
 public:
  const PropertyMap* GetPropertyMap() const override;
  resbuf* GetValue(int propertyId, QyRxClass* ownerClass, QyDbObjectId objectId,
                   int index) const override;
  bool SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass, QyDbObjectId objectId,
                int index) const override;
  static const PropertyMap* Map();
};

}  // namespace KvPropEdit
