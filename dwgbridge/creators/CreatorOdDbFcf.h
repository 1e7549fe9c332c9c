#pragma once
// Feature control frames read as proxy entities whose graphics are the frame as the kit draws
// it, except that each geometric-tolerance symbol becomes a reference to a small symbol block
// "**FcfDimFgdt-" + its code (".a" to ".u"), drawn in a unit box in the frame's text colour
// and made in the target database on first use. Written back, the proxy goes through the
// proxy write; this creator writes nothing itself.
#include <string>

#include "dwgbridge/creators/EntityCreator.h"
#include "dwgbridge/creators/ReadProxEntityOdGi.h"

class CreatorOdDbFcf : public EntityCreator {
 public:
  // The kit's wrong-class error for an entity that is not a feature control frame.
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
};

class ReadFcFEntityOdGiWorldGeometry : public ReadProxEntityOdGiWorldGeometry {
 public:
  ReadFcFEntityOdGiWorldGeometry(QyDbProxyEntity* proxy, ReadProxEntityOdGiSubEntityTraits& traits,
                                 KvOptDatabase* converter, const QyCmColor& lineColor,
                                 const QyCmColor& textColor, const QyDbObjectId& layer);

  // The traits, then the frame's layer when the conversion mapped it; no transforms.
  void addEntity(QyDbEntity* entity) override;
  // Up to the length (a negative length collects nothing): a symbol code becomes a reference
  // to its block, scaled to 1.3 text heights, anything else a text.
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
            const wchar_t* message, int32_t length, bool raw, const OdGiTextStyle* style) override;
  using ReadProxEntityOdGiWorldGeometry::text;

  // The symbol block of a code, made when missing; null for a text that is no code.
  QyDbObjectId symbolBlockFor(const CString& text);

  // The block name prefix; the code follows it.
  static constexpr const char* kSymbolBlockPrefix = "**FcfDimFgdt-";

 private:
  QyCmColor m_lineColor, m_textColor;
  QyDbObjectId m_layer;
};
