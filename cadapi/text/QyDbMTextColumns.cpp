/*
 * Files a text's columns and mask as one optional run of items, led by a marker string. The writer
 * emits nothing when both structs hold their defaults, and the reader peeks for the marker to tell
 * which case it has. Fields carry no tags, so the writer and the reader must keep the same order
 * and types.
 */
#include "cadapi/text/QyDbMTextColumns.h"

#include "cadapi/runtime/QyDbDwgFiler.h"

namespace {

// The text item that opens the columns and the mask in a text's data.
constexpr const TCHAR* kColumnsItem = _T("MTEXT_COLUMNS_MASK");

// Compares with default-constructed structs, so a changed default also changes what is left out.
// One differing field is enough to file everything: a scale of 2.0 with flags 0 still counts as
// not plain.
bool Plain(const QyDbMTextColumns& c, const QyDbMTextBackground& b) {
  const QyDbMTextColumns none;
  const QyDbMTextBackground noMask;
  return c.type == none.type && c.count == none.count && c.width == none.width &&
         c.gutter == none.gutter && c.definedHeight == none.definedHeight &&
         c.autoHeight == none.autoHeight && c.reversed == none.reversed && c.heights.empty() &&
         b.flags == noMask.flags && b.color == noMask.color && b.scale == noMask.scale;
}

// Whether the next item opens the columns, read past it when it does; otherwise the read is
// undone, the next item being another object's or the data's end.
bool OpensColumns(QyDbDwgFiler* filer) {
  if (filer->isEnd()) return false;
  const int64_t left = filer->itemsLeft();
  const TCHAR* text = nullptr;
  const bool opens =
      filer->readString(text) == Qycore::eOk && text != nullptr && CString(text) == kColumnsItem;
  // Steps back only if the read consumed an item; a read that failed without advancing would
  // otherwise land on the item before.
  if (!opens && filer->itemsLeft() < left) filer->seek(-1, 1);
  return opens;
}

}  // namespace

namespace Kv {

void WriteMTextColumns(QyDbDwgFiler* filer, const QyDbMTextColumns& c,
                       const QyDbMTextBackground& b) {
  if (Plain(c, b)) return;
  filer->writeString(kColumnsItem);
  filer->writeInt32(c.type);
  filer->writeInt32(c.count);
  filer->writeDouble(c.width);
  filer->writeDouble(c.gutter);
  filer->writeDouble(c.definedHeight);
  filer->writeBoolean(c.autoHeight);
  filer->writeBoolean(c.reversed);
  filer->writeInt32(static_cast<int32_t>(c.heights.size()));
  for (double h : c.heights) filer->writeDouble(h);
  filer->writeInt32(b.flags);
  filer->writeColor(b.color);
  filer->writeDouble(b.scale);
}

Qycore::ErrorStatus ReadMTextColumns(QyDbDwgFiler* filer, QyDbMTextColumns& c,
                                     QyDbMTextBackground& b) {
  // Resetting first drops old values, heights included, when no marker follows.
  c = QyDbMTextColumns();
  b = QyDbMTextBackground();
  if (!OpensColumns(filer)) return Qycore::eOk;
  Qycore::ErrorStatus status = Qycore::eOk;
  // Keeps the first failure; the || chains then stop reading. Fields read before it stay set.
  auto ok = [&status](Qycore::ErrorStatus s) {
    if (status == Qycore::eOk) status = s;
    return status == Qycore::eOk;
  };
  int32_t count = 0;
  if (!ok(filer->readInt32(&c.type)) || !ok(filer->readInt32(&c.count)) ||
      !ok(filer->readDouble(&c.width)) || !ok(filer->readDouble(&c.gutter)) ||
      !ok(filer->readDouble(&c.definedHeight)) || !ok(filer->readBoolean(&c.autoHeight)) ||
      !ok(filer->readBoolean(&c.reversed)) || !ok(filer->readInt32(&count)))
    return status;
  // Checked before the resize because the count comes from the data.
  if (!Kv::FiledCountFits(filer, count)) return Qycore::eInvalidInput;
  c.heights.resize(static_cast<size_t>(count));
  for (double& h : c.heights)
    if (!ok(filer->readDouble(&h))) return status;
  if (!ok(filer->readInt32(&b.flags)) || !ok(filer->readColor(b.color)) ||
      !ok(filer->readDouble(&b.scale)))
    return status;
  return Qycore::eOk;
}

}  // namespace Kv
