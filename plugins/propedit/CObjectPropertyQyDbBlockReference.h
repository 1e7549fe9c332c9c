#pragma once
// A block reference's insertion point, rotation, scales along x and y, and its block's name.
#include "plugins/propedit/CObjectPropertyQyDbEntity.h"

namespace KvPropEdit {

class CObjectPropertyQyDbBlockReference : public CObjectPropertyQyDbEntity {
 public:
  const PropertyMap* GetPropertyMap() const override;
  resbuf* GetValue(int propertyId, QyRxClass* ownerClass, QyDbObjectId objectId,
                   int index) const override;
  bool SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass, QyDbObjectId objectId,
                int index) const override;
  static const PropertyMap* Map();
};

}  // namespace KvPropEdit
