#pragma once
// What the cloud upload needs of the browser pane: whether its browser and main frame are there,
// a script run in the page's main frame (the page's answer comes back later as a bridge call),
// and the share link shown in the pane, brought to the front.
#include <string>

class IKvSendCloudPage {
 public:
  virtual ~IKvSendCloudPage() = default;
  virtual bool HasMainFrame() = 0;
  // From the upload's thread; the script text in UTF-8.
  virtual void ExecuteJavaScript(const std::string& script) = 0;
  // From the window thread.
  virtual void ShowAddress(const std::string& url) = 0;
};
