#include "plugins/propedit/CObjectPropertyQyDbText.h"

#include <cmath>

#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/text/QyDbText.h"
#include "plugins/propedit/CurveValues.h"
#include "plugins/propedit/TextValues.h"

namespace KvPropEdit {

namespace {
// Left aligned on the base line: the text is placed by its position, otherwise by its
// alignment point.
bool PlacedByPosition(const QyDbText* text) {
  return text->verticalMode() == 0 && text->horizontalMode() == 0;
}

void MoveTo(QyDbText* text, const QyGePoint3d& point) {
  if (!PlacedByPosition(text)) {
    // Both points move by the same offset, so the text keeps its shape.
    text->setPosition(text->position() + (point - text->alignmentPoint()));
    text->setAlignmentPoint(point);
  } else {
    text->setPosition(point);
  }
  text->adjustAlignment(nullptr);
}

void SetReal(QyDbText* text, int propertyId, double v) {
  if (propertyId == 2) {
    if (std::fabs(v) > 0) text->setHeight(std::fabs(v));
  } else if (propertyId == 3) {
    text->setRotation(ToRadians(v));
  } else if (std::fabs(v) > 0.1 && std::fabs(v) < 3) {
    text->setWidthFactor(std::fabs(v));
  }
}
}  // namespace

const PropertyMap* CObjectPropertyQyDbText::Map() {
  static const PropertyMap map = [] {
    PropertyMap built;
    built.baseGetter = &CObjectPropertyQyDbEntity::EntityMap;
    QyRxClass* owner = QyDbText::desc();
    const char* cat = "ID_ARXOPE_TEXT";
    const wchar_t* text = L"文字";
    built.entries = {
        MakeEntry(0, kKindText, owner, cat, text, "ID_ARXOPE_TEXTCONTENT", L"内容", nullptr,
                  L"修改文字内容", false),
        MakeEntry(1, kKindTextStyle, owner, cat, text, "ID_ARXOPE_TEXTstyle", L"样式", nullptr,
                  L"修改文字样式", false),
        MakeEntry(2, kKindReal, owner, cat, text, "ID_ARXOPE_TEXTheight", L"高度", nullptr,
                  L"修改文字高度", false),
        MakeEntry(3, kKindReal, owner, cat, text, "ID_ARXOPE_Angle", L"旋转角度", nullptr,
                  L"修改文字旋转角度", false),
        MakeEntry(4, kKindReal, owner, cat, text, "ID_ARXOPE_TEXTwidthsclae", L"宽度因子", nullptr,
                  L"修改文字宽度因子", false),
        MakeEntry(5, kKindPoint, owner, cat, text, "ID_ARXOPE_COORID", L"位置坐标", nullptr,
                  L"修改文字位置", false),
        PropertyEntry{},
    };
    return built;
  }();
  return &map;
}

const PropertyMap* CObjectPropertyQyDbText::GetPropertyMap() const { return Map(); }

resbuf* CObjectPropertyQyDbText::GetValue(int propertyId, QyRxClass* ownerClass,
                                          QyDbObjectId objectId, int) const {
  if (ownerClass != QyDbText::desc())
    return CObjectPropertyQyDbEntity::GetValue(propertyId, ownerClass, objectId, -1);
  if (propertyId < 0 || propertyId > 5) return nullptr;
  QyDbDirectRead read(objectId);
  const QyDbText* text = QyDbText::cast(read.GetObjectW());
  if (text == nullptr) return nullptr;
  switch (propertyId) {
    case 0: {
      const TCHAR* content = text->textStringConst();
      return TextList(content != nullptr ? content : L"");
    }
    case 1:
      return TextList(text->textStyleEx());
    case 2:
      return RealList(text->height());
    case 3:
      return RealList(ToDegrees(text->rotation()));
    case 4:
      return RealList(text->widthFactor());
    default: {
      const QyGePoint3d p = PlacedByPosition(text) ? text->position() : text->alignmentPoint();
      const double point[3] = {p.x, p.y, p.z};
      return PointList(point);
    }
  }
}

bool CObjectPropertyQyDbText::SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass,
                                       QyDbObjectId objectId, int) const {
  if (ownerClass != QyDbText::desc())
    return CObjectPropertyQyDbEntity::SetValue(propertyId, value, ownerClass, objectId, -1);
  if (propertyId == 1) {
    SetTextStyleByName(objectId, value);
    return false;
  }
  if (propertyId < 0 || propertyId > 5) return false;
  double v = 0.0;
  QyGePoint3d point;
  // A value that is no number is not taken.
  const bool taken = (propertyId == 0 && IsTextNode(value)) ||
                     (propertyId >= 2 && propertyId <= 4 && FiniteReal(value, v)) ||
                     (propertyId == 5 && FinitePoint(value, point));
  if (!taken) return false;
  QyDbObjectPointer<QyDbText> text(objectId, QyDb::kForWrite);
  if (text.openStatus() != Qycore::eOk) return false;
  if (propertyId == 0)
    text->setTextString(value->resval.rstring);
  else if (propertyId == 5)
    MoveTo(text.object(), point);
  else
    SetReal(text.object(), propertyId, v);
  return false;
}

}  // namespace KvPropEdit
