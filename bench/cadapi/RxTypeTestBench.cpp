// isKindOf and cast over a tree of 100 run-time classes, against dynamic_cast over the same
// tree of C++ classes, in one run. Class N derives from class (N - 1) / 2, so the tree is
// binary and seven levels deep; every query asks an object of a deep class about a class of
// the tree, half of them ancestors and half not.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"

namespace {

constexpr int kClasses = 100;
constexpr int kQueries = 1024;

constexpr int Parent(int n) { return (n - 1) / 2; }

// The run-time class tree: each class with the usual members.
template <int N>
struct RxNode;

template <>
struct RxNode<0> : QyRxObject {
  static inline QyRxClass* gpDesc = nullptr;
  static QyRxClass* desc() { return gpDesc; }
  QyRxClass* isA() const override { return gpDesc; }
  static RxNode* cast(const QyRxObject* object) {
    return KvRx::IsObjectOf(object, desc()) ? static_cast<RxNode*>(const_cast<QyRxObject*>(object))
                                            : nullptr;
  }
};

template <int N>
struct RxNode : RxNode<Parent(N)> {
  static inline QyRxClass* gpDesc = nullptr;
  static QyRxClass* desc() { return gpDesc; }
  QyRxClass* isA() const override { return gpDesc; }
  static RxNode* cast(const QyRxObject* object) {
    return KvRx::IsObjectOf(object, desc()) ? static_cast<RxNode*>(const_cast<QyRxObject*>(object))
                                            : nullptr;
  }
};

// The same tree as plain C++ classes.
template <int N>
struct CppNode;
template <>
struct CppNode<0> {
  virtual ~CppNode() = default;
};
template <int N>
struct CppNode : CppNode<Parent(N)> {};

CString RxName(int n) {
  CString name;
  name.Format(_T("BenchRxNode%d"), n);
  return name;
}

template <int... N>
void RegisterAll(std::integer_sequence<int, N...>) {
  ((RxNode<N>::gpDesc =
        Kv::newQyRxClass(RxName(N), N == 0 ? CString(_T("QyRxObject")) : RxName(Parent(N)))),
   ...);
}

// One query: object class and asked class; the casts are dispatched by table.
struct Query {
  int object;
  int asked;
};

using RxMaker = QyRxObject* (*)();
using CppMaker = CppNode<0>* (*)();
using RxCaster = bool (*)(const QyRxObject*);
using CppCaster = bool (*)(const CppNode<0>*);

template <int... N>
std::vector<RxMaker> RxMakers(std::integer_sequence<int, N...>) {
  return {+[]() -> QyRxObject* { return new RxNode<N>(); }...};
}
template <int... N>
std::vector<CppMaker> CppMakers(std::integer_sequence<int, N...>) {
  return {+[]() -> CppNode<0>* { return new CppNode<N>(); }...};
}
template <int... N>
std::vector<RxCaster> RxCasters(std::integer_sequence<int, N...>) {
  return {+[](const QyRxObject* o) { return RxNode<N>::cast(o) != nullptr; }...};
}
template <int... N>
std::vector<CppCaster> CppCasters(std::integer_sequence<int, N...>) {
  return {+[](const CppNode<0>* o) { return dynamic_cast<const CppNode<N>*>(o) != nullptr; }...};
}

struct Fixture {
  std::vector<std::unique_ptr<QyRxObject>> rx;
  std::vector<std::unique_ptr<CppNode<0>>> cpp;
  std::vector<QyRxClass*> descs;
  std::vector<RxCaster> rxCast;
  std::vector<CppCaster> cppCast;
  std::vector<Query> queries;
};

bool IsAncestor(int ancestor, int n) {
  for (;; n = Parent(n)) {
    if (n == ancestor) return true;
    if (n == 0) return false;
  }
}

Fixture& Data() {
  static Fixture* data = [] {
    auto* f = new Fixture;
    Kv::InitArx(0, nullptr);
    auto seq = std::make_integer_sequence<int, kClasses>();
    RegisterAll(seq);
    auto rxMakers = RxMakers(seq);
    auto cppMakers = CppMakers(seq);
    f->rxCast = RxCasters(seq);
    f->cppCast = CppCasters(seq);
    for (int n = 0; n < kClasses; ++n) f->descs.push_back(Kv::ClassDictionaryAt(RxName(n)));
    for (int n = 0; n < kClasses; ++n) {
      f->rx.emplace_back(rxMakers[n]());
      f->cpp.emplace_back(cppMakers[n]());
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> deep(kClasses / 2, kClasses - 1);
    std::uniform_int_distribution<int> any(0, kClasses - 1);
    while (static_cast<int>(f->queries.size()) < kQueries) {
      int object = deep(random);
      int asked = any(random);
      // Alternate hits and misses.
      bool wantHit = f->queries.size() % 2 == 0;
      if (wantHit) {
        asked = object;
        for (int up = any(random) % 7; up > 0 && asked != 0; --up) asked = Parent(asked);
      }
      if (IsAncestor(asked, object) != wantHit) continue;
      f->queries.push_back({object, asked});
    }
    return f;
  }();
  return *data;
}

void BM_RxIsKindOf(benchmark::State& state) {
  Fixture& f = Data();
  for (auto _ : state) {
    int hits = 0;
    for (const Query& q : f.queries) hits += f.rx[q.object]->isKindOf(f.descs[q.asked]);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_RxCast(benchmark::State& state) {
  Fixture& f = Data();
  for (auto _ : state) {
    int hits = 0;
    for (const Query& q : f.queries) hits += f.rxCast[q.asked](f.rx[q.object].get());
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_CppDynamicCast(benchmark::State& state) {
  Fixture& f = Data();
  for (auto _ : state) {
    int hits = 0;
    for (const Query& q : f.queries) hits += f.cppCast[q.asked](f.cpp[q.object].get());
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kQueries);
}

BENCHMARK(BM_RxIsKindOf);
BENCHMARK(BM_RxCast);
BENCHMARK(BM_CppDynamicCast);

}  // namespace

BENCHMARK_MAIN();
