// The host with the web back end started, driven as a viewer drives it over a web socket
// (viewer_client_check.py says what is checked): a converted drawing opened and displayed in
// the order the browser relies on, a sketch line added, deleted, brought back by undo and
// selected, the sketch saved, and requests with parameters the host does not take refused; and
// blocks placed inside blocks drawn where ezdxf places them (nested_blocks_check.py);
// multi-line texts laid out as ezdxf lays them out (mtext_check.py); and the
// bytes each viewer gets for a few drawings unchanged (wire_golden_check.py).
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/TempFolder.h"
#include "web/host/tests/KvWebHostProcess.h"

namespace {

TEST(WebHostViewer, AViewersRequestsGiveTheBackEndsMessagesInOrder) {
  if (!kvwebhosttest::HaveHostModules())
    GTEST_SKIP() << "the DWG or WebGL file module is not built";
  kvtest::TempFolder work{"kvwebviewer"};
  const std::string tests = KV_WEBHOST_TESTS_DIR;
  const int status =
      kvwebhosttest::RunProgram({"/usr/bin/python3", tests + "/viewer_client_check.py",
                                 KV_WEBHOST_PROGRAM, tests + "/../../..", work.Path()});
  if (status == 77) GTEST_SKIP() << "ezdxf or python3-websockets is not installed";
  EXPECT_EQ(status, 0);
}

TEST(WebHostViewer, BlocksInsideBlocksArriveWhereEzdxfPlacesThem) {
  if (!kvwebhosttest::HaveHostModules())
    GTEST_SKIP() << "the DWG or WebGL file module is not built";
  kvtest::TempFolder work{"kvwebnested"};
  const std::string tests = KV_WEBHOST_TESTS_DIR;
  const int status = kvwebhosttest::RunProgram(
      {"/usr/bin/python3", tests + "/nested_blocks_check.py", KV_WEBHOST_PROGRAM, work.Path()});
  if (status == 77) GTEST_SKIP() << "ezdxf or python3-websockets is not installed";
  EXPECT_EQ(status, 0);
}

// Multi-line texts in static and dynamic columns, a wrapping paragraph and a background mask
// are drawn where ezdxf's layout puts them (mtext_check.py says how they are compared).
TEST(WebHostViewer, MultiLineTextsArriveInTheirColumnsLinesAndMasks) {
  if (!kvwebhosttest::HaveHostModules())
    GTEST_SKIP() << "the DWG or WebGL file module is not built";
  kvtest::TempFolder work{"kvwebmtext"};
  const std::string tests = KV_WEBHOST_TESTS_DIR;
  const int status = kvwebhosttest::RunProgram(
      {"/usr/bin/python3", tests + "/mtext_check.py", KV_WEBHOST_PROGRAM, work.Path()});
  if (status == 77) GTEST_SKIP() << "ezdxf, shapely or python3-websockets is not installed";
  EXPECT_EQ(status, 0);
}

// The bytes every viewer gets, with the column form and without it, for three drawings (one
// whose triangle packet goes as it is, its column form being no smaller), kept in wire-golden/
// by an earlier build: how the host makes them may change, what it sends may not.
TEST(WebHostViewer, EveryViewerGetsTheBytesKeptForIt) {
  if (!kvwebhosttest::HaveHostModules())
    GTEST_SKIP() << "the DWG or WebGL file module is not built";
  kvtest::TempFolder work{"kvwebgolden"};
  const std::string tests = KV_WEBHOST_TESTS_DIR;
  const int status = kvwebhosttest::RunProgram({"/usr/bin/python3", tests + "/wire_golden_check.py",
                                                KV_WEBHOST_PROGRAM, tests + "/../../..",
                                                work.Path(), tests + "/wire-golden"});
  if (status == 77) GTEST_SKIP() << "ezdxf or python3-websockets is not installed";
  EXPECT_EQ(status, 0);
}

}  // namespace
