#include "cadapi/database/QyDbPlotSettings.h"

#include "cadapi/runtime/KvFiledFields.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewPlotSettings() { return new QyDbPlotSettings(); }

namespace F = KvFields;
using P = QyDbPlotSettingsImp;
// The fields in filing order.
using PlotFields = F::Table<
    F::Field<F::Text, &P::m_plotSettingsName>, F::Field<F::Text, &P::m_plotCfgName>,
    F::Field<F::Real, &P::m_marginLeft>, F::Field<F::Real, &P::m_marginBottom>,
    F::Field<F::Real, &P::m_marginRight>, F::Field<F::Real, &P::m_marginTop>,
    F::Field<F::Real, &P::m_paperWidth>, F::Field<F::Real, &P::m_paperHeight>,
    F::Field<F::Text, &P::m_canonicalMediaName>, F::Point2dOf<&P::m_originX, &P::m_originY>,
    F::Field<F::Int, &P::m_paperUnits>, F::Field<F::Flag, &P::m_plotViewportBorders>,
    F::Field<F::Flag, &P::m_plotPlotStyles>, F::Field<F::Flag, &P::m_showPlotStyles>,
    F::Field<F::Int, &P::m_rotation>, F::Field<F::Flag, &P::m_plotCentered>,
    F::Field<F::Flag, &P::m_plotHidden>, F::Field<F::Int, &P::m_shadePlot>,
    F::Field<F::Int, &P::m_shadePlotResLevel>, F::Field<F::Int16, &P::m_shadePlotCustomDPI>,
    F::Field<F::Int, &P::m_plotType>, F::Point2dOf<&P::m_windowMinX, &P::m_windowMinY>,
    F::Point2dOf<&P::m_windowMaxX, &P::m_windowMaxY>, F::Field<F::Text, &P::m_plotViewName>,
    F::Field<F::Flag, &P::m_useStandardScale>, F::Field<F::Real, &P::m_customScaleNumerator>,
    F::Field<F::Real, &P::m_customScaleDenominator>, F::Field<F::Text, &P::m_currentStyleSheet>,
    F::Field<F::Int, &P::m_stdScaleType>, F::Field<F::Real, &P::m_stdScale>,
    F::Field<F::Flag, &P::m_scaleLineweights>, F::Field<F::Flag, &P::m_printLineweights>,
    F::Field<F::Flag, &P::m_drawViewportsFirst>, F::Field<F::Flag, &P::m_modelType>>;
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbPlotSettings, QyDbObject, &NewPlotSettings)

ErrorStatus QyDbPlotSettingsImp::dwgOutFields(QyDbDwgFiler* filer) const {
  PlotFields::Write(filer, *this);
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettingsImp::dwgInFields(QyDbDwgFiler* filer) {
  PlotFields::Read(filer, *this);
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
