#pragma once
// A wipeout hides what was drawn before it: a closed polygon filled to mask what lies behind,
// with or without its outline. It is a raster image whose picture is never used: the outline
// is the image's vertex list, and filing, grips, transformation and snaps are the image's.
#include "cadapi/picture/QyDbRasterImage.h"

class QyDbWipeoutImp {
 public:
  QyDbWipeoutImp() = default;
  QyDbWipeoutImp(const QyDbWipeoutImp&) = delete;
  QyDbWipeoutImp& operator=(const QyDbWipeoutImp&) = delete;
  virtual ~QyDbWipeoutImp() = default;
};

class QyDbWipeout : public QyDbRasterImage {
  QYRX_DECLARE_MEMBERS(QyDbWipeout)
 public:
  QyDbWipeout();
  QyDbWipeout(const QyDbWipeout&) = delete;
  QyDbWipeout& operator=(const QyDbWipeout&) = delete;
  ~QyDbWipeout() override;

  // The masking polygon of the vertices' X and Y (nothing for fewer than three), with its
  // outline when the process allows frames and the drawing's WIPEOUTFRAME is a non-zero
  // integer; false when the context has no kernel geometry to draw into.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The box of the vertices' X and Y; 335 without a vertex.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;

 private:
  QyDbWipeoutImp* m_wipeoutImp;
};
