/*
 * Turns the raw arguments of the custom functions into texts, colours, layers and object ids, and
 * writes their result items. A missing text or an entity that cannot be found comes back as an
 * empty text or a null id instead of an error, so callers test the result before going on. The
 * database is passed in or looked up on the call, and nothing is kept here between calls.
 */
#include "plugins/extools/ExToolsArguments.h"

#include <cstdint>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/common/KvCallerIds.h"

namespace extools {
namespace {

constexpr int32_t kNoCode = -10;

}  // namespace

CString ArgumentText(const KvResbuf* input) {
  CString text;
  if (input == nullptr || !input->AtString(0, text)) return CString();
  return text;
}

QyCmColor ColourOf(int value, QyDbDatabase* database) {
  if (value == kMissingInt) return database != nullptr ? database->cecolor() : QyCmColor();
  const auto v = static_cast<uint32_t>(value);
  // The lowest byte is red: 0x00FF8000 gives red 0, green 128 and blue 255. The top byte is
  // dropped.
  QyCmColor colour;
  colour.setColorMethod(QyCmColor::kByColor);
  colour.setRGB(static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF),
                static_cast<uint8_t>((v >> 16) & 0xFF));
  return colour;
}

QyDbObjectId LayerOf(const CString& name, QyDbDatabase* database) {
  if (name.IsEmpty()) return QyDbObjectId();
  return KplDbgUtils::addLayer(name.GetString(), QyDbObjectId::kNull, nullptr, database);
}

QyDbObjectId ResbufItemToObjectId(const KvResbuf* input) {
  QyDbObjectId id;
  if (input == nullptr) return id;
  if (input->ItemDataType(0) == KvRb::kString) {
    CString handle;
    if (!input->AtString(0, handle) || handle.IsEmpty()) return id;
    COcxDlg* control = KvDraw::GetCurOcxHandle();
    QyDbDatabase* database = control != nullptr ? KvDraw::GetDatabase(control) : nullptr;
    // A failed lookup returns a fresh null id, so whatever the conversion may have left in id does
    // not get out.
    if (database == nullptr ||
        KplDbgUtils::handleStrToObjId(database, handle.GetString(), id) != Qycore::eOk)
      return QyDbObjectId();
    return id;
  }
  // A number is only taken when it names a live object: it is never followed as an address.
  int64_t number = 0;
  int32_t small = 0;
  // The 64-bit id is tried first; failing that, a plain long is widened into number by the comma
  // expression, which yields true.
  if (input->AtObjectId(0, number) || (input->AtLong(0, small) && (number = small, true)))
    (void)KvCallerIds::FromCaller(number, id);
  return id;
}

QyDbDatabase* WorkingDatabase() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

void AddOutputDouble(KvResbuf* output, double value) { output->AddDouble(value, kNoCode); }
void AddOutputString(KvResbuf* output, const CString& text) {
  output->AddString(text.GetString(), kNoCode);
}

}  // namespace extools
