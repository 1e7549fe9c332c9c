#pragma once
// A database read from a DXF that an ezdxf script writes into a scratch folder, and its
// model-space entities by colour index (each case of a drawing gets its own colour).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "platform/testing/TempFolder.h"

class PluginDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs the script body (it gets `doc` and `msp`, and the file is saved after it) and reads the
  // file into `db`; false (with a failure) when either fails.
  bool Read(const std::string& body);
  // The model-space entities of the colour, in their order.
  std::vector<QyDbObjectId> OfColor(uint16_t color);
  std::vector<QyDbObjectId> All();

  std::unique_ptr<QyDbDatabase> db;
  kvtest::TempFolder folder{"kvplugincommon"};
};
