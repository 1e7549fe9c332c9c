#pragma once
// A multi-line text's contents, style, height, rotation, position, width and attachment point.
#include "plugins/propedit/CObjectPropertyQyDbEntity.h"

namespace KvPropEdit {

class CObjectPropertyQyDbMText : public CObjectPropertyQyDbEntity {
 public:
  const PropertyMap* GetPropertyMap() const override;
  resbuf* GetValue(int propertyId, QyRxClass* ownerClass, QyDbObjectId objectId,
                   int index) const override;
  bool SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass, QyDbObjectId objectId,
                int index) const override;
  static const PropertyMap* Map();
};

}  // namespace KvPropEdit
