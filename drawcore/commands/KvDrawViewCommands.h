#pragma once
// The handlers of the control's built-in view commands: the pan ("P"), the zoom choice
// ("Zoom": extents, window or, on Enter, the drag zoom), the previous view ("ZoomP"), the
// extents ("ZoomE"), the regeneration ("Re"), the 45-degree turn of the model space view
// ("DViewTW45"), undo ("U") and redo ("Redo"), and the second corner of a click-and-drag
// selection ("IntelliSel"). Each works on the active document and does nothing without one.
namespace KvDrawViewCommands {

// Inside a running command, with the kernel's temporary message cycles on, the pan runs as a
// nested message cycle of its own; otherwise it is handed to the document as a temporary view
// command that outlives the callback.
void Pan();
void Zoom();
void ZoomPrevious();
void ZoomExtents();
// Regenerates the active document and refreshes its control's aerial view.
void Regen();
// Only in model space: the active viewport's twist grows by a quarter of pi, taken modulo two
// pi, and a full turn within 0.0001 becomes 0.
void TurnView45();
void Undo();
void Redo();
// With the document's selection handler: the rectangle from the handler's first corner to the
// next point selects; nested inside a running command, else as a temporary view command.
void IntelliSel();

}  // namespace KvDrawViewCommands
