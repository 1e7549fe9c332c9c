#pragma once
// The dimension variables one build of a dimension block reads. At the start of a build the
// effective value of every variable (the dimension style's value, replaced by the dimension's
// own override where it has one) is gathered into one fixed table, so that the layout, the
// text formatting and the arrowheads never ask the dimension or its style again while they
// work. Nothing of the table is kept once the build ends.
#include <cstdint>
#include <map>

#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/dimension/DimVarRow.h"
#include "platform/win/CString.h"

class QyDbDatabase;
class QyDbDimension;

// The rows in their fixed order; every step reads a row by its position.
enum DimVar : int {
  kDIMADEC,
  kDIMALT,
  kDIMALTD,
  kDIMALTF,
  kDIMALTTD,
  kDIMALTTZ,
  kDIMALTU,
  kDIMALTZ,
  kDIMAPOST,
  kDIMASO,
  kDIMASZ,
  kDIMAUNIT,
  kDIMBLK,
  kDIMBLK1,
  kDIMBLK2,
  kDIMCEN,
  kDIMCLRD,
  kDIMCLRE,
  kDIMCLRT,
  kDIMDEC,
  kDIMDLE,
  kDIMDLI,
  kDIMEXE,
  kDIMEXO,
  kDIMFIT,
  kDIMGAP,
  kDIMJUST,
  kDIMLDRBLK,
  kDIMLFAC,
  kDIMLIM,
  kDIMPOST,
  kDIMRND,
  kDIMSAH,
  kDIMSCALE,
  kDIMSD1,
  kDIMSD2,
  kDIMSE1,
  kDIMSE2,
  kDIMSHO,
  kDIMSOXD,
  kDIMSTYLE,
  kDIMTAD,
  kDIMTDEC,
  kDIMTFAC,
  kDIMTIH,
  kDIMTIX,
  kDIMTM,
  kDIMTOFL,
  kDIMTOH,
  kDIMTOL,
  kDIMTOLJ,
  kDIMTP,
  kDIMTSZ,
  kDIMTVP,
  kDIMTXSTY,
  kDIMTXT,
  kDIMZIN,
  kDIMUNIT,
  kDIMUPT,
  kDIMTZIN,
  kDIMFRAC,
  kDIMLUNIT,
  kDIMATFIT,
  kDIMTMOVE,
  kDIMAZIN,
  kDIMALTRND,
  kDIMDSEP,
  kDIMLWD,
  kDIMLWE,
  kDIMFXLON,
  kDIMFXL,
  kDimVarCount
};

class KvDimVarTable {
 public:
  static constexpr int kCapacity = 100;
  using CodeIndex = std::map<int16_t, int>;

  // Names, codes and types of the rows in table order, every value cleared, and the code
  // index holding every row under its group code.
  void Init();

  DimVarRow& operator[](int row) { return m_rows[row]; }
  const DimVarRow& operator[](int row) const { return m_rows[row]; }
  double Real(int row) const { return m_rows[row].realValue; }
  int32_t Int(int row) const { return m_rows[row].intValue; }
  const CString& Text(int row) const { return m_rows[row].textValue; }
  CodeIndex& codeIndex() { return m_codes; }
  const CodeIndex& codeIndex() const { return m_codes; }

 private:
  DimVarRow m_rows[kCapacity];
  CodeIndex m_codes;
};

// Fills the table for the dimension: first from its dimension style (nothing at all when the
// style cannot be opened), then DIMFIT and DIMUNIT, then the dimension's overrides and its
// pending arrowhead names, and the derived pair once more. The database is the one the block
// is built in. Failures leave rows as they were.
void LoadDimensionVariables(const QyDbDimension* dimension, KvDimVarTable& table,
                            QyDbDatabase* database);

// The name of the block record whose handle the text holds; empty when the text is empty, the
// handle is unknown or its object is no block record.
CString BlockNameFromHandle(const CString& text, QyDbDatabase* database);

// DIMFIT from DIMTMOVE and DIMATFIT, DIMUNIT from DIMLUNIT and DIMFRAC.
void DeriveDimFitAndUnit(KvDimVarTable& table);
