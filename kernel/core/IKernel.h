#pragma once
// The host's callback interface, handed to the kernel once at start-up.

class IKernel {
 public:
  virtual ~IKernel() = default;
  // Stores the colour of the view background into the three bytes.
  virtual void GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue) = 0;
};
