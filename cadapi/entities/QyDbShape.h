#pragma once
// One shape of a shape file placed at a point with a size, rotation, width factor and oblique
// angle. The shape is found by its number in the font of the entity's text style, so the style
// is the entity's own text style id. The entity keeps its data in its own fields and draws
// through the world geometry's shape operation. The server family has no shape.
#include <cstdint>

#include "cadapi/runtime/QyDbEntity.h"
#include "platform/win/CString.h"

class QyDbShape : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbShape)
 public:
  // At the origin, size 1, no name, rotation 0, width factor 1, oblique 0, shape number 0.
  QyDbShape() = default;
  QyDbShape(const QyDbShape&) = delete;
  QyDbShape& operator=(const QyDbShape&) = delete;
  ~QyDbShape() override = default;

  // The shape in the font of the text style; a style that does not open draws nothing (false).
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The object and entity parts, then position, size, name, rotation, width factor, oblique and
  // shape number. Reading keeps the name when the filer has no text there.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

  // Setters store the value unchecked.
  QyGePoint3d position() const;
  void setPosition(const QyGePoint3d& position);
  double size() const;
  void setSize(double size);
  CString name() const;
  void setName(const CString& name);
  // The stored characters, not a copy: valid until the name changes.
  const TCHAR* name2() const;
  void setName2(const TCHAR* name);
  double rotation() const;
  void setRotation(double rotation);
  double widthFactor() const;
  void setWidthFactor(double factor);
  double oblique() const;
  void setOblique(double angle);
  int16_t shapeNumber() const;
  void setShapeNumber(int16_t number);
  // The entity's text style id.
  QyDbObjectId styleId() const;
  void setStyleId(const QyDbObjectId& id);

 private:
  QyGePoint3d m_position{0, 0, 0};
  double m_size = 1.0;
  CString m_name;
  double m_rotation = 0.0;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
  int16_t m_shapeNumber = 0;
};
