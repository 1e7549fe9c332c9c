#include "dwgbridge/tables/KvOptTextStyleTable.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "base/core/KvFilePath.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "dwgbridge/converter/CSetObjectHandle.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/tables/KvOptTableRecord.h"
#include "dwgbridge/values/KvOdText.h"
#include "kernel/core/KernelData.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"

namespace {

KvShxFilesManage* FontManager() { return KernelData::Instance().m_shxFilesManager.get(); }

std::string AsciiLower(std::string text) { return OdCodePage::asciiLower(text); }

// The Chinese names of the system faces a kit style carries.
OdString KitTypeface(const CString& face) {
  if (face.CompareNoCase(_T("simhei")) == 0) return OdString("黑体");
  if (face.CompareNoCase(_T("simsun")) == 0) return OdString("宋体");
  return KvOdText::FromCString(face);
}

}  // namespace

void LoadTextStyleShxFile(const CString& fileName, int bigFont, KvOptDatabase* converter) {
  const std::string name = KvOdText::ToAnsi(fileName);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && AsciiLower(name.substr(dot)) != ".shx") return;
  KvShxFilesManage* manager = FontManager();
  if (manager == nullptr) return;
  const bool big = bigFont != 0;
  char* message = nullptr;
  if (manager->GetIdForShxFileName(KvStringA(name.c_str())) == kInvalidShxId) {
    if (converter != nullptr && !name.empty()) {
      CString download = fileName;
      if (dot == std::string::npos) download += _T(".shx");
      download.MakeLower();
      CString path = converter->downloadShxFont(download);
      // The downloaded copy is loaded where the download put it.
      if (!path.IsEmpty() && manager->LoadShxFile(KvOdText::PathToUtf8(path).c_str(), big, false,
                                                  &message, true) != kInvalidShxId) {
        std::free(message);
        return;
      }
      std::free(message);
      message = nullptr;
    }
  }
  manager->LoadShxFile(name.c_str(), big, true, &message);
  if (message != nullptr && converter != nullptr) {
    // The manager's message is in the ANSI code page.
    CString text;
    text.Format(_T("%s \n"), static_cast<LPCTSTR>(KvOdText::ToCString(OdString(
                                 WinWideToMultiByte(WinMultiByteToWide(message), CP_UTF8)))));
    converter->printString(text);
  }
  std::free(message);
}

bool KvOptTextStyleTable::Od2Qy() {
  OdDbDatabase* odDb = m_converter->odDatabase();
  QyDbDatabase* qyDb = m_converter->qyDatabase();
  QyDbSymbolTable* table = nullptr;
  if (qyDb->getTextStyleTable(table, QyDb::kForWrite) != Qycore::eOk || table == nullptr) {
    return false;
  }
  auto* qyTable = static_cast<QyDbTextStyleTable*>(table);
  OdDbTextStyleTablePtr odTable = odDb->getTextStyleTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = odTable->newIterator(); !it->done(); it->step()) {
    OdDbTextStyleTableRecordPtr od = it->getRecord();
    const CString name = KvOdText::ToCString(od->getName());
    QyDbTextStyleTableRecord* qy = nullptr;
    if (!name.IsEmpty() && qyTable->getAt(name, qy, QyDb::kForWrite, true) == Qycore::eOk &&
        qy != nullptr) {
      if (qy->isErased()) qy->erase(false);
    } else {
      qy = new QyDbTextStyleTableRecord();
      if (!name.IsEmpty()) qy->setName(name);
      Qycore::ErrorStatus added = Qycore::eOk;
      if (name.IsEmpty()) {
        KvSetAllocTempObjectMaxHandle temporary(qyDb);
        added = qyTable->add(qy);
      } else if (m_converter->keepHandles()) {
        CSetObjectHandle keeper(qy, od->handle(), qyDb, m_converter);
        added = qyTable->add(qy);
        if (added != Qycore::eOk) keeper.release();
      } else {
        added = qyTable->add(qy);
      }
      if (added != Qycore::eOk) {
        delete qy;
        continue;
      }
    }
    qy->setIsShapeFile(od->isShapeFile());
    qy->setIsVertical(od->isVertical());
    qy->setTextSize(od->textSize());
    qy->setXScale(od->xScale());
    qy->setObliquingAngle(od->obliquingAngle());
    unsigned char bits = 0;
    if (od->isUpsideDown()) bits |= 4;
    if (od->isBackwards()) bits |= 2;
    qy->setFlagBits(bits);
    qy->setPriorSize(od->priorSize());
    const CString file = KvOdText::ToCString(od->fileName());
    LoadTextStyleShxFile(file, 0, m_converter);
    qy->setFileName(file);
    const CString bigFont = KvOdText::ToCString(od->bigFontFileName());
    LoadTextStyleShxFile(bigFont, 1, m_converter);
    qy->setBigFontFileName(bigFont);
    OdString typeface;
    bool bold = false, italic = false;
    int charset = 0, pitchAndFamily = 0;
    od->font(typeface, bold, italic, charset, pitchAndFamily);
    qy->setFont(KvOdText::ToCString(typeface), bold, italic, charset, pitchAndFamily);
    m_converter->textStyles().recordOd2Qy(od->objectId(), qy->objectId());
    qy->close();
  }
  table->close();
  return true;
}

bool KvOptTextStyleTable::Qy2Od() {
  OdDbDatabase* odDb = m_converter->odDatabase();
  QyDbDatabase* qyDb = m_converter->qyDatabase();
  QyDbSymbolTable* table = nullptr;
  if (qyDb->getTextStyleTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr) {
    return false;
  }
  OdDbTextStyleTablePtr odTable = odDb->getTextStyleTableId().safeOpenObject(true);
  QyDbTextStyleTableIterator* it = nullptr;
  static_cast<QyDbTextStyleTable*>(table)->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    QyDbTextStyleTableRecord* qy = nullptr;
    if (it->getRecord(qy, QyDb::kForRead) != Qycore::eOk || qy == nullptr) continue;
    const TCHAR* qyName = nullptr;
    qy->getName(qyName);
    const OdString name = KvOdText::FromCString(qyName);
    const OdDbObjectId odId = KvOptKitRecordFor<OdDbTextStyleTableRecord>(
        m_converter, odTable.get(), qy, name, _T("KvOptTextStyleTable::Qy2Od() Error"));
    m_converter->textStyles().recordQy2Od(qy->objectId(), odId);
    try {
      OdDbTextStyleTableRecordPtr od = odId.safeOpenObject(true, true);
      od->setIsShapeFile(qy->isShapeFile());
      od->setIsVertical(qy->isVertical());
      od->setTextSize(qy->textSize());
      od->setXScale(qy->xScale());
      od->setObliquingAngle(qy->obliquingAngle());
      // A clear bit leaves the kit's setting as it is.
      if (qy->flagBits() & 2) od->setIsBackwards(true);
      if (qy->flagBits() & 4) od->setIsUpsideDown(true);
      od->setPriorSize(qy->priorSize());
      const TCHAR* file = nullptr;
      if (qy->fileName(file) == Qycore::eOk && file != nullptr && *file != 0) {
        od->setFileName(KvOdText::FromCString(file));
      }
      const TCHAR* bigFont = nullptr;
      if (qy->bigFontFileName(bigFont) == Qycore::eOk && bigFont != nullptr && *bigFont != 0) {
        od->setBigFontFileName(KvOdText::FromCString(bigFont));
      }
      TCHAR* typeface = nullptr;
      bool bold = false, italic = false;
      int charset = 0, pitchAndFamily = 0;
      if (qy->font(typeface, bold, italic, charset, pitchAndFamily) == Qycore::eOk &&
          typeface != nullptr && *typeface != 0) {
        od->setFont(KitTypeface(CString(typeface)), bold, italic, charset, pitchAndFamily);
      }
      Kv::qyutDelString(typeface);
    } catch (const OdError&) {
      OutputDebugString(_T("Set TextStyleTableRecord Error"));
    }
    qy->close();
  }
  delete it;
  table->close();
  return true;
}
