/*
 * Loads the drawing file modules as shared libraries and forwards reading, saving, import and
 * export to the object each one binds. A load calls the library's "Init"; the object arrives
 * through the static Init of its interface and is kept in that interface's slot. The option
 * classes copy the pointer when they are made and check it for null in their calls. The two DWG
 * options try to load their module themselves, while CKvFileOpt takes only what is already bound.
 * Calls that read or import into a database run under a KvSetCallReadOpt guard.
 */
#include "cadapi/database/KvFileModules.h"

#include <cstring>

#include "base/core/KvBaseDll.h"
#include "base/core/KvError.h"
#include "cadapi/database/KvArxGuards.h"
#include "platform/win/CFile.h"
#include "platform/win/Module.h"
#include "platform/win/WinPath.h"

using Qycore::ErrorStatus;

namespace {

// The process-wide state of one module: its library and the object its "Init" handed over.
struct ModuleSlot {
  // Not null means loaded; LoadFrom and Unload decide by this field alone, not by the module
  // pointer.
  HMODULE library = nullptr;
  // Untyped because four unrelated interfaces share the slot type. Nothing here deletes the
  // object.
  void* module = nullptr;
};

// One slot for each interface. The two DWG modules have the same base name but different version
// words and separate slots, so both can be loaded at once.
ModuleSlot g_dwg;
ModuleSlot g_olderDwg;
ModuleSlot g_dxf;
ModuleSlot g_file;

using InitFn = bool (*)();
using UninitFn = void (*)();

// The file name of a module: the folder of this library, the base name, the version word and
// the platform word. The platform layer maps ".dll" to the shared-object name.
CString ModulePath(const wchar_t* base, const wchar_t* versionWord) {
  CString path;
  // Base, version word and platform word join without separators: "dxfio" and "52(2017)" give a
  // file name that starts with "dxfio52(2017)x64".
  path.Format(L"%s\\%s%s%s%s.dll", Kv::GetDllPath().GetString(), base, versionWord, L"x64", L"");
  return path;
}

// Loads the module file at the path once and binds it through its "Init". A module whose
// "Init" refuses is freed again, with whatever it bound, so that it neither stays loaded nor
// makes later loads answer true.
bool LoadFrom(ModuleSlot& slot, const CString& path) {
  // Once a library is loaded the path no longer matters: a call with another path also answers
  // true and keeps the first library.
  if (slot.library != nullptr) return true;
  // The file as the platform's loader names it on disk, found without regard to case as the
  // loader finds it: a module whose name differs only in case is loaded, not reported missing.
  if (WinFindPathNoCase(WinModuleFileName(WinNativePath(path.GetString()))).empty()) return false;
  HMODULE library = LoadLibraryW(path.GetString());
  if (library == nullptr) return false;
  // GetProcAddress returns a generic function pointer; it must be cast to the exact signature of
  // "Init" before the call.
  auto init = reinterpret_cast<InitFn>(reinterpret_cast<void*>(GetProcAddress(library, "Init")));
  // The slot has not been touched yet, so a later call can try again.
  if (init == nullptr) {
    FreeLibrary(library);
    return false;
  }
  // Set before "Init" runs: a load of the same slot from inside "Init" then returns true at once
  // instead of calling "Init" a second time.
  slot.library = library;
  if (init()) return true;
  // "Init" may have bound its object before it refused. The pointer has to go before the library
  // does, or Get would hand out an object whose code is no longer mapped.
  slot.module = nullptr;
  slot.library = nullptr;
  FreeLibrary(library);
  return false;
}

bool Load(ModuleSlot& slot, const wchar_t* base, const wchar_t* versionWord) {
  return LoadFrom(slot, ModulePath(base, versionWord));
}

// Options hold their own copy of the module pointer, which this cannot reset: none of them may be
// used once its module is unloaded.
void Unload(ModuleSlot& slot) {
  if (slot.library == nullptr) return;
  auto uninit =
      reinterpret_cast<UninitFn>(reinterpret_cast<void*>(GetProcAddress(slot.library, "Uninit")));
  // Runs while the library is still mapped. A library without an "Uninit" is simply freed.
  if (uninit != nullptr) uninit();
  FreeLibrary(slot.library);
  // Only the handle is reset here, which allows a new load; the bound pointer is cleared through
  // the interface's Uinit.
  slot.library = nullptr;
}

// The first 24 bytes of an own-format drawing: "KvDraw File" and a zero, as UTF-16LE.
bool HasKvgMagic(const unsigned char* head) {
  static const char kMagic[] = "KvDraw File";
  // Reads bytes 0 to 23, so the caller must supply at least 24. The first round wants 0x4B 0x00
  // for "K"; the last wants two zero bytes, so that a longer text with the same beginning does not
  // match.
  for (int i = 0; i < 12; ++i) {
    const unsigned char expected = static_cast<unsigned char>(kMagic[i]);  // the last is the zero
    if (head[2 * i] != expected || head[2 * i + 1] != 0) return false;
  }
  return true;
}

// The two module interfaces read and save alike; these are the forwarders both options share.
template <class Module>
ErrorStatus ReadThrough(Module* module, QyDbDatabase* database, const wchar_t* fileName,
                        int shareMode, bool allowCodePageConversion, const wchar_t* password,
                        Qycore::ReadContent content, unsigned char* data, int32_t dataLength,
                        bool partialLoad, const wchar_t* webPath) {
  // Answers before the error object is cleared, so without a module an earlier error text stays in
  // place.
  if (module == nullptr) return Qycore::eInvalidInput;
  // Lives until the function returns and so spans the whole module call.
  KvSetCallReadOpt reading;
  // Text found in the error object after the read then stems from this read and not from an
  // earlier one.
  Kv::ErrObj().Clear();
  return module->readDwgFile(database, fileName, shareMode, allowCodePageConversion, password,
                             content, data, dataLength, partialLoad, webPath);
}

// Into memory when both buffer arguments are given, else into the file.
template <class Module>
ErrorStatus SaveThrough(Module* module, QyDbDatabase* database, const wchar_t* fileName,
                        const void* reserved, const wchar_t* password, QyDb::QyDbDwgVersion version,
                        QyDb::SaveType type, unsigned char** buffer, int32_t* bufferLength) {
  if (module == nullptr) return Qycore::eInvalidInput;
  // One buffer argument alone is not enough: the save then goes to the file. In the memory case
  // the file name is not used.
  if (buffer != nullptr && bufferLength != nullptr)
    return module->saveAs(database, buffer, bufferLength, reserved, password, version, type);
  return module->saveAs(database, fileName, reserved, password, version, type);
}

}  // namespace

void IOdbdNew2::Init(IOdbdNew2* module) { g_dwg.module = module; }
void IOdbdNew2::Uinit() { g_dwg.module = nullptr; }
// Get casts back to the very type that Init stored, as the void* in the slot requires. The other
// three interfaces follow the same pattern, each with its own slot.
IOdbdNew2* IOdbdNew2::Get() { return static_cast<IOdbdNew2*>(g_dwg.module); }
// True says that the library is loaded; whether an object is bound must be asked through Get.
bool IOdbdNew2::AtuoLoadOdbd() { return Load(g_dwg, L"dwgbridge", L"52(202105)(2017)"); }
// Fills the same slot as the automatic load. If this comes first, a COdDbOptNew2 made later works
// with the module from this path.
bool IOdbdNew2::LoadOdbdFrom(const wchar_t* path) {
  return path != nullptr && LoadFrom(g_dwg, CString(path));
}
void IOdbdNew2::UnLoadOdbd() { Unload(g_dwg); }

void IOdbdNew::Init(IOdbdNew* module) { g_olderDwg.module = module; }
void IOdbdNew::Uinit() { g_olderDwg.module = nullptr; }
IOdbdNew* IOdbdNew::Get() { return static_cast<IOdbdNew*>(g_olderDwg.module); }
bool IOdbdNew::AtuoLoadOdbd() { return Load(g_olderDwg, L"dwgbridge", L"52(2017)"); }
void IOdbdNew::UnLoadOdbd() { Unload(g_olderDwg); }

void IKvDxf::Init(IKvDxf* module) { g_dxf.module = module; }
void IKvDxf::Uinit() { g_dxf.module = nullptr; }
IKvDxf* IKvDxf::Get() { return static_cast<IKvDxf*>(g_dxf.module); }
// KvDxfOpt does not load the module itself, so this has to succeed before such a front is made.
bool IKvDxf::AtuoLoad() { return Load(g_dxf, L"dxfio", L"52(2017)"); }
void IKvDxf::UnLoad() { Unload(g_dxf); }

void IKvFile::Init(IKvFile* module) { g_file.module = module; }
void IKvFile::Uinit() { g_file.module = nullptr; }
IKvFile* IKvFile::Get() { return static_cast<IKvFile*>(g_file.module); }
bool IKvFile::AtuoLoad() { return Load(g_file, L"fileio", L"52(2017)"); }
void IKvFile::UnLoad() { Unload(g_file); }

COdDbOptNew2::COdDbOptNew2() {
  // The result is not needed: after a failed load Get gives null, and the calls below answer for
  // that. Once the library is loaded, making further options costs only the check of the slot.
  IOdbdNew2::AtuoLoadOdbd();
  m_module = IOdbdNew2::Get();
}

ErrorStatus COdDbOptNew2::readDwgFile(QyDbDatabase* database, const wchar_t* fileName,
                                      int shareMode, bool allowCodePageConversion,
                                      const wchar_t* password, Qycore::ReadContent content,
                                      unsigned char* data, int32_t dataLength, bool partialLoad,
                                      const wchar_t* webPath, KvOutTimeControl* /*control*/) {
  return ReadThrough(m_module, database, fileName, shareMode, allowCodePageConversion, password,
                     content, data, dataLength, partialLoad, webPath);
}

ErrorStatus COdDbOptNew2::ImportPdf(QyDbDatabase* database, const wchar_t* fileName, int page) {
  if (m_module == nullptr) return Qycore::eInvalidInput;
  KvSetCallReadOpt reading;
  Kv::ErrObj().Clear();
  return m_module->ImportPdf(database, fileName, page);
}

// Does not clear the error object as readDwgFile does; a caller who wants to read Kv::ErrObj()
// afterwards must clear it before the call.
ErrorStatus COdDbOptNew2::FastReadDwgFile(QyDbDatabase* database, KvArxLoadDwg* loader) {
  if (m_module == nullptr) return Qycore::eInvalidInput;
  KvSetCallReadOpt reading;
  return m_module->FastReadDwgFile(database, loader);
}

ErrorStatus COdDbOptNew2::saveAs(QyDbDatabase* database, const wchar_t* fileName,
                                 const void* reserved, const wchar_t* password,
                                 QyDb::QyDbDwgVersion version, QyDb::SaveType type,
                                 unsigned char** buffer, int32_t* bufferLength) {
  return SaveThrough(m_module, database, fileName, reserved, password, version, type, buffer,
                     bufferLength);
}

// Without a module the result argument is left untouched, so it means nothing when false is
// returned.
bool COdDbOptNew2::ImportDWF(QyDbDatabase* database, const wchar_t* fileName, uint32_t* result) {
  if (m_module == nullptr) return false;
  KvSetCallReadOpt reading;
  return m_module->ImportDWF(database, fileName, result);
}

HBITMAP COdDbOptNew2::GetPreviewBmp(const wchar_t* fileName) {
  return m_module != nullptr ? m_module->GetPreviewBmp(fileName) : nullptr;
}

// Writes from the database and does not fill it, hence no KvSetCallReadOpt here.
bool COdDbOptNew2::ExportDWF(QyDbDatabase* database, const wchar_t* fileName) {
  return m_module != nullptr && m_module->ExportDWF(database, fileName);
}

// The height comes before the width. Both are double, so swapped arguments compile without
// complaint.
bool COdDbOptNew2::ExportPdf(QyDbDatabase* database, const wchar_t* fileName, const wchar_t* text1,
                             const wchar_t* text2, const wchar_t* text3, const wchar_t* text4,
                             const wchar_t* text5, double pageHeight, double pageWidth, bool flag,
                             const CStringArray& texts,
                             const std::vector<std::pair<int, int>>& pairs) {
  return m_module != nullptr &&
         m_module->ExportPdf(database, fileName, text1, text2, text3, text4, text5, pageHeight,
                             pageWidth, flag, texts, pairs);
}

// Without a module the cells keep what the caller had in them.
bool COdDbOptNew2::getCustomSummaryInfo(const wchar_t* fileName, KvSummaryCells& cells) {
  return m_module != nullptr && m_module->getCustomSummaryInfo(fileName, cells);
}

bool COdDbOptNew2::setCustomSummaryInfo(const wchar_t* fileName, const KvSummaryPairs& pairs) {
  return m_module != nullptr && m_module->setCustomSummaryInfo(fileName, pairs);
}

QyGeMatrix3d COdDbOptNew2::GetOCSToWCSMatrix(const QyGeVector3d& normal) {
  // The identity is also the correct matrix for the normal (0, 0, 1), so the result does not tell
  // the caller that the module is absent.
  if (m_module == nullptr) return QyGeMatrix3d::kIdentity;
  return m_module->GetOCSToWCSMatrix(normal);
}

// Only a true result makes the page count meaningful; without a module it is not written.
bool COdDbOptNew2::getPdfProperties(const wchar_t* fileName, int& pageCount) {
  return m_module != nullptr && m_module->getPdfProperties(fileName, pageCount);
}

bool COdDbOptNew2::MTextTransformBy(QyDbMText* text, const QyGeMatrix3d& matrix) {
  return m_module != nullptr && m_module->MTextTransformBy(text, matrix);
}

// Works like COdDbOptNew2 but on the slot of the older interface, so options of both kinds can
// exist side by side.
COdDbOptNew::COdDbOptNew() {
  IOdbdNew::AtuoLoadOdbd();
  m_module = IOdbdNew::Get();
}

HBITMAP COdDbOptNew::GetPreviewBmp(const wchar_t* fileName) {
  return m_module != nullptr ? m_module->GetPreviewBmp(fileName) : nullptr;
}

ErrorStatus COdDbOptNew::readDwgFile(QyDbDatabase* database, const wchar_t* fileName, int shareMode,
                                     bool allowCodePageConversion, const wchar_t* password,
                                     Qycore::ReadContent content, unsigned char* data,
                                     int32_t dataLength, bool partialLoad, const wchar_t* webPath,
                                     KvOutTimeControl* /*control*/) {
  return ReadThrough(m_module, database, fileName, shareMode, allowCodePageConversion, password,
                     content, data, dataLength, partialLoad, webPath);
}

ErrorStatus COdDbOptNew::FastReadDwgFile(QyDbDatabase* database, KvArxLoadDwg* loader) {
  if (m_module == nullptr) return Qycore::eInvalidInput;
  KvSetCallReadOpt reading;
  return m_module->FastReadDwgFile(database, loader);
}

ErrorStatus COdDbOptNew::saveAs(QyDbDatabase* database, const wchar_t* fileName,
                                const void* reserved, const wchar_t* password,
                                QyDb::QyDbDwgVersion version, QyDb::SaveType type,
                                unsigned char** buffer, int32_t* bufferLength) {
  return SaveThrough(m_module, database, fileName, reserved, password, version, type, buffer,
                     bufferLength);
}

ErrorStatus COdDbOptNew::saveAs(QyDbDatabase* database, const wchar_t* fileName,
                                const void* reserved, const QyDbObjectIdArray* ids,
                                const wchar_t* password, QyDb::QyDbDwgVersion version,
                                QyDb::SaveType type) {
  // A list of ids is refused, even an empty one: the module's saveAs takes no list and would save
  // without regard to it. Only a null list goes through.
  if (m_module == nullptr || ids != nullptr) return Qycore::eInvalidInput;
  return m_module->saveAs(database, fileName, reserved, password, version, type);
}

// The object goes back to the module, since a void* carries no type by which it could be destroyed
// here.
void COdDbOptNew::ReleaseObject(void* object) {
  if (m_module != nullptr) m_module->ReleaseObject(object);
}

bool COdDbOptNew::ExportDWF(QyDbDatabase* database, const wchar_t* fileName) {
  return m_module != nullptr && m_module->ExportDWF(database, fileName);
}

bool COdDbOptNew::ImportDWF(QyDbDatabase* database, const wchar_t* fileName, uint32_t* result) {
  if (m_module == nullptr) return false;
  KvSetCallReadOpt reading;
  return m_module->ImportDWF(database, fileName, result);
}

bool COdDbOptNew::ExportPdf(QyDbDatabase* database, const wchar_t* fileName, const wchar_t* text1,
                            const wchar_t* text2, const wchar_t* text3, const wchar_t* text4,
                            const wchar_t* text5, double pageHeight, double pageWidth, bool flag,
                            const CStringArray& texts,
                            const std::vector<std::pair<int, int>>& pairs) {
  return m_module != nullptr &&
         m_module->ExportPdf(database, fileName, text1, text2, text3, text4, text5, pageHeight,
                             pageWidth, flag, texts, pairs);
}

bool COdDbOptNew::MTextTransformBy(QyDbMText* text, const QyGeMatrix3d& matrix) {
  return m_module != nullptr && m_module->MTextTransformBy(text, matrix);
}

// Falls back to the identity in the same way as COdDbOptNew2.
QyGeMatrix3d COdDbOptNew::GetOCSToWCSMatrix(const QyGeVector3d& normal) {
  if (m_module == nullptr) return QyGeMatrix3d::kIdentity;
  return m_module->GetOCSToWCSMatrix(normal);
}

bool COdDbOptNew::getCustomSummaryInfo(const wchar_t* fileName, KvSummaryCells& cells) {
  return m_module != nullptr && m_module->getCustomSummaryInfo(fileName, cells);
}

bool COdDbOptNew::setCustomSummaryInfo(const wchar_t* fileName, const KvSummaryPairs& pairs) {
  return m_module != nullptr && m_module->setCustomSummaryInfo(fileName, pairs);
}

// Loads nothing. IKvFile::AtuoLoad must have succeeded earlier; an option made before that keeps
// its null pointer even after the module is loaded.
CKvFileOpt::CKvFileOpt() : m_module(IKvFile::Get()) {}

ErrorStatus CKvFileOpt::readFile(QyDbDatabase* database, const wchar_t* fileName,
                                 const wchar_t* password, unsigned char* data, int32_t dataLength) {
  // Has a status and a message of its own, unlike the DWG options, which answer eInvalidInput
  // without text.
  if (m_module == nullptr) {
    Kv::ErrObj().Set2(L"fileio.dll 没有加载,不能执行打开操作");
    return Qycore::eFileModuleNotLoaded;
  }
  ErrorStatus status;
  {
    // The inner block ends the guard right after the module call, before the error text is put
    // together.
    KvSetCallReadOpt reading;
    Kv::ErrObj().Clear();
    status = m_module->readFile(database, fileName, password, data, dataLength);
  }
  // The file name comes from outside: it is an argument of the format, never the format. The
  // module's own reason (a missing or wrong password) stays after the code.
  if (status != Qycore::eOk) {
    // Copied out first, because Set1 writes to the same error object that holds the reason.
    const CString reason = Kv::ErrObj().Get();
    // A null name is shown as empty text, as %s must not be given a null pointer. With status 5
    // the message ends in "5", or in "5,reason" when the module left a reason.
    Kv::ErrObj().Set1(L"打开文件%s错误，错误代码:%d%s%s", fileName != nullptr ? fileName : L"",
                      static_cast<int>(status), reason.IsEmpty() ? L"" : L",", reason.GetString());
  }
  return status;
}

ErrorStatus CKvFileOpt::saveAs(QyDbDatabase* database, const wchar_t* fileName,
                               const wchar_t* password, int option, unsigned char** buffer,
                               int32_t* bufferLength, bool keepName) {
  // Cleared before the module check, so that no text of an earlier call survives a successful
  // save.
  Kv::ErrObj().Clear();
  if (m_module == nullptr) {
    Kv::ErrObj().Set2(L"fileio.dll 没有加载,不能执行保存操作");
    return Qycore::eFileModuleNotLoaded;
  }
  const ErrorStatus status =
      m_module->saveAs(database, fileName, password, option, buffer, bufferLength, keepName);
  // The message is built from the file name and the code alone; a reason set by the module is not
  // carried over as it is in readFile.
  if (status != Qycore::eOk)
    Kv::ErrObj().Set1(L"保存文件%s错误，错误代码:%d", fileName != nullptr ? fileName : L"",
                      static_cast<int>(status));
  return status;
}

// False can also mean that no module is bound, not only that the file has no password.
bool CKvFileOpt::IsHavePassword(const wchar_t* fileName) {
  return m_module != nullptr && m_module->IsHavePassword(fileName);
}

// A variable in spite of its name: setReadContent replaces the value for the whole process, and
// code that reads it afterwards gets the new one.
Qycore::ReadContent Qycore::kReadAll = static_cast<Qycore::ReadContent>(0xFFF1FFFFu);

void Kv::setReadContent(Qycore::ReadContent content) { Qycore::kReadAll = content; }

bool Kv::IsKvgFile(const CString& fileName) {
  CFile file;
  try {
    // Denies nothing to others, so a drawing that another program has open for writing can still
    // be tested if that program shares it.
    if (!file.Open(fileName.GetString(), CFile::modeRead | CFile::shareDenyNone)) return false;
    unsigned char head[64];
    const UINT got = file.Read(head, sizeof head);
    file.Close();
    // Only 24 bytes are compared, but all 64 must have been read: a file of 40 bytes is rejected
    // even if it begins with the right text.
    return got == sizeof head && HasKvgMagic(head);
  } catch (CFileException* e) {
    // MFC file exceptions are thrown as pointers and must be released with Delete by whoever
    // catches them.
    e->Delete();
    // Abort closes the file without throwing, where Close could raise a second exception from
    // inside the handler.
    file.Abort();
    return false;
  }
}

bool Kv::IsKvgFile(const unsigned char* data, int32_t length) {
  // More than 64 bytes are required: a length of 64 gives false, 65 goes on to the comparison. The
  // length test also keeps HasKvgMagic within the buffer and turns away negative lengths.
  return data != nullptr && length > 64 && HasKvgMagic(data);
}

HBITMAP CKvFileOpt::GetPreviewBmp(const wchar_t* fileName) {
  // Null is also the answer when no module is bound, so it says nothing certain about the file.
  return m_module != nullptr ? m_module->GetPreviewBmp(fileName) : nullptr;
}
