#pragma once
// The polyline row's vertex chooser: its value is the chosen vertex number counted from 1 and
// its options the numbers of all vertices. The palette builds it with the five editors of the
// chosen vertex and moves the vertex marker when another number is chosen.
#include "platform/ui/CMFCPropertyGridProperty.h"

namespace KvPropEdit {

class CKvGridVertexCoordProperty;
class CObjectPropertyDialog;
class CKvGridVertexWidthProperty;

class CKvGridVertexProperty : public CMFCPropertyGridProperty {
 public:
  using CMFCPropertyGridProperty::CMFCPropertyGridProperty;

  CKvGridVertexCoordProperty* xProperty = nullptr;
  CKvGridVertexCoordProperty* yProperty = nullptr;
  CKvGridVertexCoordProperty* zProperty = nullptr;
  CKvGridVertexWidthProperty* startWidthProperty = nullptr;
  CKvGridVertexWidthProperty* endWidthProperty = nullptr;
  CObjectPropertyDialog* palette = nullptr;
};

}  // namespace KvPropEdit
