#pragma once
// What the text tests share: a database whose current text style measures with the self-made
// font "dtext.shx" (an 'H' 0.4 heights wide, no depth below the baseline), entities added to
// its model space, and a geometry sink that records the texts it is asked to draw.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "platform/win/CString.h"

class QyDbEntity;

// Records the texts it is asked to draw.
class TextRecorder : public QyGiWorldGeometryImp {
 public:
  TextRecorder() : QyGiWorldGeometryImp(nullptr) {}
  struct Drawn {
    QyGePoint3d point;
    double rotation;
    CString text;
    int horz, vert;
    double fit;
    bool backward;
    bool upsideDown = false;
    bool lined = false;  // overlined or underlined
    double height = 0, widthFactor = 0;
  };
  bool text(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation,
            LPCTSTR string, int32_t length, bool raw, const QyGiTextStyle& style,
            QyDb::TextHorzMode horz, QyDb::TextVertMode vert, double extra) override;
  std::vector<Drawn> drawn;
};

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The entity changed by the function while it is open, appended to the model space and
  // closed.
  QyDbObjectId Add(QyDbEntity* entity, const std::function<void()>& setUp = nullptr);
  // What the entity's own drawing hands the geometry sink.
  static std::vector<TextRecorder::Drawn> Draw(QyDbEntity* entity);

  TestFontsScope fonts;
  std::unique_ptr<QyDbDatabase> db;
};

void ExpectXY(const QyGePoint3d& p, double x, double y);
