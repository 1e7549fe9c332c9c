// The host with the web back end started, driven as a viewer drives it over a web socket
// (viewer_client_check.py says what is checked): a converted drawing opened and displayed in
// the order the browser relies on, a sketch line added, deleted, brought back by undo and
// selected, the sketch saved, and requests with parameters the host does not take refused; and
// blocks placed inside blocks drawn where ezdxf places them (nested_blocks_check.py); block
// references in rows and columns, with attributes and far texts (block_references_check.py);
// drawings of any size and place drawn to a millionth of their extent (precision_check.py); and
// the bytes each viewer gets for a few drawings unchanged (wire_golden_check.py).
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

// Block references as ezdxf draws them (block_references_check.py says what is checked).
TEST(WebHostViewer, BlockReferencesDrawAndFrameWhatEzdxfDraws) {
  if (!kvwebhosttest::HaveHostModules())
    GTEST_SKIP() << "the DWG or WebGL file module is not built";
  const std::string tests = KV_WEBHOST_TESTS_DIR;
  const struct {
    const char* check;
    const char* what;
  } rows[] = {
      {"grid", "a reference in rows and columns is drawn, and framed, in every cell"},
      {"attributes", "a block's attribute definitions are not drawn where it is placed"},
      {"far_texts", "the view holds the texts of blocks and the references' attributes"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    kvtest::TempFolder work{"kvwebblocks"};
    const int status =
        kvwebhosttest::RunProgram({"/usr/bin/python3", tests + "/block_references_check.py",
                                   KV_WEBHOST_PROGRAM, work.Path(), row.check});
    if (status == 77) GTEST_SKIP() << "ezdxf, shapely or python3-websockets is not installed";
    EXPECT_EQ(status, 0);
  }
}

// A small circle beside a long line, the same far from the origin, and the same a thousandth of
// a unit long: the page draws each to a millionth of its extent (precision_check.py).
TEST(WebHostViewer, EveryDrawingKeepsAMillionthOfItsExtentWhateverItsSizeAndPlace) {
  if (!kvwebhosttest::HaveHostModules())
    GTEST_SKIP() << "the DWG or WebGL file module is not built";
  kvtest::TempFolder work{"kvwebprecision"};
  const std::string tests = KV_WEBHOST_TESTS_DIR;
  const int status = kvwebhosttest::RunProgram(
      {"/usr/bin/python3", tests + "/precision_check.py", KV_WEBHOST_PROGRAM, work.Path()});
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
