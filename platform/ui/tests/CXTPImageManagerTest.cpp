// The image manager's icons by id: a new icon for an id replaces the old one, lookups by width,
// and removing an id's icon leaves nothing that a later control of the same id could show.
#include "platform/ui/CXTPImageManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/CXTPControlButton.h"

namespace {

UiImage Filled(int side, uint32_t argb) {
  UiImage image;
  image.width = image.height = side;
  image.pixels.assign(static_cast<size_t>(side) * side, argb);
  return image;
}

TEST(CXTPImageManager, ANewIconForAnIdReplacesTheOld) {
  CXTPImageManager images;
  ASSERT_TRUE(images.SetIcon(Filled(16, 0xFFFF0000u), 3024, CSize(16, 16)));
  ASSERT_TRUE(images.SetIcon(Filled(16, 0xFF808080u), 3024, CSize(16, 16), xtpImageDisabled));
  ASSERT_TRUE(images.SetIcon(Filled(32, 0xFF00FF00u), 3024, CSize(32, 32)));
  // Replaced at 16: the new picture, and the disabled state of the old icon is gone with it.
  HICON icon = UiCreateIcon(Filled(16, 0xFF0000FFu));
  ASSERT_TRUE(images.SetIcon(icon, 3024, CSize(16, 16)));
  DestroyIcon(icon);
  CXTPImageManagerIcon* at16 = images.GetImage(3024, 16);
  ASSERT_NE(at16, nullptr);
  EXPECT_EQ(at16->GetWidth(), 16);
  EXPECT_EQ(at16->GetImage()->At(3, 3), 0xFF0000FFu);
  EXPECT_EQ(at16->GetImage(xtpImageDisabled)->At(3, 3), 0xFF0000FFu);
  // Other widths: the next larger, else the largest.
  EXPECT_EQ(images.GetImage(3024, 20)->GetWidth(), 32);
  EXPECT_EQ(images.GetImage(3024, 48)->GetWidth(), 32);
  EXPECT_EQ(images.GetImage(3024, 8)->GetWidth(), 16);
  // A picture of another size is scaled to the size asked for.
  ASSERT_TRUE(images.SetIcon(Filled(48, 0xFF123456u), 3025, CSize(16, 16)));
  EXPECT_EQ(images.GetImage(3025)->GetImage()->width, 16);
  EXPECT_EQ(images.GetCount(), 2);

  // Refused: no icon, an empty picture, a size that is not positive.
  EXPECT_FALSE(images.SetIcon(static_cast<HICON>(nullptr), 3026));
  EXPECT_FALSE(images.SetIcon(UiImage{}, 3026));
  EXPECT_FALSE(images.SetIcon(Filled(16, 0), 3026, CSize(-4, 16)));
  EXPECT_EQ(images.GetImage(3026), nullptr);
}

// A shared picture at its own size is kept as it is, shown by every id given it; at another size
// the id gets a scaled copy. A null or empty picture is refused.
TEST(CXTPImageManager, ASharedPictureIsKeptAtItsOwnSize) {
  CXTPImageManager images;
  const auto picture = std::make_shared<const UiImage>(Filled(16, 0xFF112233u));
  ASSERT_TRUE(images.SetIcon(picture, 3024, CSize(16, 16)));
  ASSERT_TRUE(images.SetIcon(picture, 3025));
  EXPECT_EQ(images.GetImage(3024)->GetImage(), picture.get());
  EXPECT_EQ(images.GetImage(3025)->GetImage(), picture.get());
  ASSERT_TRUE(images.SetIcon(picture, 3026, CSize(32, 32)));
  const UiImage* scaled = images.GetImage(3026, 32)->GetImage();
  EXPECT_NE(scaled, picture.get());
  EXPECT_EQ(scaled->width, 32);
  EXPECT_EQ(scaled->At(31, 31), 0xFF112233u);
  EXPECT_FALSE(images.SetIcon(std::shared_ptr<const UiImage>(), 3027));
  EXPECT_FALSE(images.SetIcon(std::make_shared<const UiImage>(), 3027));
  EXPECT_FALSE(images.SetIcon(picture, 3027, CSize(0, 16)));
  EXPECT_EQ(images.GetImage(3027), nullptr);
  // Replacing the icon leaves the shared picture to its other holders.
  ASSERT_TRUE(images.SetIcon(Filled(16, 0xFF0000FFu), 3024, CSize(16, 16)));
  EXPECT_EQ(picture->At(0, 0), 0xFF112233u);
  EXPECT_EQ(images.GetImage(3025)->GetImage(), picture.get());
}

TEST(CXTPImageManager, RemovingEveryIdsIconLeavesNoStaleIcon) {
  CXTPImageManager& images = *XTPImageManager();
  images.RemoveAll();
  // Ids of every range the bars use, the lowest and highest of each included.
  const UINT ids[] = {3024, 3025, 4024, 4025, 6023, 6124, 6125, 7024, 9024, 9025, 11023, 12024};
  for (UINT id : ids) ASSERT_TRUE(images.SetIcon(Filled(16, 0xFF000000u | id), id, CSize(16, 16)));
  EXPECT_EQ(images.GetCount(), 12);
  for (UINT id : ids) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(images.RemoveIcon(id));
    EXPECT_EQ(images.GetImage(id), nullptr);
    // A button that reuses the id shows its caption, not the old picture.
    CXTPControlButton button;
    button.SetID(static_cast<int>(id));
    button.SetCaption(_T("x"));
    EXPECT_FALSE(button.ShowsIcon());
    EXPECT_TRUE(button.ShowsCaption());
  }
  EXPECT_EQ(images.GetCount(), 0);
  EXPECT_FALSE(images.RemoveIcon(3024));
}

}  // namespace
