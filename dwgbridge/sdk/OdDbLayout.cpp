#include "dwgbridge/sdk/OdDbLayout.h"

#include <string>

#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDxfCodec.h"

#define ODDB_CURRENT_CLASS OdDbPlotSettings
ODDB_DEFINE_FIELDS(OdDbPlotSettings, ODDB_PLOTSETTINGS_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbPlotSettings, OdDbObject, 0, "PLOTSETTINGS", OdDbPlotSettings::fieldTable())
#define ODDB_CURRENT_CLASS OdDbLayout
ODDB_DEFINE_FIELDS(OdDbLayout, ODDB_LAYOUT_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbLayout, OdDbPlotSettings, 0, "LAYOUT", OdDbLayout::fieldTable())

void OdDbPlotSettings::getPlotPaperMargins(double& left, double& bottom, double& right,
                                           double& top) const {
  left = m_leftMargin_;
  bottom = m_bottomMargin_;
  right = m_rightMargin_;
  top = m_topMargin_;
}

void OdDbPlotSettings::getPlotPaperSize(double& width, double& height) const {
  width = m_paperWidth_;
  height = m_paperHeight_;
}

void OdDbPlotSettings::getPlotOrigin(double& x, double& y) const {
  x = m_originX_;
  y = m_originY_;
}

void OdDbPlotSettings::getPlotWindowArea(double& minX, double& minY, double& maxX,
                                         double& maxY) const {
  minX = m_windowMinX_;
  minY = m_windowMinY_;
  maxX = m_windowMaxX_;
  maxY = m_windowMaxY_;
}

void OdDbPlotSettings::getCustomPrintScale(double& numerator, double& denominator) const {
  numerator = m_scaleNumerator_;
  denominator = m_scaleDenominator_;
}

void OdDbLayout::setLayoutName(const OdString& name) {
  if (!OdDbSymbolTableRecord::isValidName(name) || name.bytes()[0] == '*')
    throw OdError(eInvalidName, name.utf8());
  if (OdDbDatabase* db = database()) {
    OdDbObjectId other = db->findLayoutNamed(name);
    if (!other.isNull() && other != objectId()) throw OdError(eInvalidName, name.utf8());
  }
  m_getLayoutName = name;
}

void OdDbPlotSettingsValidator::setPlotCfgName(OdDbPlotSettings* ps, const OdString& device,
                                               const OdString& media) {
  ps->m_getPlotCfgName = device;
  if (!media.isEmpty()) ps->m_getCanonicalMediaName = media;
}
void OdDbPlotSettingsValidator::setCanonicalMediaName(OdDbPlotSettings* ps, const OdString& media) {
  ps->m_getCanonicalMediaName = media;
}
void OdDbPlotSettingsValidator::setPlotViewName(OdDbPlotSettings* ps, const OdString& view) {
  ps->m_getPlotViewName = view;
}
void OdDbPlotSettingsValidator::setCurrentStyleSheet(OdDbPlotSettings* ps, const OdString& sheet) {
  ps->m_getCurrentStyleSheet = sheet;
}
void OdDbPlotSettingsValidator::setPlotOrigin(OdDbPlotSettings* ps, double x, double y) {
  ps->m_originX_ = x;
  ps->m_originY_ = y;
}
void OdDbPlotSettingsValidator::setPlotWindowArea(OdDbPlotSettings* ps, double minX, double minY,
                                                  double maxX, double maxY) {
  ps->m_windowMinX_ = minX;
  ps->m_windowMinY_ = minY;
  ps->m_windowMaxX_ = maxX;
  ps->m_windowMaxY_ = maxY;
}
void OdDbPlotSettingsValidator::setPlotRotation(OdDbPlotSettings* ps,
                                                OdDbPlotSettingsEnums::PlotRotation r) {
  ps->m_rotation_ = static_cast<int16_t>(r);
}
void OdDbPlotSettingsValidator::setPlotType(OdDbPlotSettings* ps,
                                            OdDbPlotSettingsEnums::PlotType type) {
  ps->m_plotType_ = static_cast<int16_t>(type);
}
void OdDbPlotSettingsValidator::setPlotPaperUnits(OdDbPlotSettings* ps,
                                                  OdDbPlotSettingsEnums::PlotPaperUnits u) {
  ps->m_paperUnits_ = static_cast<int16_t>(u);
}
void OdDbPlotSettingsValidator::setClosestMediaName(OdDbPlotSettings* ps, double width,
                                                    double height,
                                                    OdDbPlotSettingsEnums::PlotPaperUnits units,
                                                    bool) {
  ps->m_paperWidth_ = width;
  ps->m_paperHeight_ = height;
  ps->m_paperUnits_ = static_cast<int16_t>(units);
}
void OdDbPlotSettingsValidator::setStdScaleType(OdDbPlotSettings* ps, int type) {
  ps->m_stdScaleType = static_cast<int16_t>(type);
  ps->setFlag(OdDbPlotSettings::kUseStandardScale, true);
}
void OdDbPlotSettingsValidator::setStdScale(OdDbPlotSettings* ps, double scale) {
  ps->m_stdScale_ = scale;
  ps->setFlag(OdDbPlotSettings::kUseStandardScale, true);
}
void OdDbPlotSettingsValidator::setCustomPrintScale(OdDbPlotSettings* ps, double numerator,
                                                    double denominator) {
  ps->m_scaleNumerator_ = numerator;
  ps->m_scaleDenominator_ = denominator;
  ps->setFlag(OdDbPlotSettings::kUseStandardScale, false);
}
void OdDbPlotSettingsValidator::setPlotCentered(OdDbPlotSettings* ps, bool on) {
  ps->setFlag(OdDbPlotSettings::kPlotCentered, on);
}
void OdDbPlotSettingsValidator::setPaperMargins(OdDbPlotSettings* ps, double left, double bottom,
                                                double right, double top) {
  ps->m_leftMargin_ = left;
  ps->m_bottomMargin_ = bottom;
  ps->m_rightMargin_ = right;
  ps->m_topMargin_ = top;
}

OdDbObjectId OdDbLayoutManager::createLayout(const OdString& name, OdDbObjectId* blockId,
                                             OdDbDatabase* db) {
  if (!db) throw OdError(eInvalidInput, "no database");
  OdDbObjectId id = db->createLayout(name, blockId);
  return id;
}

OdDbPlotSettingsValidator* OdDbHostAppServices::plotSettingsValidator() {
  static OdDbPlotSettingsValidator validator;
  return &validator;
}

OdDbLayoutManager* OdDbHostAppServices::layoutManager() {
  static OdDbLayoutManager manager;
  return &manager;
}

namespace {
OdDbObjectId NamedDictionary(OdDbDatabase* db, const char* key, bool create) {
  OdDbObjectPtr rootObj = db->getNamedObjectsDictionaryId().openObject(true);
  auto* root = OdDbDictionary::cast(rootObj.get());
  if (!root) return OdDbObjectId();
  OdDbObjectId id = root->getAt(OdString(key));
  if (!id.isNull() || !create) return id;
  OdDbDictionaryPtr dict = OdDbDictionary::createObject();
  return root->setAt(OdString(key), dict.get());
}
}  // namespace

OdDbObjectId OdDbDatabase::getLayoutDictionaryId(bool createIfNotFound) {
  return NamedDictionary(this, "ACAD_LAYOUT", createIfNotFound);
}
OdDbObjectId OdDbDatabase::getGroupDictionaryId(bool createIfNotFound) {
  return NamedDictionary(this, "ACAD_GROUP", createIfNotFound);
}
OdDbObjectId OdDbDatabase::getMLStyleDictionaryId(bool createIfNotFound) {
  return NamedDictionary(this, "ACAD_MLINESTYLE", createIfNotFound);
}

OdDbObjectId OdDbDatabase::findLayoutNamed(const OdString& name) {
  OdDbObjectPtr obj = getLayoutDictionaryId(false).openObject();
  auto* dict = OdDbDictionary::cast(obj.get());
  if (!dict) return OdDbObjectId();
  const std::string wanted = OdCodePage::asciiLower(name.utf8());
  for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next()) {
    OdDbObjectPtr entry = it->objectId().openObject();
    auto* layout = OdDbLayout::cast(entry.get());
    if (layout && OdCodePage::asciiLower(layout->getLayoutName().utf8()) == wanted)
      return it->objectId();
  }
  return OdDbObjectId();
}

OdDbObjectId OdDbDatabase::createLayout(const OdString& name, OdDbObjectId* blockId) {
  if (!OdDbSymbolTableRecord::isValidName(name) || name.bytes()[0] == '*')
    throw OdError(eInvalidName, name.utf8());
  if (!findLayoutNamed(name).isNull()) throw OdError(eDuplicateRecordName, name.utf8());
  OdDbObjectPtr dictObj = getLayoutDictionaryId(true).safeOpenObject(true);
  auto* dict = OdDbDictionary::cast(dictObj.get());
  if (dict->has(name)) throw OdError(eDuplicateKey, name.utf8());
  // The first paper layout without a block takes *Paper_Space, later ones *Paper_Space0, 1 …
  OdDbObjectPtr tableObj = getBlockTableId().safeOpenObject(true);
  auto* table = OdDbSymbolTable::cast(tableObj.get());
  OdDbObjectId record = table->getAt(OdString("*Paper_Space"));
  if (!record.isNull()) {
    OdDbObjectPtr r = record.openObject();
    if (!static_cast<OdDbBlockTableRecord*>(r.get())->getLayoutId().isNull())
      record = OdDbObjectId();
  }
  for (int n = 0; record.isNull(); ++n) {
    const OdString candidate("*Paper_Space" + std::to_string(n));
    if (!table->getAt(candidate).isNull()) continue;
    OdSmartPtr<OdDbBlockTableRecord> rec = OdDbBlockTableRecord::createObject();
    rec->setName(candidate);
    record = table->add(rec.get());
  }
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  layout->setLayoutName(name);
  layout->setTabOrder(static_cast<int>(dict->numEntries()));
  layout->setBlockTableRecordId(record);
  OdDbObjectId id = dict->setAt(name, layout.get());
  static_cast<OdDbBlockTableRecord*>(record.safeOpenObject(true).get())->setLayoutId(id);
  if (blockId) *blockId = record;
  return id;
}

OdDbObjectId OdDbDatabase::getActiveLayoutBTRId() const {
  return getHeaderInt("TILEMODE") != 0 ? getModelSpaceId() : getPaperSpaceId();
}

void OdDbDatabase::setCurrentLayout(const OdDbObjectId& layoutId) {
  OdDbObjectPtr object = layoutId.openObject();
  auto* layout = OdDbLayout::cast(object.get());
  if (!layout) throw OdError(eInvalidInput, "not a layout");
  const OdDbObjectId block = layout->getBlockTableRecordId();
  OdDbObjectPtr blockObject = block.openObject(true);
  auto* record = OdDbBlockTableRecord::cast(blockObject.get());
  if (!record) throw OdError(eInvalidInput, "a layout without a block");
  if (block == getModelSpaceId()) {
    setHeaderInt("TILEMODE", 1);
    return;
  }
  const OdDbObjectId paper = getPaperSpaceId();
  if (block != paper) {
    // The paper space is the block of that name: the two blocks swap names, their contents
    // and layouts stay with them.
    const OdString name = record->getName();
    OdDbObjectPtr paperObject = paper.openObject(true);
    auto* previous = OdDbBlockTableRecord::cast(paperObject.get());
    if (previous) previous->setName(OdString("*Paper_Space_"));
    record->setName(OdString("*Paper_Space"));
    if (previous) previous->setName(name);
  }
  setHeaderInt("TILEMODE", 0);
}
