#pragma once
// The plug-in's objects that live from its load to the end of the process: the double-click
// filters of the documents and the system-event reactor that hands each control its filter.
// They are made at the start of the load message, so that a test program can link the
// plug-in's objects and start the drawing system first.
namespace KvPropEdit {

class CWinMsgContainer;

// Makes the objects once; later calls do nothing.
void StartGlobals();
CWinMsgContainer& TextFilters();

}  // namespace KvPropEdit
