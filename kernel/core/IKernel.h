#pragma once
// The host's callback interface, handed to the kernel once at start-up.

class KvDocBase;

class IKernel {
 public:
  virtual ~IKernel() = default;
  // Stores the colour of the view background into the three bytes.
  virtual void GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue) = 0;
#ifndef KV_SERVER_FAMILY
  // Releases the drawing control that owns the document, and the document with it; 1 when
  // one was released. A host without controls releases nothing: 0.
  virtual int FreeOcxWindow(KvDocBase* /*document*/) { return 0; }
#endif
};
