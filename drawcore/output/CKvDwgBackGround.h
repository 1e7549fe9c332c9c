#pragma once
// The drawing a control shows behind its own as a tinted underlay: its by-colour colours are
// recoloured from one colour so that the underlay reads apart from the drawing in front.
#include <cstdint>

#include "cadapi/runtime/QyCmColor.h"
#include "platform/ui/GdiTypes.h"

class QyDbDatabase;

class CKvDwgBackGround {
 public:
  // One channel shifted by the matching byte of the tint: (channel + tint + 1) mod 256, and a
  // result of 0 (which would vanish on a black view) becomes 10.
  static uint8_t TintChannel(uint8_t channel, uint8_t tint);
  // The colour an underlay entity or layer gets: by-colour and by-index colours become
  // by-colour, either the tint itself (fixed) or each channel tinted; other colours stay.
  static QyCmColor Recolour(const QyCmColor& color, COLORREF tint, bool fixedColour);
  // Recolours every layer and every entity of the current space of the drawing, in table and
  // space order; the entities with their sub-entities.
  static void RecolourDatabase(QyDbDatabase* database, COLORREF tint, bool fixedColour);
};
