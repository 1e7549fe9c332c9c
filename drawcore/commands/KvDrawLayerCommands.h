#pragma once
// The handlers of the control's built-in layer shortcuts: "_SelOffLayer" turns off the layer of
// each picked entity until the pick ends otherwise than with an entity, and "_OpenAllLayer"
// turns on every layer of the working database that is off, naming each on the command line.
namespace KvDrawLayerCommands {
void SelOffLayer();
void OpenAllLayer();
}  // namespace KvDrawLayerCommands
