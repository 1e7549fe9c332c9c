#pragma once
// The started kernel that every case of this test executable shares, and the host interface
// it was started with.
#include "kernel/core/IKernel.h"

class TestKernelHost : public IKernel {
 public:
  TestKernelHost(unsigned char red, unsigned char green, unsigned char blue,
                 bool* destroyed = nullptr)
      : m_red(red), m_green(green), m_blue(blue), m_destroyed(destroyed) {}
  ~TestKernelHost() override {
    if (m_destroyed != nullptr) *m_destroyed = true;
  }
  void GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue) override {
    red = m_red;
    green = m_green;
    blue = m_blue;
  }

 private:
  unsigned char m_red;
  unsigned char m_green;
  unsigned char m_blue;
  bool* m_destroyed;
};

// The background colour of the shared kernel's host.
constexpr unsigned char kTestHostRed = 12;
constexpr unsigned char kTestHostGreen = 34;
constexpr unsigned char kTestHostBlue = 56;
