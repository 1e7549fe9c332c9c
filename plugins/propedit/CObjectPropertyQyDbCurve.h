#pragma once
// The length and area of every curve; rays and construction lines show 0 for both.
#include "plugins/propedit/CObjectPropertyQyDbEntity.h"

namespace KvPropEdit {

class CObjectPropertyQyDbCurve : public CObjectPropertyQyDbEntity {
 public:
  const PropertyMap* GetPropertyMap() const override;
  resbuf* GetValue(int propertyId, QyRxClass* ownerClass, QyDbObjectId objectId,
                   int index) const override;
  bool SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass, QyDbObjectId objectId,
                int index) const override;
  static const PropertyMap* Map();
};

}  // namespace KvPropEdit
