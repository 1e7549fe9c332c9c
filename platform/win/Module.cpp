/*
 * Provides the Win32 module calls on top of the dynamic loader. Names are first mapped to ".so"
 * file names, then searched for on disk, then opened. Each successful load puts its handle into a
 * shared set under a lock; FreeLibrary takes one entry out, and symbol and path lookups consult
 * the set before handing a handle to the loader. The executable is known by null or by its own
 * handle, which is not in the set. An instance handle is a load address instead, and only the path
 * lookup understands it.
 */
#include "platform/win/Module.h"

#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/WinError.h"
#include "platform/win/WinPath.h"

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A multiset, because dlopen returns the same handle when a library is loaded again: two loads
// give two entries and need two FreeLibrary calls.
struct Modules {
  std::mutex lock;
  std::string dllDirectory;      // file-system form, empty when not set
  std::multiset<void*> handles;  // handles given out by LoadLibrary (once per load)
};

Modules& modules() {
  // Never destroyed, so libraries can still be freed or looked up while static objects are torn
  // down at exit.
  static Modules* m = new Modules;
  return *m;
}

bool isFile(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string exeFolder() {
  std::vector<char> buf(4096);
  // readlink writes no terminator, so the returned length alone marks the end of the path.
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  std::string p(buf.data(), static_cast<size_t>(n));
  size_t slash = p.find_last_of('/');
  return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

std::string exePath() {
  std::vector<char> buf(4096);
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  return n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : std::string();
}

// The file in `folder` whose name equals `name` without regard to case.
std::string findInFolder(const std::string& folder, const std::string& name) {
  // The exact spelling wins, so the search without regard to case runs only when it is missing. A
  // match that is not a regular file counts as not found.
  std::string exact = folder + "/" + name;
  if (isFile(exact)) return exact;
  std::string found = WinFindPathNoCase(exact);
  return !found.empty() && isFile(found) ? found : std::string();
}

void reportDlError(const char* what) {
  // Reading dlerror also clears it, so the message is fetched once and kept.
  const char* err = ::dlerror();
  WinDebugWrite(std::string(what) + ": " + (err ? err : "unknown error"));
}

HMODULE load(const std::string& nameIn) {
  if (nameIn.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string name = WinModuleFileName(nameIn);
  std::string path;
  // A name with a folder is looked up only there: "sub/Plug.dll" becomes "sub/Plug.so" and is
  // never tried in the other folders.
  if (name.find('/') != std::string::npos) {
    path = WinFindPathNoCase(name);
  } else {
    std::vector<std::string> folders;
    {
      // The folder is copied so that the disk search runs without the lock.
      std::lock_guard<std::mutex> guard(modules().lock);
      if (!modules().dllDirectory.empty()) folders.push_back(modules().dllDirectory);
    }
    folders.push_back(exeFolder());
    // Gives "./name"; the slash makes dlopen open that very file instead of searching its library
    // path.
    folders.push_back(".");
    for (const auto& f : folders) {
      if (f.empty()) continue;
      path = findInFolder(f, name);
      if (!path.empty()) break;
    }
    // A bare name without a slash makes dlopen search. The not-found branch below is therefore
    // reached only by names with a folder.
    if (path.empty()) path = name;  // the dynamic loader's own search
  }
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    WinDebugWrite("LoadLibrary: " + nameIn + ": not found");
    return nullptr;
  }
  ::dlerror();
  // RTLD_NOW makes unresolved functions fail here and not at their first call; RTLD_LOCAL keeps
  // the library's symbols from serving libraries loaded later.
  void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (h == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    reportDlError("LoadLibrary");
    return nullptr;
  }
  // Taken only after dlopen, because constructors in the library may call back into these
  // functions and the lock is not recursive.
  std::lock_guard<std::mutex> guard(modules().lock);
  modules().handles.insert(h);
  return h;
}

bool isLoadedHandle(void* h) {
  std::lock_guard<std::mutex> guard(modules().lock);
  return modules().handles.count(h) > 0;
}

// The main program's handle from dlopen(null), taken once.
void* mainHandle() {
  // FreeLibrary refuses this handle, since it is never added to the set.
  static void* h = [] {
    void* m = ::dlopen(nullptr, RTLD_NOW);
    return m;
  }();
  return h;
}

// The order matters: dlinfo may only be given a real loader handle, so membership in the set is
// checked first, and anything else is treated as an address.
std::string modulePath(HMODULE module) {
  if (module == nullptr || module == mainHandle()) return exePath();
  if (isLoadedHandle(module)) {
    struct link_map* map = nullptr;
    if (::dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr &&
        map->l_name[0] != '\0')
      return WinAbsolutePath(map->l_name);
    return exePath();
  }
  // Any address inside a loaded object: find the object whose segments hold it. The main
  // program has an empty name there.
  struct Search {
    // Carries the address in and the result out through the callback's void pointer, since a C
    // callback cannot capture variables.
    uintptr_t address;
    bool found = false;
    std::string name;
  } search{reinterpret_cast<uintptr_t>(module), false, {}};
  ::dl_iterate_phdr(
      [](struct dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const auto& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_LOAD) continue;
          // Segment addresses are relative to where the object was loaded. With load address
          // 0x70000, offset 0x1000 and size 0x200, the segment covers 0x71000 up to but not
          // including 0x71200.
          uintptr_t start = info->dlpi_addr + ph.p_vaddr;
          if (s->address >= start && s->address < start + ph.p_memsz) {
            s->found = true;
            s->name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            // A nonzero result ends the walk over the loaded objects.
            return 1;
          }
        }
        return 0;
      },
      &search);
  if (!search.found) return {};
  return search.name.empty() ? exePath() : WinAbsolutePath(search.name);
}

template <class CharT>
DWORD copyPath(const std::basic_string<CharT>& p, CharT* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // Strictly less, to leave room for the terminator: a path of 10 characters fits a buffer of 11.
  // With a buffer of 10, 9 characters and the terminator are written and 10 is returned, so a
  // result equal to `size` means the path was cut.
  if (p.size() < size) {
    std::char_traits<CharT>::copy(buffer, p.data(), p.size());
    buffer[p.size()] = 0;
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(p.size());
  }
  std::char_traits<CharT>::copy(buffer, p.data(), size - 1);
  buffer[size - 1] = 0;
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

}  // namespace

// "a\Plug.dll" becomes "a/Plug.so", "plug" becomes "plug.so", "plug." becomes "plug", and
// "plug.ocx" keeps its extension.
std::string WinModuleFileName(std::string_view nameIn) {
  std::string name(nameIn);
  for (char& c : name)
    if (c == '\\') c = '/';
  size_t slash = name.find_last_of('/');
  // Only the last part is searched for a dot, so the folder in "v1.2/plug" is not taken for an
  // extension.
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  if (!base.empty() && base.back() == '.') {
    name.pop_back();  // a trailing dot means "no extension"
  } else if (dot == std::string::npos) {
    name += ".so";
  } else if (WinNameEqualNoCase(base.substr(dot), ".dll")) {
    name.replace(name.size() - 4, 4, ".so");
  }
  return name;
}

HMODULE LoadLibraryA(LPCSTR fileName) { return fileName ? load(WinNativePath(fileName)) : nullptr; }
HMODULE LoadLibraryW(LPCWSTR fileName) {
  return fileName ? load(WinNativePath(fileName)) : nullptr;
}

BOOL FreeLibrary(HMODULE module) {
  {
    // Erasing by iterator drops a single load; erasing by value would forget every load of the
    // module. The lock ends before dlclose, as destructors in the library may call back here.
    std::lock_guard<std::mutex> guard(modules().lock);
    auto it = modules().handles.find(module);
    if (it == modules().handles.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    modules().handles.erase(it);
  }
  if (::dlclose(module) != 0) {
    reportDlError("FreeLibrary");
    return FALSE;
  }
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  // Win32 passes ordinals as small numbers in the name pointer. They must be turned away before
  // anything reads them as text.
  if (procName == nullptr || reinterpret_cast<uintptr_t>(procName) < 0x10000) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  void* h = module == nullptr ? mainHandle() : module;
  if (h != mainHandle() && !isLoadedHandle(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ::dlerror();
  void* sym = ::dlsym(h, procName);
  // A symbol whose address is null is reported as not found too.
  if (sym == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    reportDlError("GetProcAddress");
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(sym);
}

namespace {
// Compares file names only, so a folder in the request is ignored. The handle is borrowed: no load
// is counted, and the caller owes no FreeLibrary for it.
HMODULE moduleHandle(const std::string& name) {
  if (name.empty()) return mainHandle();
  std::string file = WinModuleFileName(name);
  size_t slash = file.find_last_of('/');
  std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
  std::lock_guard<std::mutex> guard(modules().lock);
  for (void* h : modules().handles) {
    struct link_map* map = nullptr;
    if (::dlinfo(h, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr)
      continue;
    std::string loaded = map->l_name;
    size_t s = loaded.find_last_of('/');
    if (WinNameEqualNoCase(s == std::string::npos ? loaded : loaded.substr(s + 1), base)) return h;
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}
}  // namespace

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  return moduleHandle(moduleName ? WinNativePath(moduleName) : std::string());
}
HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  return moduleHandle(moduleName ? WinNativePath(moduleName) : std::string());
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  // Null, a loader handle and an address all end here as a path; an empty one means that no loaded
  // object holds the address.
  std::string p = modulePath(module);
  if (p.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  return copyPath(WinNarrowPath(p), buffer, size);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  std::string p = modulePath(module);
  if (p.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  return copyPath(WinWidePath(p), buffer, size);
}

BOOL SetDllDirectoryA(LPCSTR path) {
  std::lock_guard<std::mutex> guard(modules().lock);
  modules().dllDirectory = path ? WinNativePath(path) : std::string();
  // findInFolder adds its own slash, so trailing ones are dropped; a lone "/" is kept because
  // empty would mean not set.
  while (modules().dllDirectory.size() > 1 && modules().dllDirectory.back() == '/')
    modules().dllDirectory.pop_back();
  return TRUE;
}

BOOL SetDllDirectoryW(LPCWSTR path) {
  std::lock_guard<std::mutex> guard(modules().lock);
  modules().dllDirectory = path ? WinNativePath(path) : std::string();
  while (modules().dllDirectory.size() > 1 && modules().dllDirectory.back() == '/')
    modules().dllDirectory.pop_back();
  return TRUE;
}

HMODULE WinModuleFromAddress(const void* address) {
  Dl_info info;
  if (address == nullptr || ::dladdr(address, &info) == 0) return nullptr;
  // This is the load address, not a loader handle. GetModuleFileName accepts it, but
  // GetProcAddress and FreeLibrary answer it with ERROR_INVALID_HANDLE.
  return info.dli_fbase;
}

namespace {
// Null stands for the executable until a module installs its own handle.
HINSTANCE g_resourceHandle = nullptr;
}  // namespace

HINSTANCE AfxGetResourceHandle() { return g_resourceHandle; }

// One value for the whole process, not per thread. The old handle is not returned, so a caller
// that wants to put it back must read it first.
void AfxSetResourceHandle(HINSTANCE instance) { g_resourceHandle = instance; }
