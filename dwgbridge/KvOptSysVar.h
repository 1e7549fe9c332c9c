#pragma once
// The header variables between the kit database and the QyDb database's system variables.
// Until its conversion is written it converts nothing and answers true, so the conversion
// order around it runs as it will.
class KvOptDatabase;
class KvDabebaseSystemVariable;

class KvOptSysVar {
 public:
  KvOptSysVar(KvOptDatabase* converter, KvDabebaseSystemVariable* variables)
      : m_converter(converter), m_variables(variables) {}
  virtual ~KvOptSysVar() = default;

  bool Od2Qy();
  bool Qy2Od();
  KvDabebaseSystemVariable* variables() const { return m_variables; }

 private:
  KvOptDatabase* m_converter;
  KvDabebaseSystemVariable* m_variables;
};
