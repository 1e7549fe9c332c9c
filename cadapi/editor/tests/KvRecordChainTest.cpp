// The editor's and the document's classes in the base library's run-time class records: each
// record joins the process-wide chain and the derived list of its kernel base when the library
// loads, so kind tests over the kernel's objects see them.
#include <gtest/gtest.h>

#include <vector>

#include "base/core/KvObj.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "kernel/display/KvDocBase.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/editor/KvDynamicHighlightGraphData.h"
#include "cadapi/editor/KvDynamicTrace.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#endif

namespace {

// Follows the process-wide list from its head and compares addresses, not names, so a second
// record with the same class name does not count. The step limit turns a list that loops back on
// itself into a false answer instead of a hang.
bool InChain(const KvDynCreate* record) {
  int steps = 0;
  for (const KvDynCreate* c = KvDynCreate::pFirstClass; c != nullptr && steps < 100000;
       c = c->m_pNextClass, ++steps)
    if (c == record) return true;
  return false;
}

// Looks only at direct children: the base's first derived class and then that class's siblings. A
// grandchild is not found here, so each case has to name the immediate base; KvDocArx, for
// example, is looked for under KvDocBase and not under KvObj.
bool DerivedFrom(const KvDynCreate* base, const KvDynCreate* record) {
  int steps = 0;
  for (const KvDynCreate* c = base->m_pFirstDerivedClass; c != nullptr && steps < 100000;
       c = c->m_pNextSibling, ++steps)
    if (c == record) return true;
  return false;
}

TEST(KvRecordChain, TheClassesAreLinkedUnderTheKernelsRecords) {
  struct Case {
    const KvDynCreate* record;
    const char* name;
    const KvDynCreate* base;
  };
  std::vector<Case> cases = {
      {&KvDocBase::classKvDocBase, "KvDocBase", &KvObj::classKvObj},
      {&KvDocArx::classKvDocArx, "KvDocArx", &KvDocBase::classKvDocBase},
  };
#ifndef KV_SERVER_FAMILY
  const KvDynCreate* temp = &KvTempDisplayObjectNoBuffer::classKvTempDisplayObjectNoBuffer;
  cases.insert(cases.end(),
               {
                   {temp, "KvTempDisplayObjectNoBuffer", &KvObj::classKvObj},
                   {&KvOsmodeObjectBase::classKvOsmodeObjectBase, "KvOsmodeObjectBase", temp},
                   {&KvOsmodeObject::classKvOsmodeObject, "KvOsmodeObject",
                    &KvOsmodeObjectBase::classKvOsmodeObjectBase},
                   {&KvTraceOsmodeObject::classKvTraceOsmodeObject, "KvTraceOsmodeObject",
                    &KvOsmodeObjectBase::classKvOsmodeObjectBase},
                   {&KvOsmodeTipObject::classKvOsmodeTipObject, "KvOsmodeTipObject", temp},
                   {&KvDynamicTraceObject::classKvDynamicTraceObject, "KvDynamicTraceObject", temp},
                   {&KvDynamicHighlightGraphData::classKvDynamicHighlightGraphData,
                    "KvDynamicHighlightGraphData", temp},
               });
#endif
  // The pointer up to the base and the base's list down to the record are separate links, so both
  // are checked, besides the chain. IsDerivedFrom then has to reach KvObj through as many levels
  // as lie between, four for KvOsmodeObject counting both ends.
  for (const Case& c : cases) {
    EXPECT_STREQ(c.record->m_lpszClassName, c.name);
    EXPECT_EQ(c.record->m_pBaseClass, c.base) << c.name;
    EXPECT_TRUE(InChain(c.record)) << c.name;
    EXPECT_TRUE(DerivedFrom(c.base, c.record)) << c.name;
    EXPECT_EQ(c.record->IsDerivedFrom(&KvObj::classKvObj), 1) << c.name;
    // Made only by their constructors.
    EXPECT_EQ(c.record->m_pfnCreateObject, nullptr) << c.name;
  }
}

TEST(KvRecordChain, DocumentsAnswerKindTestsOverTheChain) {
  KvTestStart::Editor();
  KvDocArx document;
  // Asking through a reference to the base shows that the answer comes from the object's own class
  // and not from the type of the reference.
  const KvDocBase& asKernel = document;
  EXPECT_EQ(asKernel.GetRuntimeClass(), &KvDocArx::classKvDocArx);
  EXPECT_EQ(document.GetClassNameW(), CString(_T("KvDocArx")));
  EXPECT_EQ(document.IsKindOf(&KvDocBase::classKvDocBase), 1);
  EXPECT_EQ(document.IsKindOf(&KvObj::classKvObj), 1);
  // The relation runs one way: a base is not derived from its own derived class.
  EXPECT_EQ(KvDocBase::classKvDocBase.IsDerivedFrom(&KvDocArx::classKvDocArx), 0);
}

#ifndef KV_SERVER_FAMILY
TEST(KvRecordChain, TemporaryObjectsAnswerKindTestsOverTheChain) {
  // Kind tests read only class records, so these objects get a null first argument, and the tip
  // and the acquired point get a null entity id.
  KvOsmodeObject marker(nullptr, 1.0, 2.0, 1, 1.0, 2.0);
  KvTraceOsmodeObject traced(nullptr, 1.0, 2.0, 1, 1.0, 2.0);
  KvOsmodeTipObject tip(nullptr, QyDbObjectId(), QyGePoint3d(1.0, 2.0, 0.0), 1);
  KvDynamicTraceObject acquired(nullptr, QyDbObjectId(), QyGePoint3d(1.0, 2.0, 0.0), 1);
  const KvDynCreate* temp = &KvTempDisplayObjectNoBuffer::classKvTempDisplayObjectNoBuffer;
  const KvDynCreate* base = &KvOsmodeObjectBase::classKvOsmodeObjectBase;
  struct Case {
    const KvObj* object;
    const KvDynCreate* record;
    // The exact integer expected from IsKindOf, 1 or 0.
    int kind;
  };
  // The marker and the traced object are siblings under KvOsmodeObjectBase, so each answers 1 for
  // that base and 0 for the other's record. The tip and the acquired point hang directly on the
  // temporary object class, which is why the tip answers 0 for KvOsmodeObjectBase.
  const Case cases[] = {
      {&marker, &KvOsmodeObject::classKvOsmodeObject, 1},
      {&marker, base, 1},
      {&marker, temp, 1},
      {&marker, &KvTraceOsmodeObject::classKvTraceOsmodeObject, 0},
      {&traced, base, 1},
      {&traced, &KvOsmodeObject::classKvOsmodeObject, 0},
      {&tip, temp, 1},
      {&tip, base, 0},
      {&acquired, temp, 1},
      {&acquired, &KvOsmodeTipObject::classKvOsmodeTipObject, 0},
      {&acquired, &KvDocBase::classKvDocBase, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.object->IsKindOf(c.record), c.kind)
        << c.object->GetRuntimeClass()->m_lpszClassName << " " << c.record->m_lpszClassName;
}
#endif

}  // namespace
