#pragma once
// Writes one edited grid value back through the row it stands for, by the row's kind; the row
// applies it to every entity it stands for.
class CMFCPropertyGridProperty;
namespace KvPropEdit {

class CObjectPropertyData;
class CKvGridVertexProperty;

void WriteGridEdit(const CMFCPropertyGridProperty& property, CObjectPropertyData& row);

// The vertex the chooser names, counted from 0; false unless its text is a number naming one
// of the row's vertices.
bool ChosenVertex(const CKvGridVertexProperty* selector, CObjectPropertyData& row, int& vertex);

}  // namespace KvPropEdit
