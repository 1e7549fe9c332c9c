#pragma once
// The items a record wrote into a memory filer, spelt out one token each, so that a test can
// pin a record's filing format (which items, of which kind, in which order) to a fixed text.
// Tokens: s<short> l<long> r<real> t"<text>" p(<x>,<y>,<z>) id<code>:<old id> ?<code>.
#include <cstdio>
#include <string>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector2d.h"
#include "geometry/api/QyGeVector3d.h"

namespace KvTest {

inline std::string FiledReal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// Texts are written in plain ASCII by the tests, so each character stands for itself in both
// families.
inline std::string FiledItems(const QyDbDwgFiler& filer) {
  std::string out;
  for (const resbuf* node = filer.firstItem(); node != nullptr; node = node->rbnext) {
    if (!out.empty()) out += ' ';
    switch (node->restype) {
      case 1070:
        out += 's' + std::to_string(node->resval.rint);
        break;
      case 1071:
        out += 'l' + std::to_string(node->resval.rlong);
        break;
      case 1040:
        out += 'r' + FiledReal(node->resval.rreal);
        break;
      case 1000:
        out += "t\"";
        for (const TCHAR* c = node->resval.rstring; c != nullptr && *c != 0; ++c)
          out += static_cast<char>(*c);
        out += '"';
        break;
      case 1010:
        out += "p(" + FiledReal(node->resval.rpoint[0]) + ',' + FiledReal(node->resval.rpoint[1]) +
               ',' + FiledReal(node->resval.rpoint[2]) + ')';
        break;
      default:
        if (KvRb::IsIdCode(node->restype)) {
          out +=
              "id" + std::to_string(-node->restype) + ':' + std::to_string(node->resval.mnLongPtr);
        } else {
          out += '?' + std::to_string(node->restype);
        }
        break;
    }
  }
  return out;
}

// Each call gives its field a value of its own, told apart from the fields before it by the
// running number `n`, so that a stream with two fields swapped no longer matches. Flags take
// turns, so that neighbouring flags differ.
inline void Vary(int& n, double& value) { value = ++n + 0.5; }
inline void Vary(int& n, float& value) { value = static_cast<float>(++n) + 0.25f; }
inline void Vary(int& n, int32_t& value) { value = ++n; }
inline void Vary(int& n, int16_t& value) { value = static_cast<int16_t>(++n); }
inline void Vary(int& n, uint16_t& value) { value = static_cast<uint16_t>(++n); }
inline void Vary(int& n, bool& value) { value = ++n % 2 == 1; }
inline void Vary(int& n, CString& value) { value.Format(_T("t%d"), ++n); }
// A true colour with red and blue alike: the two families differ in their palettes and in the
// order of red and blue in the colour word.
inline void Vary(int& n, QyCmColor& value) {
  ++n;
  value.setRGB(static_cast<uint8_t>(n), static_cast<uint8_t>(n + 1), static_cast<uint8_t>(n));
}
inline void Vary(int& n, QyGePoint2d& value) {
  value = QyGePoint2d(n + 1, n + 2);
  n += 2;
}
inline void Vary(int& n, QyGeVector2d& value) {
  value = QyGeVector2d(n + 1, n + 2);
  n += 2;
}
inline void Vary(int& n, QyGePoint3d& value) {
  value = QyGePoint3d(n + 1, n + 2, n + 3);
  n += 3;
}
inline void Vary(int& n, QyGeVector3d& value) {
  value = QyGeVector3d(n + 1, n + 2, n + 3);
  n += 3;
}
// Ids stay null: a record outside a database has nothing to point at.
inline void Vary(int&, QyDbObjectId&) {}
template <class... Fields>
void VaryAll(int& n, Fields&... fields) {
  (Vary(n, fields), ...);
}

// The items `record` writes at `version`, and the items a fresh record of its class writes
// after reading those: both must be the same for a read that takes back what was written.
template <class Record>
std::string FiledItemsOf(const Record& record, int version, std::string* again = nullptr) {
  QyDbDwgFiler filer(QyDb::kCopyFiler, static_cast<QyDb::QyDbKvEntityVersion>(version));
  record.dwgOutFields(&filer);
  const std::string items = FiledItems(filer);
  if (again != nullptr) {
    filer.seek(0, 0);
    Record copy;
    copy.dwgInFields(&filer);
    QyDbDwgFiler second(QyDb::kCopyFiler, static_cast<QyDb::QyDbKvEntityVersion>(version));
    copy.dwgOutFields(&second);
    *again = FiledItems(second);
  }
  return items;
}

}  // namespace KvTest
