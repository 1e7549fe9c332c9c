// The desktop family's part of the global module functions: the entity classes' names from the
// language table, QR symbols and the base library's code-page conversions.
#include "cadapi/global/KvGlobalModule.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/core/KvChineseCode.h"
#include "cadapi/qrencoder/KvQrEncoder.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxClass.h"
#include "kernel/desktop/KvLanguage.h"

namespace Kv {

void SetClassNamesFromLanguage() {
  struct Row {
    const char* key;
    const TCHAR* className;
  };
  // The ordinate dimension has no key of its own among the language texts of the entity names;
  // it takes "ID_ARX_ORDINATEDIM".
  static const Row kRows[] = {
      {"ID_ARX_LINE", _T("QyDbLine")},
      {"ID_ARX_CIRCLE", _T("QyDbCircle")},
      {"ID_ARX_ARC", _T("QyDbArc")},
      {"ID_ARX_POLYLINE", _T("QyDbPolyline")},
      {"ID_ARX_ELLIPSE", _T("QyDbEllipse")},
      {"ID_ARX_SPLINE", _T("QyDbSpline")},
      {"ID_ARX_XLINE", _T("QyDbXline")},
      {"ID_ARX_TEXT", _T("QyDbText")},
      {"ID_ARX_ATTTEXT", _T("QyDbAttribute")},
      {"ID_ARX_ATTDEF", _T("QyDbAttributeDefinition")},
      {"ID_ARX_PROXY_ENTITY", _T("QyDbProxyEntity")},
      {"ID_ARX_IMAGE", _T("QyDbImage")},
      {"ID_ARX_IMAGE", _T("QyDbRasterImage")},
      {"ID_ARX_INSERT", _T("QyDbBlockReference")},
      {"ID_ARX_HATCH", _T("QyDbHatch")},
      {"ID_ARX_MTEXT", _T("QyDbMText")},
      {"ID_ARX_ROTATEDDIMENSION", _T("QyDbRotatedDimension")},
      {"ID_ARX_ALIGNEDDIMENSION", _T("QyDbAlignedDimension")},
      {"ID_ARX_DIAMETRICDIM", _T("QyDbDiametricDimension")},
      {"ID_ARX_RADIALDIM", _T("QyDbRadialDimension")},
      {"ID_ARX_ARCDIM", _T("QyDbArcDimension")},
      {"ID_ARX_ORDINATEDIM", _T("QyDbOrdinateDimension")},
      {"ID_ARX_POINT", _T("QyDbPoint")},
      {"ID_ARX_VIEWPORT", _T("QyDbViewport")},
  };
  for (const Row& row : kRows) {
    QyRxClass* cls = ClassDictionaryAt(CString(row.className));
    if (cls == nullptr) continue;  // a class this build does not have
    const CStringW text = GetLanguageString(row.key, L"");
    if (!text.IsEmpty()) cls->setAppName(CString(text));
  }
}

bool QREncode(CString text, bool useBytesAsIs, unsigned char*& modules, int& width, int& stride) {
  width = 0;
  modules = nullptr;
  const CStringA ansi(text);
  const char* bytes = ansi.GetString();
  int length = ansi.GetLength();
  char* utf8 = nullptr;
  if (!useBytesAsIs) {
    int utf8Length = 0;
    KvChineseCode::GB2312ToUTF_8(utf8, bytes, length, &utf8Length);
    bytes = utf8;
    length = utf8Length;
  }
  stride = KvQrEncoder::kMaxSide;
  // The encoder's matrices make it large for a stack frame.
  auto encoder = std::make_unique<KvQrEncoder>();
  if (bytes != nullptr && length > 0 && encoder->EncodeText(bytes, length) == 1) {
    constexpr size_t kBytes = KvQrEncoder::kMaxSide * KvQrEncoder::kMaxSide;
    modules = static_cast<unsigned char*>(std::malloc(kBytes));
    if (modules != nullptr) {
      // The encoder keeps columns; callers get rows.
      for (int row = 0; row < KvQrEncoder::kMaxSide; ++row)
        for (int column = 0; column < KvQrEncoder::kMaxSide; ++column)
          modules[row * KvQrEncoder::kMaxSide + column] =
              encoder->matrix()[column * KvQrEncoder::kMaxSide + row];
      width = encoder->side();
    }
  }
  delete[] utf8;
  return modules != nullptr;
}

void Gb2312ToUnicode(wchar_t* out, const char* in) { KvChineseCode::Gb2312ToUnicode(out, in); }

void GB2312ToUTF_8(char*& out, const char* in, int length, int* outLength) {
  KvChineseCode::GB2312ToUTF_8(out, in, length, outLength);
}

void UnicodeToGB2312(char* out, wchar_t ch) { KvChineseCode::UnicodeToGB2312(out, ch); }

void UTF_8ToGB2312(std::string& out, char* in, int length) {
  KvChineseCode::UTF_8ToGB2312(out, in, length);
}
}  // namespace Kv
