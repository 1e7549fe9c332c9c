// The registrations of a host's extensions with the control's shared data.
#include "drawcore/core/ICallCommandId.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/IKvMap.h"
#include "drawcore/core/KvDrawData.h"

int MDrawCommandIdCallImp::CallCommandId(int command, int second) {
  return m_owner->CallCommandId(command, second);
}

IMDrawCommandIdCall::IMDrawCommandIdCall() : m_imp(new MDrawCommandIdCallImp(this)) {}

IMDrawCommandIdCall::~IMDrawCommandIdCall() {
  // A registered object that goes away leaves no dangling runner behind.
  if (KvDrawData::Get().drawCommandIdCall == m_imp) KvDrawData::Get().drawCommandIdCall = nullptr;
  delete m_imp;
}

void IMDrawCommandIdCall::Regist() { KvDrawData::Get().drawCommandIdCall = m_imp; }

void IKvDrawCustomEventBase::InitCallCustomEvent(IKvDrawCustomEventBase* listener) {
  KvDrawData::Get().customEventSink = listener;
}

void IKvMap::Init(IKvMap* map) { KvDrawData::Get().map = map; }

void IKvMap::Uinit() { KvDrawData::Get().map = nullptr; }
