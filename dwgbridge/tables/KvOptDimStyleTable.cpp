#include "dwgbridge/tables/KvOptDimStyleTable.h"

#include <cstdint>
#include <type_traits>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/tables/KvOptTableRecord.h"
#include "dwgbridge/values/KvColorConvert.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/Debug.h"

namespace {

// The converted variables in the order they are set: kind, name, group code, getter, setter
// (the same names on both sides) and, for arrows, the QyDb getter of the arrow's block name.
#define KV_DIMSTYLE_CONVERTED(X)                                  \
  X(Int, DIMADEC, 179, dimadec, setDimadec, _)                    \
  X(Bool, DIMALT, 170, dimalt, setDimalt, _)                      \
  X(Int, DIMALTD, 171, dimaltd, setDimaltd, _)                    \
  X(Double, DIMALTF, 143, dimaltf, setDimaltf, _)                 \
  X(Double, DIMALTRND, 148, dimaltrnd, setDimaltrnd, _)           \
  X(Int, DIMALTTD, 274, dimalttd, setDimalttd, _)                 \
  X(Int, DIMALTTZ, 286, dimalttz, setDimalttz, _)                 \
  X(Int, DIMALTU, 273, dimaltu, setDimaltu, _)                    \
  X(Int, DIMALTZ, 285, dimaltz, setDimaltz, _)                    \
  X(Text, DIMAPOST, 4, dimapost, setDimapost, _)                  \
  X(Double, DIMASZ, 41, dimasz, setDimasz, _)                     \
  X(Int, DIMATFIT, 289, dimatfit, setDimatfit, _)                 \
  X(Int, DIMAUNIT, 275, dimaunit, setDimaunit, _)                 \
  X(Int, DIMAZIN, 79, dimazin, setDimazin, _)                     \
  X(Block, DIMBLK, 342, dimblk, setDimblk, getDimblk)             \
  X(Block, DIMBLK1, 343, dimblk1, setDimblk1, getDimblk1)         \
  X(Block, DIMBLK2, 344, dimblk2, setDimblk2, getDimblk2)         \
  X(Double, DIMCEN, 141, dimcen, setDimcen, _)                    \
  X(Color, DIMCLRD, 176, dimclrd, setDimclrd, _)                  \
  X(Color, DIMCLRE, 177, dimclre, setDimclre, _)                  \
  X(Color, DIMCLRT, 178, dimclrt, setDimclrt, _)                  \
  X(Int, DIMDEC, 271, dimdec, setDimdec, _)                       \
  X(Double, DIMDLE, 46, dimdle, setDimdle, _)                     \
  X(Double, DIMDLI, 43, dimdli, setDimdli, _)                     \
  X(Char, DIMDSEP, 278, dimdsep, setDimdsep, _)                   \
  X(Double, DIMEXE, 44, dimexe, setDimexe, _)                     \
  X(Double, DIMEXO, 42, dimexo, setDimexo, _)                     \
  X(Int, DIMFRAC, 276, dimfrac, setDimfrac, _)                    \
  X(Double, DIMGAP, 147, dimgap, setDimgap, _)                    \
  X(Int, DIMJUST, 280, dimjust, setDimjust, _)                    \
  X(Block, DIMLDRBLK, 341, dimldrblk, setDimldrblk, getDimldrblk) \
  X(Double, DIMLFAC, 144, dimlfac, setDimlfac, _)                 \
  X(Bool, DIMLIM, 72, dimlim, setDimlim, _)                       \
  X(Int, DIMLUNIT, 277, dimlunit, setDimlunit, _)                 \
  X(Weight, DIMLWD, 371, dimlwd, setDimlwd, _)                    \
  X(Weight, DIMLWE, 372, dimlwe, setDimlwe, _)                    \
  X(Text, DIMPOST, 3, dimpost, setDimpost, _)                     \
  X(Double, DIMRND, 45, dimrnd, setDimrnd, _)                     \
  X(Bool, DIMSAH, 173, dimsah, setDimsah, _)                      \
  X(Double, DIMSCALE, 40, dimscale, setDimscale, _)               \
  X(Bool, DIMSD1, 281, dimsd1, setDimsd1, _)                      \
  X(Bool, DIMSD2, 282, dimsd2, setDimsd2, _)                      \
  X(Bool, DIMSE1, 75, dimse1, setDimse1, _)                       \
  X(Bool, DIMSE2, 76, dimse2, setDimse2, _)                       \
  X(Bool, DIMSOXD, 175, dimsoxd, setDimsoxd, _)                   \
  X(Int, DIMTAD, 77, dimtad, setDimtad, _)                        \
  X(Int, DIMTDEC, 272, dimtdec, setDimtdec, _)                    \
  X(Double, DIMTFAC, 146, dimtfac, setDimtfac, _)                 \
  X(Bool, DIMTIH, 73, dimtih, setDimtih, _)                       \
  X(Bool, DIMTIX, 174, dimtix, setDimtix, _)                      \
  X(Double, DIMTM, 48, dimtm, setDimtm, _)                        \
  X(Int, DIMTMOVE, 279, dimtmove, setDimtmove, _)                 \
  X(Bool, DIMTOFL, 172, dimtofl, setDimtofl, _)                   \
  X(Bool, DIMTOH, 74, dimtoh, setDimtoh, _)                       \
  X(Bool, DIMTOL, 71, dimtol, setDimtol, _)                       \
  X(Int, DIMTOLJ, 283, dimtolj, setDimtolj, _)                    \
  X(Double, DIMTP, 47, dimtp, setDimtp, _)                        \
  X(Double, DIMTSZ, 142, dimtsz, setDimtsz, _)                    \
  X(Double, DIMTVP, 145, dimtvp, setDimtvp, _)                    \
  X(TextStyle, DIMTXSTY, 340, dimtxsty, setDimtxsty, _)           \
  X(Double, DIMTXT, 140, dimtxt, setDimtxt, _)                    \
  X(Int, DIMTZIN, 284, dimtzin, setDimtzin, _)                    \
  X(Bool, DIMUPT, 288, dimupt, setDimupt, _)                      \
  X(Int, DIMZIN, 78, dimzin, setDimzin, _)                        \
  X(Bool, DIMFXLON, 290, dimfxlon, setDimfxlon, _)                \
  X(Double, DIMFXL, 49, dimfxl, setDimfxl, _)                     \
  X(Linetype, DIMLTYPE, 345, dimltype, setDimltype, _)            \
  X(Linetype, DIMLTEX1, 346, dimltex1, setDimltex1, _)            \
  X(Linetype, DIMLTEX2, 347, dimltex2, setDimltex2, _)            \
  X(Int, DIMARCSYM, 90, dimarcsym, setDimarcsym, _)

using OdRecord = OdDbDimStyleTableRecord;
using QyRecord = QyDbDimStyleTableRecord;

// Reading: the kit value as the QyDb setter takes it.
#define KV_READ_Int(GET) od->GET()
#define KV_READ_Bool(GET) od->GET()
#define KV_READ_Double(GET) od->GET()
#define KV_READ_Weight(GET) od->GET()
#define KV_READ_Text(GET) KvOdText::ToCString(od->GET())
#define KV_READ_Char(GET) static_cast<KvDimVar::Char>(od->GET())
#define KV_READ_Color(GET) OdColorToQyColor(od->GET())
#define KV_READ_Block(GET) converter->findBlockOd2Qy(od->GET())
#define KV_READ_TextStyle(GET) converter->findTextStyleOd2Qy(od->GET())
#define KV_READ_Linetype(GET) converter->findLinetypeOd2Qy(od->GET())

// Writing: the QyDb value as the kit setter takes it (arrows have their own rule).
#define KV_PLAIN_VALUE(GET) static_cast<std::decay_t<decltype(od->GET())>>(qy->GET())
#define KV_WRITE_Int(GET, SET, NAME) od->SET(KV_PLAIN_VALUE(GET))
#define KV_WRITE_Bool(GET, SET, NAME) od->SET(qy->GET())
#define KV_WRITE_Double(GET, SET, NAME) od->SET(qy->GET())
#define KV_WRITE_Weight(GET, SET, NAME) od->SET(KV_PLAIN_VALUE(GET))
#define KV_WRITE_Text(GET, SET, NAME) od->SET(KvOdText::FromCString(qy->GET()))
#define KV_WRITE_Char(GET, SET, NAME) od->SET(static_cast<int16_t>(qy->GET()))
#define KV_WRITE_Color(GET, SET, NAME) od->SET(QyColorToOdColor(qy->GET()))
#define KV_WRITE_TextStyle(GET, SET, NAME) od->SET(converter->findTextStyleQy2Od(qy->GET()))
#define KV_WRITE_Linetype(GET, SET, NAME) od->SET(converter->findLinetypeQy2Od(qy->GET()))
#define KV_WRITE_Block(GET, SET, NAME)                                                \
  WriteArrow(                                                                         \
      qy->GET(), qy->NAME(), converter, [&](const OdDbObjectId& id) { od->SET(id); }, \
      [&](const OdString& name) { od->SET(name); })

using ReadStep = void (*)(const OdRecord* od, QyRecord* qy, KvOptDatabase* converter);
using WriteStep = void (*)(const QyRecord* qy, OdRecord* od, KvOptDatabase* converter);

template <class SetId, class SetName>
void WriteArrow(const QyDbObjectId& id, const TCHAR* name, KvOptDatabase* converter, SetId setId,
                SetName setName) {
  if (!id.isNull()) {
    setId(converter->findBlockQy2Od(id));
    return;
  }
  if (name == nullptr || *name == 0) return;  // the kit's own arrow stays
  QyDbObjectId block;
  QyDbSymbolTable* blocks = nullptr;
  if (converter->qyDatabase()->getBlockTable(blocks, QyDb::kForRead) == Qycore::eOk &&
      blocks != nullptr) {
    blocks->getAt(name, block, true);
    blocks->close();
  }
  if (!block.isNull())
    setId(converter->findBlockQy2Od(block));
  else
    setName(KvOdText::FromCString(name));  // an arrow the kit knows by name
}

struct Row {
  KvOptDimStyleTable::Variable variable;
  ReadStep read;
  WriteStep write;
};

#define KV_DIMSTYLE_ROW(KIND, NAME, CODE, GET, SET, ARROWNAME)      \
  {{#NAME, CODE, KvOptDimStyleTable::Kind::KIND},                   \
   [](const OdRecord* od, QyRecord* qy, KvOptDatabase* converter) { \
     (void)converter;                                               \
     qy->SET(KV_READ_##KIND(GET));                                  \
   },                                                               \
   [](const QyRecord* qy, OdRecord* od, KvOptDatabase* converter) { \
     (void)converter;                                               \
     KV_WRITE_##KIND(GET, SET, ARROWNAME);                          \
   }},

const Row kRows[] = {KV_DIMSTYLE_CONVERTED(KV_DIMSTYLE_ROW)};
constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);
static_assert(kRowCount == 70, "the 70 dimension variables");

void ReportRefused(const char* variable, const CString& style, KvOptDatabase* converter) {
  CString text;
  text.Format(_T("KvOptDimStyleTable::Qy2Od: %s of %s refused\n"),
              static_cast<LPCTSTR>(KvOdText::ToCString(OdString(variable))),
              static_cast<LPCTSTR>(style));
  OutputDebugString(text);
  converter->printString(text);
}

}  // namespace

const KvOptDimStyleTable::Variable* KvOptDimStyleTable::variables(int& count) {
  static Variable list[kRowCount];
  for (int i = 0; i < kRowCount; ++i) list[i] = kRows[i].variable;
  count = kRowCount;
  return list;
}

bool KvOptDimStyleTable::Od2Qy() {
  OdDbDatabase* odDb = m_converter->odDatabase();
  QyDbDatabase* qyDb = m_converter->qyDatabase();
  OdDbDimStyleTablePtr odTable = odDb->getDimStyleTableId().safeOpenObject();
  QyDbSymbolTable* table = nullptr;
  if (qyDb->getDimStyleTable(table, QyDb::kForWrite) != Qycore::eOk || table == nullptr) {
    return false;
  }
  auto* qyTable = static_cast<QyDbDimStyleTable*>(table);
  for (OdDbSymbolTableIteratorPtr it = odTable->newIterator(); !it->done(); it->step()) {
    OdDbDimStyleTableRecordPtr od = it->getRecord();
    const CString name = KvOdText::ToCString(od->getName());
    QyRecord* qy = nullptr;
    if (qyTable->getAt(name, qy, QyDb::kForWrite, true) == Qycore::eOk && qy != nullptr) {
      if (qy->isErased()) qy->erase(false);
    } else {
      qy = new QyRecord();
      qy->setName(name);
      if (KvOptAddNewRecord(qyTable, qy, od->handle(), m_converter) != Qycore::eOk) {
        delete qy;
        continue;
      }
    }
    m_converter->dimStyles().recordOd2Qy(od->objectId(), qy->objectId());
    for (const Row& row : kRows) row.read(od.get(), qy, m_converter);
    qy->close();
  }
  table->close();
  return true;
}

bool KvOptDimStyleTable::Qy2Od() {
  OdDbDatabase* odDb = m_converter->odDatabase();
  QyDbDatabase* qyDb = m_converter->qyDatabase();
  OdDbDimStyleTablePtr odTable = odDb->getDimStyleTableId().safeOpenObject(true);
  QyDbSymbolTable* table = nullptr;
  if (qyDb->getDimStyleTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr) {
    return false;
  }
  QyDbDimStyleTableIterator* it = nullptr;
  static_cast<QyDbDimStyleTable*>(table)->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    QyRecord* qy = nullptr;
    if (it->getRecord(qy, QyDb::kForRead) != Qycore::eOk || qy == nullptr) continue;
    const TCHAR* qyName = nullptr;
    qy->getName(qyName);
    const CString styleName = qyName != nullptr ? CString(qyName) : CString();
    const OdString name = KvOdText::FromCString(qyName);
    const OdDbObjectId odId = KvOptKitRecordFor<OdDbDimStyleTableRecord>(
        m_converter, odTable.get(), qy, name, _T("KvOptDimStyleTable::Qy2Od() Error"));
    m_converter->dimStyles().recordQy2Od(qy->objectId(), odId);
    OdDbDimStyleTableRecordPtr od = odId.safeOpenObject(true, true);
    if (od->isErased()) od->erase(false);
    // Each variable on its own: one the kit refuses leaves the others written.
    for (const Row& row : kRows) {
      try {
        row.write(qy, od.get(), m_converter);
      } catch (const OdError&) {
        if (row.variable.code == 179) {
          OutputDebugString(_T("Error pOd->setDimadec() Error"));
          od->setDimadec(0);
        } else {
          ReportRefused(row.variable.name, styleName, m_converter);
        }
      }
    }
    qy->close();
  }
  delete it;
  table->close();
  return true;
}
