#pragma once
// One named plot configuration: device, paper and its unprintable margins, plot origin,
// rotation, plot area, scale, style sheet and flags. It only keeps, returns and files its
// values; nothing is checked or normalised here. Paper sizes and margins are millimetres; the
// paper units only tell the sheet placement whether to shrink the sheet to inches. Every
// layout is a plot settings object, and its sheet on screen follows these values.
#include <cstdint>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/QyDbObject.h"
#include "geometry/api/QyGePoint2d.h"

class QyDbDatabase;

class QyDbPlotSettingsImp {
 public:
  static void* operator new(size_t size) { return MemPoolAlloc::allocate(size); }
  static void operator delete(void* p, size_t size) { MemPoolAlloc::deallocate(p, size); }
  QyDbPlotSettingsImp() = default;
  virtual ~QyDbPlotSettingsImp() = default;

  // The fields in filing order.
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer);

  CString m_plotSettingsName = _T("DefaultPlotSetting");
  CString m_plotCfgName = _T("DefaultPlotCfgName");
  double m_marginLeft = 0.0;
  double m_marginBottom = 0.0;
  double m_marginRight = 0.0;
  double m_marginTop = 0.0;
  double m_paperWidth = 1.0;
  double m_paperHeight = 1.0;
  CString m_canonicalMediaName = _T("DefaultCanonicalMediaName");
  double m_originX = 0.0;
  double m_originY = 0.0;
  int32_t m_paperUnits = 1;
  bool m_plotViewportBorders = false;
  bool m_plotPlotStyles = false;
  bool m_showPlotStyles = false;
  int32_t m_rotation = 0;
  bool m_plotCentered = false;
  bool m_plotHidden = false;
  int32_t m_shadePlot = 0;
  int32_t m_shadePlotResLevel = 0;
  int16_t m_shadePlotCustomDPI = 0;
  int32_t m_plotType = 0;
  double m_windowMinX = 0.0;
  double m_windowMinY = 0.0;
  double m_windowMaxX = 100.0;
  double m_windowMaxY = 100.0;
  CString m_plotViewName = _T("DefaultPlotViewName");
  bool m_useStandardScale = true;
  double m_customScaleNumerator = 0.0;
  double m_customScaleDenominator = 0.0;
  CString m_currentStyleSheet;
  int32_t m_stdScaleType = 0;
  double m_stdScale = 1.0;
  bool m_scaleLineweights = false;
  bool m_printLineweights = false;
  bool m_drawViewportsFirst = false;
  bool m_modelType = false;
};

class QyDbPlotSettings : public QyDbObject {
  QYRX_DECLARE_MEMBERS(QyDbPlotSettings)
 public:
  // Every value is stored unchanged; the placement reads paper units 0 as inches and every
  // other value as millimetres, and rotations 1 to 3 as quarter turns. Each type holds every
  // int, so that an odd value read from a file is a value of its type.
  enum PlotPaperUnits : int { kInches = 0, kMillimeters = 1, kPixels = 2 };
  enum PlotRotation : int { k0degrees = 0, k90degrees = 1, k180degrees = 2, k270degrees = 3 };
  enum PlotType : int {
    kDisplay = 0,
    kExtents = 1,
    kLimits = 2,
    kView = 3,
    kWindow = 4,
    kLayout = 5
  };
  enum ShadePlotType : int { kAsDisplayed = 0, kWireframe = 1, kHidden = 2, kRendered = 3 };
  enum ShadePlotResLevel : int { kDraft = 0, kPreview = 1, kNormal = 2, kPresentation = 3 };
  enum StdScaleType : int { kScaleToFit = 0 };

  QyDbPlotSettings();
  ~QyDbPlotSettings() override;
  QyDbPlotSettings(const QyDbPlotSettings&) = delete;
  QyDbPlotSettings& operator=(const QyDbPlotSettings&) = delete;

  // Adds nothing: 3 in every case (a resident object is marked modified first).
  Qycore::ErrorStatus addToPlotSettingsDict(QyDbDatabase* database);
  // A copy the caller frees (Kv::qyutDelString).
  Qycore::ErrorStatus getPlotSettingsName(TCHAR*& name) const;
  Qycore::ErrorStatus getPlotSettingsName(const TCHAR*& name) const;
  Qycore::ErrorStatus setPlotSettingsName(const TCHAR* name);
  Qycore::ErrorStatus getPlotCfgName(const TCHAR*& name) const;
  Qycore::ErrorStatus setPlotCfgName(const TCHAR* name);
  Qycore::ErrorStatus getPlotPaperMargins(double& left, double& bottom, double& right,
                                          double& top) const;
  Qycore::ErrorStatus setPlotPaperMargins(double left, double bottom, double right, double top);
  Qycore::ErrorStatus getPlotPaperSize(double& width, double& height) const;
  Qycore::ErrorStatus setPlotPaperSize(double width, double height);
  Qycore::ErrorStatus getCanonicalMediaName(const TCHAR*& name) const;
  Qycore::ErrorStatus setCanonicalMediaName(const TCHAR* name);
  Qycore::ErrorStatus getPlotOrigin(double& x, double& y) const;
  Qycore::ErrorStatus setPlotOrigin(double x, double y);
  PlotPaperUnits plotPaperUnits() const;
  Qycore::ErrorStatus setPlotPaperUnits(PlotPaperUnits units);
  bool plotViewportBorders() const;
  void setPlotViewportBorders(bool on);
  bool plotPlotStyles() const;
  void setPlotPlotStyles(bool on);
  bool showPlotStyles() const;
  void setShowPlotStyles(bool on);
  PlotRotation plotRotation() const;
  Qycore::ErrorStatus setPlotRotation(PlotRotation rotation);
  bool plotCentered() const;
  bool setPlotCentered(bool on);
  bool plotHidden() const;
  void setPlotHidden(bool on);
  ShadePlotType shadePlot() const;
  Qycore::ErrorStatus setShadePlot(ShadePlotType type);
  ShadePlotResLevel shadePlotResLevel() const;
  Qycore::ErrorStatus setShadePlotResLevel(ShadePlotResLevel level);
  int16_t shadePlotCustomDPI() const;
  Qycore::ErrorStatus setShadePlotCustomDPI(int16_t dpi);
  PlotType plotType() const;
  Qycore::ErrorStatus setPlotType(PlotType type);
  Qycore::ErrorStatus getPlotWindowArea(double& minX, double& minY, double& maxX,
                                        double& maxY) const;
  Qycore::ErrorStatus setPlotWindowArea(double minX, double minY, double maxX, double maxY);
  Qycore::ErrorStatus getPlotViewName(const TCHAR*& name) const;
  Qycore::ErrorStatus setPlotViewName(const TCHAR* name);
  bool useStandardScale() const;
  Qycore::ErrorStatus setUseStandardScale(bool on);
  Qycore::ErrorStatus getCustomPrintScale(double& numerator, double& denominator) const;
  Qycore::ErrorStatus setCustomPrintScale(double numerator, double denominator);
  Qycore::ErrorStatus getCurrentStyleSheet(const TCHAR*& name) const;
  Qycore::ErrorStatus setCurrentStyleSheet(const TCHAR* name);
  StdScaleType stdScaleType() const;
  Qycore::ErrorStatus setStdScaleType(StdScaleType type);
  Qycore::ErrorStatus getStdScale(double& scale) const;
  Qycore::ErrorStatus setStdScale(double scale);
  bool scaleLineweights() const;
  Qycore::ErrorStatus setScaleLineweights(bool on);
  bool printLineweights() const;
  Qycore::ErrorStatus setPrintLineweights(bool on);
  bool drawViewportsFirst() const;
  Qycore::ErrorStatus setDrawViewportsFirst(bool on);
  bool modelType() const;
  Qycore::ErrorStatus setModelType(bool on);

  // The object part, then every plot field, with every filer type.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

  QyDbPlotSettingsImp* plotImp() const { return m_plotImp; }

 private:
  QyDbPlotSettingsImp* m_plotImp;
};
