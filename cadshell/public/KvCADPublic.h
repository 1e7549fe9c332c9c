#pragma once
// Keeps the program's interface for the plug-ins. The program registers it at start-up and
// never deletes it; null until then.
class IKvKvCADPublic;

class KvCADPublic {
 public:
  static KvCADPublic* getInstance();

  // A later registration replaces an earlier one; null forgets it.
  void Regist(IKvKvCADPublic* host) { m_host = host; }
  IKvKvCADPublic* GetPublic() const { return m_host; }
  // Whether a newer version is offered: this build looks for none, so only a test that says
  // otherwise makes it true.
  bool checkNeedUpata() const { return m_needUpdateForTest; }
  void SetNeedUpataForTest(bool need) { m_needUpdateForTest = need; }

 private:
  KvCADPublic() = default;
  IKvKvCADPublic* m_host = nullptr;
  bool m_needUpdateForTest = false;
};
