#pragma once
// Plot settings and layouts: the page set-up of a space and the layout that names the space,
// points to its block record and carries its drawing limits. The device-bound settings
// (device, media, origin, window, rotation, scale …) are set through the plot-settings
// validator of the host services; this validator keeps what it is handed. The margins come
// with the media and have no setter of their own.
#include "dwgbridge/sdk/OdDbObject.h"
#include "dwgbridge/sdk/OdEnumValue.h"

class OdDbPlotSettingsValidator;
class OdDbLayoutManager;

namespace OdDbPlotSettingsEnums {
enum PlotPaperUnits { kInches = 0, kMillimeters = 1, kPixels = 2 };
enum PlotRotation { k0degrees = 0, k90degrees = 1, k180degrees = 2, k270degrees = 3 };
enum PlotType { kDisplay = 0, kExtents = 1, kLimits = 2, kView = 3, kWindow = 4, kLayout = 5 };
}  // namespace OdDbPlotSettingsEnums

#define ODDB_PLOTSETTINGS_FIELDS(F, B, S, H)                                               \
  S("AcDbPlotSettings")                                                                    \
  F(1, String, OdString, getPlotSettingsName, setPlotSettingsName, OdString(), false)      \
  F(2, String, OdString, getPlotCfgName, setPlotCfgName_, OdString("none_device"), false)  \
  F(4, String, OdString, getCanonicalMediaName, setCanonicalMediaName_, OdString(), false) \
  F(6, String, OdString, getPlotViewName, setPlotViewName_, OdString(), false)             \
  F(40, Double, double, leftMargin_, setLeftMargin_, 0.0, false)                           \
  F(41, Double, double, bottomMargin_, setBottomMargin_, 0.0, false)                       \
  F(42, Double, double, rightMargin_, setRightMargin_, 0.0, false)                         \
  F(43, Double, double, topMargin_, setTopMargin_, 0.0, false)                             \
  F(44, Double, double, paperWidth_, setPaperWidth_, 0.0, false)                           \
  F(45, Double, double, paperHeight_, setPaperHeight_, 0.0, false)                         \
  F(46, Double, double, originX_, setOriginX_, 0.0, false)                                 \
  F(47, Double, double, originY_, setOriginY_, 0.0, false)                                 \
  F(48, Double, double, windowMinX_, setWindowMinX_, 0.0, false)                           \
  F(49, Double, double, windowMinY_, setWindowMinY_, 0.0, false)                           \
  F(140, Double, double, windowMaxX_, setWindowMaxX_, 0.0, false)                          \
  F(141, Double, double, windowMaxY_, setWindowMaxY_, 0.0, false)                          \
  F(142, Double, double, scaleNumerator_, setScaleNumerator_, 1.0, false)                  \
  F(143, Double, double, scaleDenominator_, setScaleDenominator_, 1.0, false)              \
  F(70, Int16, int16_t, plotLayoutFlags, setPlotLayoutFlags, 688, false)                   \
  F(72, Int16, int16_t, paperUnits_, setPaperUnits_, 0, false)                             \
  F(73, Int16, int16_t, rotation_, setRotation_, 0, false)                                 \
  F(74, Int16, int16_t, plotType_, setPlotType_, 5, false)                                 \
  F(7, String, OdString, getCurrentStyleSheet, setCurrentStyleSheet_, OdString(), false)   \
  F(75, Int16, int16_t, stdScaleType, setStdScaleType_, 0, false)                          \
  F(147, Double, double, stdScale_, setStdScale_, 1.0, false)
class OdDbPlotSettings : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbPlotSettings)
  ODDB_DECLARE_FIELDS(ODDB_PLOTSETTINGS_FIELDS)
 public:
  // The flags of group 70.
  enum PlotLayoutFlags {
    kPlotViewportBorders = 1,
    kShowPlotStyles = 2,
    kPlotCentered = 4,
    kPlotHiddenLines = 8,
    kUseStandardScale = 16,
    kPlotPlotStyles = 32,
    kScaleLineweights = 64,
    kPrintLineweights = 128,
    kDrawViewportsFirst = 512,
    kModelType = 1024,
  };
  void getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const;
  void getPlotPaperSize(double& width, double& height) const;
  void getPlotOrigin(double& x, double& y) const;
  void getPlotWindowArea(double& minX, double& minY, double& maxX, double& maxY) const;
  void getCustomPrintScale(double& numerator, double& denominator) const;
  void getStdScale(double& scale) const { scale = m_stdScale_; }
  // The stored numbers as the file gave them; one outside its enumeration gives the default.
  OdDbPlotSettingsEnums::PlotPaperUnits plotPaperUnits() const {
    return OdEnumValue(m_paperUnits_, OdDbPlotSettingsEnums::kInches,
                       OdDbPlotSettingsEnums::kPixels, OdDbPlotSettingsEnums::kInches);
  }
  OdDbPlotSettingsEnums::PlotRotation plotRotation() const {
    return OdEnumValue(m_rotation_, OdDbPlotSettingsEnums::k0degrees,
                       OdDbPlotSettingsEnums::k270degrees, OdDbPlotSettingsEnums::k0degrees);
  }
  OdDbPlotSettingsEnums::PlotType plotType() const {
    return OdEnumValue(m_plotType_, OdDbPlotSettingsEnums::kDisplay, OdDbPlotSettingsEnums::kLayout,
                       OdDbPlotSettingsEnums::kLayout);
  }
  bool plotViewportBorders() const { return flag(kPlotViewportBorders); }
  void setPlotViewportBorders(bool on) { setFlag(kPlotViewportBorders, on); }
  bool showPlotStyles() const { return flag(kShowPlotStyles); }
  void setShowPlotStyles(bool on) { setFlag(kShowPlotStyles, on); }
  bool plotCentered() const { return flag(kPlotCentered); }
  bool plotHidden() const { return flag(kPlotHiddenLines); }
  void setPlotHidden(bool on) { setFlag(kPlotHiddenLines, on); }
  bool useStandardScale() const { return flag(kUseStandardScale); }
  bool plotPlotStyles() const { return flag(kPlotPlotStyles); }
  void setPlotPlotStyles(bool on) { setFlag(kPlotPlotStyles, on); }
  bool scaleLineweights() const { return flag(kScaleLineweights); }
  void setScaleLineweights(bool on) { setFlag(kScaleLineweights, on); }
  bool printLineweights() const { return flag(kPrintLineweights); }
  void setPrintLineweights(bool on) { setFlag(kPrintLineweights, on); }
  bool drawViewportsFirst() const { return flag(kDrawViewportsFirst); }
  void setDrawViewportsFirst(bool on) { setFlag(kDrawViewportsFirst, on); }
  bool modelType() const { return flag(kModelType); }
  void setModelType(bool on) { setFlag(kModelType, on); }

 protected:
  friend class OdDbPlotSettingsValidator;
  bool flag(int bit) const { return (m_plotLayoutFlags & bit) != 0; }
  void setFlag(int bit, bool on) {
    m_plotLayoutFlags =
        static_cast<int16_t>(on ? (m_plotLayoutFlags | bit) : (m_plotLayoutFlags & ~bit));
  }
};
using OdDbPlotSettingsPtr = OdSmartPtr<OdDbPlotSettings>;

#define ODDB_LAYOUT_FIELDS(F, B, S, H)                                                             \
  S("AcDbPlotSettings")                                                                            \
  B(1, String, m_getPlotSettingsName, false)                                                       \
  B(2, String, m_getPlotCfgName, false)                                                            \
  B(4, String, m_getCanonicalMediaName, false)                                                     \
  B(6, String, m_getPlotViewName, false)                                                           \
  B(40, Double, m_leftMargin_, false)                                                              \
  B(41, Double, m_bottomMargin_, false)                                                            \
  B(42, Double, m_rightMargin_, false)                                                             \
  B(43, Double, m_topMargin_, false)                                                               \
  B(44, Double, m_paperWidth_, false)                                                              \
  B(45, Double, m_paperHeight_, false)                                                             \
  B(46, Double, m_originX_, false)                                                                 \
  B(47, Double, m_originY_, false)                                                                 \
  B(48, Double, m_windowMinX_, false)                                                              \
  B(49, Double, m_windowMinY_, false)                                                              \
  B(140, Double, m_windowMaxX_, false)                                                             \
  B(141, Double, m_windowMaxY_, false)                                                             \
  B(142, Double, m_scaleNumerator_, false)                                                         \
  B(143, Double, m_scaleDenominator_, false)                                                       \
  B(70, Int16, m_plotLayoutFlags, false)                                                           \
  B(72, Int16, m_paperUnits_, false)                                                               \
  B(73, Int16, m_rotation_, false)                                                                 \
  B(74, Int16, m_plotType_, false)                                                                 \
  B(7, String, m_getCurrentStyleSheet, false)                                                      \
  B(75, Int16, m_stdScaleType, false)                                                              \
  B(147, Double, m_stdScale_, false)                                                               \
  S("AcDbLayout")                                                                                  \
  F(1, String, OdString, getLayoutName, setLayoutName_, OdString(), false)                         \
  F(70, Int16, int16_t, layoutFlags, setLayoutFlags, 1, false)                                     \
  F(71, Int16, int16_t, tabOrder_, setTabOrder_, 0, false)                                         \
  F(10, Point2d, OdGePoint2d, getLIMMIN, setLIMMIN, OdGePoint2d(0, 0), false)                      \
  F(11, Point2d, OdGePoint2d, getLIMMAX, setLIMMAX, OdGePoint2d(12, 9), false)                     \
  F(12, Point3d, OdGePoint3d, getINSBASE, setINSBASE, OdGePoint3d(), false)                        \
  F(14, Point3d, OdGePoint3d, getEXTMIN, setEXTMIN, OdGePoint3d(1e20, 1e20, 1e20), false)          \
  F(15, Point3d, OdGePoint3d, getEXTMAX, setEXTMAX, OdGePoint3d(-1e20, -1e20, -1e20), false)       \
  F(330, HardPointer, OdDbObjectId, getBlockTableRecordId, setBlockTableRecordId_, OdDbObjectId(), \
    false)
class OdDbLayout : public OdDbPlotSettings {
  ODRX_DECLARE_MEMBERS(OdDbLayout)
  ODDB_DECLARE_FIELDS(ODDB_LAYOUT_FIELDS)
 public:
  // The name of a layout follows the rules of symbol names: an empty name, one with
  // characters symbol names refuse, or one the layout dictionary holds for another layout
  // raises eInvalidName (status 236).
  void setLayoutName(const OdString& name);
  int getTabOrder() const { return m_tabOrder_; }
  void setTabOrder(int order) { m_tabOrder_ = static_cast<int16_t>(order); }
  void setBlockTableRecordId(OdDbObjectId id) { m_getBlockTableRecordId = id; }
  bool getPSLTSCALE() const { return (m_layoutFlags & 1) != 0; }
  void setPSLTSCALE(bool on) { setLayoutBit(1, on); }
  bool getLIMCHECK() const { return (m_layoutFlags & 2) != 0; }
  void setLIMCHECK(bool on) { setLayoutBit(2, on); }

 private:
  void setLayoutBit(int bit, bool on) {
    m_layoutFlags = static_cast<int16_t>(on ? (m_layoutFlags | bit) : (m_layoutFlags & ~bit));
  }
};
using OdDbLayoutPtr = OdSmartPtr<OdDbLayout>;

// Sets the device-bound plot settings. This one keeps every value as handed: it knows no
// devices, so it neither checks a media name against a device nor picks media by size.
class OdDbPlotSettingsValidator {
 public:
  virtual ~OdDbPlotSettingsValidator() = default;
  virtual void setPlotCfgName(OdDbPlotSettings* ps, const OdString& device,
                              const OdString& media = OdString());
  virtual void setCanonicalMediaName(OdDbPlotSettings* ps, const OdString& media);
  virtual void setPlotViewName(OdDbPlotSettings* ps, const OdString& view);
  virtual void setCurrentStyleSheet(OdDbPlotSettings* ps, const OdString& sheet);
  virtual void setPlotOrigin(OdDbPlotSettings* ps, double x, double y);
  virtual void setPlotWindowArea(OdDbPlotSettings* ps, double minX, double minY, double maxX,
                                 double maxY);
  virtual void setPlotRotation(OdDbPlotSettings* ps, OdDbPlotSettingsEnums::PlotRotation r);
  virtual void setPlotType(OdDbPlotSettings* ps, OdDbPlotSettingsEnums::PlotType type);
  virtual void setPlotPaperUnits(OdDbPlotSettings* ps, OdDbPlotSettingsEnums::PlotPaperUnits u);
  // Keeps the paper size (in the units given); with matchPrintableArea false the media name
  // stays as it is.
  virtual void setClosestMediaName(OdDbPlotSettings* ps, double width, double height,
                                   OdDbPlotSettingsEnums::PlotPaperUnits units,
                                   bool matchPrintableArea);
  virtual void setStdScaleType(OdDbPlotSettings* ps, int type);
  virtual void setStdScale(OdDbPlotSettings* ps, double scale);
  virtual void setCustomPrintScale(OdDbPlotSettings* ps, double numerator, double denominator);
  virtual void setPlotCentered(OdDbPlotSettings* ps, bool on);
  // The paper margins of the media; tests set them as a device would.
  virtual void setPaperMargins(OdDbPlotSettings* ps, double left, double bottom, double right,
                               double top);
  // Reads the device and media lists again for the settings; this validator has none.
  virtual void refreshLists(OdDbPlotSettings* ps) { (void)ps; }
};

// Makes layouts with their paper-space blocks.
class OdDbLayoutManager {
 public:
  virtual ~OdDbLayoutManager() = default;
  // A new layout of the name with a new paper-space block record (its id in blockId when
  // given). eInvalidName for a name setLayoutName refuses, eDuplicateRecordName for a name
  // the database has a layout of (compared without case).
  virtual OdDbObjectId createLayout(const OdString& name, OdDbObjectId* blockId, OdDbDatabase* db);
};
