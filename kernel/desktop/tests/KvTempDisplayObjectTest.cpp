// The lists of temporary display objects: what they own, what they find by class, and what
// goes with a display.
#include "kernel/desktop/KvTempDisplayObject.h"

#include <gtest/gtest.h>

#include <vector>

#include "kernel/display/KvDisplay.h"

// Objects that count their destruction; a grip is a mark of a class of its own.
class CountedMark : public KvTempDisplayObject {
  KV_DECLARE_DYNAMIC(CountedMark)

 public:
  CountedMark(void* display, int id, int* gone)
      : KvTempDisplayObject(display), id(id), gone(gone) {}
  ~CountedMark() override { ++*gone; }
  void Draw(CDC*) override {}
  bool IsEqual(const KvTempDisplayObject* other) const override {
    const auto* mark = dynamic_cast<const CountedMark*>(other);
    return mark != nullptr && mark->id == id;
  }
  int id;
  int* gone;
};
KV_IMPLEMENT_DYNAMIC(CountedMark, KvTempDisplayObject)

class CountedGrip : public CountedMark {
  KV_DECLARE_DYNAMIC(CountedGrip)

 public:
  using CountedMark::CountedMark;
};
KV_IMPLEMENT_DYNAMIC(CountedGrip, CountedMark)

namespace {

class TempObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    display = KvDisplay::InitDisplay(nullptr, nullptr);
    other = KvDisplay::InitDisplay(nullptr, nullptr);
  }
  void TearDown() override {
    KvDisplay::Release(display);
    KvDisplay::Release(other);
  }
  std::vector<int> Ids(void* handle, const KvDynCreate* cls = nullptr) {
    std::vector<int> ids;
    for (KvTempDisplayObject* o : KvTempDisplayObjectControl::Get(handle, cls))
      ids.push_back(static_cast<CountedMark*>(o)->id);
    return ids;
  }

  void* display = nullptr;
  void* other = nullptr;
  int gone = 0;
};

TEST_F(TempObjects, TheListOwnsWhatIsAppendedUnlessTheCallerKeepsIt) {
  auto* first = new CountedMark(display, 1, &gone);
  EXPECT_TRUE(KvTempDisplayObjectControl::Append(first));
  EXPECT_FALSE(KvTempDisplayObjectControl::Append(first));  // there already: stays once
  // An equal object handed over is not wanted: the list deletes it at once.
  EXPECT_FALSE(KvTempDisplayObjectControl::Append(new CountedMark(display, 1, &gone)));
  EXPECT_EQ(gone, 1);
  EXPECT_FALSE(KvTempDisplayObjectControl::Append(nullptr));

  CountedMark kept(display, 2, &gone);
  EXPECT_TRUE(KvTempDisplayObjectControl::Append(&kept, true));
  EXPECT_EQ(Ids(display), (std::vector<int>{1, 2}));
  EXPECT_TRUE(Ids(other).empty());

  // Deleting from the list deletes what it owns, and only forgets what the caller keeps.
  EXPECT_TRUE(KvTempDisplayObjectControl::Del(first));
  EXPECT_EQ(gone, 2);
  EXPECT_TRUE(KvTempDisplayObjectControl::Del(&kept));
  EXPECT_FALSE(KvTempDisplayObjectControl::Del(&kept));
  EXPECT_EQ(gone, 2);
  EXPECT_TRUE(Ids(display).empty());
}

TEST_F(TempObjects, ObjectsAreFoundAndDeletedByClass) {
  KvTempDisplayObjectControl::Append(new CountedMark(display, 1, &gone));
  KvTempDisplayObjectControl::Append(new CountedGrip(display, 2, &gone));
  KvTempDisplayObjectControl::Append(new CountedGrip(display, 3, &gone));
  KvTempDisplayObjectControl::Append(new CountedGrip(other, 4, &gone));
  EXPECT_EQ(Ids(display, &CountedGrip::classCountedGrip), (std::vector<int>{2, 3}));
  // A class takes in the classes derived from it.
  EXPECT_EQ(Ids(display, &CountedMark::classCountedMark), (std::vector<int>{1, 2, 3}));

  EXPECT_EQ(KvTempDisplayObjectControl::Del(display, &CountedGrip::classCountedGrip), 2);
  EXPECT_EQ(gone, 2);
  EXPECT_EQ(Ids(display), std::vector<int>{1});
  EXPECT_EQ(Ids(other), std::vector<int>{4});  // another display's stay
  EXPECT_EQ(KvTempDisplayObjectControl::Del(display, &CountedGrip::classCountedGrip), 0);
  EXPECT_EQ(KvTempDisplayObjectControl::Del(display, nullptr), 0);
}

TEST_F(TempObjects, ADestroyedObjectLeavesTheList) {
  auto* kept = new CountedMark(display, 1, &gone);
  KvTempDisplayObjectControl::Append(kept, true);
  KvTempDisplayObjectControl::Append(new CountedMark(display, 2, &gone));
  delete kept;
  EXPECT_EQ(Ids(display), std::vector<int>{2});
}

TEST_F(TempObjects, AReleasedDisplayDeletesWhatItOwnsAndForgetsTheRest) {
  void* going = KvDisplay::InitDisplay(nullptr, nullptr);
  auto* kept = new CountedMark(going, 1, &gone);
  KvTempDisplayObjectControl::Append(kept, true);
  KvTempDisplayObjectControl::Append(new CountedMark(going, 2, &gone));
  KvTempDisplayObjectControl::Append(new CountedMark(display, 3, &gone));
  KvDisplay::Release(going);
  EXPECT_EQ(gone, 1);
  EXPECT_TRUE(Ids(going).empty());
  EXPECT_EQ(Ids(display), std::vector<int>{3});
  delete kept;  // its list has gone: nothing to take it out of
  EXPECT_EQ(gone, 2);
}

}  // namespace
