#pragma once
// The plug-in's own resources: its dialog templates, found through its module handle, and the
// scope in which they are the current resources.
#include "platform/win/Module.h"

class QyApDocManager;

namespace extools {

// The module that holds the plug-in's code (the test program when it links the objects).
HINSTANCE ExToolsResources();
// Registers the plug-in's dialog templates with its module; a second call changes nothing.
void RegisterExToolsTemplates();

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

}  // namespace extools
