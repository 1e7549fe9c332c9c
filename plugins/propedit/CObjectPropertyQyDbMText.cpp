#include "plugins/propedit/CObjectPropertyQyDbMText.h"

#include <cmath>

#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/text/QyDbMText.h"
#include "plugins/propedit/CMTextAttachmentPoint.h"
#include "plugins/propedit/CurveValues.h"
#include "plugins/propedit/TextValues.h"

namespace KvPropEdit {

namespace {
// The text moves by its first grip, its location.
void MoveTo(QyDbMText* text, const QyGePoint3d& point) {
  QyArray<int> grips;
  grips.append(0);
  text->moveGripPointsAt(grips, point - text->location());
}

void SetReal(QyDbMText* text, int propertyId, double v) {
  if (propertyId == 2) {
    if (std::fabs(v) > 0) text->setTextHeight(std::fabs(v));
  } else if (propertyId == 3) {
    text->setRotation(ToRadians(v));
  } else if (std::fabs(v) > 0) {
    text->setWidth(std::fabs(v));
  }
}

// Whether the node has the type the row's value needs.
bool OfItsType(int propertyId, const resbuf* value) {
  if (propertyId == 0 || propertyId == 7) return IsTextNode(value);
  if (propertyId == 5) return IsPointNode(value);
  return IsRealNode(value);
}
}  // namespace

const PropertyMap* CObjectPropertyQyDbMText::Map() {
  static const PropertyMap map = [] {
    PropertyMap built;
    built.baseGetter = &CObjectPropertyQyDbEntity::EntityMap;
    QyRxClass* owner = QyDbMText::desc();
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
        MakeEntry(5, kKindPoint, owner, cat, text, "ID_ARXOPE_COORID", L"位置坐标", nullptr,
                  L"修改文字位置", false),
        MakeEntry(6, kKindReal, owner, cat, text, "ID_ARXOPE_TEXTwidth", L"文字宽度", nullptr,
                  L"修改文字宽度", false),
        // The alignment row shares its siblings' category text in every language: a text of
        // its own would make a category the palette never shows.
        MakeEntry(7, kKindAttachment, owner, cat, text, "ID_ARXOPE_MTEXTAttachmentPointTIP",
                  L"文字对齐方式", "ID_ARXOPE_MTEXTAttachmentPointTIP2", L"修改文字对齐方式", false,
                  L"Text alignment", L"Modify text alignment"),
        PropertyEntry{},
    };
    return built;
  }();
  return &map;
}

const PropertyMap* CObjectPropertyQyDbMText::GetPropertyMap() const { return Map(); }

resbuf* CObjectPropertyQyDbMText::GetValue(int propertyId, QyRxClass* ownerClass,
                                           QyDbObjectId objectId, int) const {
  if (ownerClass != QyDbMText::desc())
    return CObjectPropertyQyDbEntity::GetValue(propertyId, ownerClass, objectId, -1);
  if (propertyId < 0 || propertyId == 4 || propertyId > 7) return nullptr;
  QyDbDirectRead read(objectId);
  const QyDbMText* text = QyDbMText::cast(read.GetObjectW());
  if (text == nullptr) return nullptr;
  switch (propertyId) {
    case 0:
      return TextList(text->contents());
    case 1:
      return TextList(text->textStyleEx());
    case 2:
      return RealList(text->textHeight());
    case 3:
      return RealList(ToDegrees(text->rotation()));
    case 5: {
      const QyGePoint3d p = text->location();
      const double point[3] = {p.x, p.y, p.z};
      return PointList(point);
    }
    case 6:
      return RealList(text->width());
    default: {
      CString shown;
      if (!CMTextAttachmentPoint::Instance().TextOf(text->attachment(), shown)) shown.Empty();
      return TextList(shown);
    }
  }
}

bool CObjectPropertyQyDbMText::SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass,
                                        QyDbObjectId objectId, int) const {
  if (ownerClass != QyDbMText::desc())
    return CObjectPropertyQyDbEntity::SetValue(propertyId, value, ownerClass, objectId, -1);
  if (propertyId < 0 || propertyId == 4 || propertyId > 7) return true;
  if (propertyId == 1) {
    SetTextStyleByName(objectId, value);
    return true;
  }
  if (!OfItsType(propertyId, value)) return false;
  double v = 0.0;
  QyGePoint3d point;
  // A value that is no number is not taken.
  if (propertyId == 5 && !FinitePoint(value, point)) return true;
  if (propertyId != 0 && propertyId != 5 && propertyId != 7 && !FiniteReal(value, v)) return true;
  QyDbObjectPointer<QyDbMText> text(objectId, QyDb::kForWrite);
  if (text.openStatus() != Qycore::eOk) return true;
  if (propertyId == 0) {
    text->setContents(value->resval.rstring);
  } else if (propertyId == 5) {
    MoveTo(text.object(), point);
  } else if (propertyId == 7) {
    int32_t attachment = QyDbMText::kBottomLeft;
    if (!CMTextAttachmentPoint::Instance().ValueOf(value->resval.rstring, attachment))
      attachment = QyDbMText::kBottomLeft;
    text->setAttachment(static_cast<QyDbMText::AttachmentPoint>(attachment));
  } else {
    SetReal(text.object(), propertyId, v);
  }
  return true;
}

}  // namespace KvPropEdit
