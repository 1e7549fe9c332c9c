#include "cadapi/database/QyDbPlotSettings.h"

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewPlotSettings() { return new QyDbPlotSettings(); }

// A flag is cleared before it is read, so a short read leaves false rather than old data.
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbPlotSettings, QyDbObject, &NewPlotSettings)

ErrorStatus QyDbPlotSettingsImp::dwgOutFields(QyDbDwgFiler* filer) const {
  filer->writeString(m_plotSettingsName.GetString());
  filer->writeString(m_plotCfgName.GetString());
  filer->writeDouble(m_marginLeft);
  filer->writeDouble(m_marginBottom);
  filer->writeDouble(m_marginRight);
  filer->writeDouble(m_marginTop);
  filer->writeDouble(m_paperWidth);
  filer->writeDouble(m_paperHeight);
  filer->writeString(m_canonicalMediaName.GetString());
  filer->writePoint2d(QyGePoint2d(m_originX, m_originY));
  filer->writeInt(m_paperUnits);
  filer->writeBool(m_plotViewportBorders);
  filer->writeBool(m_plotPlotStyles);
  filer->writeBool(m_showPlotStyles);
  filer->writeInt(m_rotation);
  filer->writeBool(m_plotCentered);
  filer->writeBool(m_plotHidden);
  filer->writeInt(m_shadePlot);
  filer->writeInt(m_shadePlotResLevel);
  filer->writeInt16(m_shadePlotCustomDPI);
  filer->writeInt(m_plotType);
  filer->writePoint2d(QyGePoint2d(m_windowMinX, m_windowMinY));
  filer->writePoint2d(QyGePoint2d(m_windowMaxX, m_windowMaxY));
  filer->writeString(m_plotViewName.GetString());
  filer->writeBool(m_useStandardScale);
  filer->writeDouble(m_customScaleNumerator);
  filer->writeDouble(m_customScaleDenominator);
  filer->writeString(m_currentStyleSheet.GetString());
  filer->writeInt(m_stdScaleType);
  filer->writeDouble(m_stdScale);
  filer->writeBool(m_scaleLineweights);
  filer->writeBool(m_printLineweights);
  filer->writeBool(m_drawViewportsFirst);
  filer->writeBool(m_modelType);
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettingsImp::dwgInFields(QyDbDwgFiler* filer) {
  Kv::ReadFilerText(filer, m_plotSettingsName, false);
  Kv::ReadFilerText(filer, m_plotCfgName, false);
  filer->readDouble(&m_marginLeft);
  filer->readDouble(&m_marginBottom);
  filer->readDouble(&m_marginRight);
  filer->readDouble(&m_marginTop);
  filer->readDouble(&m_paperWidth);
  filer->readDouble(&m_paperHeight);
  Kv::ReadFilerText(filer, m_canonicalMediaName, false);
  QyGePoint2d point(m_originX, m_originY);
  filer->readPoint2d(&point);
  m_originX = point.x;
  m_originY = point.y;
  Kv::ReadFilerInt(filer, m_paperUnits);
  Kv::ReadFilerFlag(filer, m_plotViewportBorders);
  Kv::ReadFilerFlag(filer, m_plotPlotStyles);
  Kv::ReadFilerFlag(filer, m_showPlotStyles);
  Kv::ReadFilerInt(filer, m_rotation);
  Kv::ReadFilerFlag(filer, m_plotCentered);
  Kv::ReadFilerFlag(filer, m_plotHidden);
  Kv::ReadFilerInt(filer, m_shadePlot);
  Kv::ReadFilerInt(filer, m_shadePlotResLevel);
  filer->readInt16(&m_shadePlotCustomDPI);
  Kv::ReadFilerInt(filer, m_plotType);
  point = QyGePoint2d(m_windowMinX, m_windowMinY);
  filer->readPoint2d(&point);
  m_windowMinX = point.x;
  m_windowMinY = point.y;
  point = QyGePoint2d(m_windowMaxX, m_windowMaxY);
  filer->readPoint2d(&point);
  m_windowMaxX = point.x;
  m_windowMaxY = point.y;
  Kv::ReadFilerText(filer, m_plotViewName, false);
  Kv::ReadFilerFlag(filer, m_useStandardScale);
  filer->readDouble(&m_customScaleNumerator);
  filer->readDouble(&m_customScaleDenominator);
  Kv::ReadFilerText(filer, m_currentStyleSheet, false);
  Kv::ReadFilerInt(filer, m_stdScaleType);
  filer->readDouble(&m_stdScale);
  Kv::ReadFilerFlag(filer, m_scaleLineweights);
  Kv::ReadFilerFlag(filer, m_printLineweights);
  Kv::ReadFilerFlag(filer, m_drawViewportsFirst);
  Kv::ReadFilerFlag(filer, m_modelType);
  return Qycore::eOk;
}

QyDbPlotSettings::QyDbPlotSettings() : m_plotImp(new QyDbPlotSettingsImp()) {}
QyDbPlotSettings::~QyDbPlotSettings() { delete m_plotImp; }

// Getters and setters of one stored value each.
#define KV_PLOT_TEXT(GET, SET, FIELD)                           \
  ErrorStatus QyDbPlotSettings::GET(const TCHAR*& name) const { \
    assertReadEnabled();                                        \
    name = m_plotImp->FIELD.GetString();                        \
    return Qycore::eOk;                                         \
  }                                                             \
  ErrorStatus QyDbPlotSettings::SET(const TCHAR* name) {        \
    modifyStep();                                               \
    m_plotImp->FIELD = name != nullptr ? name : _T("");         \
    return Qycore::eOk;                                         \
  }
ErrorStatus QyDbPlotSettings::addToPlotSettingsDict(QyDbDatabase* /*database*/) {
  // Plot settings have no dictionary of their own here: the call is refused, but a resident
  // object still counts as touched.
  if (!objectId().isNull()) modifyStep();
  return Qycore::eInvalidInput;
}

ErrorStatus QyDbPlotSettings::getPlotSettingsName(TCHAR*& name) const {
  assertReadEnabled();
  name = nullptr;
  Kv::qyutNewString(m_plotImp->m_plotSettingsName.GetString(), &name);
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::getPlotSettingsName(const TCHAR*& name) const {
  assertReadEnabled();
  name = m_plotImp->m_plotSettingsName.GetString();
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::setPlotSettingsName(const TCHAR* name) {
  modifyStep();
  m_plotImp->m_plotSettingsName = name != nullptr ? name : _T("");
  return Qycore::eOk;
}

KV_PLOT_TEXT(getPlotCfgName, setPlotCfgName, m_plotCfgName)
KV_PLOT_TEXT(getCanonicalMediaName, setCanonicalMediaName, m_canonicalMediaName)
KV_PLOT_TEXT(getPlotViewName, setPlotViewName, m_plotViewName)
KV_PLOT_TEXT(getCurrentStyleSheet, setCurrentStyleSheet, m_currentStyleSheet)
#undef KV_PLOT_TEXT

#define KV_PLOT_FLAG(GET, SET, FIELD)   \
  bool QyDbPlotSettings::GET() const {  \
    assertReadEnabled();                \
    return m_plotImp->FIELD;            \
  }                                     \
  void QyDbPlotSettings::SET(bool on) { \
    modifyStep();                       \
    m_plotImp->FIELD = on;              \
  }
KV_PLOT_FLAG(plotViewportBorders, setPlotViewportBorders, m_plotViewportBorders)
KV_PLOT_FLAG(plotPlotStyles, setPlotPlotStyles, m_plotPlotStyles)
KV_PLOT_FLAG(showPlotStyles, setShowPlotStyles, m_showPlotStyles)
KV_PLOT_FLAG(plotHidden, setPlotHidden, m_plotHidden)
#undef KV_PLOT_FLAG

#define KV_PLOT_STATUS_FLAG(GET, SET, FIELD)   \
  bool QyDbPlotSettings::GET() const {         \
    assertReadEnabled();                       \
    return m_plotImp->FIELD;                   \
  }                                            \
  ErrorStatus QyDbPlotSettings::SET(bool on) { \
    modifyStep();                              \
    m_plotImp->FIELD = on;                     \
    return Qycore::eOk;                        \
  }
KV_PLOT_STATUS_FLAG(useStandardScale, setUseStandardScale, m_useStandardScale)
KV_PLOT_STATUS_FLAG(scaleLineweights, setScaleLineweights, m_scaleLineweights)
KV_PLOT_STATUS_FLAG(printLineweights, setPrintLineweights, m_printLineweights)
KV_PLOT_STATUS_FLAG(drawViewportsFirst, setDrawViewportsFirst, m_drawViewportsFirst)
KV_PLOT_STATUS_FLAG(modelType, setModelType, m_modelType)
#undef KV_PLOT_STATUS_FLAG

#define KV_PLOT_ENUM(TYPE, GET, SET, FIELD)              \
  QyDbPlotSettings::TYPE QyDbPlotSettings::GET() const { \
    assertReadEnabled();                                 \
    return static_cast<TYPE>(m_plotImp->FIELD);          \
  }                                                      \
  ErrorStatus QyDbPlotSettings::SET(TYPE value) {        \
    modifyStep();                                        \
    m_plotImp->FIELD = static_cast<int32_t>(value);      \
    return Qycore::eOk;                                  \
  }
KV_PLOT_ENUM(PlotPaperUnits, plotPaperUnits, setPlotPaperUnits, m_paperUnits)
KV_PLOT_ENUM(PlotRotation, plotRotation, setPlotRotation, m_rotation)
KV_PLOT_ENUM(ShadePlotType, shadePlot, setShadePlot, m_shadePlot)
KV_PLOT_ENUM(ShadePlotResLevel, shadePlotResLevel, setShadePlotResLevel, m_shadePlotResLevel)
KV_PLOT_ENUM(PlotType, plotType, setPlotType, m_plotType)
KV_PLOT_ENUM(StdScaleType, stdScaleType, setStdScaleType, m_stdScaleType)
#undef KV_PLOT_ENUM

ErrorStatus QyDbPlotSettings::getPlotPaperMargins(double& left, double& bottom, double& right,
                                                  double& top) const {
  assertReadEnabled();
  left = m_plotImp->m_marginLeft;
  bottom = m_plotImp->m_marginBottom;
  right = m_plotImp->m_marginRight;
  top = m_plotImp->m_marginTop;
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::setPlotPaperMargins(double left, double bottom, double right,
                                                  double top) {
  modifyStep();
  m_plotImp->m_marginLeft = left;
  m_plotImp->m_marginBottom = bottom;
  m_plotImp->m_marginRight = right;
  m_plotImp->m_marginTop = top;
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::getPlotPaperSize(double& width, double& height) const {
  assertReadEnabled();
  width = m_plotImp->m_paperWidth;
  height = m_plotImp->m_paperHeight;
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::setPlotPaperSize(double width, double height) {
  modifyStep();
  m_plotImp->m_paperWidth = width;
  m_plotImp->m_paperHeight = height;
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::getPlotOrigin(double& x, double& y) const {
  assertReadEnabled();
  x = m_plotImp->m_originX;
  y = m_plotImp->m_originY;
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::setPlotOrigin(double x, double y) {
  modifyStep();
  m_plotImp->m_originX = x;
  m_plotImp->m_originY = y;
  return Qycore::eOk;
}

bool QyDbPlotSettings::plotCentered() const {
  assertReadEnabled();
  return m_plotImp->m_plotCentered;
}

bool QyDbPlotSettings::setPlotCentered(bool on) {
  modifyStep();
  m_plotImp->m_plotCentered = on;
  return true;
}

int16_t QyDbPlotSettings::shadePlotCustomDPI() const {
  assertReadEnabled();
  return m_plotImp->m_shadePlotCustomDPI;
}

ErrorStatus QyDbPlotSettings::setShadePlotCustomDPI(int16_t dpi) {
  modifyStep();
  m_plotImp->m_shadePlotCustomDPI = dpi;
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::getPlotWindowArea(double& minX, double& minY, double& maxX,
                                                double& maxY) const {
  assertReadEnabled();
  minX = m_plotImp->m_windowMinX;
  minY = m_plotImp->m_windowMinY;
  maxX = m_plotImp->m_windowMaxX;
  maxY = m_plotImp->m_windowMaxY;
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::setPlotWindowArea(double minX, double minY, double maxX,
                                                double maxY) {
  modifyStep();
  m_plotImp->m_windowMinX = minX;
  m_plotImp->m_windowMinY = minY;
  m_plotImp->m_windowMaxX = maxX;
  m_plotImp->m_windowMaxY = maxY;
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::getCustomPrintScale(double& numerator, double& denominator) const {
  assertReadEnabled();
  numerator = m_plotImp->m_customScaleNumerator;
  denominator = m_plotImp->m_customScaleDenominator;
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::setCustomPrintScale(double numerator, double denominator) {
  modifyStep();
  m_plotImp->m_customScaleNumerator = numerator;
  m_plotImp->m_customScaleDenominator = denominator;
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::getStdScale(double& scale) const {
  assertReadEnabled();
  scale = m_plotImp->m_stdScale;
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::setStdScale(double scale) {
  modifyStep();
  m_plotImp->m_stdScale = scale;
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled();
  const ErrorStatus status = QyDbObject::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  return m_plotImp->dwgInFields(filer);
}

ErrorStatus QyDbPlotSettings::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const ErrorStatus status = QyDbObject::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  return m_plotImp->dwgOutFields(filer);
}
