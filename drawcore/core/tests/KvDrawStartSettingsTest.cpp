#include "drawcore/core/KvDrawStartSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvKernelOptions.h"

namespace {

// The start-up's settings object lives from its first pass to its drop; its table is one no
// file filled, so neither pass changes an option.
TEST(DrawStartSettings, TheStartUpsSettingsChangeNothingAndGoAtTheDrop) {
  KvDrawStartSettings& settings = KvDrawStartSettings::Get();
  KvDrawData& library = KvDrawData::Get();
  const std::string fonts = Kv::GetShxFileDir();
  const uint32_t background = Kv::GetDefBkColor();
  const bool commandWindow = library.showCommandWindow;
  const double scale = library.magnifyingClassScale;

  // A second pass before the object is made does nothing.
  settings.RunSecondPass();
  EXPECT_EQ(settings.Settings(), nullptr);
  settings.MakeAndRunFirstPass();
  ASSERT_NE(settings.Settings(), nullptr);
  EXPECT_EQ(settings.Settings()->GetRowCount(), 0);
  settings.RunSecondPass();
  EXPECT_EQ(Kv::GetShxFileDir(), fonts);
  EXPECT_EQ(Kv::GetDefBkColor(), background);
  EXPECT_EQ(library.showCommandWindow, commandWindow);
  EXPECT_EQ(library.magnifyingClassScale, scale);
  settings.Drop();
  EXPECT_EQ(settings.Settings(), nullptr);
}

}  // namespace
