#include "dwgbridge/creators/CreatorOdDbMText.h"

#include <cmath>
#include <memory>
#include <string>

#include "base/core/KvNumeric.h"
#include "cadapi/text/QyDbMText.h"
#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbSymbolTables.h"
#include "dwgbridge/sdk/OdEnumValue.h"
#include "dwgbridge/values/KvColorConvert.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/Debug.h"

namespace {

const char* const kSubstituteBigFont = "gbcbig.shx";

// What the fragment callback needs: the text it fills and the big font names it turns back.
struct FragmentTarget {
  QyDbMText* text;
  OdString substitute;
  OdString replaced;
};

// The code points of UTF-8 text (a byte that starts no character counts as one).
std::u32string CodePoints(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const int length = c < 0x80         ? 1
                       : (c >> 5) == 6  ? 2
                       : (c >> 4) == 14 ? 3
                       : (c >> 3) == 30 ? 4
                                        : 1;
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length && i + k < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// Whether the text holds Chinese characters: the CJK ideographs, their extension A and the
// compatibility ideographs.
bool HasChinese(const std::u32string& text) {
  for (char32_t c : text)
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
        (c >= 0xF900 && c <= 0xFAFF))
      return true;
  return false;
}

OdDbTextStyleTableRecordPtr OpenStyle(const OdDbObjectId& id, bool forWrite) {
  OdDbObjectPtr object = id.openObject(forWrite);
  return OdDbTextStyleTableRecordPtr(OdDbTextStyleTableRecord::cast(object.get()));
}

// The columns are described field for field alike in the file's terms and the CAD API's.
template <class To, class From>
To ColumnsAs(const From& c) {
  To columns;
  columns.type = c.type;
  columns.count = c.count;
  columns.width = c.width;
  columns.gutter = c.gutter;
  columns.definedHeight = c.definedHeight;
  columns.autoHeight = c.autoHeight;
  columns.reversed = c.reversed;
  columns.heights = c.heights;
  return columns;
}

// The file's columns and mask in the CAD API's terms.
void TakeColumnsAndMask(const OdDbMText& od, QyDbMText& qy) {
  qy.setColumns(ColumnsAs<QyDbMTextColumns>(od.columns()));
  const OdDbMTextBackground b = od.background();
  QyDbMTextBackground mask;
  mask.flags = b.flags;
  mask.scale = b.scale;
  if (b.trueColor >= 0)
    mask.color.setRGB(static_cast<uint8_t>(b.trueColor >> 16),
                      static_cast<uint8_t>(b.trueColor >> 8), static_cast<uint8_t>(b.trueColor));
  else if (b.colorIndex >= 0 && b.colorIndex <= 256)
    mask.color.setColorIndex(static_cast<uint16_t>(b.colorIndex));
  qy.setBackground(mask);
}

// The CAD API's columns and mask back in the file's terms.
void GiveColumnsAndMask(const QyDbMText& qy, OdDbMText& od) {
  const QyDbMTextColumns& c = qy.columns();
  if (c.type != QyDbMTextColumns::kNone) od.setColumns(ColumnsAs<OdDbMTextColumns>(c));
  const QyDbMTextBackground& b = qy.background();
  if (b.flags == 0) return;
  OdDbMTextBackground mask;
  mask.flags = b.flags;
  mask.scale = b.scale;
  mask.colorIndex = b.color.colorIndex();
  // A colour the index does not give exactly goes as a true colour too.
  QyCmColor indexed;
  indexed.setColorIndex(static_cast<uint16_t>(mask.colorIndex));
  if (b.color.isByColor() && indexed.color() != b.color.color())
    mask.trueColor =
        (int32_t{b.color.red()} << 16) | (int32_t{b.color.green()} << 8) | int32_t{b.color.blue()};
  od.setBackground(mask);
}

}  // namespace

int CreatorOdDbMText::addFragment(OdDbMTextFragment* fragment, void* param) {
  auto* target = static_cast<FragmentTarget*>(param);
  QyDbMTextFragment out;
  out.location = KvGe::ToQy(fragment->location);
  out.normal = QyGeVector3d(0, 0, 1);
  out.direction = QyGeVector3d(1, 0, 0);
  out.text = KvOdText::ToCString(fragment->text);
  out.fontFile = KvOdText::ToCString(fragment->font);
  const bool substituted =
      !target->substitute.isEmpty() && fragment->bigfont.utf8() == target->substitute.utf8();
  out.bigFontFile = KvOdText::ToCString(substituted ? target->replaced : fragment->bigfont);
  out.extents = QyGePoint2d(fragment->extents[0], fragment->extents[1]);
  out.height = fragment->capsHeight;
  out.widthFactor = fragment->widthFactor;
  out.obliqueAngle = fragment->obliqueAngle;
  out.trackingFactor = fragment->trackingFactor;
  out.color = OdEntityColorToQyColor(fragment->color);
  out.flags = (fragment->stackTop ? 1 : 0) | (fragment->stackBottom ? 2 : 0) |
              (fragment->underlined ? 4 : 0) | (fragment->overlined ? 8 : 0);
  out.underlineStart = KvGe::ToQy(fragment->underPoints[0]);
  out.underlineEnd = KvGe::ToQy(fragment->underPoints[1]);
  out.overlineStart = KvGe::ToQy(fragment->overPoints[0]);
  out.overlineEnd = KvGe::ToQy(fragment->overPoints[1]);
  out.typeface = KvOdText::ToCString(fragment->fontname);
  out.bold = fragment->bold;
  out.italic = fragment->italic;
  target->text->mtextImp()->AddTextFragment(std::move(out));
  return 1;
}

QyDbEntity* CreatorOdDbMText::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbMTextPtr od = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDbMText>();
  const double width = od->width();
  qy->setWidth(width);
  qy->setTextHeight(od->textHeight());
  bool takeOver = true;
  const std::string contents = od->contents().utf8();
  const std::u32string points = CodePoints(contents);
  const bool chinese = HasChinese(points);
  FragmentTarget target{qy.get(), OdString(), OdString()};
  {
    OdaErrorRelpeceFontFix fix;
    CKvDwg50App::FontReplacements().clear();
    bool restore = false;
    OdString previousBigFont;
    try {
      OdDbTextStyleTableRecordPtr style = OpenStyle(od->textStyle(), false);
      if (style) {
        const OdString bigFont = style->bigFontFileName();
        OdString typeface;
        bool bold = false, italic = false;
        int charset = 0, pitch = 0;
        style->font(typeface, bold, italic, charset, pitch);
        if (typeface.utf8() == "Arial" && points.size() > 10 && chinese) takeOver = false;
        // The kit lays this font out narrower than it is drawn.
        if (typeface.utf8() == "FangSong_GB2312") od->setWidth(width * 1.03);
        auto& rows = m_pConverter->fontReplacementRows();
        if (rows.empty()) {
          rows.push_back(
              {CString(_T("intecad.shx")), CString(_T("intecad")), CString(_T("intecad"))});
          rows.push_back({CString(_T("hztxt.shx")), CString(_T("hztxt")), CString(_T("hztxt"))});
        }
        const std::string big = bigFont.utf8();
        for (const auto& row : rows) {
          if (big != KvOdText::ToUtf8(row[0]) && big != KvOdText::ToUtf8(row[1])) continue;
          if (!chinese) continue;
          OdDbTextStyleTableRecordPtr writable = OpenStyle(od->textStyle(), true);
          CKvDwg50App::FontReplacements()[kSubstituteBigFont] = KvOdText::ToUtf8(row[2]);
          previousBigFont = bigFont;
          restore = true;
          writable->setBigFontFileName(OdString(kSubstituteBigFont));
          target.substitute = OdString(kSubstituteBigFont);
          target.replaced = KvOdText::FromCString(row[0]);
          break;
        }
      }
      for (const char* code :
           {"\\F\xE9\xBB\x91\xE4\xBD\x93", "\\F\xE6\x96\xB0\xE5\xAE\x8B\xE4\xBD\x93",
            "\\FKAITI_GB2312", "\\FRS"})
        if (contents.find(code) != std::string::npos) takeOver = false;
      if (takeOver) od->explodeFragments(&CreatorOdDbMText::addFragment, &target);
    } catch (const OdError& e) {
      // A kit that lays no text out at all says so for every text; the CAD API's own layout
      // then serves, so only a layout that went wrong is worth a line in the log.
      if (e.code() != eNotImplemented)
        OutputDebugStringA(("explodeFragments: " + std::string(e.description()) + " \n").c_str());
      // A text the kit could not lay out is laid out by the CAD API: the fragments delivered
      // before the failure would show only part of it.
      takeOver = false;
    }
    target.substitute = OdString();
    target.replaced = OdString();
    if (restore) {
      OdDbTextStyleTableRecordPtr writable = OpenStyle(od->textStyle(), true);
      if (writable) writable->setBigFontFileName(previousBigFont);
    }
  }
  if (!takeOver) qy->mtextImp()->m_fragments.clear();
  qy->setLocation(KvGe::ToQy(od->location()));
  qy->setNormal(KvGe::ToQy(od->normal()));
  qy->setDirection(KvGe::ToQy(od->direction()));
  // A file's direction, when it has one, rules over its rotation (in the plane of +Z).
  double rotation = od->rotation();
  const OdGeVector3d direction = od->direction();
  const OdGeVector3d normal = od->normal();
  if (normal.x == 0.0 && normal.y == 0.0 && normal.z > 0.0 &&
      (direction.x != 1.0 || direction.y != 0.0) && (direction.x != 0.0 || direction.y != 0.0))
    rotation = std::atan2(direction.y, direction.x);
  qy->setRotation(rotation);
  // The file's numbers: one beyond an enumeration is the value the file means without it.
  qy->setAttachment(OdEnumValue(od->attachment(), QyDbMText::kTopLeft, QyDbMText::kBottomRight,
                                QyDbMText::kTopLeft));
  qy->setFlowDirection(
      OdEnumValue(od->flowDirection(), QyDbMText::kLtoR, QyDbMText::kByStyle, QyDbMText::kLtoR));
  qy->setContents(KvOdText::ToCString(od->contents()));
  qy->setLineSpacingFactor(od->lineSpacingFactor());
  qy->setLineSpacingStyle(
      OdEnumValue(od->lineSpacingStyle(), QyDb::kAtLeast, QyDb::kExactly, QyDb::kAtLeast));
  const QyDbObjectId style = m_pConverter->findTextStyleOd2Qy(od->textStyle());
  if (!style.isNull()) qy->setTextStyle(style);
  qy->setNormal(KvGe::ToQy(od->normal()));
  TakeColumnsAndMask(*od, *qy);
  ReadEntityDataOd2Kv(qy.get(), od.get(), block, false, false);
  if (!takeOver) qy->reCompute();
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbMText::GetOdEntity(QyDbEntity* entity,
                                                     OdDbBlockTableRecord* block) {
  auto* qy = QyDbMText::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdDbMTextPtr od = OdDbMText::createObject();
  if (m_pConverter->odDatabase() != nullptr) od->setDatabaseDefaults(m_pConverter->odDatabase());
  od->setLocation(KvGe::ToOd(qy->location()));
  od->setRotation(qy->rotation());
  od->setDirection(KvGe::ToOd(qy->direction()));
  const auto nonZero = [](double v) { return KvT::IsZero(v, KvBase::kDblEpsilon) ? 1e-9 : v; };
  od->setTextHeight(nonZero(qy->textHeight()));
  od->setWidth(nonZero(qy->width()));
  const double factor = qy->lineSpacingFactor();
  od->setLineSpacingFactor(factor >= 0.25 && factor <= 4.0 ? factor : 1.0);
  od->setAttachment(static_cast<int16_t>(qy->attachment() <= 0 ? 1 : qy->attachment()));
  const int flow = qy->flowDirection();
  if (flow >= 1 && flow <= 5) od->setFlowDirection(static_cast<int16_t>(flow));
  const int spacing = qy->lineSpacingStyle();
  if (spacing == 1 || spacing == 2) od->setLineSpacingStyle(static_cast<int16_t>(spacing));
  od->setContents(KvOdText::FromCString(qy->contents()));
  const OdDbObjectId style = m_pConverter->findTextStyleQy2Od(qy->textStyle());
  if (!style.isNull()) od->setTextStyle(style);
  od->setNormal(KvGe::ToOd(qy->normal()));
  GiveColumnsAndMask(*qy, *od);
  ReadEntityDataKv2Od(qy, od.get(), block, true, true);
  return OdSmartPtr<OdDbEntity>(od.get());
}
