#pragma once
// What the display's list of temporary objects holds for a host's dynamic draw object: it draws
// by calling the owner's Draw. The owner keeps it (the list never deletes it) and it stands for
// no other object.
#include "kernel/desktop/KvTempDisplayObject.h"

class CKvDrawDynamicDrawObject;
class COcxDlg;

class CKvDrawDynamicDrawObjectImp : public KvTempDisplayObject {
  KV_DECLARE_DYNAMIC(CKvDrawDynamicDrawObjectImp)

 public:
  // Bound to the display the control shows when it is made.
  CKvDrawDynamicDrawObjectImp(CKvDrawDynamicDrawObject* owner, COcxDlg* control,
                              void* displayHandle)
      : KvTempDisplayObject(displayHandle), m_owner(owner), m_control(control) {}

  CKvDrawDynamicDrawObject* Owner() const { return m_owner; }
  COcxDlg* Control() const { return m_control; }
  void Draw(CDC* dc) override;

 private:
  CKvDrawDynamicDrawObject* m_owner;
  COcxDlg* m_control;
};
