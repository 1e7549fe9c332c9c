#pragma once
// The sheet of paper a paper-space layout lies on: a filled rectangle in the paper colour
// with a drop shadow, an outline and a dashed rectangle around the printable area. Its values
// are not filed; they follow from the layout's plot settings whenever the sheet is placed.
// Beside it each layout has a custom background through which an application draws its own
// background (a database reactor hears the layout's id). Both are database objects without an
// owner table.
#include <cstdint>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/QyDbEntity.h"

class QyDbPlotSettingsImp;

class QyDbLayoutBackground : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbLayoutBackground)
 public:
  // Where the sheet lies and its margins, in drawing units.
  struct Placement {
    QyGePoint3d origin{0, 0, 0};
    double width = 297.0;
    double height = 210.0;
    double leftMargin = 14.0;
    double rightMargin = 14.0;
    double topMargin = 18.0;
    double bottomMargin = 18.0;
  };

  QyDbLayoutBackground();
  ~QyDbLayoutBackground() override = default;
  QyDbLayoutBackground(const QyDbLayoutBackground&) = delete;
  QyDbLayoutBackground& operator=(const QyDbLayoutBackground&) = delete;

  // The sheet's placement from plot settings: the printable lower-left corner goes on the
  // target point; the sheet is turned by the plot rotation and scaled by the plot scale
  // (shrunk to inches for paper units 0).
  static Placement PlacePaper(const QyDbPlotSettingsImp& settings, const QyGePoint3d& target);

  const Placement& placement() const {
    assertReadEnabled();
    return m_placement;
  }
  // Stores every value; the paper colour stays.
  void setPlacement(const Placement& placement) {
    modifyStep();
    m_placement = placement;
  }
  // Red in the low byte, then green, then blue.
  uint32_t paperColor() const {
    assertReadEnabled();
    return m_paperColor;
  }
  void setPaperColor(uint32_t color) {
    modifyStep();
    m_paperColor = color;
  }

  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The sheet grown by a tenth of its size on every side; z is not set.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;

 private:
  Placement m_placement;
  uint32_t m_paperColor = 0xFFFFFF;
};

class QyDbCustomBackground : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbCustomBackground)
 public:
  explicit QyDbCustomBackground(const QyDbObjectId& layoutId = QyDbObjectId());
  ~QyDbCustomBackground() override = default;
  QyDbCustomBackground(const QyDbCustomBackground&) = delete;
  QyDbCustomBackground& operator=(const QyDbCustomBackground&) = delete;

  // Registered without the set-modify mark.
  static void Register(LPCTSTR dxfName, short classNumber, LPCTSTR appName);

  QyDbObjectId layoutId() const { return m_layoutId; }
  // Asks the database's reactors to draw the layout's background. True.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;

 private:
  QyDbObjectId m_layoutId;
};
