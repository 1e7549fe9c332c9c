/*
 * Checks creation of objects by class name and the run-time class identities. The first test
 * registers creators and looks them up, capturing debug output to see when a failed lookup is
 * reported. The second follows the two links of an identity: the global list of classes and the
 * chain of base classes that IsKindOf climbs.
 */
#include <gtest/gtest.h>

#include "platform/win/Debug.h"
#include "web/webentity/RqClassFactory.h"

namespace {

// Counts the calls of MakeFirst, and its address doubles as the object made, so one variable shows
// which creator ran and how often.
int gMade = 0;
void* MakeFirst() {
  ++gMade;
  return &gMade;
}
void* MakeSecond() { return nullptr; }

TEST(RqClassFactoryTest, FirstRegistrationStays) {
  EXPECT_TRUE(RqClassFactory::RegisterClassA("RqTestShape", &MakeFirst));
  EXPECT_FALSE(RqClassFactory::RegisterClassA("RqTestShape", &MakeSecond));
  EXPECT_FALSE(RqClassFactory::RegisterClassA("RqTestNothing", nullptr));
  EXPECT_EQ(RqClassFactory::CreateClassByName("RqTestShape", true), &gMade);
  EXPECT_EQ(gMade, 1);

  WinDebugCapture capture;
  // The null creator was refused above, so this name is unknown; with false as second argument the
  // lookup fails silently.
  EXPECT_EQ(RqClassFactory::CreateClassByName("RqTestNothing", false), nullptr);
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_EQ(RqClassFactory::CreateClassByName("RqTestMissing", true), nullptr);
  EXPECT_TRUE(capture.Contains("类(RqTestMissing)没有注册，动态创建实体失败！"));
}

TEST(RqClassFactoryTest, IdentitiesFormAListAndAChainOfBases) {
  const CGeRunTimeIdentify* base = RqDbObjectBase::Desc();
  EXPECT_STREQ(base->m_lpszClassName, "RqDbObjectBase");
  EXPECT_EQ(base->m_nObjectSize, 8);
  EXPECT_EQ(base->m_wSchema, 0xFFFFu);
  EXPECT_EQ(base->m_pfnCreateObject, nullptr);
  EXPECT_EQ(base->m_pBaseClass, nullptr);

  // Counts matches over the whole list instead of stopping at the first, so a duplicate entry
  // would show as 2.
  auto inList = [](const CGeRunTimeIdentify* wanted) {
    int found = 0;
    for (const CGeRunTimeIdentify* at = CGeRunTimeIdentify::s_pFirstClass; at != nullptr;
         at = at->m_pNextClass)
      found += at == wanted ? 1 : 0;
    return found;
  };
  EXPECT_EQ(inList(base), 1);

  // Static because the list keeps a pointer to it after the test has returned.
  static CGeRunTimeIdentify derived = {
      "RqTestDerived", 16, 1, nullptr, &RqDbObjectBase::classRqDbObjectBase, nullptr};
  RQ_CLASSINIT first(&derived);
  EXPECT_EQ(CGeRunTimeIdentify::s_pFirstClass, &derived);
  // Putting it in again keeps one entry and no cycle.
  RQ_CLASSINIT again(&derived);
  EXPECT_EQ(inList(&derived), 1);
  EXPECT_EQ(inList(base), 1);

  class Derived : public RqDbObjectBase {
   public:
    CGeRunTimeIdentify* GetRuntimeClass() const override { return &derived; }
  };
  Derived object;
  EXPECT_TRUE(object.IsKindOf(&derived));
  EXPECT_TRUE(object.IsKindOf(base));
  RqDbObjectBase plain;
  EXPECT_TRUE(plain.IsKindOf(base));
  EXPECT_FALSE(plain.IsKindOf(&derived));
}

}  // namespace
