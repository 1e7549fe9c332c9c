#include "dwgbridge/app/CKvDwg50App.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "dwgbridge/values/KvOdText.h"
#ifndef KV_SERVER_FAMILY
#include "dwgbridge/app/KvTzFileProcess.h"
#endif
#include "geometry/kit/OdResultOf.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/display/KvDocBase.h"
#include "platform/win/Debug.h"
#include "platform/win/Sync.h"

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The part after the last separator (either kind).
std::string LastComponent(const std::string& path) {
  const size_t at = path.find_last_of("/\\");
  return at == std::string::npos ? path : path.substr(at + 1);
}

CInformationFace* FaceOf(KvDocBase* owner) {
  return owner != nullptr ? owner->GetInformationFace() : nullptr;
}

}  // namespace

CKvDwg50App::CKvDwg50App() = default;
CKvDwg50App::~CKvDwg50App() = default;

CKvDwg50App& KvDwgApp() {
  static CKvDwg50App app;
  return app;
}

std::map<std::string, std::string>& CKvDwg50App::FontReplacements() {
  static std::map<std::string, std::string> map;
  return map;
}

bool CKvDwg50App::InitInstance() {
  if (OdResultOf([] { odInitialize(); }) != eOk) return false;
  m_nMainThreadId = GetCurrentThreadId();
  return true;
}

int CKvDwg50App::ExitInstance() {
#ifdef KV_SERVER_FAMILY
  m_pTzFileProcess = nullptr;
#else
  // The TArch workers stop (or the process ends) before the module goes.
  KvEndTzFileProcess();
#endif
  return 0;
}

CString CKvDwg50App::GetModuleFolder() const {
  if (!m_moduleFolderForTest.IsEmpty()) return m_moduleFolderForTest;
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&KvDwgApp), &info) == 0 || info.dli_fname == nullptr) {
    return CString();
  }
  std::string path = info.dli_fname;
  const size_t at = path.find_last_of("/\\");
  if (at != std::string::npos) path.resize(at);
  return KvOdText::PathToCString(OdString(path));
}

bool CKvDwg50App::Exists(const std::string& path) { return accessFile(OdString(path), false); }

OdString CKvDwg50App::findFile(const OdString& fileName, OdDbDatabase* db,
                               OdDbBaseHostAppServices::FindFileHint hint) {
  OdString found = ExHostAppServices::findFile(fileName, db, hint);
  if (!found.isEmpty()) return found;

  std::string name = fileName.utf8();
  const std::string ext = Upper(name.size() >= 4 ? name.substr(name.size() - 4) : name);
  if (ext == ".DWG" && !m_searchFolders.empty()) {
    const std::string bare = LastComponent(name);
    for (const CString& folder : m_searchFolders) {
      const std::string path = KvOdText::PathToUtf8(folder) + "/" + bare;
      if (Exists(path)) return OdString(path);
    }
  }
  const int kind = static_cast<int>(hint);
  bool fallback = false;
  if (kind == 1) {
    fallback = true;
  } else if (kind != 2 && kind != 3 && kind != 6 && kind != 8 && kind != 10) {
    return OdString();
  }
  if (kind == 10) {
    name = LastComponent(name);
  } else if (ext != ".SHX" && ext != ".PAT" && ext != ".TTF" && ext != ".TTC" && ext != ".OTF") {
    name += ".shx";
    fallback = true;
  }
  const std::string shx = KvOdText::PathToUtf8(GetModuleFolder()) + "/Shx";
  const auto replacement = FontReplacements().find(Lower(name));
  if (replacement != FontReplacements().end()) {
    const std::string inSub = shx + "/" + replacement->second + "/" + name;
    if (Exists(inSub)) return OdString(inSub);
  }
  const std::string inShx = shx + "/" + name;
  if (Exists(inShx)) return OdString(inShx);
  if (kind == 10) return OdString();
  WinDebugWrite("没有找shx字体文件:" + name);
  return fallback ? OdString(shx + "/gbcbig.shx") : OdString();
}

OdDbHostAppProgressMeter* CKvDwg50App::newProgressMeter() {
  return GetCurrentThreadId() == m_nMainThreadId ? this : nullptr;
}

void CKvDwg50App::releaseProgressMeter(OdDbHostAppProgressMeter* meter) {
  if (meter != this) delete meter;
}

// A warning is noted (the DWF export fails on one) and its text goes to the debugger output,
// where a conversion's log shows it: a drawing cut short is read, and only its warning tells.
void CKvDwg50App::warning(const OdString& message) {
  m_bWarning = true;
  WinDebugWrite(message.utf8());
}

void CKvDwg50App::setLimit(int max) {
  const int limit = max <= 0 ? 1 : max;
  m_fMeterStep = static_cast<float>(40.0 / limit);
  m_strTip.Empty();
  if (limit >= 40) {
    m_nMeterRange = 40;
    if (m_fMeterStep <= 0.0f) m_fMeterStep = 1.0f;
  } else {
    m_nMeterRange = limit;
    m_fMeterStep = 1.0f;
  }
  m_nMeterCount = 0;
  if (CInformationFace* face = FaceOf(m_pInfoOwner)) {
    face->ShowProgressBar(1);
    face->SetProgressBarRange(static_cast<uint32_t>(m_nMeterRange));
    face->Notify();
  }
}

void CKvDwg50App::meterProgress() {
  ++m_nMeterCount;
  const int position = static_cast<int>(static_cast<float>(m_nMeterCount) * m_fMeterStep);
  CInformationFace* face = FaceOf(m_pInfoOwner);
  if (face == nullptr || static_cast<uint32_t>(position) == face->GetProgressBarPos()) return;
  face->SetProgressBarPos(static_cast<uint32_t>(std::min(position, m_nMeterRange)));
  face->Notify();
}

void CKvDwg50App::start(const OdString&) {
  if (CInformationFace* face = FaceOf(m_pInfoOwner)) {
    face->SetProgressBarPos(0);
    m_strTip.Empty();
  }
}

void CKvDwg50App::stop() {
  if (CInformationFace* face = FaceOf(m_pInfoOwner)) {
    face->RetSet();
    m_strTip.Empty();
  }
}

void CKvDwg50App::ResetProgress() { stop(); }

CKvDwg50AppSetDoc::CKvDwg50AppSetDoc(KvDocBase* owner) : m_previous(KvDwgApp().m_pInfoOwner) {
  KvDwgApp().m_pInfoOwner = owner;
}

CKvDwg50AppSetDoc::~CKvDwg50AppSetDoc() {
  CKvDwg50App& app = KvDwgApp();
  if (CInformationFace* face = FaceOf(app.m_pInfoOwner)) {
    face->RetSet();
    app.m_strTip.Empty();
  }
  app.m_pInfoOwner = m_previous;
  app.m_pFastLoader = nullptr;
}

bool IsFontInstalled(LPCTSTR faceName) {
  if (faceName == nullptr || *faceName == 0) return false;
  const std::string face = KvOdText::ToUtf8(faceName);
  if (KvOdText::ToCString(OdString(face)).GetLength() > 31) return false;
  if (!FcInit()) return false;
  // Fontconfig keeps its configuration for the life of the process; it is given back at the
  // end so that leak checks see only real leaks.
  static const bool released = [] { return std::atexit([] { FcFini(); }) == 0; }();
  (void)released;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_LANG, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  bool installed = false;
  for (int i = 0; fonts != nullptr && i < fonts->nfont && !installed; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
        std::string(reinterpret_cast<const char*>(format)) != "TrueType") {
      continue;
    }
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch ||
        FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangDifferentLang) {
      continue;
    }
    FcChar8* family = nullptr;
    for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &family) == FcResultMatch; ++k) {
      if (FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(face.c_str())) == 0) {
        installed = true;
        break;
      }
    }
  }
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return installed;
}
