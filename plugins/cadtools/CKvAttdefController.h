#pragma once
// The enhanced attribute editor of one block reference: it reads the reference's attributes
// into rows, shows the editor dialog over them and writes the rows back on Apply or OK.
#include <map>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"
#include "plugins/cadtools/AttributeRow.h"

namespace cadtools {

class CKvProOpDialog;
class CKvProperty;
class CKvPropertyDialog;
class CKvTextOptionDialog;

class CKvAttdefController {
 public:
  explicit CKvAttdefController(const QyDbObjectId& reference);
  virtual ~CKvAttdefController();
  CKvAttdefController(const CKvAttdefController&) = delete;
  CKvAttdefController& operator=(const CKvAttdefController&) = delete;

  // The attribute page moved to another row: the text page shows it; "应用" is disabled.
  virtual void rowChanged();
  // A page changed a row: "应用" is enabled.
  virtual void modified();
  // Writes every row to its attribute, refreshes the pages, disables "应用" and regenerates.
  virtual void apply();
  // Reads the rows; false when the id is not a block reference's.
  virtual bool collect();

  // Collects, then runs the dialog modally; false when nothing could be collected.
  bool run();

  const CString& title() const { return m_title; }
  std::vector<AttributeRow>& rows() { return m_rows; }
  int& currentRow() { return m_current; }
  AttributeRow* current();
  const std::map<CString, QyDbObjectId>& textStyles() const { return m_styles; }
  CKvProOpDialog* dialog() const { return m_dialog; }

 private:
  void EnableApply(bool enable);

  CString m_title;
  int m_current = 0;
  std::vector<AttributeRow> m_rows;
  QyDbObjectId m_reference;
  std::map<CString, QyDbObjectId> m_styles;
  CKvProperty* m_sheet = nullptr;
  CKvProOpDialog* m_dialog = nullptr;
  CKvPropertyDialog* m_attributePage = nullptr;
  CKvTextOptionDialog* m_textPage = nullptr;
};

// "Kv_BlockProperties": the editor for the block reference whose old id is the first argument
// (type -8000); taken only when it names a live object of the working database.
void BlockPropertiesCommand();

}  // namespace cadtools
