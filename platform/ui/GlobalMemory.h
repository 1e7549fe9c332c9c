#pragma once
// Movable memory blocks as the clipboard hands them over: a handle names a block that a lock
// maps to its bytes. Handles are registered kernel-object handles, so a stale or foreign one
// fails instead of touching memory. Locks are counted.
#include <cstddef>

#include "platform/win/WinTypes.h"

using HGLOBAL = HANDLE;
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
// Accepted and without effect: every block may be handed to the clipboard.
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A block of the size (zeroed with GMEM_ZEROINIT); null for a size of 0.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// The block's bytes, counting the lock; null for an unknown handle.
void* GlobalLock(HGLOBAL memory);
// FALSE once the last lock is gone (or for an unknown handle), TRUE while locks remain.
BOOL GlobalUnlock(HGLOBAL memory);
size_t GlobalSize(HGLOBAL memory);
// Null when freed; the handle back for an unknown one.
HGLOBAL GlobalFree(HGLOBAL memory);
// The lock count (tests).
int UiGlobalLockCount(HGLOBAL memory);
