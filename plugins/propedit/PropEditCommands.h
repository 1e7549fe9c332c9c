#pragma once
// The property editor's commands: the property window's switches, showing one entity, writing a
// grid edit back, picking a point for a coordinate editor, editing a text, placing a new
// multi-line text.
namespace KvPropEdit {

void DrawMTextCommand();
void PropertiesCommand();
void ShowPropertiesCommand();
void EditEntityCommand();
void MPropertiesCommand();
void CoordPropertiesCommand();
void EditTextCommand();

}  // namespace KvPropEdit
