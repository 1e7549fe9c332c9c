#pragma once
// A resource module that a definition file names, read as data: a table file of the resource
// folder under the module's completed name, never a library that is loaded and run. Its first
// row is "KvDrawResourceModule"; every other row is (id or name, "picture file"), the picture
// (PNG, JPEG or BMP) named below the table's folder. The bars take their icons from it by
// number (the low 16 bits) or by name (without regard to case).
#include <map>
#include <memory>
#include <string>

#include "platform/ui/UiResources.h"
#include "platform/win/CString.h"

class KvBarResourceModule {
 public:
  // The module of the completed name in the folder; null when there is no table of that name
  // or it is not a resource table. Pictures that cannot be read are left out.
  static std::unique_ptr<KvBarResourceModule> Load(const CString& folder,
                                                   const CString& versionedName);

  // The picture of a bitmap resource given as written in a definition file: a number by the
  // number test, else a name. Null when the module has none.
  const UiImage* Bitmap(const CString& resource) const;
  const CString& Name() const { return m_name; }

 private:
  CString m_name;
  std::map<unsigned int, UiImage> m_byNumber;
  std::map<std::wstring, UiImage> m_byName;
};

// A picture file read whole into pixels; false when it cannot be read or decoded.
bool KvBarReadPicture(const std::string& nativePath, UiImage& image);
