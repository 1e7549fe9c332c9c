#pragma once
// The X, Y or Z entry of a polyline's chosen vertex: a coordinate entry that knows its chooser.
#include "plugins/propedit/CKvGridCoordProperty.h"

namespace KvPropEdit {

class CKvGridVertexProperty;

class CKvGridVertexCoordProperty : public CKvGridCoordProperty {
 public:
  using CKvGridCoordProperty::CKvGridCoordProperty;

  CKvGridVertexProperty* vertexProperty = nullptr;
};

}  // namespace KvPropEdit
