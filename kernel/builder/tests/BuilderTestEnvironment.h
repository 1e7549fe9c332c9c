#pragma once
// The kernel state that the test programs of the builder and of the kernel folders above it share
// without the kernel's start-up (kernel/startup), which lies above them: a host with a fixed
// background colour, the scratch block, the font manager and the vertex buffer formats.

namespace KvKernelTest {

// The background colour of the host.
constexpr unsigned char kHostRed = 12;
constexpr unsigned char kHostGreen = 34;
constexpr unsigned char kHostBlue = 56;

// Starts what the builder reaches of the kernel's start-up; once per process.
void StartBuilder();
// Lets go of the host.
void StopBuilder();

}  // namespace KvKernelTest
