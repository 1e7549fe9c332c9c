/*
 * Checks the runtime class records that the macros attach to KvObj and two test classes. Kind
 * tests climb from a record to its base, while registration links records into one global chain
 * and into a list of derived classes for each base. The last two tests enter records from their
 * own stack frame, so they must put the head of the global chain back before returning.
 */
#include "base/core/KvObj.h"

#include <gtest/gtest.h>

namespace {

class KvTestShape : public KvObj {
  KV_DECLARE_DYNCREATE(KvTestShape)
};
class KvTestCircle : public KvTestShape {
  KV_DECLARE_DYNAMIC(KvTestCircle)
};

}  // namespace

KV_IMPLEMENT_DYNCREATE(KvTestShape, KvObj)
KV_IMPLEMENT_DYNAMIC(KvTestCircle, KvTestShape)

namespace {

TEST(KvObj, KindTestsFollowBaseLinks) {
  KvTestCircle circle;
  KvObj root;
  EXPECT_EQ(circle.IsKindOf(&KvObj::classKvObj), 1);
  EXPECT_EQ(circle.IsKindOf(&KvTestShape::classKvTestShape), 1);
  EXPECT_EQ(circle.IsKindOf(&KvTestCircle::classKvTestCircle), 1);
  EXPECT_EQ(root.IsKindOf(&KvTestShape::classKvTestShape), 0);
  EXPECT_EQ(root.IsKindOf(&KvObj::classKvObj), 1);
  // The relation runs upward only: a base is not derived from its subclass.
  EXPECT_EQ(KvTestShape::classKvTestShape.IsDerivedFrom(&KvTestCircle::classKvTestCircle), 0);
}

TEST(KvObj, NamesAndCreation) {
  KvTestCircle circle;
  EXPECT_EQ(circle.GetClassNameW(), CString(_T("KvTestCircle")));
  EXPECT_TRUE(circle.GetExClassName().IsEmpty());
  EXPECT_EQ(KvObj().GetClassNameW(), CString(_T("KvObj")));

  // A class declared as dynamic without creation gives null here, while the shape class below
  // makes an object that the caller has to delete.
  EXPECT_EQ(KvTestCircle::classKvTestCircle.CreateObject(), nullptr);
  KvObj* made = KvTestShape::classKvTestShape.CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRuntimeClass(), &KvTestShape::classKvTestShape);
  delete made;

  KvDynCreate withExName = {"A", 8, nullptr, &KvObj::classKvObj, nullptr, "ExA", nullptr, nullptr};
  EXPECT_STREQ(withExName.m_lpszExClassName, "ExA");
}

TEST(KvObj, RegistrationPrepends) {
  // The test's own records were registered at load, after the root record of the library.
  bool sawRoot = false, sawShape = false, sawCircle = false;
  for (KvDynCreate* c = KvDynCreate::pFirstClass; c; c = c->m_pNextClass) {
    sawRoot |= c == &KvObj::classKvObj;
    sawShape |= c == &KvTestShape::classKvTestShape;
    sawCircle |= c == &KvTestCircle::classKvTestCircle;
  }
  EXPECT_TRUE(sawRoot && sawShape && sawCircle);

  KvDynCreate a = {"A", 1, nullptr, &KvObj::classKvObj, nullptr, nullptr, nullptr, nullptr};
  // Both copies are taken before anything is registered, so their links start out null like those
  // of the first record.
  KvDynCreate b = a, c = a;
  b.m_lpszClassName = "B";
  c.m_lpszClassName = "C";
  KvDynCreate* before = KvDynCreate::pFirstClass;
  KvDynCreate base = {"Base", 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  {
    // Declarators run from left to right, so the last one ends up at the head: C, B, A, then the
    // old chain. The records stay linked after the registrar objects go out of scope.
    KV_CLASSINIT ia(&a), ib(&b), ic(&c);
    KV_CHILDCLASSINIT ca(&a, &base), cb(&b, &base);
  }
  EXPECT_EQ(KvDynCreate::pFirstClass, &c);
  EXPECT_EQ(c.m_pNextClass, &b);
  EXPECT_EQ(b.m_pNextClass, &a);
  EXPECT_EQ(a.m_pNextClass, before);
  EXPECT_EQ(base.m_pFirstDerivedClass, &b);
  EXPECT_EQ(b.m_pNextSibling, &a);
  KvDynCreate::pFirstClass = before;  // the records above live on this stack frame
}

TEST(KvObj, ARecordRegisteredTwiceIsKeptOnce) {
  // A module's objects linked into two libraries of one process run its registrars twice; the
  // chain and the derived list must neither loop nor lose what was entered between.
  KvDynCreate* before = KvDynCreate::pFirstClass;
  KvDynCreate base = {"Base", 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  KvDynCreate a = {"A", 1, nullptr, &base, nullptr, nullptr, nullptr, nullptr};
  KvDynCreate b = a;
  b.m_lpszClassName = "B";
  {
    // Prepending the first record again would point it at B while B already points at it, closing
    // a loop. The repeat therefore has to leave the order B, A unchanged.
    KV_CLASSINIT ia(&a), ib(&b), again(&a);
    KV_CHILDCLASSINIT ca(&a, &base), cb(&b, &base), childAgain(&a, &base);
  }
  EXPECT_EQ(KvDynCreate::pFirstClass, &b);
  EXPECT_EQ(b.m_pNextClass, &a);
  EXPECT_EQ(a.m_pNextClass, before);
  EXPECT_EQ(base.m_pFirstDerivedClass, &b);
  EXPECT_EQ(b.m_pNextSibling, &a);
  // The first entry stays the tail of the derived list, so its sibling link remains null.
  EXPECT_EQ(a.m_pNextSibling, nullptr);
  KvDynCreate::pFirstClass = before;  // the records above live on this stack frame
}

}  // namespace
