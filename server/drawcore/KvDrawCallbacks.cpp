#include "server/drawcore/KvDrawCallbacks.h"

#include "server/drawcore/KvDrawContainer.h"
#include "server/drawcore/KvDrawData.h"

void KernelInterface::GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue) {
  const uint32_t color = KvDrawData::Get().viewColor;
  red = static_cast<unsigned char>(color & 0xFF);
  green = static_cast<unsigned char>((color >> 8) & 0xFF);
  blue = static_cast<unsigned char>((color >> 16) & 0xFF);
}

Qycore::ErrorStatus KvFileImp::readFile(QyDbDatabase* database, const char* fileName,
                                        const char* /*text*/, void* contentOption) {
  return Kv::DrawReadContainer(fileName, database, contentOption);
}

Qycore::ErrorStatus KvFileImp::saveAs(QyDbDatabase* database, const char* fileName,
                                      const char* /*text*/, long contentHash, QyDbExtents* extents,
                                      bool displayData, void* contentOption) {
  return Kv::DrawSaveContainer(database, fileName, contentHash, extents, displayData,
                               contentOption);
}

KvInformationFaceObserver::~KvInformationFaceObserver() {
  IKvInformationFaceObserver* owner = m_owner;
  m_owner = nullptr;
  if (!m_installed || owner == nullptr) return;
  // The face destroys this object; the host's observer it was handed goes with it.
  owner->m_imp = nullptr;
  delete owner;
}

void KvInformationFaceObserver::OnNotify(const stuInformationFaceInfo& info) {
  if (m_owner == nullptr) return;
  const stuInformationFaceInfo copy = info;
  m_owner->OnNotify(&copy);
}

IKvInformationFaceObserver::IKvInformationFaceObserver()
    : m_imp(new KvInformationFaceObserver(this)), m_ownsImp(true) {}

IKvInformationFaceObserver::IKvInformationFaceObserver(const IKvInformationFaceObserver& other)
    : m_imp(other.m_imp), m_ownsImp(false) {}

IKvInformationFaceObserver::~IKvInformationFaceObserver() {
  KvInformationFaceObserver* imp = m_imp;
  m_imp = nullptr;
  if (imp == nullptr || !m_ownsImp) return;
  // Installed, the face keeps the implementation object; it must no longer reach this one.
  if (imp->IsInstalled())
    imp->Detach();
  else
    delete imp;
}
