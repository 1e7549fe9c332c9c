#pragma once
// KV_ASSERT(cond): an invariant of the code itself (an index that cannot be out of range, a
// pointer a caller must have set, a state an earlier call must have established). When it does
// not hold, the program is wrong, not its input: in the builds that run the tests (the Debug
// builds, where NDEBUG is not defined) it writes "file:line: assertion failed: cond" to stderr
// and aborts, so that the test in which it happens fails loudly; in release it compiles to
// nothing and the condition is not evaluated.
//
// Bad files and user input are not invariants: their checks keep their error returns. Where the
// code has a sound fallback for a broken invariant, it keeps it after the assertion, so that a
// release build still takes the fallback:
//   KV_ASSERT(index < m_count);
//   if (index >= m_count) return nullptr;
//
// KV_ASSERTIONS is 1 when the assertions are active, 0 when not; a build may set it itself.
#if !defined(KV_ASSERTIONS)
#if defined(NDEBUG)
#define KV_ASSERTIONS 0
#else
#define KV_ASSERTIONS 1
#endif
#endif

#if KV_ASSERTIONS
#include <cstdio>
#include <cstdlib>

namespace Kv {
// Reports the broken invariant and ends the process; kept out of line of the callers' code.
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] inline void AssertionFailed(const char* condition,
                                                                         const char* file,
                                                                         int line) noexcept {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}
}  // namespace Kv

#define KV_ASSERT(cond) \
  ((cond) ? static_cast<void>(0) : ::Kv::AssertionFailed(#cond, __FILE__, __LINE__))
#else
// The condition stays compiled (names in it must exist) but is never evaluated.
#define KV_ASSERT(cond) static_cast<void>(sizeof(!(cond)))
#endif
