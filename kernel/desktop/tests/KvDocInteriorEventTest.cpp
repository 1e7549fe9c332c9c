// The reactors of a document's inner events: heard in the order added, once each, only by the
// document's own, and not after being removed, even while the event is being told.
#include "kernel/desktop/KvDocInteriorEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_heard;

struct Reactor : KvDocInteriorEvent {
  explicit Reactor(std::string n) : name(std::move(n)) {}
  void IntelliRealZoomedEvent() override {
    g_heard.push_back(name);
    if (onHear) onHear();
  }
  std::string name;
  std::function<void()> onHear;
};

TEST(DocInteriorEvent, ReactorsOfTheDocumentHearInOrderOnceUntilRemoved) {
  int one = 0, other = 0;
  auto* doc = reinterpret_cast<KvDocBase*>(&one);
  auto* otherDoc = reinterpret_cast<KvDocBase*>(&other);
  Reactor first("first"), second("second"), elsewhere("elsewhere");
  Kv::AddDocInteriorEventReactor(doc, &first);
  Kv::AddDocInteriorEventReactor(doc, &second);
  Kv::AddDocInteriorEventReactor(doc, &first);
  Kv::AddDocInteriorEventReactor(otherDoc, &elsewhere);
  Kv::AddDocInteriorEventReactor(doc, nullptr);
  // The first takes the second off while the event is told.
  first.onHear = [&] { Kv::RemoveDocInteriorEventReactor(doc, &second); };
  g_heard.clear();
  Kv::FireIntelliRealZoomedEvent(doc);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"first"}));
  Kv::RemoveDocInteriorEventReactor(doc, &first);
  g_heard.clear();
  Kv::FireIntelliRealZoomedEvent(doc);
  Kv::FireIntelliRealZoomedEvent(nullptr);
  EXPECT_TRUE(g_heard.empty());
  Kv::FireIntelliRealZoomedEvent(otherDoc);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"elsewhere"}));
  Kv::RemoveDocInteriorEventReactor(otherDoc, &elsewhere);
}

}  // namespace
