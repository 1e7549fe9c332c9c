#pragma once
// Small dock bar panels for the tests, each with its own dialog template: they count what the
// dock bar tells them, and one may ask for a narrowest width of its own.
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/ui/KvDockbarBaseDialog.h"

class TestPanel : public KvDockbarBaseDialog {
 public:
  explicit TestPanel(UINT templateId) : KvDockbarBaseDialog(templateId, nullptr) {}
  bool createPanel(CWnd* parent) override;
  void databaseReInit() override { ++reInits; }
  bool getMinTrackSize(long& width) const override;
  int reInits = 0;
  // A value other than 0 is the narrowest width the panel asks for.
  static long minTrack;
};

class FirstPanel : public TestPanel {
  DECLARE_DYNCREATE(FirstPanel)

 public:
  static constexpr UINT kTemplateId = 9301;
  FirstPanel() : TestPanel(kTemplateId) {}
};

class SecondPanel : public TestPanel {
  DECLARE_DYNCREATE(SecondPanel)

 public:
  static constexpr UINT kTemplateId = 9302;
  SecondPanel() : TestPanel(kTemplateId) {}
};

// A panel whose window is not made (its template is never registered).
class WindowlessPanel : public TestPanel {
  DECLARE_DYNCREATE(WindowlessPanel)

 public:
  WindowlessPanel() : TestPanel(9399) {}
};

// Registers the panels' templates and leaves the narrowest width to the dock bar.
void RegisterTestPanels();

// The thread's pump, as the program's message loop runs it.
void PumpMessages();
