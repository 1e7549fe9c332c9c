#pragma once
// The start or end width of a polyline's chosen vertex: a plain entry that knows its chooser.
#include "platform/ui/CMFCPropertyGridProperty.h"

namespace KvPropEdit {

class CKvGridVertexProperty;

class CKvGridVertexWidthProperty : public CMFCPropertyGridProperty {
 public:
  using CMFCPropertyGridProperty::CMFCPropertyGridProperty;

  CKvGridVertexProperty* vertexProperty = nullptr;
};

}  // namespace KvPropEdit
