#pragma once
// The plug-in's objects that live from its load to the end of the process: the editor reactor,
// the property-edit hook, the palettes of the documents, the double-click filters of the
// documents and the system-event reactor that hands each control its filter. They are made at
// the start of the load message, in that order, so that a test program can link the plug-in's
// objects and start the drawing system first.
#include "plugins/propedit/CWinMsgContainer.h"

class QyApDocument;

namespace KvPropEdit {

class CObjectPropertyDialog;
class CObjectPropertyDialogContainer;
class CEditorReactor;

// Makes the objects once; later calls do nothing.
void StartGlobals();
CObjectPropertyDialogContainer& Palettes();
CWinMsgContainer& TextFilters();
CEditorReactor& EditorReactor();
// The document's palette, made when it has none; null for no document or one whose drawing no
// control shows.
CObjectPropertyDialog* PaletteOf(QyApDocument* document);
// Adds the editor reactor to the editor the first time it is called while the property window
// is enabled, and registers the property providers (which act only once, and only then).
void HearSelectionsOnce();

}  // namespace KvPropEdit
