#pragma once
// The named objects dictionary between the kit and the QyDb database: the layout dictionary
// through its own converter, application dictionaries through the generic dictionary copy,
// the raster image dictionary made on the QyDb side. Keys that begin with ACAD_ or ACDB_ and
// are none of the well-known ones are never copied.
#include "cadapi/database/QyDbDictionary.h"
#include "dwgbridge/sdk/OdDbDictionary.h"
#include "dwgbridge/sdk/OdDbLayout.h"
#include "platform/win/CString.h"

class KvOptDatabase;
class QyDbLayout;

class KvOptObjectsDictionary {
 public:
  // The read-content bits of the dictionary step.
  enum ReadFlag : uint32_t {
    kReadGroups = 0x20,
    kReadLayouts = 0x40,
    kReadMlineStyles = 0x80,
    kReadImages = 0x100,
    kReadApplications = 0x10000,
    kReadFast = 0x20000,
  };
  // The application under which layouts keep their paper margins as extended data.
  static constexpr const char* kMarginApp = "Kv5A347595-AE13-47C0-A5CD-458388691E2F";

  explicit KvOptObjectsDictionary(KvOptDatabase* converter) : m_converter(converter) {}
  virtual ~KvOptObjectsDictionary() = default;

  // False only when the QyDb root dictionary does not open; kit errors are not caught.
  bool Od2Qy();
  bool Qy2Od();

  // The layout dictionary (QyDb first, kit second). Always true.
  bool Od2Qy_LayoutDict(QyDbDictionary* qyDict, OdDbDictionary* odDict);
  bool Qy2Od_LayoutDict(QyDbDictionary* qyDict, OdDbDictionary* odDict);
  // Copies one open QyDb layout into an open kit layout; a kit error stops the copy there.
  bool Qy2Od_Layout(QyDbLayout* qyLayout, OdDbLayout* odLayout);
  // A new kit layout of the name, open for writing: made by the kit, else a bare layout
  // object under the QyDb layout's handle.
  OdDbLayoutPtr createOdLayout(OdDbDictionary* odDict, QyDbLayout* qyLayout, const OdString& name);

 private:
  KvOptDatabase* m_converter;
};
