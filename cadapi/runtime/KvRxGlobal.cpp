/*
 * Gives class registration, class look-up and module loading as free functions over the state that
 * ArxData holds. The class functions go through Tree(), which dereferences the class hierarchy
 * unchecked, so that hierarchy must exist before the first of them is called. The module functions
 * instead go from the system registry to its loader entry and answer false when either step gives
 * null.
 */
#include "cadapi/runtime/KvRxGlobal.h"

#include <string>

#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyRxDictionary.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"

namespace {
ArxClassHierarchy& Tree() { return *ArxData::Get().classHierarchy; }
}  // namespace

namespace Kv {

QyRxClass* newQyRxClass(const CString& name, const CString& parent,
                        QyRxClass::PseudoConstructor create, LPCTSTR dxfName, LPCTSTR appName) {
  // The closing false, true and -2 are the system-entity flag, the set-modify flag and the mark
  // for no class number.
  return Tree().AddClass(name, parent, create, CString(dxfName), 500, 201, 3071, appName, false,
                         true, -2);
}

QyRxClass* newQyRxClass(const CString& name, const CString& parent, int dwgVersion,
                        int maintenanceVersion, int proxyFlags, QyRxClass::PseudoConstructor create,
                        LPCTSTR dxfName, LPCTSTR appName, LPCTSTR /*unused*/) {
  // The casts keep the bit pattern, so a negative version or flag value wraps: -1 goes in as
  // 4294967295.
  return Tree().AddClass(name, parent, create, CString(dxfName), static_cast<uint32_t>(dwgVersion),
                         static_cast<uint32_t>(maintenanceVersion),
                         static_cast<uint32_t>(proxyFlags), appName, false, true, -2);
}

QyRxClass* innerNewQyRxClass(const CString& name, const CString& parent,
                             QyRxClass::PseudoConstructor create, LPCTSTR dxfName,
                             bool setModifyFlag, short classNumber, LPCTSTR appName) {
  return Tree().AddClass(name, parent, create, CString(dxfName), 500, 201, 3071, appName, true,
                         setModifyFlag, classNumber);
}

void deleteQyRxClass(QyRxClass*& cls) {
  if (cls == nullptr) return;
  // The look-up by name must give this very descriptor, so one already taken out, or sharing its
  // name with a registered class, is left alone. The name is read first, so the descriptor itself
  // must still exist. On refusal the caller's pointer keeps its value.
  if (Tree().FindClass(CString(cls->name())) != cls || cls == Tree().Root()) return;
  Tree().DeleteClassTree(cls);
  cls = nullptr;
}

QyRxClass* ClassDictionaryAt(const CString& name) { return Tree().FindClass(name); }

const QyRxClass* ClassDictionaryAt(short classNumber) { return Tree().FindClass(classNumber); }

const QyRxClass* _ClassDictionaryAt(const unsigned short* name) {
  if (name == nullptr) return nullptr;
  std::wstring text;
  for (const unsigned short* p = name; *p != 0; ++p) {
    char32_t c = *p;
    if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
      // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600. Looking at p[1] stays inside the text because *p is not the terminator; a lone
      // surrogate is passed on unchanged.
      c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    }
    text.push_back(static_cast<wchar_t>(c));
  }
  return Tree().FindClass(CString(text.c_str()));
}

QyRxDictionary* qyrxSysRegistry() { return ArxData::Get().sysRegistry; }

QyRxDynamicLinker* qyedDynamicLinker() {
  QyRxDictionary* registry = qyrxSysRegistry();
  return registry != nullptr ? QyRxDynamicLinker::cast(registry->at(_T("DynamicLinker"))) : nullptr;
}

bool qyrxLoadModule(LPCTSTR name, bool /*printIt*/, bool /*asCmd*/) {
  QyRxDynamicLinker* linker = qyedDynamicLinker();
  // The loader is looked up again on each call, so one registered or removed in between is
  // noticed.
  return linker != nullptr && linker->loadModule(name);
}

bool qyrxUnloadModule(LPCTSTR name, bool /*asCmd*/) {
  QyRxDynamicLinker* linker = qyedDynamicLinker();
  return linker != nullptr && linker->unloadModule(name);
}

void acrx_abort(LPCTSTR /*format*/, ...) {}

}  // namespace Kv
