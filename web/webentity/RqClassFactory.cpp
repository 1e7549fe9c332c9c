/*
 * Makes objects by class name and keeps the class records that type checks walk. Creation
 * functions go into a map by name, and a lookup calls the one it finds or gives null, logging the
 * miss if asked. Separately, static objects push class records onto one linked list, while
 * IsKindOf follows the base links instead, from the object's own record upwards.
 */
#include "web/webentity/RqClassFactory.h"

#include <map>
#include <string>

#include "platform/win/CodePage.h"
#include "web/geom/RqLog.h"

namespace {

// Built at the first call, so static initialisers elsewhere can register in whatever order they
// run.
std::map<KvStringA, RqClassFactory::CreateFunction>& Classes() {
  static std::map<KvStringA, RqClassFactory::CreateFunction> classes;
  return classes;
}

}  // namespace

bool RqClassFactory::RegisterClassA(const KvStringA& name, CreateFunction function) {
  if (function == nullptr) return false;
  // The first function of a name stays: emplace gives false for a duplicate.
  return Classes().emplace(name, function).second;
}

void* RqClassFactory::CreateClassByName(const KvStringA& name, bool report) {
  const auto found = Classes().find(name);
  if (found != Classes().end()) return found->second();
  if (report) {
    // Narrow texts are in the system code page, the name as well as the message.
    const std::string format = WinWideToMultiByte(L"类(%s)没有注册，动态创建实体失败！");
    KvStringA text;
    text.Format(format.c_str(), name.c_str());
    rq::Log("%s", text.c_str());
  }
  return nullptr;
}

CGeRunTimeIdentify* CGeRunTimeIdentify::s_pFirstClass = nullptr;

RQ_CLASSINIT::RQ_CLASSINIT(CGeRunTimeIdentify* identity) {
  if (identity == nullptr) return;
  // Linking a listed record again would close the list into a ring.
  for (const CGeRunTimeIdentify* at = CGeRunTimeIdentify::s_pFirstClass; at != nullptr;
       at = at->m_pNextClass)
    if (at == identity) return;
  identity->m_pNextClass = CGeRunTimeIdentify::s_pFirstClass;
  CGeRunTimeIdentify::s_pFirstClass = identity;
}

CGeRunTimeIdentify RqDbObjectBase::classRqDbObjectBase = {"RqDbObjectBase", 8,       0xFFFF,
                                                          nullptr,          nullptr, nullptr};

namespace {
const RQ_CLASSINIT gObjectBaseInit(&RqDbObjectBase::classRqDbObjectBase);
}  // namespace

RqDbObjectBase::~RqDbObjectBase() = default;

CGeRunTimeIdentify* RqDbObjectBase::GetRuntimeClass() const { return &classRqDbObjectBase; }

CGeRunTimeIdentify* RqDbObjectBase::Desc() { return &classRqDbObjectBase; }

bool RqDbObjectBase::IsKindOf(const CGeRunTimeIdentify* identity) const {
  for (const CGeRunTimeIdentify* at = GetRuntimeClass(); at != nullptr; at = at->m_pBaseClass)
    if (at == identity) return true;
  return false;
}
