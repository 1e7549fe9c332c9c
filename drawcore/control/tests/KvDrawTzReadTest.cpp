// A drawing with TArch objects read by the control while the conversion is ready: the
// drawing-file module prepares the package and a worker of the TArch display waits for it.
// Saving a DWG fails here, so with a real drawing the package step ends with "saving the
// package failed" (1, 3), and nothing goes to the service.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KernelInterface.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvTzFileDisplay.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "platform/testing/FreshProcess.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/WinMessage.h"

namespace {

// One line and one proxy entity of a TArch class, by ezdxf; the proxy's class record is added
// to the classes section, which ezdxf keeps as given.
constexpr const char* kScript = R"(import sys, ezdxf
from ezdxf.entities.dxfclass import DXFClass
from ezdxf.lldxf.tags import Tags
from ezdxf.lldxf.types import DXFTag
doc = ezdxf.new('R2000')
wall = DXFClass.new(doc=doc)
wall.dxf.name = 'TCH_WALL'
wall.dxf.cpp_class_name = 'TCH_WALL'
wall.dxf.app_name = 'TArch'
wall.dxf.flags = 0
wall.dxf.was_a_proxy = 0
wall.dxf.is_an_entity = 1
doc.classes.classes[('TCH_WALL', 'TCH_WALL')] = wall
doc.modelspace().add_line((0, 0), (10, 5))
proxy = doc.modelspace().new_entity('ACAD_PROXY_ENTITY', {})
proxy.acdb_proxy_entity = Tags([DXFTag(100, 'AcDbProxyEntity'), DXFTag(90, 498), DXFTag(91, 500),
                                DXFTag(95, 0), DXFTag(70, 0), DXFTag(93, 0)])
doc.saveas(sys.argv[1])
)";

// The read flags of the desktop program's open, with the TArch job.
constexpr int kOpenFlags = 0xA2558;

std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

using TzRead = ControlTest;

TEST_F(TzRead, ARealDrawingEndsAtTheFailedPackageWithoutTraffic) {
  KV_IN_FRESH_PROCESS();
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  const std::string script = folder->Write("tarch.py", kScript);
  const std::string path = folder->File("plan.dxf");
  ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + path + " >/dev/null 2>&1").c_str()),
            0);
  kvtest::LoopbackHttpServer service;
  Kv::SetKvTzTmpFileDir(folder->MakeFolder("kvtz").c_str());
  Kv::SetProcessTzServer(CString(service.Url("").c_str()));
  Kv::setReadyProcessTz(true);
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(KvDraw::ReadDwg(control, CString(path.c_str()), false, kOpenFlags, nullptr, nullptr, 0,
                            nullptr, false, 0),
            Kv::kReadDrawOk);
  KvTzFileDisplayThreadPool& pool = KvDrawData::Get().tzFileDisplayInstance()->Pool();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (pool.ExitCodes().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(pool.ExitCodes(), std::vector<int>{10});
  EXPECT_EQ(Narrow(control->GetDocument()->PendingTzFile()), path);
  std::vector<std::pair<WPARAM, LPARAM>> events;
  MSG message{};
  while (PeekMessage(&message, nullptr, kConvertTzEventMessage, kConvertTzEventMessage, PM_REMOVE))
    events.emplace_back(message.wParam, message.lParam);
  EXPECT_NE(std::find(events.begin(), events.end(), std::make_pair(WPARAM(1), LPARAM(3))),
            events.end());
  EXPECT_TRUE(service.RequestLines().empty());
  EXPECT_TRUE(control->GetDocument()->IsConvertingTzEntity());
  Kv::setReadyProcessTz(false);
  Kv::SetProcessTzServer(CString());
  Kv::SetKvTzTmpFileDir("");
}

}  // namespace
