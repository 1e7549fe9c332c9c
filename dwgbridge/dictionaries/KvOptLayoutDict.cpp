// The layout dictionary between the kit and the QyDb database: names translated between the
// drawing's language and the CAD API's, layouts matched to block records through the block
// maps, kit layouts made when missing and the paper margins carried in extended data.
#include <optional>
#include <set>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/converter/CSetObjectHandle.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/dictionaries/KvOptObjectsDictionary.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbGroupList.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdEnumValue.h"
#include "dwgbridge/values/KvLayoutName.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/Debug.h"

namespace {

// The QyDb layout of the name: the entry there, else a new one. A new layout the dictionary
// refuses is deleted, and then an entry of the name is taken when one turned up; null when
// there is none or the entry is of another class.
QyDbLayout* TargetLayout(KvOptDatabase* converter, QyDbDictionary* qyDict, const CString& name,
                         const OdDbHandle& handle) {
  QyDbObject* found = nullptr;
  if (qyDict->getAt(name, found, QyDb::kForWrite) == Qycore::eOk) {
    auto* layout = QyDbLayout::cast(found);
    // The callers see null for an entry of another class and cannot close it, so that happens
    // here. A layout that is returned stays open for write and is closed by the caller.
    if (layout == nullptr) found->close();
    return layout;
  }
  auto* made = new QyDbLayout();
  std::optional<CSetObjectHandle> keeper;
  if (converter->keepHandles()) keeper.emplace(made, handle, converter->qyDatabase(), converter);
  QyDbObjectId id;
  if (qyDict->setAt(name, made, id) == Qycore::eOk) return made;
  // The keeper was built on `made` and has to let go before the object is deleted.
  if (keeper) keeper->release();
  delete made;
  if (qyDict->getAt(name, found, QyDb::kForWrite) != Qycore::eOk) return nullptr;
  auto* layout = QyDbLayout::cast(found);
  if (layout == nullptr) found->close();
  return layout;
}

// Copies plot settings and drawing limits from a kit layout to a QyDb one. The doubles a to d are
// reused for several settings, so each getter must stay directly before the setter that uses its
// values.
void CopyToQy(const OdDbLayout* od, QyDbLayout* qy) {
  qy->setPlotCfgName(KvOdText::ToCString(od->getPlotCfgName()));
  qy->setCanonicalMediaName(KvOdText::ToCString(od->getCanonicalMediaName()));
  qy->setPlotViewName(KvOdText::ToCString(od->getPlotViewName()));
  qy->setCurrentStyleSheet(KvOdText::ToCString(od->getCurrentStyleSheet()));
  double a = 0, b = 0, c = 0, d = 0;
  od->getPlotPaperSize(a, b);
  qy->setPlotPaperSize(a, b);
  double margins[4];
  od->getPlotPaperMargins(margins[0], margins[1], margins[2], margins[3]);
  // The margins the writer kept win over the kit's own, item by item.
  OdResBufPtr xdata = od->xData(KvOptObjectsDictionary::kMarginApp);
  int n = 0;
  // The first item holds the application name, so reading starts at the one after it. With the
  // values 7, 7 and 5 behind the name, the first three margins are replaced and the fourth stays
  // the kit's.
  for (OdResBufPtr p = xdata.isNull() ? OdResBufPtr() : xdata->next(); !p.isNull() && n < 4;
       p = p->next(), ++n) {
    try {
      margins[n] = p->getDouble();
    } catch (const OdError&) {
      // An item that is not a number ends the reading; this margin and the later ones keep the
      // kit's values.
      break;
    }
  }
  qy->setPlotPaperMargins(margins[0], margins[1], margins[2], margins[3]);
  od->getPlotOrigin(a, b);
  qy->setPlotOrigin(a, b);
  od->getPlotWindowArea(a, b, c, d);
  qy->setPlotWindowArea(a, b, c, d);
  od->getCustomPrintScale(a, b);
  qy->setCustomPrintScale(a, b);
  qy->setPlotViewportBorders(od->plotViewportBorders());
  qy->setShowPlotStyles(od->showPlotStyles());
  qy->setPlotCentered(od->plotCentered());
  qy->setPlotHidden(od->plotHidden());
  qy->setUseStandardScale(od->useStandardScale());
  qy->setPlotPlotStyles(od->plotPlotStyles());
  qy->setScaleLineweights(od->scaleLineweights());
  qy->setPrintLineweights(od->printLineweights());
  qy->setDrawViewportsFirst(od->drawViewportsFirst());
  qy->setModelType(od->modelType());
  // These casts carry the bare number across, so the two enumerations must number their values
  // alike.
  qy->setPlotPaperUnits(static_cast<QyDbPlotSettings::PlotPaperUnits>(od->plotPaperUnits()));
  qy->setPlotRotation(static_cast<QyDbPlotSettings::PlotRotation>(od->plotRotation()));
  qy->setPlotType(static_cast<QyDbPlotSettings::PlotType>(od->plotType()));
  qy->setStdScaleType(static_cast<QyDbPlotSettings::StdScaleType>(od->stdScaleType()));
  od->getStdScale(a);
  qy->setStdScale(a);
  qy->setPSLTSCALE(od->getPSLTSCALE());
  qy->setLIMCHECK(od->getLIMCHECK());
  qy->setTabOrder(od->getTabOrder());
  qy->setLIMMIN(QyGePoint2d(od->getLIMMIN().x, od->getLIMMIN().y));
  qy->setLIMMAX(QyGePoint2d(od->getLIMMAX().x, od->getLIMMAX().y));
  const OdGePoint3d ins = od->getINSBASE(), lo = od->getEXTMIN(), hi = od->getEXTMAX();
  qy->setINSBASE(QyGePoint3d(ins.x, ins.y, ins.z));
  qy->setEXTMIN(QyGePoint3d(lo.x, lo.y, lo.z));
  qy->setEXTMAX(QyGePoint3d(hi.x, hi.y, hi.z));
}

// The CAD API's text getters may leave a null pointer, which becomes an empty string here.
OdString Text(const TCHAR* text) { return KvOdText::FromCString(text != nullptr ? text : _T("")); }

}  // namespace

// Runs over the kit dictionary twice. The first pass collects the names, because whether to
// translate is decided once from all of them; the second makes or reuses the layouts, links them
// to blocks already converted and copies their settings.
bool KvOptObjectsDictionary::Od2Qy_LayoutDict(QyDbDictionary* qyDict, OdDbDictionary* odDict) {
  std::vector<CString> keys;
  for (OdDbDictionaryIteratorPtr it = odDict->newIterator(); !it->done(); it->next())
    keys.push_back(KvOdText::ToCString(it->name()));
  const bool translate = IsTranslateLayoutNames(keys);
  int counter = 0;
  for (OdDbDictionaryIteratorPtr it = odDict->newIterator(); !it->done(); it->next()) {
    CString name = KvOdText::ToCString(it->name());
    // Gives an unnamed entry a name the kit dictionary does not use. If "DefaultLayout0" is taken,
    // the entry becomes "DefaultLayout1" and the counter stands at 2. The counter is shared by all
    // entries, so two unnamed ones cannot get the same name.
    while (name.IsEmpty()) {
      CString candidate;
      candidate.Format(_T("DefaultLayout%d"), counter++);
      if (!odDict->has(KvOdText::FromCString(candidate))) name = candidate;
    }
    if (translate) name = TranslateLayoutName(name);
    OdDbObjectPtr object = it->objectId().openObject();
    if (object.isNull()) continue;
    OdDbLayoutPtr odLayout(object);  // another class: the kit's not-that-kind-of-class error
    QyDbLayout* target = TargetLayout(m_converter, qyDict, name, odLayout->handle());
    if (target == nullptr) continue;
    const QyDbObjectId blockId = m_converter->findBlockOd2Qy(odLayout->getBlockTableRecordId());
    m_converter->layoutBlocks().emplace(blockId, translate);
    // Without a converted block the layout keeps the block id it has; its name and settings are
    // still copied.
    if (!blockId.isNull()) target->setBlockTableRecordId(blockId);
    // The same name, translated or not, serves as dictionary key and as the layout's own name.
    target->setLayoutName(name);
    CopyToQy(odLayout.get(), target);
    target->close();
  }
  return true;
}

// Brings the QyDb layouts into the kit dictionary. The first pass gathers names to decide on
// translation; the second finds the kit layout through the name of the block record, makes it when
// a paper layout is missing, copies the settings and connects the blocks. Entries without a usable
// name or block, or whose block is neither model nor paper space, are skipped.
bool KvOptObjectsDictionary::Qy2Od_LayoutDict(QyDbDictionary* qyDict, OdDbDictionary* odDict) {
  OdDbDatabase* odDb = m_converter->odDatabase();
  std::vector<CString> keys;
  std::unique_ptr<QyDbDictionaryIterator> it(qyDict->newIterator());
  if (!it) return true;
  for (; !it->done(); it->next()) {
    QyDbObjectPointer<QyDbLayout> layout(it->objectId(), QyDb::kForRead);
    const TCHAR* own = layout.openStatus() == Qycore::eOk ? layout->getLayoutConstName() : nullptr;
    // An entry that cannot be opened as a layout, or has no name of its own, takes part in the
    // decision with its key.
    keys.push_back(own != nullptr && *own != 0 ? CString(own) : CString(it->name()));
  }
  const bool translate = IsTranslateLayoutNames(keys);
  // Starts with every layout the kit dictionary holds. Matches are struck out as they are found,
  // so what is left at the end has no counterpart in the drawing.
  std::set<OdDbObjectId> unmatched;
  for (OdDbDictionaryIteratorPtr odIt = odDict->newIterator(); !odIt->done(); odIt->next())
    unmatched.insert(odIt->objectId());
  // The model layout is taken out in advance, so it can never be among those erased at the end.
  unmatched.erase(odDict->getAt(OdString("Model")));

  // The first pass has used the iterator up, so the second needs a new one.
  it.reset(qyDict->newIterator());
  for (; !it->done(); it->next()) {
    QyDbObjectPointer<QyDbObject> entry(it->objectId(), QyDb::kForRead);
    if (entry.openStatus() != Qycore::eOk) continue;
    auto* qyLayout = QyDbLayout::cast(entry.object());
    if (qyLayout == nullptr) continue;
    // The name keeps its case (the layout's own name when it is the key's, since the QyDb
    // dictionary keeps its keys upper-cased); the kit compares layout names without it.
    CString key = it->name();
    const TCHAR* own = qyLayout->getLayoutConstName();
    if (own != nullptr && key.CompareNoCase(own) == 0) key = own;
    const OdString name = KvOdText::FromCString(translate ? TranslateLayoutName(key) : key);
    if (name.isEmpty()) continue;
    const QyDbObjectId qyBlockId = qyLayout->getBlockTableRecordId();
    // The block's name decides below which kit layout is meant, so a layout without a block cannot
    // be placed.
    if (qyBlockId.isNull()) continue;
    CString recordName;
    {
      QyDbObjectPointer<QyDbBlockTableRecord> record(qyBlockId, QyDb::kForRead);
      if (record.openStatus() != Qycore::eOk || record.object() == nullptr) continue;
      const TCHAR* raw = nullptr;
      record->getName(raw);
      // The name is copied into a CString inside this scope, because the record is closed where
      // the scope ends.
      recordName = raw != nullptr ? raw : _T("");
    }
    // "*Paper_Space0" gives "*Paper", which matches without regard to case. The name must be
    // longer than the six characters compared, so a bare "*Paper" gets an empty category and is
    // skipped.
    const CString category = recordName.GetLength() > 6 ? recordName.Left(6) : CString();
    const bool model = category.CompareNoCase(_T("*MODEL")) == 0;
    if (!model && category.CompareNoCase(_T("*PAPER")) != 0) continue;

    OdDbLayoutPtr odLayout;
    bool created = false;
    if (recordName.CompareNoCase(_T("*Model_Space")) == 0) {
      // The model layout is found under its fixed key, whatever the translated name is, and is
      // never created. If the kit has none, odLayout stays null and nothing is copied.
      if (odDict->has(OdString("Model")))
        odLayout = OdDbLayoutPtr(odDict->getAt(OdString("Model"), OdDb::kForWrite));
    } else {
      // The block named exactly "*Paper_Space" has its layout looked up through the database;
      // numbered ones such as "*Paper_Space0" go through the dictionary.
      OdDbObjectId found = recordName.CompareNoCase(_T("*Paper_Space")) == 0
                               ? odDb->findLayoutNamed(name)
                               : odDict->getAt(name);
      if (!found.isNull()) {
        odLayout = OdDbLayoutPtr(found.safeOpenObject(true));
      } else {
        odLayout = createOdLayout(odDict, qyLayout, name);
        created = true;
      }
    }
    if (!odLayout.isNull()) {
      // Struck out before the settings are copied, so a layout whose copying fails still counts as
      // matched.
      unmatched.erase(odLayout->objectId());
      Qy2Od_Layout(qyLayout, odLayout.get());
      // A layout from createOdLayout may already be in the dictionary or, when it was built by
      // hand, not yet. The test by id keeps it from being entered a second time.
      if (created && !odLayout->objectId().isNull() && !odDict->has(odLayout->objectId()))
        odDict->setAt(name, odLayout.get());
    }
    // With the new strategy the kit layout keeps its own block, and the pair of blocks is only
    // noted in paperBlocks. Otherwise the layout is moved to the block already converted.
    if (m_converter->isNewLayoutSaveStrategy()) {
      if (!odLayout.isNull())
        m_converter->paperBlocks().emplace(qyBlockId, odLayout->getBlockTableRecordId());
    } else if (!odLayout.isNull() && !odLayout->objectId().isNull()) {
      const OdDbObjectId odBlock = m_converter->findBlockQy2Od(qyBlockId);
      if (!odBlock.isNull()) {
        // The link has two ends: the layout names its block, and the block record below names its
        // layout. Both must be set or they point to different partners.
        odLayout->setBlockTableRecordId(odBlock);
        OdDbObjectPtr record = odBlock.openObject(true);
        if (auto* r = OdDbBlockTableRecord::cast(record.get()))
          r->setLayoutId(odLayout->objectId());
      }
    }
  }
  // Only the export to PDF drops the kit layouts the drawing does not have.
  if (m_converter->pdfExportMark() != 0) {
    // This has to wait until the loop above is done, since a layout still in the set before then
    // may yet be matched.
    for (const OdDbObjectId& id : unmatched) {
      OdDbObjectPtr object = id.openObject(true);
      if (!object.isNull()) object->erase();
    }
  }
  return true;
}

// Copies the settings in two stages: first those the layout takes directly, then the plot settings
// through the host's validator. A kit error stops the copying at that point, keeps what was
// already set and is logged; the result is true in any case.
bool KvOptObjectsDictionary::Qy2Od_Layout(QyDbLayout* qy, OdDbLayout* od) {
  try {
    od->setPSLTSCALE(qy->getPSLTSCALE());
    od->setLIMCHECK(qy->getLIMCHECK());
    od->setTabOrder(qy->getTabOrder());
    od->setLIMMIN(OdGePoint2d(qy->getLIMMIN().x, qy->getLIMMIN().y));
    od->setLIMMAX(OdGePoint2d(qy->getLIMMAX().x, qy->getLIMMAX().y));
    const QyGePoint3d ins = qy->getINSBASE(), lo = qy->getEXTMIN(), hi = qy->getEXTMAX();
    od->setINSBASE(OdGePoint3d(ins.x, ins.y, ins.z));
    od->setEXTMIN(OdGePoint3d(lo.x, lo.y, lo.z));
    od->setEXTMAX(OdGePoint3d(hi.x, hi.y, hi.z));
    od->setPlotViewportBorders(qy->plotViewportBorders());
    od->setShowPlotStyles(qy->showPlotStyles());
    od->setPlotHidden(qy->plotHidden());
    od->setPlotPlotStyles(qy->plotPlotStyles());
    od->setDrawViewportsFirst(qy->drawViewportsFirst());
    od->setModelType(qy->modelType());
    OdDbHostAppServices* services = m_converter->odDatabase()->appServices();
    OdDbPlotSettingsValidator* v =
        services != nullptr ? services->plotSettingsValidator() : nullptr;
    // Without a validator everything below is left out, including the margins in extended data and
    // the lineweight flags at the end.
    if (v == nullptr) return true;
    const TCHAR* text = nullptr;
    qy->getPlotCfgName(text);
    v->setPlotCfgName(od, Text(text), OdString());
    // Reset before each getter, so one that delivers nothing gives an empty text and not the
    // previous setting's.
    text = nullptr;
    qy->getPlotViewName(text);
    v->setPlotViewName(od, Text(text));
    text = nullptr;
    qy->getCurrentStyleSheet(text);
    v->setCurrentStyleSheet(od, Text(text));
    text = nullptr;
    qy->getCanonicalMediaName(text);
    v->setCanonicalMediaName(od, Text(text));
    double a = 0, b = 0, c = 1, d = 1;
    qy->getPlotOrigin(a, b);
    v->setPlotOrigin(od, a, b);
    a = 0, b = 0;
    // A failed read may have changed some of the four values, so all are put back to the window
    // from (0, 0) to (1, 1).
    if (qy->getPlotWindowArea(a, b, c, d) != Qycore::eOk) a = 0, b = 0, c = 1, d = 1;
    v->setPlotWindowArea(od, a, b, c, d);
    // The CAD API's values may come from any file: one beyond the kit's enumeration is its
    // default.
    v->setPlotRotation(
        od, OdEnumValue(qy->plotRotation(), OdDbPlotSettingsEnums::k0degrees,
                        OdDbPlotSettingsEnums::k270degrees, OdDbPlotSettingsEnums::k0degrees));
    // A plot type outside the range becomes kLayout, the last value of the range and not the
    // first.
    v->setPlotType(od, OdEnumValue(qy->plotType(), OdDbPlotSettingsEnums::kDisplay,
                                   OdDbPlotSettingsEnums::kLayout, OdDbPlotSettingsEnums::kLayout));
    // Brought into range once and used twice: as the layout's paper units and for the choice of
    // media by size below.
    const auto units = OdEnumValue(qy->plotPaperUnits(), OdDbPlotSettingsEnums::kInches,
                                   OdDbPlotSettingsEnums::kPixels, OdDbPlotSettingsEnums::kInches);
    v->setPlotPaperUnits(od, units);
    // A paper size that cannot be read is replaced by 100 by 100 in the units above.
    if (qy->getPlotPaperSize(a, b) != Qycore::eOk) a = 100, b = 100;
    v->setClosestMediaName(od, a, b, units, false);
    double margins[4] = {5, 5, 5, 5};
    if (qy->getPlotPaperMargins(margins[0], margins[1], margins[2], margins[3]) != Qycore::eOk)
      margins[0] = margins[1] = margins[2] = margins[3] = 5;
    OdDbDatabase* db = m_converter->odDatabase();
    // The application name has to be registered in the database before extended data can be stored
    // under it.
    db->newRegApp(OdString(kMarginApp));
    // Builds a chain of five items: the application name (1001) and four reals (1040), in the
    // order getPlotPaperMargins gives them. CopyToQy reads them back by position, so the order
    // must stay the same in both places.
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(kMarginApp));
    OdResBufPtr tail = head;
    for (double m : margins) {
      OdResBufPtr item = OdResBuf::newRb(1040, m);
      tail->setNext(item);
      tail = item;
    }
    od->setXData(head.get());
    // Either the standard scale or the custom one is written, never both.
    if (qy->useStandardScale()) {
      double scale = 1;
      if (qy->getStdScale(scale) != Qycore::eOk) scale = 1;
      v->setStdScaleType(od, static_cast<int>(qy->stdScaleType()));
      v->setStdScale(od, scale);
    } else {
      // The values start at 1 to 1, which is what is written if the getter leaves them alone.
      a = 1, b = 1;
      qy->getCustomPrintScale(a, b);
      v->setCustomPrintScale(od, a, b);
    }
    v->setPlotCentered(od, qy->plotCentered());
    od->setScaleLineweights(qy->scaleLineweights());
    od->setPrintLineweights(qy->printLineweights());
  } catch (const OdError&) {
    OutputDebugString(_T("Error Qy2Od_Layout "));
  }
  return true;
}

// Tries to have the kit make the layout, and builds one by hand when that throws or gives a null
// id. A layout built by hand is not entered under its name here: Qy2Od_LayoutDict does that, and
// links its block when the new save strategy is off.
OdDbLayoutPtr KvOptObjectsDictionary::createOdLayout(OdDbDictionary* odDict, QyDbLayout* qyLayout,
                                                     const OdString& name) {
  OdDbDatabase* db = m_converter->odDatabase();
  try {
    OdDbObjectId id;
    if (m_converter->isNewLayoutSaveStrategy()) {
      id = db->createLayout(name);
    } else if (db->appServices() != nullptr) {
      // The call needs a place for the id of the block made with the layout; the caller reads the
      // block from the layout itself.
      OdDbObjectId blockId;
      id = db->appServices()->layoutManager()->createLayout(name, &blockId, db);
    }
    if (!id.isNull()) return OdDbLayoutPtr(id.safeOpenObject(true));
  } catch (const OdError&) {
    OutputDebugString(
        _T("m_pData->m_pOdDatabase->appServices()->layoutManager()->createLayout Error"));
  }
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  m_converter->addOdObjectKeepHandle(qyLayout, layout.get(), odDict->objectId());
  try {
    layout->setLayoutName(name);
  } catch (const OdError& e) {
    // The detour below is for names the kit calls invalid. After any other error the layout is
    // returned without the name.
    if (e.code() != eInvalidName) return layout;
    // The name the kit refuses to set goes in through the layout's group list instead.
    try {
      const OdString dummy("dummyLayoutName");
      // A name the kit accepts is set first, so that the group list holds a known text to find and
      // replace.
      layout->setLayoutName(dummy);
      OdResBufPtr groups = oddbEntGet(layout.get());
      bool inLayout = false;
      for (OdResBufPtr rb = groups; !rb.isNull(); rb = rb->next()) {
        // Group 100 opens the section of a class. The plot settings section before it also has a
        // group-1 text, the page setup name, so group 1 counts as the layout's name only after
        // "AcDbLayout".
        if (rb->restype() == 100) inLayout = rb->getString() == OdString("AcDbLayout");
        if (inLayout && rb->restype() == 1 && rb->getString() == dummy) {
          rb->setString(name);
          break;
        }
      }
      // Writes the changed list back to the layout. If this or an earlier step of the detour
      // throws, the layout is still returned, with the name it has by then.
      oddbEntMod(layout.get(), groups.get());
    } catch (const OdError&) {
    }
  }
  return layout;
}
