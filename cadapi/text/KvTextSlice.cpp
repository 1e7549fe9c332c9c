/*
 * Describes the text classes to the start-up: the rows both families share, the rows of the linked
 * family, and a function for settings made on the class descriptors. Nothing is registered here.
 */
#include "cadapi/text/KvTextSlice.h"

#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/KvTextSliceFamily.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"

namespace {

const KvClassRow kTextClasses[] = {
    {&QyDbText::rxInit, 40, _T("TEXT"), _T("文字")},
    {&QyDbAttribute::rxInit, 41, _T("ATTDEF"), _T("属性文字")},
    {&QyDbAttributeDefinition::rxInit, 42, _T("ATTDEF"), _T("属性定义文字")},
    {&QyDbBlockReference::rxInit, 46, _T("INSERT"), _T("图块")},
    {&QyDbMText::rxInit, 50, _T("MTEXT"), _T("多行文字")},
};

// Uses the descriptors at once, so it must not run before the rows' rxInit functions. The block
// reference is left out and keeps its regeneration type.
void ClassesRegistered() {
  for (QyRxClass* cls : {QyDbText::desc(), QyDbAttribute::desc(), QyDbAttributeDefinition::desc(),
                         QyDbMText::desc()})
    cls->setDynmainRegenType(1);
  QyDbAttribute::desc()->setUpgrade(true);
}

}  // namespace

KvStartSlice KvTextSlice() {
  return {.classes = kTextClasses,
          .familyClasses = KvTextSliceFamily::Classes(),
          .classesRegistered = &ClassesRegistered};
}
