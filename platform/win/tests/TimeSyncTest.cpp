#include "platform/win/Crt.h"
#include "platform/win/Random.h"
#include "platform/win/Sync.h"
#include "platform/win/Time.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <thread>
#include <vector>

namespace {

class TestClockGuard {
 public:
  ~TestClockGuard() { WinTestClockReset(); }
};

TEST(Time, TickCountWrapsAt32Bits) {
  TestClockGuard guard;
  WinTestClockSet(0xFFFFFFF0ull);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
  WinTestClockAdvance(0x20);
  EXPECT_EQ(GetTickCount64(), 0x100000010ull);
  EXPECT_EQ(GetTickCount(), 0x10u);
  // Elapsed time across the wrap, as callers compute it, in unsigned 32-bit arithmetic.
  DWORD start = 0xFFFFFFF0u;
  EXPECT_EQ(GetTickCount() - start, 0x20u);
}

TEST(Time, RealClockRunsAndOffsetMovesIt) {
  TestClockGuard guard;
  ULONGLONG a = GetTickCount64();
  WinTestClockAdvance(100000);
  ULONGLONG b = GetTickCount64();
  EXPECT_GE(b - a, 100000u);
  EXPECT_LT(b - a, 160000u);
  WinTestClockReset();
  EXPECT_LT(GetTickCount64(), b);
  LARGE_INTEGER f, c1, c2;
  ASSERT_TRUE(QueryPerformanceFrequency(&f));
  EXPECT_EQ(f.QuadPart, 10000000);
  QueryPerformanceCounter(&c1);
  Sleep(2);
  QueryPerformanceCounter(&c2);
  EXPECT_GE(c2.QuadPart - c1.QuadPart, 20000);
}

TEST(Time, LocalTimeAndCTime) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  EXPECT_GE(st.wYear, 2020);
  EXPECT_GE(st.wMonth, 1);
  EXPECT_LE(st.wMonth, 12);
  EXPECT_LT(st.wMilliseconds, 1000);
  CTime t(2021, 3, 4, 5, 6, 7);
  EXPECT_EQ(t.GetYear(), 2021);
  EXPECT_EQ(t.GetMonth(), 3);
  EXPECT_EQ(t.GetDay(), 4);
  EXPECT_EQ(t.GetHour(), 5);
  EXPECT_EQ(t.GetMinute(), 6);
  EXPECT_EQ(t.GetSecond(), 7);
  __time64_t now = 0;
  EXPECT_EQ(_time64(&now), now);
  struct tm* lt = _localtime64(&now);
  ASSERT_NE(lt, nullptr);
  EXPECT_GE(lt->tm_year + 1900, 2020);
  __time64_t bad = -1;
  EXPECT_EQ(_localtime64(&bad), nullptr);
}

TEST(Sync, CriticalSectionIsRecursiveAndExclusive) {
  static CRITICAL_SECTION cs;  // a zero-initialised global, as the system keeps them
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EnterCriticalSection(&cs);  // the owner may enter again
  EXPECT_TRUE(TryEnterCriticalSection(&cs));
  bool otherGot = true;
  std::thread([&] { otherGot = TryEnterCriticalSection(&cs) != FALSE; }).join();
  EXPECT_FALSE(otherGot);
  LeaveCriticalSection(&cs);
  LeaveCriticalSection(&cs);
  LeaveCriticalSection(&cs);
  int counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) {
        EnterCriticalSection(&cs);
        ++counter;
        LeaveCriticalSection(&cs);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 4000);
  DeleteCriticalSection(&cs);
  CCriticalSection lock;
  EXPECT_TRUE(lock.Lock());
  EXPECT_TRUE(lock.Lock());
  EXPECT_TRUE(lock.Unlock());
  EXPECT_TRUE(lock.Unlock());
}

TEST(Sync, ThreadAndProcessIds) {
  DWORD mine = GetCurrentThreadId();
  DWORD other = 0;
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_NE(mine, other);
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(::getpid()));
  // Asked again, the same thread answers the same id.
  EXPECT_EQ(GetCurrentThreadId(), mine);
}

TEST(Sync, ForkedChildHasItsOwnThreadId) {
  const DWORD parent = GetCurrentThreadId();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child's one thread is its process: its id is the child's, not the parent's.
    const DWORD id = GetCurrentThreadId();
    ::_exit(id == static_cast<DWORD>(::getpid()) && id != parent ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Random, WindowsSequence) {
  WinSrand(0);
  const int fromZero[] = {38, 7719, 21238, 2437, 8855};
  for (int v : fromZero) EXPECT_EQ(WinRand(), v);
  WinSrand(1);
  const int fromOne[] = {41, 18467, 6334, 26500, 19169};
  for (int v : fromOne) EXPECT_EQ(WinRand(), v);
  KvWinRandom own(0);
  WinSrand(12345);
  for (int v : fromZero) EXPECT_EQ(own.Next(), v);  // its own state, untouched by WinSrand
  own.Seed(1);
  EXPECT_EQ(own.Next(), 41);
  for (int i = 0; i < 1000; ++i) {
    int r = WinRand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, WIN_RAND_MAX);
  }
}

}  // namespace

namespace {

struct IntCase {
  const wchar_t* text;
  int value;
};

TEST(Crt, NumberParsing) {
  const IntCase cases[] = {
      {L"  42abc", 42},
      {L"-1.5", -1},
      {L"+7", 7},
      {L"abc", 0},
      {L"", 0},
      {L"99999999999", INT_MAX},
      {L"-99999999999", INT_MIN},  // out of range: the nearest limit
  };
  for (const auto& c : cases) EXPECT_EQ(_wtoi(c.text), c.value) << c.text;
  EXPECT_EQ(_wtoi(nullptr), 0);
  EXPECT_EQ(_wtoi64(L"-9000000000"), -9000000000LL);
  EXPECT_EQ(_atoi64("123456789012"), 123456789012LL);
  EXPECT_DOUBLE_EQ(_wtof(L" 1.5e3x"), 1500.0);
  EXPECT_DOUBLE_EQ(_wtof(L"-.25"), -0.25);
  EXPECT_EQ(_wtof(L"x"), 0.0);
}

}  // namespace
