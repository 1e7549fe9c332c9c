#pragma once
// The control's commands that write the active document's drawing to a file: under its own name
// with the numbered backups, as DWG, DXF or the own format, as DWF or PDF, and as a JPEG or PNG
// picture of the view. Each asks for the file in a save dialog that starts in its remembered
// folder, says the outcome in a message box, and does nothing without an active document.

namespace KvDrawSaveCommands {

void SaveDwg();
void SaveAsDwg();
void SaveAsKvg();
void ExportDwf();
void ExportPdf();
void ExportJpg();

}  // namespace KvDrawSaveCommands
