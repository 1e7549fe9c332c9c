/*
 * Translates between a list of values addressed by position and a multi-line text. One function
 * fills a text from such a list before the editor runs, the other appends the confirmed values
 * afterwards. Both keep the order contents, height, colour, style name; the dialog flag exists on
 * input only, so a reply has four items where a full request has five.
 */
#include "plugins/propedit/ShowMTextDialogFunction.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"

namespace KvPropEdit {

namespace {

void ApplyStyleName(const CString& name, QyDbMText& text) {
  QyDbDatabase* database = Kv::qydbCurDwg();
  if (database == nullptr || name.IsEmpty()) return;
  // The style table is that of the current drawing, because the text being filled may itself
  // belong to no database.
  QyDbObjectPointer<QyDbTextStyleTable> table(database->textStyleTableId(), QyDb::kForRead);
  if (table.openStatus() != Qycore::eOk) return;
  QyDbObjectId style;
  if (table->getAt(name.GetString(), style) == Qycore::eOk && style.isValid())
    (void)text.setTextStyle(style);
}

}  // namespace

void ReadMTextDialogInput(const KvResbuf& input, QyDbMText& text, bool& dialogFlag) {
  CString contents;
  if (input.AtString(0, contents)) (void)text.setContents(contents.GetString());
  double height = 0;
  if (input.AtDouble(1, height)) (void)text.setTextHeight(height);
  int32_t color = 0;
  if (input.AtLong(2, color)) (void)text.setColorIndex(static_cast<uint16_t>(color), true);
  CString style;
  if (input.AtString(3, style)) ApplyStyleName(style, text);
  int32_t flag = 0;
  // A missing item gives false, and a listed number counts as set unless it is 0, so 2 also gives
  // true.
  dialogFlag = input.AtLong(4, flag) && flag != 0;
}

void WriteMTextDialogReply(const QyDbMText& text, KvResbuf& output) {
  output.AddString(text.contents().GetString(), KvResbuf::kNoCode);
  output.AddDouble(text.textHeight(), KvResbuf::kNoCode);
  output.AddLong(text.colorIndex(), KvResbuf::kNoCode);
  const QyDbObjectId style = text.textStyle();
  const CString name =
      style.isNull() ? CString() : KplDbgUtils::getSymbolTableRecordName(style, true);
  // A text without a style still adds an empty string, which keeps the reply at four items.
  output.AddString(name.GetString(), KvResbuf::kNoCode);
}

}  // namespace KvPropEdit
