#pragma once
// The named objects dictionary between the kit and the QyDb database: the group, layout,
// multiline style and raster image dictionaries through their own converters, application
// dictionaries through the generic dictionary copy. Keys that begin with ACAD_ or ACDB_ and
// are none of the four well-known ones are never copied.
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

  // The well-known dictionaries (QyDb first, kit second), each always true. A new QyDb
  // object the dictionary refuses is deleted, and the entry of its key (of its class) is
  // filled instead when there is one. The server's API has no groups or multiline styles:
  // there those two convert nothing.
  bool Od2Qy_GroupDict(QyDbDictionary* qyDict, OdDbDictionary* odDict);
  bool Qy2Od_GroupDict(QyDbDictionary* qyDict, OdDbDictionary* odDict);
  bool Od2Qy_MlineStyleDict(QyDbDictionary* qyDict, OdDbDictionary* odDict);
  bool Qy2Od_MlineStyleDict(QyDbDictionary* qyDict, OdDbDictionary* odDict);
  bool Od2Qy_ImageDict(QyDbDictionary* qyDict, OdDbDictionary* odDict);
  bool Qy2Od_ImageDict(QyDbDictionary* qyDict, OdDbDictionary* odDict);
  // Reading: the path an image definition gets. A path whose file is missing (and that is no
  // web address) becomes the file of its name in the drawing folder, but only when that file
  // is there; otherwise it stays as it is.
  static CString ImagePathOd2Qy(const CString& path, const CString& drawingFolder);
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
