#pragma once
// The handlers of the control's built-in display switches: the background colour chosen in the
// colour dialog ("_ViewColor"), high-quality drawing ("_DrawModle") and line-weight display
// ("_ShowLineWeight") toggled, full screen toggled ("KvFullScreen") and the tool bar kit's
// customisation sheet ("Kv_ToolbarOption"). Each works on the active document's control.
namespace KvDrawDisplayCommands {
void ViewColor();
// Switched on it regenerates; switched off the pictures already built are shown as they are.
void DrawMode();
void ShowLineWeight();
void FullScreen();
void ToolbarOption();
}  // namespace KvDrawDisplayCommands
