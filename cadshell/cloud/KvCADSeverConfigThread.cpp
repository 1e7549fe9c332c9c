#include "cadshell/cloud/KvCADSeverConfigThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCADUpdata.h"
#include "cadshell/cloud/KvCADUsersData.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CWnd.h"
#include "platform/win/ProcessExit.h"

// What the thread shares with its owner object; the thread keeps it alive, so that a thread
// left running at the exit never touches a deleted object.
struct KvCADSeverConfigThread::State {
  HWND owner = nullptr;
  std::atomic<bool> stop{false};
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  std::thread thread;
};

namespace {

std::mutex& InstanceLock() {
  static std::mutex lock;
  return lock;
}

std::unique_ptr<KvCADSeverConfigThread>& Instance() {
  static std::unique_ptr<KvCADSeverConfigThread> instance;
  return instance;
}

std::function<void(const std::atomic<bool>&)>& ReplacedWork() {
  static std::function<void(const std::atomic<bool>&)> work;
  return work;
}

void LowerPriority() {
  // Below normal, for this thread only (a thread's nice value on this system).
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 1);
}

}  // namespace

KvCADSeverConfigThread* KvCADSeverConfigThread::GetInstance() {
  std::lock_guard<std::mutex> hold(InstanceLock());
  if (!Instance()) Instance().reset(new KvCADSeverConfigThread());
  return Instance().get();
}

void KvCADSeverConfigThread::DeleteInstance() {
  std::unique_ptr<KvCADSeverConfigThread> instance;
  {
    std::lock_guard<std::mutex> hold(InstanceLock());
    instance = std::move(Instance());
  }
}

KvCADSeverConfigThread::WorkScope::WorkScope(
    std::function<void(const std::atomic<bool>& stop)> work) {
  ReplacedWork() = std::move(work);
}

KvCADSeverConfigThread::WorkScope::~WorkScope() { ReplacedWork() = nullptr; }

void KvCADSeverConfigThread::Start(CWnd* owner) {
  Start(owner != nullptr ? owner->GetSafeHwnd() : nullptr);
}

void KvCADSeverConfigThread::Start(HWND owner) {
  if (m_owner != nullptr || m_state != nullptr) return;
  m_owner = owner;
  auto state = std::make_shared<State>();
  state->owner = owner;
  try {
    state->thread = std::thread([state, work = ReplacedWork()] {
      LowerPriority();
      if (work) {
        work(state->stop);
      } else {
        ConfigThreadProc(*state);
      }
      std::lock_guard<std::mutex> hold(state->lock);
      state->done = true;
      state->ended.notify_all();
    });
  } catch (const std::system_error&) {
    // Without the thread the program runs on without its start-up network work.
    return;
  }
  m_state = std::move(state);
}

unsigned KvCADSeverConfigThread::ConfigThreadProc(State& state) {
  int version = 0;
  int build = 0;
  KvDraw::GetBulidVersion(version, build);
  KvCADUpdata* update = KvCADUpdata::GetInstance();
  const bool available = update->CheckUpdata(&state.stop) && build < update->GetNewBuild();
  ::PostMessage(state.owner, WM_KVCONFIG_UPDATA, available ? 1 : 0, 0);
  if (state.stop) return 0;
  KvCADSeverConfig::GetInstance()->LoadServerConfig(&state.stop);
  if (state.stop) return 0;
  KvCADUsersData::GetInstance()->UploadUsersData(&state.stop);
  return 0;
}

KvCADSeverConfigThread::~KvCADSeverConfigThread() {
  if (m_state == nullptr) return;
  State& state = *m_state;
  state.stop = true;
  bool done = false;
  {
    std::unique_lock<std::mutex> hold(state.lock);
    for (int poll = 0; poll < kPolls && !state.done; ++poll)
      state.ended.wait_for(hold, std::chrono::milliseconds(kPollMilliseconds));
    done = state.done;
  }
  if (done) {
    state.thread.join();
    return;
  }
  // The thread hangs in a call that does not see the stop flag: the process ends here, as
  // nothing the thread writes is read after this point.
  KvExitProcess(kHungExitStatus);
  state.thread.detach();
}
