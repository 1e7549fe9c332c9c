#pragma once
// Writes one edited grid value back through the row it stands for, by the row's kind; the row
// applies it to every entity it stands for.
class CMFCPropertyGridProperty;
namespace KvPropEdit {

class CObjectPropertyData;

void WriteGridEdit(const CMFCPropertyGridProperty& property, CObjectPropertyData& row);

}  // namespace KvPropEdit
