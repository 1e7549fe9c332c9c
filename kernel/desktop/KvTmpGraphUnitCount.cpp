/*
 * Nested counts work as a stack: an object keeps the outer tally in itself while the file-scope
 * one restarts, so objects must go in reverse order of creation. The limit is left alone by both.
 */
#include "kernel/desktop/KvTmpGraphUnitCount.h"

namespace {
uint64_t g_count = 0;
uint64_t g_limit = KvTmpGraphUnitCount::kDefaultPolylineWidthDashedLineMax;
}  // namespace

KvTmpGraphUnitCount::KvTmpGraphUnitCount() : m_saved(g_count) { g_count = 0; }

KvTmpGraphUnitCount::~KvTmpGraphUnitCount() { g_count = m_saved; }

// With a limit of 0 this is false from the start.
bool KvTmpGraphUnitCount::IsInPolylineWidthDashedLineNum() { return g_count < g_limit; }

void KvTmpGraphUnitCount::AddPolylineWidthDashedLineNum(uint64_t count) {
  // Saturates rather than wrapping back into room.
  g_count = count > UINT64_MAX - g_count ? UINT64_MAX : g_count + count;
}

uint64_t KvTmpGraphUnitCount::GetPolylineWidthDashedLineNum() { return g_count; }

void KvTmpGraphUnitCount::SetPolylineWidthDashedLineMax(uint64_t limit) { g_limit = limit; }

uint64_t KvTmpGraphUnitCount::GetPolylineWidthDashedLineMax() { return g_limit; }
