#pragma once
// The control's threaded load of a drawing: a reader thread reads the file through the DWG
// module, a regeneration thread builds the display data of what it reads, and a small modal
// dialog with a stop button shows while both run. An entity whose class asks to be regenerated
// late waits: kind 2 until reading is complete (on the regeneration thread), kind 3 until the
// load completes (on the user-interface thread).
#include <vector>

#include "cadapi/fastload/KvArxLoadDwg.h"

class CWnd;
class KvDrawLoadDwgStatusDialog;

class KvDrawLoadDwg : public KvArxLoadDwg {
 public:
  // The regeneration kinds that wait.
  static constexpr int kRegenAfterRead = 2;
  static constexpr int kRegenAtComplete = 3;

  // The document of the load is the one its director runs it for.
  explicit KvDrawLoadDwg(KvDocBase* document);
  // Stops and joins the threads while the bodies still exist; frees the waiting entries.
  ~KvDrawLoadDwg() override;

  void stop() override;
  // The director's step: the begin hook.
  void loadDwg() override { beginLoad(); }
  // With a file name: an empty drawing is shown and the threads start with the dialog. Without
  // one: the drawing becomes empty and modified, the file-opened event fires and the load is
  // complete at once.
  void beginLoad();
  void onLoadComplete() override;
  // The stop state when the load was stopped, else the reader's status.
  int loadResult() const;
  void onStart() override;
  void onReadThread() override;
  void onRegenThread() override;
  void onUiTimer() override {}

  void setStatusParent(CWnd* parent) { statusParent = parent; }
  // The dialog while it is shown, else null.
  KvDrawLoadDwgStatusDialog* StatusDialog() const { return statusDialog; }

 private:
  // Regenerates (unless stopped) and frees every entry.
  void regenAndFree(std::vector<KvArxLoadDwgEntity*>& entries);
  // The regeneration kind of the entry's class; 0 when the entity is gone.
  int regenKindOf(const KvArxLoadDwgEntity* entry);
  void resetDrawing();
  // The document's layout tabs, rebuilt for the drawing now shown.
  void refreshTabs();

  // Regeneration thread only.
  std::vector<KvArxLoadDwgEntity*> afterReadEntities;
  // Filled by the regeneration thread, read by the user-interface thread after the join.
  std::vector<KvArxLoadDwgEntity*> atCompleteEntities;
  CWnd* statusParent = nullptr;
  KvDrawLoadDwgStatusDialog* statusDialog = nullptr;
};
