/*
 * Purges unused layers and block definitions, tells whether a layer is unused, and writes a copy
 * of the drawing in which texts have become curves. The purge functions and the layer question
 * pass straight on to library calls. The text conversion needs a fixed order: copy the drawing,
 * collect the text ids of the copy, trace them one by one, then save the copy.
 */
#include "plugins/sampleapp/KvDrawingCleanup.h"

#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/global/KvGlobalPurge.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/sampleapp/KvScratchDrawing.h"

namespace sampleapp {
namespace {

QyDbDatabase* CurrentDatabase() { return KvDraw::GetDatabase(KvDraw::GetCurOcxHandle()); }

// Gathers ids only and leaves the texts closed again, so that TraceText can open each one for
// writing. A space that cannot be opened gives an empty list.
std::vector<QyDbObjectId> TextsOf(QyDbDatabase* database) {
  std::vector<QyDbObjectId> texts;
  QyDbObjectPointer<QyDbBlockTableRecord> space(Kv::CurrentSpaceId(database), QyDb::kForRead);
  if (space.openStatus() != Qycore::eOk) return texts;
  QyDbBlockTableRecordIterator* iterator = nullptr;
  if (space->newIterator(iterator, true, true) != Qycore::eOk || iterator == nullptr) return texts;
  for (; !iterator->done(); iterator->step(true, true)) {
    QyDbObjectId id;
    if (iterator->getEntityId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    if (QyDbText::cast(entity.object()) != nullptr || QyDbMText::cast(entity.object()) != nullptr)
      texts.push_back(id);
  }
  delete iterator;
  return texts;
}

// Traces the text as curves in its space and erases it; a text that gives none stays.
void TraceText(QyDbDatabase* database, const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbEntity> text(id, QyDb::kForWrite);
  if (text.openStatus() != Qycore::eOk) return;
  QyArray<void*> curves;
  if (!KvDraw::TextToCurves(text.object(), curves)) return;
  for (int32_t i = 0; i < curves.length(); ++i) {
    // The curves arrive as untyped pointers that this loop must dispose of: one that is added
    // belongs to the database and is closed, one that is refused is deleted here.
    auto* curve = static_cast<QyDbEntity*>(curves[i]);
    if (KplDbgUtils::addToCurrentSpaceAndClose(curve, database) != Qycore::eOk) delete curve;
  }
  text->erase();
}

}  // namespace

bool DeleteUselessLayerFunction(const KvResbuf*, KvResbuf*) {
  Kv::deleteUselessLayer(nullptr);
  return true;
}

bool DeleteUselessBlockRecordFunction(const KvResbuf*, KvResbuf*) {
  Kv::deleteUselessBlockRecord(nullptr);
  return true;
}

bool IsUselessLayerFunction(const KvResbuf* input, KvResbuf* output) {
  CString name;
  // Without an input or a text item the name stays empty, and the answer is then 1 without asking
  // the library.
  if (input != nullptr) input->AtString(0, name);
  const bool useless = name.IsEmpty() || Kv::isUselessLayer(name, CurrentDatabase());
  if (output != nullptr) output->AddLong(useless ? 1 : 0);
  return true;
}

bool TextToCurveFunction(const KvResbuf* input, KvResbuf*) {
  CString path;
  if (input == nullptr || !input->AtString(0, path) || path.IsEmpty()) return false;
  // The texts turn into curves in a copy: the open drawing keeps its texts, its undo and its
  // modified state.
  std::unique_ptr<QyDbDatabase> copy = CopyDrawing(CurrentDatabase());
  if (copy == nullptr) return false;
  // The id list is complete before the first text is traced. Tracing adds curves to the same space
  // and erases texts from it, which would disturb an iterator still walking there.
  for (const QyDbObjectId& id : TextsOf(copy.get())) TraceText(copy.get(), id);
  // The result is that of the save alone: a drawing without texts is written too, and a text that
  // could not be traced does not make the call fail.
  return SaveDrawing(copy.get(), path);
}

}  // namespace sampleapp
