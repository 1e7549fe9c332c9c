#pragma once
// A single-line text's content, style, height, rotation, width factor and position.
#include "plugins/propedit/CObjectPropertyQyDbEntity.h"

namespace KvPropEdit {

class CObjectPropertyQyDbText : public CObjectPropertyQyDbEntity {
 public:
  const PropertyMap* GetPropertyMap() const override;
  resbuf* GetValue(int propertyId, QyRxClass* ownerClass, QyDbObjectId objectId,
                   int index) const override;
  bool SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass, QyDbObjectId objectId,
                int index) const override;
  static const PropertyMap* Map();
};

}  // namespace KvPropEdit
