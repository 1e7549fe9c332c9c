#pragma once
// A drawing's system variables: eleven kept in typed fields (current layer, linetype, text
// style, colour, lineweight, the two linetype scales, insertion base, current layout, snap
// mode, pick box) and the others in a map from upper-case name to a result-buffer node whose
// type is the variable's type. Setters announce the change to the database before and after
// (the database records the old value for undo on the first announcement).
#include <cstdint>
#include <map>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"
#include "platform/win/CStringArray.h"
#include "platform/win/KvStringA.h"

class QyDbDatabase;

// What the table asks of the database that owns it.
class KvSysVarEvents {
 public:
  virtual ~KvSysVarEvents() = default;
  // The database's header events.
  virtual bool FireHeaderSysVarWillChange(LPCTSTR name) = 0;
  virtual bool FireHeaderSysVarChanged(LPCTSTR name, bool success) = 0;
  // Records the variable's value before a change when undo records.
  virtual void RecordOldValue(LPCTSTR /*name*/) {}
  // The pick box of the database's document; 0 without a document.
  virtual double PickBox() { return 0.0; }
  // The id of the database's dimension style "Standard"; null without one.
  virtual QyDbObjectId StandardDimStyleId() { return QyDbObjectId(); }
};

class KvDabebaseSystemVariable {
 public:
  static const TCHAR* const kCLAYER;
  static const TCHAR* const kCELTYPE;
  static const TCHAR* const kTEXTSTYLE;
  static const TCHAR* const kCELWEIGHT;
  static const TCHAR* const kLTSCALE;
  static const TCHAR* const kCELTSCALE;
  static const TCHAR* const kINSBASE;
  static const TCHAR* const kCLAYOUTNAME;
  static const TCHAR* const kOSMODE;
  static const TCHAR* const kSNAPUNIT;
  static const TCHAR* const kAUTOSNAP;
  static const TCHAR* const kDIMADEC;
  static const TCHAR* const kDIMALT;
  static const TCHAR* const kDIMALTTZ;
  static const TCHAR* const kDIMALTZ;
  static const TCHAR* const kDIMARCSYM;
  static const TCHAR* const kDIMAUNIT;
  static const TCHAR* const kDIMAZIN;
  static const TCHAR* const kDIMCLRD;
  static const TCHAR* const kDIMCLRE;
  static const TCHAR* const kDIMCLRT;
  static const TCHAR* const kDIMFRAC;
  static const TCHAR* const kDIMFXLON;
  static const TCHAR* const kDIMJUST;
  static const TCHAR* const kDIMLIM;
  static const TCHAR* const kDIMLWD;
  static const TCHAR* const kDIMLWE;
  static const TCHAR* const kDIMSAH;
  static const TCHAR* const kDIMSD1;
  static const TCHAR* const kDIMSD2;
  static const TCHAR* const kDIMSE1;
  static const TCHAR* const kDIMSE2;
  static const TCHAR* const kDIMSOXD;
  static const TCHAR* const kDIMTFILLCLR;
  static const TCHAR* const kDIMTIH;
  static const TCHAR* const kDIMTIX;
  static const TCHAR* const kDIMTMOVE;
  static const TCHAR* const kDIMTOL;
  static const TCHAR* const kDIMTZIN;
  static const TCHAR* const kDIMUPT;
  static const TCHAR* const kDIMZIN;
  static const TCHAR* const kDYNINPUT;
  static const TCHAR* const kGRIDMODE;
  static const TCHAR* const kLWDISPLAY;
  static const TCHAR* const kORTHOMODE;
  static const TCHAR* const kPDMODE;
  static const TCHAR* const kUSERI1;
  static const TCHAR* const kUSERI2;
  static const TCHAR* const kUSERI3;
  static const TCHAR* const kUSERI4;
  static const TCHAR* const kUSERI5;
  static const TCHAR* const kWIPEOUTFRAME;
  static const TCHAR* const kDIMASO;
  static const TCHAR* const kDIMFXL;
  static const TCHAR* const kDIMSHO;
  static const TCHAR* const kDIMTAD;
  static const TCHAR* const kDIMTFILL;
  static const TCHAR* const kDIMTOFL;
  static const TCHAR* const kDIMTOH;
  static const TCHAR* const kDIMTOLJ;
  static const TCHAR* const kDYNTRACE;
  static const TCHAR* const kPICKSTYLE;
  static const TCHAR* const kDIMALTD;
  static const TCHAR* const kDIMALTTD;
  static const TCHAR* const kDIMALTU;
  static const TCHAR* const kDIMASSOC;
  static const TCHAR* const kDIMLUNIT;
  static const TCHAR* const kDIMATFIT;
  static const TCHAR* const kDIMTDEC;
  static const TCHAR* const kDIMDEC;
  static const TCHAR* const kDIMDSEP;
  static const TCHAR* const kDIMALTRND;
  static const TCHAR* const kDIMDLE;
  static const TCHAR* const kDIMRND;
  static const TCHAR* const kDIMTM;
  static const TCHAR* const kDIMTP;
  static const TCHAR* const kDIMTSZ;
  static const TCHAR* const kDIMTVP;
  static const TCHAR* const kPDSIZE;
  static const TCHAR* const kUSERR1;
  static const TCHAR* const kUSERR2;
  static const TCHAR* const kUSERR3;
  static const TCHAR* const kUSERR4;
  static const TCHAR* const kUSERR5;
  static const TCHAR* const kUCS01;
  static const TCHAR* const kUCS02;
  static const TCHAR* const kUCS03;
  static const TCHAR* const kUCS10;
  static const TCHAR* const kUCS12;
  static const TCHAR* const kUCS13;
  static const TCHAR* const kUCS20;
  static const TCHAR* const kUCS21;
  static const TCHAR* const kUCS23;
  static const TCHAR* const kUCS30;
  static const TCHAR* const kUCS31;
  static const TCHAR* const kUCS32;
  static const TCHAR* const kDIMLFAC;
  static const TCHAR* const kDIMSCALE;
  static const TCHAR* const kDIMTFAC;
  static const TCHAR* const kUCS00;
  static const TCHAR* const kUCS11;
  static const TCHAR* const kUCS22;
  static const TCHAR* const kUCS33;
  static const TCHAR* const kDIMEXO;
  static const TCHAR* const kDIMCEN;
  static const TCHAR* const kDIMGAP;
  static const TCHAR* const kLWSCALE;
  static const TCHAR* const kDIMASZ;
  static const TCHAR* const kDIMEXE;
  static const TCHAR* const kDIMTXT;
  static const TCHAR* const kDIMDLI;
  static const TCHAR* const kDIMJOGANG;
  static const TCHAR* const kPOLARANG;
  static const TCHAR* const kDIMALTF;
  static const TCHAR* const kDIMAPOST;
  static const TCHAR* const kDIMPOST;
  static const TCHAR* const kUSERS1;
  static const TCHAR* const kUSERS2;
  static const TCHAR* const kUSERS3;
  static const TCHAR* const kUSERS4;
  static const TCHAR* const kUSERS5;
  static const TCHAR* const kCTAB;
  static const TCHAR* const kDWGCODEPAGE;
  static const TCHAR* const kDIMBLK;
  static const TCHAR* const kDIMBLK1;
  static const TCHAR* const kDIMBLK2;
  static const TCHAR* const kDIMLDRBLK;
  static const TCHAR* const kDIMLTEX1;
  static const TCHAR* const kDIMLTEX2;
  static const TCHAR* const kDIMLTYPE;
  static const TCHAR* const kDIMSTYLE;
  static const TCHAR* const kDIMTXSTY;
  static const TCHAR* const kUCS;

  explicit KvDabebaseSystemVariable(QyDbDatabase* database, KvSysVarEvents* events = nullptr);
  KvDabebaseSystemVariable(const KvDabebaseSystemVariable&) = delete;
  KvDabebaseSystemVariable& operator=(const KvDabebaseSystemVariable&) = delete;
  virtual ~KvDabebaseSystemVariable();

  // The stored node; null for an unknown name (names match exactly).
  const resbuf* GetSysVar(LPCTSTR name) const;
  // False for an unknown name (unless auto-create is on) or a value of another type.
  bool SetSysVar(LPCTSTR name, const resbuf* value, bool fireEvents);
  bool SetSysVar(LPCTSTR name, LPCTSTR value);
  bool SetSysVar(LPCTSTR name, double value);
  bool SetSysVar(LPCTSTR name, int32_t value, bool fireEvents);
  bool SetSysVar(LPCTSTR name, int value);
  bool SetSysVar(LPCTSTR name, bool value);
  bool SetSysVar(LPCTSTR name, const QyGePoint3d& value, bool fireEvents);
  bool SetSysVar(LPCTSTR name, const QyGePoint2d& value, bool fireEvents);
  bool SetSysVar(LPCTSTR name, const QyDbObjectId& value);
  // False for an unknown name or a stored type outside the ones each accepts.
  bool GetSysVar(LPCTSTR name, bool& value) const;
  bool GetSysVar(LPCTSTR name, int& value) const;
  bool GetSysVar(LPCTSTR name, QyGePoint3d& value) const;
  bool GetSysVar(LPCTSTR name, QyGePoint2d& value) const;
  bool GetSysVar(LPCTSTR name, double& value) const;
  bool GetSysVar(LPCTSTR name, CString& value) const;
#ifdef KV_SERVER_FAMILY
  // A text variable into the narrow string; false (the text untouched) for a variable that
  // is missing or holds no text.
  bool GetSysVar(const char* name, KvStringA& value) const {
    CString text;
    if (!GetSysVar(name, text)) return false;
    value = KvStringA(text.GetString());
    return true;
  }
#endif
  bool GetSysVar(LPCTSTR name, QyDbObjectId& value) const;
  LPCTSTR GetStringSysVar(LPCTSTR name) const;
  // The eleven field names, then the map's names in order.
  void GetAllSysVarName(CStringArray& names) const;

  QyDbObjectId GetCurLayerId() const { return m_layer; }
  void SetCurLayerId(const QyDbObjectId& id);
  QyDbObjectId GetCurLineTypeId() const { return m_linetype; }
  void SetCurLineTypeId(const QyDbObjectId& id);
  QyDbObjectId GetCurTextStyleId() const { return m_textStyle; }
  void SetCurTextStyleId(const QyDbObjectId& id);
  QyCmColor GetCurColor() const { return m_color; }
  void SetCurColor(const QyCmColor& color);
  int32_t GetLineWeight() const { return m_lineWeight; }
  void SetLineWeight(int32_t weight);
  double GetLTSCALE() const { return m_ltscale; }
  void SetLTSCALE(double scale);
  double celtscale() const { return m_celtscale; }
  void setCeltscale(double scale);
  QyGePoint3d GetINSBASE() const { return m_insbase; }
  void SetINSBASE(const QyGePoint3d& base);
  QyDbObjectId GetCurLayoutId() const { return m_layout; }
  void SetCurLayoutId(const QyDbObjectId& id);
  int32_t GetOSmode() const { return m_osmode; }
  void SetOSmode(int32_t mode);
  QyDbObjectId GetZeroLayerId() const { return m_zeroLayer; }
  void SetZeroLayerId(const QyDbObjectId& id) { m_zeroLayer = id; }
  double GetPickBox() const;
  void SetPickBox(double) {}

  // The cached UCS matrix, re-read from the sixteen UCS entries when they changed.
  const QyGeMatrix3d* getUcsMatrix();
  void setUcsMatrix(const QyGeMatrix3d& matrix);
  void synchUcsMatrix();
  // The Windows code page of DWGCODEPAGE (cached until DWGCODEPAGE changes).
  int32_t GetCodePage();

  bool FireHeaderSysVarWillChange(LPCTSTR name, bool record);
  bool FireHeaderSysVarChanged(LPCTSTR name, bool flag);

  // The map as a chain of (1000 name, value) pairs; null when empty. The caller frees it.
  resbuf* GetInnerExData() const;
  // Takes such a chain back (names not in the map are created; GETPOINTESTATUS is skipped).
  void SetInnerExData(const resbuf* chain);

  bool fireEvents() const { return m_fireEvents; }
  void setFireEvents(bool on) { m_fireEvents = on; }
  bool autoCreate() const { return m_autoCreate; }
  void setAutoCreate(bool on) { m_autoCreate = on; }
  QyDbDatabase* database() const { return m_database; }

 private:
  template <class T>
  void SetField(LPCTSTR name, T& field, const T& value);

  QyDbObjectId m_layer;
  QyDbObjectId m_linetype;
  QyDbObjectId m_textStyle;
  QyCmColor m_color;
  int32_t m_lineWeight = 0;
  double m_ltscale = 1.0;
  double m_celtscale = 1.0;
  QyGePoint3d m_insbase{0, 0, 0};
  QyDbObjectId m_zeroLayer;
  QyDbObjectId m_layout;
  QyDbDatabase* m_database;
  KvSysVarEvents* m_events;
  int32_t m_osmode;
  std::map<CString, resbuf*> m_variables;
  bool m_fireEvents = true;
  bool m_autoCreate = false;
  int32_t m_codePage = -1;
  QyGeMatrix3d m_ucs;
  bool m_ucsStale = false;
};

// Keeps the table's reactors uninformed while it lives.
class KvDabebaseSystemVariableNoFireEvent {
 public:
  explicit KvDabebaseSystemVariableNoFireEvent(KvDabebaseSystemVariable* table)
      : m_table(table), m_saved(table->fireEvents()) {
    table->setFireEvents(false);
  }
  ~KvDabebaseSystemVariableNoFireEvent() { m_table->setFireEvents(m_saved); }
  KvDabebaseSystemVariableNoFireEvent(const KvDabebaseSystemVariableNoFireEvent&) = delete;
  KvDabebaseSystemVariableNoFireEvent& operator=(const KvDabebaseSystemVariableNoFireEvent&) =
      delete;

 private:
  KvDabebaseSystemVariable* m_table;
  bool m_saved;
};

// Lets the general setter create unknown names while it lives.
class KvDabebaseSystemVariableAutoCreateSysVar {
 public:
  explicit KvDabebaseSystemVariableAutoCreateSysVar(KvDabebaseSystemVariable* table)
      : m_table(table), m_saved(table->autoCreate()) {
    table->setAutoCreate(true);
  }
  ~KvDabebaseSystemVariableAutoCreateSysVar() { m_table->setAutoCreate(m_saved); }
  KvDabebaseSystemVariableAutoCreateSysVar(const KvDabebaseSystemVariableAutoCreateSysVar&) =
      delete;
  KvDabebaseSystemVariableAutoCreateSysVar& operator=(
      const KvDabebaseSystemVariableAutoCreateSysVar&) = delete;

 private:
  KvDabebaseSystemVariable* m_table;
  bool m_saved;
};
