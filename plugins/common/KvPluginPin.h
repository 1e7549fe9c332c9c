#pragma once
// Keeps a plug-in's library mapped for the rest of the process. The unload message leaves the
// plug-in's commands, functions and classes registered while the loader frees the library, so
// without this the next call through one of them would run unmapped code.

struct QyRxModuleRecord;

namespace KvPluginPin {

// Pins the library that holds `addressInLibrary` (any function or object of the plug-in):
// the library is opened again without loading (it must be loaded already) and marked never to
// be deleted. False when the address lies in no loaded library or the library cannot be
// opened again.
bool PinOwnLibrary(const void* addressInLibrary);

// The first step of every plug-in's load message: the module's lock flag is cleared with the
// loader (registered before any module loads) and the library pinned as above. False when the
// pin failed.
bool StartLoadedModule(QyRxModuleRecord* record, const void* addressInLibrary);

}  // namespace KvPluginPin
