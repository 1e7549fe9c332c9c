#include "cadapi/text/tests/TextTestStart.h"

#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbComment.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"

namespace {

using KvTestStart::ClassRow;

// In the order, with the numbers and names of Kv::InitArx.
const ClassRow kTextClasses[] = {
    {&QyDbText::rxInit, 40, _T("TEXT"), _T("文字")},
    {&QyDbAttribute::rxInit, 41, _T("ATTDEF"), _T("属性文字")},
    {&QyDbAttributeDefinition::rxInit, 42, _T("ATTDEF"), _T("属性定义文字")},
    {&QyDbBlockReference::rxInit, 46, _T("INSERT"), _T("图块")},
    {&QyDbMText::rxInit, 50, _T("MTEXT"), _T("多行文字")},
};

}  // namespace

void KvTestStart::Text() {
  Entities();
  Register(kTextClasses);
#ifndef KV_SERVER_FAMILY
  // A custom-style class of the desktop family's: no number, its own names.
  QyDbComment::rxInit(nullptr, -2, nullptr);
#endif
  for (QyRxClass* cls : {QyDbText::desc(), QyDbAttribute::desc(), QyDbAttributeDefinition::desc(),
                         QyDbMText::desc()})
    cls->setDynmainRegenType(1);
  QyDbAttribute::desc()->setUpgrade(true);
}
