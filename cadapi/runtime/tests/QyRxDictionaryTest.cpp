// The string-keyed dictionary of run-time objects and its ownership of what it holds.
#include <gtest/gtest.h>

#include "cadapi/runtime/tests/RuntimeTestStart.h"
#include "cadapi/runtime/QyRxDictionary.h"
#include "platform/win/KvFamily.h"

namespace {

// Counts its destructions.
class CountedObject : public QyRxObject {
 public:
  explicit CountedObject(int* deaths) : m_deaths(deaths) {}
  ~CountedObject() override { ++*m_deaths; }

 private:
  int* m_deaths;
};

TEST(QyRxDictionary, StoresReplacesAndOwnsWhatItHolds) {
  int deathsA = 0, deathsB = 0;
  auto* a = new CountedObject(&deathsA);
  auto* b = new CountedObject(&deathsB);
  {
    QyRxDictionary dictionary;
    EXPECT_EQ(dictionary.atPut(_T("Key"), a), nullptr);
    EXPECT_TRUE(dictionary.has(_T("Key")));
    EXPECT_EQ(dictionary.at(_T("Key")), a);
    // Replacing hands the old value back; the dictionary no longer owns it.
    EXPECT_EQ(dictionary.atPut(_T("Key"), b), a);
    EXPECT_EQ(dictionary.at(_T("Key")), b);
    // Keys keep their case.
    EXPECT_EQ(dictionary.at(_T("key")), nullptr);
    EXPECT_FALSE(dictionary.has(_T("KEY")));
    if constexpr (!kv::kServerFamily) {
      // The desktop refuses an empty key.
      EXPECT_EQ(dictionary.atPut(_T(""), a), nullptr);
      EXPECT_FALSE(dictionary.has(_T("")));
    }
    EXPECT_EQ(dictionary.at(nullptr), nullptr);
    // A null value withdraws nothing but is stored as null.
    EXPECT_EQ(dictionary.atPut(_T("Empty"), nullptr), nullptr);
    EXPECT_TRUE(dictionary.has(_T("Empty")));
    EXPECT_EQ(dictionary.at(_T("Empty")), nullptr);
  }
  EXPECT_EQ(deathsB, 1);
  EXPECT_EQ(deathsA, 0);
  delete a;
}

TEST(QyRxDictionary, IsAClassOfTheTreeAndCannotBeCopied) {
  static_assert(!std::is_copy_constructible_v<QyRxDictionary>);
  static_assert(!std::is_copy_assignable_v<QyRxDictionary>);
  KvTestStart::Runtime();
  QyRxDictionary dictionary;
  const QyRxObject* object = &dictionary;
  EXPECT_EQ(QyRxDictionary::cast(object), &dictionary);
  EXPECT_TRUE(dictionary.isKindOf(QyRxObject::desc()));
}

// The server stores under the empty key like under any other, and a null key is the empty one:
// a second put replaces the first and hands it back.
TEST(QyRxDictionary, TheServerKeepsAnEntryUnderTheEmptyKey) {
  if constexpr (!kv::kServerFamily) GTEST_SKIP() << "the desktop refuses the empty key";
  int deathsA = 0, deathsB = 0;
  auto* a = new CountedObject(&deathsA);
  auto* b = new CountedObject(&deathsB);
  {
    QyRxDictionary dictionary;
    EXPECT_EQ(dictionary.atPut(_T(""), a), nullptr);
    EXPECT_TRUE(dictionary.has(_T("")));
    EXPECT_EQ(dictionary.at(_T("")), a);
    EXPECT_EQ(dictionary.atPut(nullptr, b), a);
    EXPECT_EQ(dictionary.at(_T("")), b);
  }
  EXPECT_EQ(deathsB, 1);
  EXPECT_EQ(deathsA, 0);
  delete a;
}

}  // namespace
