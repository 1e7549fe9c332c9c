#pragma once
// The background thread of the desktop program's start-up network work, so that the main
// window shows at once: the update check (its answer posted to the main frame), the server
// configuration, then the upload of the previous run's usage statistics. One instance per
// process. Its deletion at the program's exit asks the thread to stop and waits for it at most
// 15 x 100 ms; a thread still hanging then ends the process with a non-zero status, because a
// running thread cannot be taken away safely.
#include <atomic>
#include <functional>
#include <memory>

#include "platform/ui/WinMessage.h"

class CWnd;

// Posted to the owner: wParam 1 when a newer build is available, else 0; lParam 0.
constexpr UINT WM_KVCONFIG_UPDATA = 0x1E01;

class KvCADSeverConfigThread {
 public:
  static KvCADSeverConfigThread* GetInstance();
  static void DeleteInstance();
  ~KvCADSeverConfigThread();
  KvCADSeverConfigThread(const KvCADSeverConfigThread&) = delete;
  KvCADSeverConfigThread& operator=(const KvCADSeverConfigThread&) = delete;

  // Starts the thread for the owner; nothing when an owner is already set.
  void Start(HWND owner);
  void Start(CWnd* owner);
  HWND GetOwner() const { return m_owner; }
  bool Started() const { return m_state != nullptr; }

  // The status the process ends with when the thread does not stop in time.
  static constexpr int kHungExitStatus = 3;
  static constexpr int kPolls = 15;
  static constexpr int kPollMilliseconds = 100;

  struct State;

  // Tests put work of their own in place of the thread's (a call that hangs without looking at
  // the stop flag) while the object lives; it runs instead of the start-up's network work.
  class WorkScope {
   public:
    explicit WorkScope(std::function<void(const std::atomic<bool>& stop)> work);
    ~WorkScope();
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;
  };

 private:
  KvCADSeverConfigThread() = default;
  static unsigned ConfigThreadProc(State& state);

  HWND m_owner = nullptr;
  std::shared_ptr<State> m_state;
};
