#pragma once
// The multi-line text as far as the single-line texts and attributes need it: its properties,
// an attribute as owner of a multi-line value, and the implementation object that lays it out
// and draws it. Layout and drawing are not built yet: a shell lays nothing out and draws
// nothing, and its extents are the location alone.
#include "cadapi/runtime/QyDbEntity.h"
#include "platform/win/CString.h"

class QyDbMText;

class QyDbMTextImp {
 public:
  QyDbMTextImp() = default;
  QyDbMTextImp(const QyDbMTextImp&) = delete;
  QyDbMTextImp& operator=(const QyDbMTextImp&) = delete;
  virtual ~QyDbMTextImp() = default;

  // Lays the text out again for its owner (nothing yet).
  void RecomputeMText(QyDbMText* owner);
  // Draws the laid-out text (nothing yet); true.
  bool worldDraw(QyGiWorldDraw* worldDraw, const QyDbObjectId& style, QyDbMText* owner);

  CString m_contents;
  QyGePoint3d m_location{0, 0, 0};
  int32_t m_attachment = 1;
  double m_textHeight = 1.0;
  double m_rotation = 0.0;
  double m_width = 0.0;
};

class QyDbMText : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbMText)
 public:
  enum AttachmentPoint : int32_t {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9
  };

  QyDbMText();
  ~QyDbMText() override;

  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The location as both corners until the layout exists.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // Lays the text out again after its properties were set.
  void reCompute();

  QyGePoint3d location() const;
  Qycore::ErrorStatus setLocation(const QyGePoint3d& point);
  double textHeight() const;
  Qycore::ErrorStatus setTextHeight(double height);
  CString contents() const;
  Qycore::ErrorStatus setContents(LPCTSTR text);
  double rotation() const;
  Qycore::ErrorStatus setRotation(double angle);
  double width() const;
  Qycore::ErrorStatus setWidth(double width);
  AttachmentPoint attachment() const;
  Qycore::ErrorStatus setAttachment(AttachmentPoint point);

  QyDbMTextImp* mtextImp() const { return m_mtextImp; }

 private:
  QyDbMTextImp* m_mtextImp;
};
