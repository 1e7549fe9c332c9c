#pragma once
// A list of reactors in registration order, each held once and never owned.
#include <algorithm>
#include <list>
#include <vector>

template <class T>
class CReactorControl {
 public:
  using Iterator = typename std::list<T*>::iterator;
  using ReverseIterator = typename std::list<T*>::reverse_iterator;

  CReactorControl() = default;
  CReactorControl(const CReactorControl& other) : m_reactors(other.m_reactors) {}
  CReactorControl& operator=(const CReactorControl& other) {
    m_reactors = other.m_reactors;
    return *this;
  }
  virtual ~CReactorControl() = default;

  // Appends the reactor unless it is registered already.
  void RegisterReactor(T* reactor) {
    if (!IsRegister(reactor)) m_reactors.push_back(reactor);
  }
  // A reactor that is not registered is ignored.
  void RemoveReactor(T* reactor) { m_reactors.remove(reactor); }
  void RemoveAll() { m_reactors.clear(); }
  bool IsRegister(T* reactor) const {
    return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
  }

  Iterator Begin() { return m_reactors.begin(); }
  Iterator End() { return m_reactors.end(); }
  ReverseIterator RBegin() { return m_reactors.rbegin(); }
  ReverseIterator REnd() { return m_reactors.rend(); }

 protected:
  // Calls `notify` on every registered reactor from first to last until it answers true.
  // A notification may register and remove reactors, itself included: the walk goes over a
  // copy of the list, skips a reactor removed before its turn and reaches, after the others,
  // reactors registered during the walk. No reactor is called twice in one walk.
  template <class Notify>
  void WalkUntil(Notify notify) {
    std::vector<T*> order(m_reactors.begin(), m_reactors.end());
    for (size_t i = 0; i < order.size(); ++i) {
      T* reactor = order[i];
      if (IsRegister(reactor) && notify(reactor)) return;
      if (i + 1 == order.size()) {
        for (T* added : m_reactors) {
          if (std::find(order.begin(), order.end(), added) == order.end()) order.push_back(added);
        }
      }
    }
  }

  template <class Notify>
  void Walk(Notify notify) {
    WalkUntil([&notify](T* reactor) {
      notify(reactor);
      return false;
    });
  }

 private:
  std::list<T*> m_reactors;
};
