#pragma once
// A subject that tells its observers of every change. The observers are not owned; one attached
// twice hears once. An observer class names the subject it hears as `Subject` and hears through
// `Update(Subject*)`.
#include <algorithm>
#include <vector>

namespace ObserverPattern {

template <class TObserver>
class CSubject {
 public:
  void Attach(TObserver* observer) {
    if (observer != nullptr && !IsAttached(observer)) m_observers.push_back(observer);
  }
  void Detach(TObserver* observer) { std::erase(m_observers, observer); }
  bool IsAttached(const TObserver* observer) const {
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
  }
  // Tells every observer but `except` (the one that made the change and knows it already), in
  // the order they were attached; one detached meanwhile is not told.
  void Notify(TObserver* except = nullptr) {
    const std::vector<TObserver*> observers = m_observers;
    for (TObserver* o : observers)
      if (o != except && IsAttached(o)) o->Update(static_cast<typename TObserver::Subject*>(this));
  }

 protected:
  CSubject() = default;
  ~CSubject() = default;
  CSubject(const CSubject&) = delete;
  CSubject& operator=(const CSubject&) = delete;

 private:
  std::vector<TObserver*> m_observers;
};

}  // namespace ObserverPattern
