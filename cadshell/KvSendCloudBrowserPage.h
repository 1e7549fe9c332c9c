#pragma once
// The browser pane as the cloud upload reaches it: the pane's client for the page and its
// scripts, the pane's frame for the share link. Each call asks for the client and the frame
// anew, so that an upload after the pane has gone finds no browser.
#include "cadshell/IKvSendCloudPage.h"

class KvSendCloudBrowserPage : public IKvSendCloudPage {
 public:
  // The one instance, the upload's page unless a test sets another.
  static KvSendCloudBrowserPage& Instance();

  bool HasMainFrame() override;
  void ExecuteJavaScript(const std::string& script) override;
  void ShowAddress(const std::string& url) override;
};
