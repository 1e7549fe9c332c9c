/*
 * Supplies the property box tests with drawing records, a selection, observers of events and
 * repaints, and a way to draw or pick a combo box item without a user. The Add helpers open their
 * container for writing, hand it a new object, close the object and return the id it received. The
 * two observers register themselves on construction and unregister on destruction, so they must be
 * alive before the action under test.
 */
#include "drawcore/ui/tests/BoxesTestSupport.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/KvDisplayCallUp.h"
#include "platform/ui/CComboBox.h"

EventListener::EventListener() { InitCallCustomEvent(this); }
// Sets null rather than the previous listener, so two listeners with overlapping lifetimes would
// not restore each other.
EventListener::~EventListener() { InitCallCustomEvent(nullptr); }

bool EventListener::OnCustomEvent(COcxDlg*, const CString& name, KvResbuf* arguments, CString&) {
  Heard entry{name, {}};
  for (int32_t i = 0; arguments != nullptr && i < arguments->GetCount(); ++i) {
    // Entries that are no object ids are skipped: a list of a text and two ids is recorded as the
    // two ids.
    int64_t id = 0;
    if (arguments->AtObjectId(i, id)) entry.ids.push_back(id);
  }
  heard.push_back(entry);
  return true;
}

RepaintCounter::RepaintCounter() { Kv::SystemEventCallUpDisplayFunManager().RegisterReactor(this); }
RepaintCounter::~RepaintCounter() { Kv::SystemEventCallUpDisplayFunManager().RemoveReactor(this); }
void RepaintCounter::CallUpDisplayFun(void*, bool, bool) { ++count; }

QyDbDatabase* BoxesTest::Database() const { return doc->DataBase(); }

QyDbObjectId BoxesTest::AddLayer(const CString& name, int colorIndex) {
  QyDbObjectPointer<QyDbLayerTable> table(Database()->layerTableId(), QyDb::kForWrite);
  // EXPECT is used because ASSERT cannot return from a function that has a result.
  EXPECT_EQ(table.openStatus(), Qycore::eOk);
  auto* record = new QyDbLayerTableRecord();
  record->setName(name);
  record->setColor(Index(colorIndex));
  QyDbObjectId id;
  EXPECT_EQ(table->add(id, record), Qycore::eOk);
  record->close();
  return id;
}

QyDbObjectId BoxesTest::AddLinetype(const CString& name, const std::vector<double>& dashes) {
  QyDbObjectPointer<QyDbLinetypeTable> table(Database()->linetypeTableId(), QyDb::kForWrite);
  EXPECT_EQ(table.openStatus(), Qycore::eOk);
  auto* record = new QyDbLinetypeTableRecord();
  record->setName(name);
  record->setNumDashes(static_cast<int>(dashes.size()));
  double length = 0;
  for (size_t i = 0; i < dashes.size(); ++i) {
    record->setDashLengthAt(static_cast<int>(i), dashes[i]);
    // A negative dash is a gap but still takes up length: 0.5, -0.25, 0, -0.25 gives a pattern
    // length of 1.0.
    length += dashes[i] < 0 ? -dashes[i] : dashes[i];
  }
  record->setPatternLength(length);
  QyDbObjectId id;
  EXPECT_EQ(table->add(id, record), Qycore::eOk);
  record->close();
  return id;
}

QyDbObjectId BoxesTest::AddLine(const QyCmColor& color, const QyDbObjectId& layer,
                                const QyDbObjectId& linetype) {
  auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 10, 0));
  line->setColor(color);
  // A null id skips the setter, which leaves the new line's own default in place.
  if (!layer.isNull()) line->setLayer(layer);
  if (!linetype.isNull()) line->setLinetype(linetype);
  QyDbObjectPointer<QyDbBlockTableRecord> space(Database()->modelSpace(), QyDb::kForWrite);
  QyDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
  line->close();
  return id;
}

void BoxesTest::Select(const std::vector<QyDbObjectId>& ids) {
  // Clearing first makes the given ids the whole selection instead of adding them to an earlier
  // one.
  Database()->imp()->ClearCurSelectEntId(false);
  Database()->imp()->AddCurSelectEntIds(ids, false);
}

QyCmColor BoxesTest::ColorOf(const QyDbObjectId& id) const {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  // An entity that cannot be opened yields a default colour, so the caller's comparison decides
  // the test instead of a null access.
  return entity.openStatus() == Qycore::eOk ? entity->color() : QyCmColor();
}

QyDbObjectId BoxesTest::LinetypeOf(const QyDbObjectId& id) const {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  return entity.openStatus() == Qycore::eOk ? entity->linetypeId() : QyDbObjectId();
}

QyCmColor BoxesTest::Index(int index) {
  QyCmColor color;
  color.setColorIndex(static_cast<uint16_t>(index));
  return color;
}

// The bitmap is selected into the device context, and Picture declares the context last so that it
// is destroyed before the bitmap it uses.
std::unique_ptr<BoxesTest::Picture> BoxesTest::DrawItem(CComboBox& box, int index, UINT state) {
  auto picture = std::make_unique<Picture>();
  // A height request for -1 asks for the selection field, whose height may differ from that of the
  // list items.
  const int height = box.GetItemHeight(index < 0 ? -1 : index);
  EXPECT_TRUE(picture->bitmap.CreateCompatibleBitmap(nullptr, 200, height));
  picture->dc.CreateCompatibleDC(nullptr);
  picture->dc.SelectObject(&picture->bitmap);
  // The odd background colour lets a test tell pixels the box painted from those it left alone.
  picture->dc.FillSolidRect(0, 0, 200, height, RGB(1, 2, 3));
  DRAWITEMSTRUCT draw{ODT_COMBOBOX,
                      static_cast<UINT>(box.GetDlgCtrlID()),
                      static_cast<UINT>(index),
                      ODA_DRAWENTIRE,
                      state,
                      box.GetSafeHwnd(),
                      &picture->dc,
                      RECT{0, 0, 200, height},
                      index >= 0 ? box.GetItemData(index) : 0};
  box.DrawItem(&draw);
  return picture;
}

// Setting the selection in code sends no CBN_SELCHANGE, so the notification is sent to the parent
// by hand; without it the parent's handler would not run.
void BoxesTest::Pick(CComboBox& box, int index) {
  box.SetCurSel(index);
  ::SendMessage(::GetParent(box.GetSafeHwnd()), WM_COMMAND,
                MAKEWPARAM(box.GetDlgCtrlID(), CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
}
