#include "cadshell/KvSendCloudBrowserPage.h"

#include "cadshell/CKvCloudChildFrame.h"
#include "cadshell/KvCefClient.h"

KvSendCloudBrowserPage& KvSendCloudBrowserPage::Instance() {
  static KvSendCloudBrowserPage page;
  return page;
}

bool KvSendCloudBrowserPage::HasMainFrame() {
  KvCefClient* client = KvCefClient::GetInstance();
  return client != nullptr && client->HasMainBrowser();
}

void KvSendCloudBrowserPage::ExecuteJavaScript(const std::string& script) {
  KvCefClient* client = KvCefClient::GetInstance();
  if (client == nullptr) return;
  // The page answers through the bridge; the script's own value is not needed.
  client->Evaluate(script, [](bool, std::string) {});
}

void KvSendCloudBrowserPage::ShowAddress(const std::string& url) {
  if (CKvCloudChildFrame* frame = CKvCloudChildFrame::GetBrowserFrame()) {
    if (frame->LoadURL(url)) return;
  }
  if (KvCefClient* client = KvCefClient::GetInstance()) client->LoadURL(url);
}
