// The host with the web back end started, driven as a viewer drives it over a web socket
// (viewer_client_check.py says what is checked): a converted drawing opened and displayed in
// the order the browser relies on, a sketch line added, deleted, brought back by undo and
// selected, the sketch saved, and requests with parameters the host does not take refused; and
// blocks placed inside blocks drawn where ezdxf places them (nested_blocks_check.py); texts sent
// in few bytes and read back as they were (text_bytes_check.py); and the bytes each viewer gets
// for a few drawings unchanged (wire_golden_check.py); and on the viewer page, an edit adding
// or removing only its own objects (scene_edit_check.py), and a drawing of many kinds drawn as
// its packets say (scene_mix_check.py).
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

// A line added to the sketch and deleted again on the viewer page in headless Chromium: each
// edit adds or removes only the line's objects, the rest of the scene stays as it was built,
// and the picture shows the line after the addition only.
TEST(WebHostViewer, AnEditOnThePageRedrawsOnlyWhatChanged) {
  if (!kvwebhosttest::HaveHostModules())
    GTEST_SKIP() << "the DWG or WebGL file module is not built";
  kvtest::TempFolder work{"kvwebedit"};
  const std::string tests = KV_WEBHOST_TESTS_DIR;
  const int status =
      kvwebhosttest::RunProgram({"/usr/bin/python3", tests + "/scene_edit_check.py",
                                 KV_WEBHOST_PROGRAM, KV_VIEWER_SITE_DIR, work.Path()});
  if (status == 77) GTEST_SKIP() << "chromium, three.js, ezdxf or Pillow is not installed";
  EXPECT_EQ(status, 0);
}

// A drawing of the benchmarks' realistic mix on the viewer page in headless Chromium: its
// picture, with the blocks drawn as instances or merged and the rest in tiles, is the picture of
// the host's packets placed record by record.
TEST(WebHostViewer, ThePageDrawsTheMixAsItsPacketsSay) {
  if (!kvwebhosttest::HaveHostModules())
    GTEST_SKIP() << "the DWG or WebGL file module is not built";
  kvtest::TempFolder work{"kvwebmix"};
  const std::string tests = KV_WEBHOST_TESTS_DIR;
  const int status =
      kvwebhosttest::RunProgram({"/usr/bin/python3", tests + "/scene_mix_check.py",
                                 KV_WEBHOST_PROGRAM, KV_VIEWER_SITE_DIR, work.Path()});
  if (status == 77) GTEST_SKIP() << "chromium, three.js, ezdxf, Pillow or SciPy is not installed";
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

// Texts and multi-line texts in columns reach the column viewer in few bytes (against the
// gzipped DXF) and, read back by the page's own code, as the very packets a viewer without the
// column form gets (text_bytes_check.py says how few, with and without a font).
TEST(WebHostViewer, TextsArriveCompactAndDrawTheSameStrokes) {
  if (!kvwebhosttest::HaveHostModules())
    GTEST_SKIP() << "the DWG or WebGL file module is not built";
  kvtest::TempFolder work{"kvwebtextbytes"};
  const std::string tests = KV_WEBHOST_TESTS_DIR;
  const int status = kvwebhosttest::RunProgram({"/usr/bin/python3", tests + "/text_bytes_check.py",
                                                KV_WEBHOST_PROGRAM,
                                                tests + "/../../viewer/kvviewer.js", work.Path()});
  if (status == 77) GTEST_SKIP() << "ezdxf, python3-websockets or Node is not installed";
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
