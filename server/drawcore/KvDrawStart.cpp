// Start-up, shut-down and the global state of the server drawing system.
#include "cadapi/database/ITeigha.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/KvServices.h"
#include "kernel/core/KvKernel.h"
#include "kernel/startup/KvKernelStart.h"
#include "base/server/KvBaseProcess.h"
#include "cadapi/global/KvServerStart.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawActiveDocument.h"
#include "server/drawcore/KvDrawCallbacks.h"
#include "server/drawcore/KvDrawData.h"
#include "server/drawcore/KvDrawServer.h"
#include "server/drawcore/KvOcxObject.h"

namespace {

// "Kv_Undo": undoes the last recorded step of the active drawing.
void UndoCommand() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  QyDbDatabase* database = document->DataBase();
  if (database == nullptr || database->imp() == nullptr) return;
  if (KvUndo* undo = database->imp()->UndoController()) undo->UndoCmd();
}

// The kernel keeps its callback object for the life of the process: it is handed over once, and
// a start after a shut-down finds it in place.
void StartKernel() {
  static bool handed = false;
  if (handed) return;
  handed = true;
  Kv::InitKernel(new KernelInterface());
}

}  // namespace

bool KvDraw::InitKvDraw(bool /*flag*/, const void* /*first*/, const void* /*second*/,
                        const void* /*third*/, const void* /*fourth*/) {
  KvDrawData& data = KvDrawData::Get();
  if (!data.started) {
    Kv::KvDrawExceptionInit();
    StartKernel();
    data.ocxList = new KvOcxObjectObjectAlloc();
    // The file module made at load is destroyed by a shut-down; a start after it makes a new
    // one, or container files could no longer be read or written.
    if (data.fileModule == nullptr) data.fileModule = new KvFileImp();
    IKvFile::Init(data.fileModule);
    Kv::DoInternal3(nullptr, nullptr, 1);
    // The CAD API's active document is the active control's drawing (a host's own stays).
    KvServices::InstallOverDefault<KvActiveDocument>(&KvDrawActiveDocument::Get());
    ITeigha::AtuoLoadOdbd(nullptr);
    Kv::qyedRegCmds()->addCommand("KvCmd", "Kv_Undo", 0x1000004, &UndoCommand, nullptr);
    // Every service the server's programs need is in place now.
    KvServices::CheckRequired();
  }
  data.started = true;
  return true;
}

bool KvDraw::UnInitKvDraw() {
  KvDrawData& data = KvDrawData::Get();
  if (!data.started) return true;
  if (data.ocxList != nullptr) data.ocxList->FreeAll();
  ITeigha::UnLoadOdbd();
  Kv::KvDrawExceptionUnInit();
  Kv::UnInitArx();
  Kv::UninitBase();

  data.started = false;
  delete data.server;
  data.server = nullptr;
  if (data.ocxList != nullptr) data.ocxList->FreeAll();
  delete data.ocxList;
  data.ocxList = nullptr;
  // The CAD API must not keep a module that is about to go.
  if (IKvFile::Get() == data.fileModule) IKvFile::Init(nullptr);
  delete data.fileModule;
  data.fileModule = nullptr;
  Kv::FreePatternStore(data);
  return true;
}

KvDrawServer* KvDraw::createServer() {
  KvDrawData& data = KvDrawData::Get();
  if (data.server != nullptr) return data.server;
  data.server = new KvDrawServer();
  data.server->create();
  return data.server;
}

KvDrawServer* KvDraw::getServer() { return KvDrawData::Get().server; }

KvOcxObject* KvDraw::getOcx() {
  KvDrawServer* server = getServer();
  return server != nullptr ? server->getOcx() : nullptr;
}

KvOcxObject* KvDraw::getBackgroundOcx() {
  KvDrawServer* server = getServer();
  return server != nullptr ? server->getBackgroundOcx() : nullptr;
}

KvOcxObject* KvDraw::GetCurOcxHandle() {
  COcxDoc* document = Kv::ActiveOcxDoc();
  return document != nullptr ? document->GetOcx() : nullptr;
}

bool KvDraw::SetCurOcxHandle(KvOcxObject* ocx) {
  if (ocx == nullptr) return false;
  Kv::SetActiveDoc(ocx->GetDoc());
  return true;
}

int KvDraw::FreeKvDrawMem(KvOcxObject* ocx) {
  if (ocx == nullptr) return 0;
  // The server refers to its two control objects for its whole life; freeing one would leave
  // it pointing at a destroyed drawing.
  if (ocx == getOcx() || ocx == getBackgroundOcx()) return 0;
  KvOcxObjectObjectAlloc* list = KvDrawData::Get().ocxList;
  if (list == nullptr || !list->Holds(ocx)) return 1;
  if (ocx == GetCurOcxHandle()) {
    KvOcxObject* next = nullptr;
    for (KvOcxObject* held : list->Objects()) {
      if (held != ocx) {
        next = held;
        break;
      }
    }
    Kv::SetActiveDoc(next != nullptr ? next->GetDoc() : nullptr);
  }
  list->Free(ocx);
  return 1;
}

KvOcxObject* KvDraw::GetOcxHandleFormDatabase(QyDbDatabase* database) {
  if (database == nullptr) return nullptr;
  QyApDocument* document = database->imp() != nullptr ? database->imp()->GetDocument() : nullptr;
  if (document == nullptr) return nullptr;
  auto* owner = dynamic_cast<COcxDoc*>(document->Doc());
  return owner != nullptr ? owner->GetOcx() : nullptr;
}

QyDbDatabase* KvDraw::GetDatabase(KvOcxObject* ocx) {
  if (ocx == nullptr) ocx = GetCurOcxHandle();
  if (ocx == nullptr) return nullptr;
  return ocx->GetDoc()->DataBase();
}

void KvDraw::SetViewColor(unsigned char red, unsigned char green, unsigned char blue,
                          KvOcxObject* /*ocx*/) {
  uint32_t& color = KvDrawData::Get().viewColor;
  color = (color & 0xFF000000u) | red | (static_cast<uint32_t>(green) << 8) |
          (static_cast<uint32_t>(blue) << 16);
}

void KvDraw::GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue,
                          KvOcxObject* /*ocx*/) {
  KernelInterface().GetViewColor(red, green, blue);
}
