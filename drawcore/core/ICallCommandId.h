#pragma once
// The runner of tool bar and menu commands that carry a number: a host derives
// IMDrawCommandIdCall and registers it; the control runs numbered commands through the
// registered object's ICallCommandId.
class ICallCommandId {
 public:
  virtual ~ICallCommandId() = default;
  // Runs the command of the number; the status.
  virtual int CallCommandId(int command, int second) = 0;
};

class IMDrawCommandIdCall;

// The ICallCommandId of a host's IMDrawCommandIdCall: it forwards to the host's object.
class MDrawCommandIdCallImp : public ICallCommandId {
 public:
  explicit MDrawCommandIdCallImp(IMDrawCommandIdCall* owner) : m_owner(owner) {}
  int CallCommandId(int command, int second) override;

 private:
  IMDrawCommandIdCall* m_owner;
};

// What a host derives from. Its owner keeps a registered object alive for as long as the
// controls may run commands: nothing unregisters it.
class IMDrawCommandIdCall {
 public:
  IMDrawCommandIdCall();
  IMDrawCommandIdCall(const IMDrawCommandIdCall&) = delete;
  IMDrawCommandIdCall& operator=(const IMDrawCommandIdCall&) = delete;
  virtual ~IMDrawCommandIdCall();
  virtual int CallCommandId(int command, int second) = 0;
  // Makes this object the control's runner of numbered commands, replacing any earlier one.
  void Regist();

 private:
  MDrawCommandIdCallImp* m_imp;
};
