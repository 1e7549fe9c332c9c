/*
 * Holds the look-ups, options and message routes that the steps of one conversion share.
 * References are resolved through the id maps first and, while handles are kept, through equal
 * handles in the other database. That second way relies on objects having been added under their
 * old handle, which addOdObjectKeepHandle does when writing. setReadFlags or setWriting chooses
 * the direction and its options.
 */
#include "dwgbridge/converter/KvOptDatabase.h"

#include <string>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/runtime/QyDbObject.h"
#include "dwgbridge/values/KvFontFileName.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "dwgbridge/converter/KvOptLastReplaceId.h"
#include "dwgbridge/values/KvOdText.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/fastload/KvArxLoadDwg.h"
#include "dwgbridge/app/KvShxFontDownload.h"
#include "kernel/desktop/CCmdFace.h"
#include "kernel/desktop/KvMessageCycle.h"
#endif
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "platform/win/Debug.h"

namespace {
// A 64-bit handle has at most 16 hexadecimal digits, so 20 characters also hold the terminator.
std::string HandleText(const QyDbHandle& handle) {
  TCHAR buffer[20] = {};
  handle.getIntoAsciiBuffer(buffer);
  return KvOdText::ToUtf8(buffer);
}
}  // namespace

// The server mask clears 0x20000, 0x40000 and 0x80000, so every bit named in ReadFlag stays set.
uint32_t KvOptDatabase::defaultReadFlags() {
#ifdef KV_SERVER_FAMILY
  // The server API keeps no host-set read content: every bit but the fast read, 0x40000 and
  // the TArch hand-over.
  return 0xFFF1FFFFu;
#else
  return static_cast<uint32_t>(Qycore::kReadAll);
#endif
}

QyDbObjectId KvOptIdMaps::findOd2Qy(const OdDbObjectId& od) const {
  auto found = od2qy.lower_bound(od);
  // lower_bound may stop at a larger key, so the second test confirms equality using only "<":
  // with keys 10 and 20, looking up 15 stops at 20, and 15 < 20 gives the null id.
  if (found == od2qy.end() || od < found->first) return QyDbObjectId::kNull;
  return found->second;
}

OdDbObjectId KvOptIdMaps::findQy2Od(const QyDbObjectId& qy) const {
  auto found = qy2od.lower_bound(qy);
  if (found == qy2od.end() || qy < found->first) return OdDbObjectId::kNull;
  return found->second;
}

// The replace helper receives this before construction ends: members declared after it, such as
// m_stepFilter and m_entityWalker, are not initialised at that moment.
KvOptDatabase::KvOptDatabase(OdDbDatabase* odDb, QyDbDatabase* qyDb, KvDocBase* document,
                             LPCTSTR folder, const void* dwfData, LPCTSTR webFolder,
                             KvArxLoadDwg* fastLoader)
    : m_odDb(odDb),
      m_qyDb(qyDb),
      m_readFlags(defaultReadFlags()),
      m_document(document),
      m_folder(folder != nullptr ? folder : _T("")),
      m_webFolder(webFolder != nullptr ? webFolder : _T("")),
      m_dwfData(dwfData),
      m_fastLoader(fastLoader),
      m_newLayoutSaveStrategy(Kv::IsNewLayoutSaveStrategy()),
      m_lastReplaceId(std::make_unique<KvOptLastReplaceId>(this)) {}

KvOptDatabase::~KvOptDatabase() {
  closeKeptRecords();
  m_lastReplaceId.reset();
}

void KvOptDatabase::keepRecordPair(QyDbBlockTableRecord* qyRecord,
                                   const OdDbBlockTableRecordPtr& odRecord) {
  // Both lists grow together, which keeps index i a pair; a null record still takes its place and
  // is skipped on closing.
  m_keptQy.push_back(qyRecord);
  m_keptOd.push_back(odRecord);
}

void KvOptDatabase::closeKeptRecords() {
  for (QyDbBlockTableRecord* record : m_keptQy) {
    if (record != nullptr) record->close();
  }
  m_keptQy.clear();
  m_keptOd.clear();
}

void KvOptDatabase::setReadFlags(uint32_t flags) {
  m_reading = true;
  m_readFlags = flags;
  // Either handle bit keeps handles, but only kReadKeepHandles also puts custom entities first:
  // flags 0x2 give true here and false for m_customFirst, while 0x4000 gives true for both. Draw
  // order and extension records need their global switch as well as their bit.
  m_keepHandles = (flags & (kReadKeepHandles | kReadKeepEntityHandles)) != 0;
  m_drawOrder = Kv::IsEnableDrawOrder() && (flags & kReadDrawOrder) != 0;
  m_entityXData = (flags & kReadEntityXData) != 0;
  m_extensionRecords = Kv::IsReadDwgExRecord() && (flags & kReadExtensionRecords) != 0;
  m_customFirst = (flags & kReadKeepHandles) != 0;
}

// m_readFlags and m_drawOrder are left as they were; m_drawOrder starts out true.
void KvOptDatabase::setWriting() {
  m_reading = false;
  m_keepHandles = true;
  m_entityXData = true;
  m_extensionRecords = true;
  m_customFirst = true;
}

std::array<const KvOptIdMaps*, 9> KvOptDatabase::allIdMaps() const {
  return {&m_objects,     &m_layers, &m_linetypes, &m_textStyles, &m_dimStyles,
          &m_mlineStyles, &m_blocks, &m_viewports, &m_imageDefs};
}

QyDbObjectId KvOptDatabase::findObjectOd2Qy(const OdDbObjectId& id) const {
  if (id.isNull()) return QyDbObjectId::kNull;
  // The first map that knows the id wins, so the order in allIdMaps() matters when an id is in
  // more than one.
  for (const KvOptIdMaps* maps : allIdMaps()) {
    QyDbObjectId found = maps->findOd2Qy(id);
    if (!found.isNull()) return found;
  }
  if (!m_keepHandles || m_qyDb == nullptr) return QyDbObjectId::kNull;
  const uint64_t value = id.getHandle().value();
  // The constructor takes the low half first: 0x10000002A becomes 0x2A and 0x1.
  QyDbHandle handle(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32));
  // If wanted handle 2A was recorded as moved to 5F, the search must use 5F, since 2A may belong
  // to a different object.
  auto moved = m_handlePairs.find(handle);
  if (moved != m_handlePairs.end()) handle = moved->second;
  QyDbObjectId found;
  if (m_qyDb->imp()->getAcDbObjectId(found, false, handle) != Qycore::eOk)
    return QyDbObjectId::kNull;
  return found;
}

OdDbObjectId KvOptDatabase::findObjectQy2Od(const QyDbObjectId& id) const {
  if (id.isNull()) return OdDbObjectId::kNull;
  for (const KvOptIdMaps* maps : allIdMaps()) {
    OdDbObjectId found = maps->findQy2Od(id);
    if (!found.isNull()) return found;
  }
  if (!m_keepHandles || m_odDb == nullptr) return OdDbObjectId::kNull;
  // Handle pairs are not consulted in this direction, so an object written under a fresh handle is
  // found only through a map.
  const OdDbObjectId found = m_odDb->getOdDbObjectId(OdDbHandle(HandleText(id.handle())));
  return found.isValid() ? found : OdDbObjectId::kNull;
}

void KvOptDatabase::recordImageDefSize(const QyDbObjectId& id, int32_t width, int32_t height) {
  // emplace keeps the first size: 640 by 480 followed by 800 by 600 for the same id stays 640 by
  // 480.
  m_imageSizes.emplace(id, std::make_pair(width, height));
}

std::pair<int32_t, int32_t> KvOptDatabase::findImageDefSize(const QyDbObjectId& id) const {
  auto found = m_imageSizes.find(id);
  return found != m_imageSizes.end() ? found->second : std::make_pair(1, 1);
}

OdDbObjectId KvOptDatabase::addOdObjectKeepHandle(QyDbObject* qyObject, OdDbObject* odObject,
                                                  const OdDbObjectId& ownerId) {
  if (qyObject == nullptr || odObject == nullptr || m_odDb == nullptr) return OdDbObjectId();
  QyDbHandle qyHandle;
  qyObject->getAcDbHandle(qyHandle);
  if (qyHandle.isNull()) return OdDbObjectId();
  std::string text = HandleText(qyHandle);
  OdDbHandle handle(text);
  // Without a QyDb database there is no source for a fresh handle, so an occupied one is offered
  // unchanged and the outcome is left to the kit.
  if (m_odDb->getOdDbObjectId(handle).isValid() && m_qyDb != nullptr) {
    QyDbHandle fresh = m_qyDb->imp()->AllocHandle();
    std::string freshText = HandleText(fresh);
    WinDebugWrite("\n save an existing handle:" + text + ",重新配了一个句柄: " + freshText + " ");
    handle = OdDbHandle(freshText);
    // Keeps the message in the catch block naming the handle that was really tried.
    text = freshText;
  }
  try {
    return m_odDb->addOdDbObject(odObject, ownerId, handle);
  } catch (const OdError&) {
    WinDebugWrite("\n Encountered an existing handle!, Handle " + text + "   ");
    return OdDbObjectId();
  }
}

CString KvOptDatabase::downloadShxFont(const CString& fileName) const {
  if (!KvIsBareFileName(static_cast<LPCTSTR>(fileName))) return CString();
  // An installed downloader replaces the built-in download altogether: its empty result is
  // returned as it is, with no second attempt.
  if (m_fontDownloader) return m_fontDownloader(fileName);
#ifdef KV_SERVER_FAMILY
  return CString();
#else
  return KvDownloadShxFont(m_webFolder, fileName);
#endif
}

void KvOptDatabase::printString(const CString& text) const {
  if (text.IsEmpty()) return;
  // The sink comes before the loader and the document, and is called on the caller's thread. In
  // the server family a text without a sink is dropped.
  if (m_messageSink) {
    m_messageSink(text);
    return;
  }
#ifndef KV_SERVER_FAMILY
  // A fast read runs on the loader's reader thread, which keeps off the user interface: the
  // text waits in the load until its status display takes it.
  if (m_fastLoader != nullptr) {
    m_fastLoader->synchronizeData()->printString(static_cast<LPCTSTR>(text));
    return;
  }
  if (m_document == nullptr) return;
  // The text is printed as it stands: a "%" of a file name is no format.
  if (CCmdFace* face = Kv::GetDocCmdFace(m_document)) face->AcutPrintfNoFormat(text);
#endif
}
