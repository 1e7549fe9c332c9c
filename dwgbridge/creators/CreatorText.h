#pragma once
// Single-line texts both ways, and the text data that attribute definitions and attributes
// share with them. Text held by the kit in the bytes of a code page (older drawings) is decoded
// with the application's code page, not the drawing's. On writing, the values the kit refuses
// are replaced first: a zero height becomes 1e-8 and an oblique angle beyond 0.95 of a right
// angle either way becomes 0.
#include "dwgbridge/creators/EntityCreator.h"
#include "dwgbridge/sdk/OdDbText.h"
#include "platform/win/CString.h"

class QyDbText;

class CreatorText : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;

  // Fills any QyDb text (a text, an attribute definition, an attribute) from a kit text.
  static void ReadTextDataOd2Kv(QyDbText* qy, const OdDbText* od, KvOptDatabase* converter);
  // Fills a kit text (of any of the three kinds) from any QyDb text.
  static void ReadTextDataKv2Od(const QyDbText* qy, OdDbText* od, KvOptDatabase* converter);

  // A kit string as a CString of the family: the 8-bit form decoded with the application's
  // code page, the wide form as it is.
  static CString TextOd2Kv(const OdString& text);
  // The height the kit is given: 1e-8 for a height that is zero.
  static double HeightKv2Od(double height);
  // The oblique angle the kit is given: 0 beyond 0.95 of a right angle either way (and for a
  // value that is not a number).
  static double ObliqueKv2Od(double oblique);
};
