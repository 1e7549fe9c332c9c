#pragma once
// The named objects dictionary (groups, layouts, multiline styles, images and the other entries)
// between the kit and the QyDb database. Until its conversion is written it converts nothing and
// answers true, so the conversion order around it runs as it will.
class KvOptDatabase;

class KvOptObjectsDictionary {
 public:
  explicit KvOptObjectsDictionary(KvOptDatabase* converter) : m_converter(converter) {}
  virtual ~KvOptObjectsDictionary() = default;

  bool Od2Qy();
  bool Qy2Od();

 private:
  KvOptDatabase* m_converter;
};
