#pragma once
// The database object through which header and system variable changes are undone. Before a
// variable changes, its old value is put into this object under a write open, so the undo
// controller records the object's state with that value; when undo reads the state back and
// closes the object, the object sets the variable to the recorded value and empties itself.
// The controller records every edit of this object (its id record carries the default-build
// flag), so each change can be undone on its own.
#include <cstdint>

#include "cadapi/runtime/QyDbObject.h"
#include "platform/win/CString.h"

class QyDbSysVarUndoObject : public QyDbObject {
  QYRX_DECLARE_MEMBERS(QyDbSysVarUndoObject)
 public:
  QyDbSysVarUndoObject() = default;
  // Frees the value.
  ~QyDbSysVarUndoObject() override;

  // Registered without the set-modify mark: the start-up table's form of rxInit.
  static void Register(LPCTSTR dxfName, short classNumber, LPCTSTR appName);

  // The base's fields, the name, then the value: 5017 when there is none, else its code and
  // the value by the code's result type.
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // Reads what dwgOutFields wrote; a name that does not come back leaves the name as it was.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  // Closed from write with a name and a value (and applying on close): sets the variable in
  // this object's database, then empties the object.
  void objectClose(const QyDbObject* closing) override;

  // Records the current value of the variable for undo before it changes: only while the
  // database records undo, and only when the value can be read.
  static void RecordOldValue(QyDbDatabase* database, LPCTSTR name);

  const CString& name() const { return m_name; }
  const resbuf* value() const { return m_value; }
  bool applyOnClose() const { return m_applyOnClose != 0; }

 private:
  void FreeValue();

  CString m_name;
  resbuf* m_value = nullptr;
  uint8_t m_applyOnClose = 1;
};
