#pragma once
// Paints a whole drawing, or single entities, in one colour (by default index 7: black on white
// paper, white on a dark screen) and remembers what it changed, so that the previous colours can
// be put back: around a black-and-white PDF export, and for the host programs' colour swap.
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

class QyDbDatabase;

class TempModifyBlackWhiteColor {
 public:
  TempModifyBlackWhiteColor() = default;
  TempModifyBlackWhiteColor(const TempModifyBlackWhiteColor&) = delete;
  TempModifyBlackWhiteColor& operator=(const TempModifyBlackWhiteColor&) = delete;
  // Restores when asked to on destruction.
  virtual ~TempModifyBlackWhiteColor();

  // Keeps `restoreOnDestroy`; gives the layers with an explicit colour the colour (index 7 when
  // null), every entity of the current space too, and inside block definitions the entities
  // whose colour is neither by layer nor by block. Nothing without a database.
  void ModifyColors(QyDbDatabase* database, bool restoreOnDestroy, const QyCmColor* color);
  // One entity: its attributes, the colour codes of a multi-line text's contents, and its own
  // colour unless `keepByLayerOrBlock` and it follows its layer or block. An entity on a frozen
  // layer is left alone.
  void ModifyEntity(const QyDbObjectId& id, const QyCmColor& color, bool keepByLayerOrBlock);
  // Every entity of the block record, in the record's order.
  void ModifyBlock(const QyDbObjectId& blockId, const QyCmColor& color, bool keepByLayerOrBlock);
  // Puts back what was changed, layers first, then entities, then texts, and forgets it.
  void Restore();
  // Forgets what was changed without putting it back.
  void Clear();

  void SetRestoreOnDestroy(bool restore) { m_restoreOnDestroy = restore; }

 private:
  // Each object is remembered once, with its value from before the first change: a second
  // change before a restore must not take the first change's colour for the original.
  template <class Value>
  static void Remember(std::vector<std::pair<QyDbObjectId, Value>>& list,
                       std::unordered_set<int64_t>& known, const QyDbObjectId& id,
                       const Value& value);

  std::vector<std::pair<QyDbObjectId, QyCmColor>> m_layers;
  std::vector<std::pair<QyDbObjectId, QyCmColor>> m_entities;
  std::vector<std::pair<QyDbObjectId, CString>> m_texts;
  // The ids each list holds, so that remembering stays quick in large drawings.
  std::unordered_set<int64_t> m_knownLayers;
  std::unordered_set<int64_t> m_knownEntities;
  std::unordered_set<int64_t> m_knownTexts;
  bool m_restoreOnDestroy = false;
};
