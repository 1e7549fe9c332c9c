/*
 * Gives the text tests a fresh database per test, a way to store entities and a recorder for what
 * they draw. SetUp must run first, because Add and the styles rely on its database and font. Draw
 * passes a recorder to the entity's worldDraw and returns the recorded texts.
 */
#include "cadapi/text/tests/TextTestSupport.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/text/tests/TextTestStart.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/QyGiTextStyle.h"
#include "cadapi/draw/QyGiWorldDraw.h"

bool TextRecorder::text(const QyGePoint3d& position, const QyGeVector3d&, double rotation,
                        LPCTSTR string, int32_t, bool, const QyGiTextStyle& style,
                        QyDb::TextHorzMode horz, QyDb::TextVertMode vert, double extra) {
  // The normal, length and raw flag are not recorded; size, width factor and flags come from the
  // style.
  drawn.push_back({position, rotation, CString(string), horz, vert, extra, style.isBackward(),
                   style.isUpsideDown(), style.isOverlined() || style.isUnderlined(),
                   style.textSize(), style.xScale()});
  return true;
}

void TextTest::SetUp() {
  KvTestStart::Program();
  db = std::make_unique<QyDbDatabase>();
  QyDbObjectPointer<QyDbTextStyleTableRecord> style(db->textstyle(), QyDb::kForWrite);
  ASSERT_EQ(style.openStatus(), Qycore::eOk);
  ASSERT_EQ(style->setFileName(_T("dtext.shx")), Qycore::eOk);
}

void TextTest::TearDown() { db.reset(); }

QyDbObjectId TextTest::Add(QyDbEntity* entity, const std::function<void()>& setUp) {
  if (setUp) setUp();
  QyDbObjectId id;
  QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
  // EXPECT is used because ASSERT cannot return from a function that yields a value.
  EXPECT_EQ(space.openStatus(), Qycore::eOk);
  EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
  // Closing triggers the deferred alignment, so it must follow setUp and the append.
  entity->close();
  return id;
}

std::vector<TextRecorder::Drawn> TextTest::Draw(QyDbEntity* entity) {
  TextRecorder geometry;
  QyGiWorldDrawImp draw(&geometry, nullptr, false, kQyGiStandardDisplay);
  entity->worldDraw(&draw);
  return geometry.drawn;
}

void ExpectXY(const QyGePoint3d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}
