#pragma once
// Rebuilding the display data of a display: the entities of a space (model space or a layout
// block) or a list of entity ids are drawn, one by one, through one world-draw option set into
// the display's space data, which is reset first. Large spaces report progress on the
// document's information face; a space regeneration stops early when the regeneration
// time-out runs out or the display-object limit is passed, and keeps what it drew so far.
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"

class CDisplayParam;
class KvDocBase;
class QyApDocument;
class QyDbDatabase;

class KvBulidSpaceDataOpt {
 public:
  // The tip shown while a large space regenerates.
  static const wchar_t* const kRegenTip;
  // From this many entities on, progress is shown.
  static constexpr int kProgressFrom = 5000;
  // The time-out is tested before every this-many-th entity.
  static constexpr int kTimeOutPollEvery = 501;

  // Rebuilds the display's data from the block table record `space`, then the extra entities
  // (drawn behind everything else). The units of every drawn entity are kept by its control
  // when `keepGraphUnits` is set or the display is the one of the database's document; `value`
  // goes to the traits as their spare value. False, with the display untouched, when the
  // space does not open; true otherwise, also after an early stop
  // (CSetRegenTimeOut::s_isTimeOuReturn tells a time-out).
  static bool Do(void* display, QyDbObjectId& space, QyArray<QyDbObjectId>* extra,
                 bool keepGraphUnits, bool updateDisplay, double value);
#ifdef KV_SERVER_FAMILY
  // The server's build of the block table record `space` into the display, as Do above without
  // extra entities. The traits carry `space` and `outerSpace` (equal for a space's own display
  // data, different for a block's), keep `viewColor` as the view's colour and take `parent` as
  // the display parameters of the enclosing block reference (null: none), so that what the
  // block hands down resolves against it. With `instances` and a document, every block
  // reference drawn is sent as one instance of its block's display data, kept by the
  // document's display table. `value` goes to the traits as in Do above.
  static bool Do(void* display, QyDbObjectId& space, const QyDbObjectId& outerSpace,
                 bool keepGraphUnits, unsigned viewColor, bool instances, CDisplayParam* parent,
                 QyApDocument* document = nullptr, double value = -1.0);
#endif
  // Rebuilds the display's data from the entities of the ids; entities on frozen layers are
  // left out, viewports too. A gap limit above 0 draws linetype gaps narrower than half the
  // kernel's smallest gap (in document units) solid. The viewport linetype scale is in force
  // for the build only. No time-out and no object limit. True.
  static bool WordDrawEntitysToDisplaySpace(const QyArray<QyDbObjectId>& ids, void* display,
                                            KvDocBase* document, QyDbDatabase* database,
                                            int maxDashedLines, double gapLimit,
                                            double globalLinetypeScale, bool variant,
                                            double viewportLinetypeScale);
};
