#pragma once
// The sample plug-in's own resources: the number dialog's template, found through the
// plug-in's module handle, and the scope in which they are the current resources.
#include "platform/win/Module.h"

class QyApDocManager;

namespace sampleapp {

// The module that holds the plug-in's code (the test program when it links the objects).
HINSTANCE SampleAppResources();
// Registers the plug-in's dialog templates with its module; a second call changes nothing.
void RegisterSampleAppTemplates();

// The plug-in's resources are current for the scope's life, however it is left.
class ResourceScope {
 public:
  ResourceScope();
  ~ResourceScope();
  ResourceScope(const ResourceScope&) = delete;
  ResourceScope& operator=(const ResourceScope&) = delete;

 private:
  QyApDocManager* m_manager;
};

}  // namespace sampleapp
