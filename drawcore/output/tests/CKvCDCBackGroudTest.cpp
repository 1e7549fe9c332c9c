// The background that registered reactors paint: order, one entry per reactor, the cached
// picture reused while the view stays, and the copy a pan shifts.
#include <gtest/gtest.h>

#include <vector>

#include "drawcore/output/CKvCDCBackGroud.h"
#include "drawcore/output/CKvCDCBackGroudMoveViewingBuffer.h"

namespace {

// Adds its id to a list shared by the test's reactors, which shows both the order and the number
// of calls. A nonzero answer comes with one blue pixel at (1, 1), the mark that tells a painted
// background from its plain fill.
class Recorder : public KvDrawBackGroundReactor {
 public:
  Recorder(std::vector<int>& calls, int id, int answer)
      : m_calls(calls), m_id(id), m_answer(answer) {}
  int Draw(CDC* dc, COcxDlg*, COLORREF, const QyGePoint3d&, const QyGePoint3d&, const CPoint&,
           const CPoint&, double, bool panRunning) override {
    m_calls.push_back(m_id);
    lastPanRunning = panRunning;
    if (m_answer != 0) dc->SetPixel(1, 1, RGB(0, 0, 255));
    return m_answer;
  }
  bool lastPanRunning = false;

 private:
  std::vector<int>& m_calls;
  int m_id;
  int m_answer;
};

class PaintedBackground : public ::testing::Test {
 protected:
  // The first corner and the 20 x 20 pixel area stay fixed; the arguments vary just the parts of
  // the view that the tests change.
  int Paint(const QyGePoint3d& corner2 = QyGePoint3d(10, 10, 0), COLORREF colour = RGB(0, 0, 0),
            double twist = 0.0) {
    return background.Draw(nullptr, &picture, colour, QyGePoint3d(0, 0, 0), corner2, CPoint(0, 0),
                           CPoint(20, 20), twist);
  }
  void SetUp() override { ASSERT_TRUE(picture.Create(20, 20, RGB(255, 255, 255))); }

  std::vector<int> calls;
  KvBmpDC picture;
  CKvCDCBackGroud background{nullptr};
};

TEST_F(PaintedBackground, ReactorsRunOnceInOrderAndTheSameViewReusesThePicture) {
  Recorder first(calls, 1, 0), second(calls, 2, 1);
  background.RegisterReactor(&first);
  background.RegisterReactor(&second);
  background.RegisterReactor(&first);  // kept once
  // The first reactor answers 0 and the second 1: both are asked, and one that painted is enough
  // for a result of 1.
  EXPECT_EQ(Paint(), 1);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(picture.GetPixel(1, 1), RGB(0, 0, 255));
  EXPECT_EQ(picture.GetPixel(5, 5), RGB(0, 0, 0));  // the background colour around it

  // A fresh white picture loses the blue pixel, so finding it again with no reactor called proves
  // that it came from the cache.
  ASSERT_TRUE(picture.Create(20, 20, RGB(255, 255, 255)));
  calls.clear();
  EXPECT_EQ(Paint(QyGePoint3d(10, 10 + 1e-12, 0)), 1);  // the same view within tolerance
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(picture.GetPixel(1, 1), RGB(0, 0, 255));
}

TEST_F(PaintedBackground, AChangedViewOrClearedBuffersAskTheReactorsAgain) {
  Recorder reactor(calls, 1, 1);
  background.RegisterReactor(&reactor);
  Paint();
  // From here each call changes one thing more: the corner, the colour, then the twist. The last
  // call repeats the view before it and reaches the reactor just because the cache was cleared,
  // which makes five.
  Paint(QyGePoint3d(11, 10, 0));
  Paint(QyGePoint3d(11, 10, 0), RGB(1, 2, 3));
  Paint(QyGePoint3d(11, 10, 0), RGB(1, 2, 3), 0.5);
  background.ClearCache();
  EXPECT_EQ(background.CachedPicture(), nullptr);
  Paint(QyGePoint3d(11, 10, 0), RGB(1, 2, 3), 0.5);
  EXPECT_EQ(calls.size(), 5u);
}

TEST_F(PaintedBackground, NothingPaintedKeepsNoPicture) {
  Recorder idle(calls, 1, 0);
  background.RegisterReactor(&idle);
  EXPECT_EQ(Paint(), 0);
  EXPECT_EQ(background.CachedPicture(), nullptr);
  // With no picture kept there is nothing to reuse, so the same view asks the reactor a second
  // time.
  EXPECT_EQ(Paint(), 0);
  EXPECT_EQ(calls.size(), 2u);
  background.RemoveReactor(&idle);
  EXPECT_FALSE(background.HasReactors());
}

TEST_F(PaintedBackground, APanGetsACopyAndThePanFlag) {
  Recorder reactor(calls, 1, 1);
  background.RegisterReactor(&reactor);
  // On the heap because the test deletes it while the background still lives, to see the
  // background's pointer become null.
  auto* buffer = new CKvCDCBackGroudMoveViewingBuffer(&background);
  background.SetMoveViewingBuffer(buffer);
  background.SetPanRunning(true);
  Paint();
  EXPECT_TRUE(reactor.lastPanRunning);
  ASSERT_NE(buffer->Picture(), nullptr);
  // The buffer must hold a picture of its own with the same pixels, not share the cached one.
  EXPECT_NE(buffer->Picture(), background.CachedPicture());
  EXPECT_EQ(buffer->Picture()->GetPixel(1, 1), RGB(0, 0, 255));
  // Clearing the cache also drops the buffer's copy, though the buffer itself stays registered.
  background.ClearCache();
  EXPECT_EQ(buffer->Picture(), nullptr);
  delete buffer;  // the owner forgets it
  EXPECT_EQ(background.MoveViewingBuffer(), nullptr);
}

}  // namespace
