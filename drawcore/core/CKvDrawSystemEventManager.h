#pragma once
// The control's one list of event reactors, which is at the same time a reactor of the
// kernel's system events: it turns the kernel's events into control events. Every firing walks
// the list from the most recently registered reactor to the first. The list owns no reactor.
#include <map>

#include "drawcore/core/CKvDrawSystemEventReactor.h"
#include "kernel/core/CReactorControl.h"
#include "kernel/core/KvSystemEventReactor.h"

class CKvDrawSystemEventManager : public CReactorControl<CKvDrawSystemEventReactor>,
                                  public KvSystemEventReactor {
 public:
  static CKvDrawSystemEventManager& Get();
  // Registers the manager with the kernel's system events (once; again does nothing).
  static void ListenToKernel();

  void FireOcxDlgCreateComplete(QyApDocument* document);
  void FireOpenFileComplete(QyApDocument* document);
  void FireSystemInited();
  void FireSystemDestroyed();
  void FireCopyClip(QyApDocument* document, bool flag, QyArray<QyDbObjectId>& ids);
  void FirePasteClip(QyApDocument* document, const QyArray<QyDbObjectId>& ids);
  void FireCopyCommand(QyApDocument* document, const std::map<QyDbObjectId, QyDbObjectId>& copies);
  // Asks the reactors, newest first, whether a TArch drawing may be converted: the first no
  // gives false. With no reactor nobody was asked: whether a conversion service is set.
  bool AskWhetherToConvertTz();

  // The kernel's events.
  void SystemInited() override;
  void SystemDestroyed() override;
  void OcxDlgCreateComplete(KvDocBase* doc) override;
  void OcxOpenDwgFile(KvDocBase* doc) override;

 private:
  // Calls `notify` on each reactor, newest first; a reactor removed during the walk before its
  // turn is skipped. Stops when `notify` answers false; false then.
  template <class Notify>
  bool WalkNewestFirst(Notify notify);
};
