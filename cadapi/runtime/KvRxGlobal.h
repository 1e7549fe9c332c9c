#pragma once
// The global functions of the run-time class system, the system registry and the module
// loader.
#include "cadapi/runtime/QyRxClass.h"

class QyRxDictionary;
class QyRxDynamicLinker;

namespace Kv {

// Registers a custom class: versions 500 and 201, proxy flags 3071, system-entity 0,
// set-modify 1, no class number. A registered name gives its descriptor back; an unregistered
// parent gives null.
QyRxClass* newQyRxClass(const CString& name, const CString& parent,
                        QyRxClass::PseudoConstructor create = nullptr, LPCTSTR dxfName = nullptr,
                        LPCTSTR appName = nullptr);
// The same with the given versions and proxy flags; the last text is not used.
QyRxClass* newQyRxClass(const CString& name, const CString& parent, int dwgVersion,
                        int maintenanceVersion, int proxyFlags, QyRxClass::PseudoConstructor create,
                        LPCTSTR dxfName, LPCTSTR appName, LPCTSTR unused = nullptr);
// Registers a class of the library itself (system-entity 1).
QyRxClass* innerNewQyRxClass(const CString& name, const CString& parent,
                             QyRxClass::PseudoConstructor create, LPCTSTR dxfName,
                             bool setModifyFlag, short classNumber, LPCTSTR appName);
// Takes a registered class other than the root, with every class derived from it, out of the
// class tree and sets the pointer to null. Descriptors that classes have cached stay valid.
void deleteQyRxClass(QyRxClass*& cls);
QyRxClass* ClassDictionaryAt(const CString& name);
const QyRxClass* ClassDictionaryAt(short classNumber);
// The name as a plain UTF-16 text.
const QyRxClass* _ClassDictionaryAt(const unsigned short* name);

// Null before Kv::InitArx.
QyRxDictionary* qyrxSysRegistry();
// The registry's "DynamicLinker" entry when it is a loader, else null.
QyRxDynamicLinker* qyedDynamicLinker();
// loadModule/unloadModule of that loader; the flags are not used. False without a loader.
bool qyrxLoadModule(LPCTSTR name, bool printIt = false, bool asCmd = false);
bool qyrxUnloadModule(LPCTSTR name, bool asCmd = false);
// Asked for by modules on a fatal error; it does nothing, reads none of its arguments and
// returns, so a module's message text is never used as a format and the program goes on.
void acrx_abort(LPCTSTR format, ...);

}  // namespace Kv
