#pragma once
// The vertex buffers the kinds make, their objects cut from the unit pools. They are the
// buffer formats themselves in every other respect.
#include "kernel/space/KvVBOBuffers.h"
#include "kernel/space/KvUnitPool.h"

template <class Buffer>
class KvPooledBuffer final : public Buffer, public KvUnitPooled {};
