#pragma once
// The exported static class through which the host program and the plug-ins reach the drawing
// control. Every member is static; an instance carries no data.
class KvDraw {
 public:
  virtual ~KvDraw();
};
