#pragma once
// The second corner of a window selection: a rubber band from the selection's first corner
// follows the cursor, and the click on the second corner selects with the window or crossing of
// the two corners (the keys held then decide as for a click) and finishes. While it runs the
// editor's input status says a point is being taken; Esc ends it without a selection.
#include <cstdint>
#include <memory>

#include "drawcore/commands/IntelliSelectMessageCommandEntity.h"
#include "drawcore/commands/TempDynDisplayMessageCommand.h"

class IntelliSelect;
class KvDocArx;
class KvSpecialCursor;

class IntelliSelectMessageCommand : public TempDynDisplayMessageCommand {
 public:
  explicit IntelliSelectMessageCommand(IntelliSelect* selection);
  ~IntelliSelectMessageCommand() override;

  // Runs the band for the document's selection from its first corner; false when it cannot run.
  static bool Start(KvDocArx* document);

  void OnBeginCommand() override;
  void OnEndCommand(bool forced) override;
  BOOL OnViewLButtonDown(UINT flags, POINT point) override;
  BOOL OnViewLButtonUp(UINT flags, POINT point) override;
  BOOL OnViewMouseMove(UINT flags, POINT point) override;

  const IntelliSelectMessageCommandEntity& RubberBand() const { return *m_band; }

 private:
  std::unique_ptr<IntelliSelectMessageCommandEntity> m_band;
  std::unique_ptr<KvSpecialCursor> m_cursor;
  IntelliSelect* m_selection;
  int32_t m_savedInputStatus = 0;
};
