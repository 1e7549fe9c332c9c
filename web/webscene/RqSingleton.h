#pragma once
// The one pattern every long-lived object of the web back end follows: a class-level instance
// and a class-level factory. The first getInstance makes the instance (through the factory when
// one is installed, else as the class's default object) and arranges for destroyInstance to run
// when the library is unloaded; init swaps in a new factory, which only takes effect at the
// next creation. Nothing here takes a lock: the host calls the back end from one thread at a
// time.
//
// Each singleton class T keeps one RqSingletonState<T> in its own source file and forwards its
// static init, getInstance and destroyInstance to it, so that the state has one home whatever
// library includes the header.
#include <cstdlib>
#include <functional>
#include <utility>

template <class T>
class RqSingletonState {
 public:
  using Factory = std::function<T*()>;

  // Installs the factory (the previous one is destroyed here); with `create` set, then makes
  // the instance unless there is one already.
  void init(bool create, Factory factory) {
    {
      Factory previous(std::move(factory));
      std::swap(previous, factory_);
    }
    if (create) T::getInstance();
  }

  // `makeDefault` builds the class's default object when no factory is installed; `atUnload`
  // is registered to run when the library goes away (T::destroyInstance).
  template <class MakeDefault>
  T* getInstance(MakeDefault makeDefault, void (*atUnload)()) {
    if (instance_ != nullptr) return instance_;
    T* made = factory_ ? factory_() : makeDefault();
    instance_ = made;
    // Registered at every creation: after a destroyInstance the earlier registration finds a
    // null instance and does nothing.
    std::atexit(atUnload);
    return instance_;
  }

  // `release` frees the instance the way its class asks for; the factory stays installed.
  template <class Release>
  void destroyInstance(Release release) {
    T* held = instance_;
    instance_ = nullptr;
    if (held != nullptr) release(held);
  }

  T* instance() const { return instance_; }

 private:
  T* instance_ = nullptr;
  Factory factory_;
};
