/*
 * Fills a display's space data by drawing entities into it, either a whole block table record or a
 * given list of ids. Both paths empty the display first, then run each entity through one
 * EntityWorldDrawOption over one writer, with the entity's and its layer's id records held in the
 * read state during the draw. The block path can also hand units over to the entities' controls,
 * stop early on a time-out or an object limit, and add extra entities behind the rest. Since the
 * old units are gone after the reset, controls of entities that are not redrawn must be told to
 * forget theirs.
 */
#include "cadapi/draw/KvBulidSpaceDataOpt.h"

#include <string>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvTmpGraphUnitCount.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/view/KvViewData.h"
#include "platform/win/CodePage.h"

const wchar_t* const KvBulidSpaceDataOpt::kRegenTip = L"正重新生成图形... ....";

namespace {

constexpr wchar_t kObjectLimitMessage[] = L"打开图元数据超过设定值，建议用CAD应用软件打开";

// The writer of a display's own space data with a limit on the dashes of one line.
class SpaceWriter : public GraphUnitOptForSearchSpace {
 public:
  explicit SpaceWriter(void* display) : GraphUnitOptForSearchSpace(display) {}
  void SetMaxDashedLineNum(uint32_t count) { maxDashedLineNum = count; }
};

// Progress of a large build on the document's information face: `steps` steps, one every
// count / steps entities.
class Progress {
 public:
  // For a small count, or without a document or face, m_face stays null and every other method
  // does nothing.
  Progress(KvDocBase* document, size_t count, uint32_t steps) {
    if (document == nullptr || count < static_cast<size_t>(KvBulidSpaceDataOpt::kProgressFrom))
      return;
    m_face = document->GetInformationFace();
    if (m_face == nullptr) return;
    // Integer division rounds down: 1000 entities in 30 steps give one step every 33, so the 30th
    // comes after 990 entities.
    m_every = count / steps;
    m_face->SetTipInfo(WinWideToMultiByte(KvBulidSpaceDataOpt::kRegenTip).c_str());
    m_face->ShowProgressBar(1);
    m_face->SetProgressBarRange(steps);
    m_face->SetProgressBarPos(0);
    m_face->Notify();
  }
  // Runs on every way out of the scope, so the face is reset after an early stop too.
  ~Progress() {
    if (m_face == nullptr) return;
    m_face->RetSet();
    m_face->Notify();
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void Entity() {
    // The counter only advances when there is a face, because the first test short-circuits.
    if (m_face == nullptr || ++m_done < m_every) return;
    m_done = 0;
    m_face->StepProgressBar();
    m_face->Notify();
  }

 private:
  CInformationFace* m_face = nullptr;
  size_t m_every = 0;
  size_t m_done = 0;
};

// Puts an id record into the open-for-read state for a draw and gives the old state back; the
// open and close protocol is not run.
class ReadState {
 public:
  // A null record is accepted, which lets callers pass the layer record of an entity without
  // checking it.
  explicit ReadState(QyDbIdRecord* record) : m_record(record) {
    if (m_record == nullptr) return;
    m_saved = m_record->openState;
    m_record->openState = KvOpenState::kRead;
  }
  ~ReadState() {
    // Writes back the state found at construction, which need not have been closed, so an object
    // already open elsewhere keeps its state.
    if (m_record != nullptr) m_record->openState = m_saved;
  }
  ReadState(const ReadState&) = delete;
  ReadState& operator=(const ReadState&) = delete;

 private:
  QyDbIdRecord* m_record;
  int32_t m_saved = KvOpenState::kClosed;
};

bool IsFrozen(QyDbIdRecord* layerRecord) {
  // A layer that is missing or has no object in memory counts as not frozen, so its entities are
  // drawn.
  if (layerRecord == nullptr || layerRecord->object == nullptr) return false;
  QyDbLayerTableRecord* layer = QyDbLayerTableRecord::cast(layerRecord->object);
  return layer != nullptr && layer->isFrozen();
}

bool IsViewport(const QyDbEntity* entity) {
  const QyRxClass* cls = entity->isA();
  // The comparison is with the name of the entity's own class, so a class derived from it under
  // another name does not match.
  return cls != nullptr && CString(cls->name()) == CString(_T("QyDbViewport"));
}

bool IsAttributeDefinition(const QyDbEntity* entity) {
  const QyRxClass* cls = entity->isA();
  return cls != nullptr && CString(cls->name()) == CString(_T("QyDbAttributeDefinition"));
}

// The units of the chain that ends in `last`.
uint64_t ChainLength(const SpaceData::stuGraphUnit* last) {
  uint64_t n = 0;
  for (const SpaceData::stuGraphUnit* u = last; u != nullptr; u = u->prev) ++n;
  return n;
}

// The 32-bit background colour of the views (the kernel host's), as the traits keep it.
uint32_t ViewColor() {
  unsigned char red = 0, green = 0, blue = 0;
  Kv::GetViewColor(red, green, blue);
  // Red ends up in the high byte of the three: red 255, green 128, blue 0 gives 0xFF8000.
  return (uint32_t{red} << 16) | (uint32_t{green} << 8) | blue;
}

// The display shown again at a regeneration's start (`phase` 1, just emptied) and end (0):
// through the view's device context on the desktop; the server's drawing host is only told.
void RepaintDisplay(KvDocBase* document, void* display, [[maybe_unused]] int phase) {
#ifdef KV_SERVER_FAMILY
  KvDisplay::UpdateDisplay(document, display, nullptr, nullptr);
#else
  KvDisplay::UpdateDisplay(document, display, nullptr, phase, 0, nullptr, 0, true, false);
#endif
}

}  // namespace

namespace {

// What the server's build of a block's display data sets beyond a plain build.
struct ServerBuild {
  QyDbObjectId space;
  QyDbObjectId outerSpace;
  uint32_t viewColor = 0;
  bool instances = false;
  CDisplayParam* parent = nullptr;
  QyApDocument* document = nullptr;
};

// Rebuilds one block's display. A null `server` means a plain build; otherwise it supplies the
// extra traits, and a space that differs from the outer space marks the build as a block's own
// data.
bool BuildSpace(void* display, QyDbObjectId& space, QyArray<QyDbObjectId>* extra,
                bool keepGraphUnits, bool updateDisplay, double value,
                [[maybe_unused]] const ServerBuild* server) {
  QyDbObjectPointer<QyDbBlockTableRecord> block(space, QyDb::kForRead);
  // Both checks come before the reset, so a refused build leaves the display as it was.
  if (block.openStatus() != Qycore::eOk || display == nullptr) return false;
  QyDbDatabase* database = block->database();
  QyDbObjectId currentSpace;
  KvDocBase* document = Kv::GetDatabaseDocument(database, currentSpace);
  // For the document's own display the units are handed to the controls even if the caller passed
  // false.
  const bool keep = keepGraphUnits || (document != nullptr && document->DisplayHandle() == display);

  KvDisplay::ReSetSpaceData(display);
  if (updateDisplay) RepaintDisplay(document, display, 1);
  KvDisplay::InvalidateAllBufer(display);

  // The option keeps only a pointer to the writer, so the writer is declared first and is
  // destroyed last.
  SpaceWriter writer(display);
  EntityWorldDrawOption option(&writer, database, keep, false, false, 1.0, kQyGiStandardDisplay);
  option.GetEntityTraits()->SetSpareDouble(value);
  option.GetEntityTraits()->SetStoredColor(ViewColor());
#ifdef KV_SERVER_FAMILY
  if (server != nullptr) {
    QyGiSubEntityTraitsImp* traits = option.GetEntityTraits();
    // Replaces the view colour stored just above, so this must come after that call.
    traits->SetStoredColor(server->viewColor);
    traits->SetSpaceIds(server->space, server->outerSpace);
    traits->SetParent(server->parent);
    if (auto* draw = QyGiWorldDrawImp::cast(option.GetWorldDraw()))
      draw->SetBlockReferenceInstances(server->instances, server->document);
  }
#endif

  // A block's display data holds what its references show, and a reference shows its own
  // attributes, not the block's attribute definitions; a space draws the definitions that
  // stand in it. (Only the server family builds a block's own display data.)
  const bool blockData = server != nullptr && server->space != server->outerSpace;
  QyDbBlockTableRecordIterator* iterator = nullptr;
  if (block->newIterator(iterator, true, true) == Qycore::eOk && iterator != nullptr) {
    size_t count = 0;
    // The extra pass only serves the progress bar, which needs a document, and is skipped without
    // one.
    if (document != nullptr)
      for (iterator->start(true, true); !iterator->done(); iterator->step(true, true)) ++count;
    Progress progress(document, count, 30);
    CDisableAssertRead noReadAsserts;
#ifndef KV_SERVER_FAMILY
    // The budget of dashed wide-polyline units starts afresh with each regeneration.
    KvTmpGraphUnitCount dashedWideUnits;
#endif
    const int32_t limit = ArxData::Get().limitDisplayObjectNumber;
    uint64_t unitsWritten = 0;
    int sinceCheck = 0;
    iterator->start(true, true);
    for (; !iterator->done(); iterator->step(true, true)) {
      // The time-out is asked for only once in kTimeOutPollEvery entities, skipped ones included.
      if (++sinceCheck == KvBulidSpaceDataOpt::kTimeOutPollEvery) {
        sinceCheck = 0;
        if (CSetRegenTimeOut::isTimeOut()) {
          // Leaves a mark that the build was cut short; the function itself still returns true.
          CSetRegenTimeOut::s_isTimeOuReturn = true;
          break;
        }
      }
      // A limit of 1000 or less switches the check off, as does a missing callback. The test runs
      // before each entity, so the total can pass the limit by the units of the last one: with a
      // limit of 5000, a total of 4990 still admits an entity of 200 units, and the build stops
      // before the next.
      if (limit > 1000 && unitsWritten > static_cast<uint64_t>(limit) &&
          ArxData::Get().arxCallback != nullptr) {
        ArxData::Get().arxCallback->ShowMessageBox(CString(kObjectLimitMessage), 0, nullptr);
        break;
      }
      QyDbObjectId id;
      iterator->getEntityId(id);
      QyDbIdRecord* record = id.record();
      // Only objects already in memory are drawn; nothing is loaded here.
      if (record == nullptr || record->object == nullptr) continue;
      QyDbEntity* entity = QyDbEntity::cast(record->object);
      if (entity == nullptr || (blockData && IsAttributeDefinition(entity))) continue;
      ReadState entityState(record);
      QyDbIdRecord* layerRecord = entity->entityImp()->m_layer.record();
      // Declared after the entity's state and so restored before it; both last until the end of
      // this pass of the loop.
      ReadState layerState(layerRecord);
      // A viewport is drawn even on a frozen layer.
      if (IsFrozen(layerRecord) && !IsViewport(entity)) {
        if (keep)
          if (KvEntityDisplayDataControl* control = KvEntityDisplayDataControl::Of(entity))
            control->ForgetDisplayData();
      } else {
        option.WorldDraw(entity, false, QyDbObjectId());
        // Counting walks the entity's whole chain, so it is done only when a limit is in force.
        if (limit > 1000) unitsWritten += ChainLength(writer.GetLastGraphUnitData());
      }
      progress.Entity();
    }
    // What an early stop left undrawn holds no units of this display any more.
    if (keep)
      for (; !iterator->done(); iterator->step(true, true)) {
        QyDbObjectId id;
        iterator->getEntityId(id);
        QyDbIdRecord* record = id.record();
        if (record == nullptr || record->object == nullptr) continue;
        if (KvEntityDisplayDataControl* control =
                KvEntityDisplayDataControl::Of(QyDbEntity::cast(record->object)))
          control->ForgetDisplayData();
      }
  }
  delete iterator;

  if (extra != nullptr) {
    for (int i = 0; i < extra->length(); ++i) {
      // The extra entities are opened through the normal protocol, unlike those of the block, and
      // any that cannot be opened are skipped.
      QyDbObjectPointer<QyDbEntity> entity((*extra)[i], QyDb::kForRead);
      if (entity.openStatus() != Qycore::eOk) continue;
      // Drawn last, yet placed behind everything by their display order.
      option.WorldDrawForBackground(entity.object());
    }
  }
  if (updateDisplay) RepaintDisplay(document, display, 0);
  return true;
}

}  // namespace

bool KvBulidSpaceDataOpt::Do(void* display, QyDbObjectId& space, QyArray<QyDbObjectId>* extra,
                             bool keepGraphUnits, bool updateDisplay, double value) {
  return BuildSpace(display, space, extra, keepGraphUnits, updateDisplay, value, nullptr);
}

#ifdef KV_SERVER_FAMILY
bool KvBulidSpaceDataOpt::Do(void* display, QyDbObjectId& space, const QyDbObjectId& outerSpace,
                             bool keepGraphUnits, unsigned viewColor, bool instances,
                             CDisplayParam* parent, QyApDocument* document, double value) {
  ServerBuild server;
  server.space = space;
  server.outerSpace = outerSpace;
  server.viewColor = viewColor;
  server.instances = instances;
  server.parent = parent;
  server.document = document;
  // No extra entities and no repainting: the server variant only fills the display data.
  return BuildSpace(display, space, nullptr, keepGraphUnits, false, value, &server);
}
#endif

bool KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace(const QyArray<QyDbObjectId>& ids,
                                                        void* display, KvDocBase* document,
                                                        QyDbDatabase* database, int maxDashedLines,
                                                        double gapLimit, double globalLinetypeScale,
                                                        bool variant,
                                                        double viewportLinetypeScale) {
  // Having no display counts as success here, while BuildSpace returns false for it.
  if (display == nullptr) return true;
  KvDisplay::ReSetSpaceData(display);
  KvDisplay::InvalidateAllBufer(display);
  SpaceWriter writer(display);
  // Negative values become 0 first, since -1 cast to unsigned would be 4294967295.
  writer.SetMaxDashedLineNum(static_cast<uint32_t>(maxDashedLines < 0 ? 0 : maxDashedLines));
  // Units are not kept, so the controls of the listed entities are neither given these units nor
  // told to forget others.
  EntityWorldDrawOption option(&writer, database, false, false, false, globalLinetypeScale,
                               variant ? kQyGiListDisplay : kQyGiStandardDisplay);
  QyGiSubEntityTraitsImp* traits = option.GetEntityTraits();
  traits->SetViewportLinetypeScale(viewportLinetypeScale);
  if (gapLimit > 0.0) {
    // The gap is scaled by the view's conversion of a length of 1.0: a factor of 2.0 makes the
    // last argument equal to c_dMinLineTypeSpace, a factor of 1.0 half of it.
    const double perPixel = KvDisplay::ViewData(display)->VlongToDlong(1.0);
    traits->SetGapOverride(true, gapLimit, GraphUnitOpt::c_dMinLineTypeSpace * 0.5 * perPixel);
  }
  {
    Progress progress(document, static_cast<size_t>(ids.length()), 40);
    for (int i = 0; i < ids.length(); ++i) {
      QyDbIdRecord* record = ids[i].record();
      if (record != nullptr && record->object != nullptr) {
        if (QyDbEntity* entity = QyDbEntity::cast(record->object)) {
          ReadState entityState(record);
          QyDbIdRecord* layerRecord = entity->entityImp()->m_layer.record();
          ReadState layerState(layerRecord);
          // There is no exception for viewports here: whatever lies on a frozen layer is left out.
          if (!IsFrozen(layerRecord)) option.WorldDraw(entity, false, QyDbObjectId());
        }
      }
      // Stands outside the checks, so ids without an object still advance the bar, whose range was
      // set from the full list.
      progress.Entity();
    }
  }
  traits->SetViewportLinetypeScale(-1.0);
  return true;
}
