#include "cadshell/cloud/RabinHashBuffer.h"

#include <algorithm>
#include <climits>

#include "base/core/RabinHashFunction32.h"

namespace {

// With this polynomial the fingerprint is a plain fold of big-endian words, which is what the
// keys written so far were made with.
constexpr int kPolynomial = 1;

RabinHashBuffer* g_instance = nullptr;

}  // namespace

RabinHashBuffer* RabinHashBuffer::GetInstance() {
  if (g_instance == nullptr) g_instance = new RabinHashBuffer();
  return g_instance;
}

void RabinHashBuffer::DeleteInstance() {
  delete g_instance;
  g_instance = nullptr;
}

RabinHashBuffer::RabinHashBuffer()
    : m_function(std::make_unique<RabinHashFunction32>(kPolynomial)) {}

RabinHashBuffer::~RabinHashBuffer() = default;

uint32_t RabinHashBuffer::GetHash(const std::string& text) {
  auto found = m_cache.find(text);
  if (found != m_cache.end()) return found->second;
  // The function counts in int; a longer string is folded in int-sized runs, each continuing
  // the value of the one before. A run is a multiple of four bytes, so the starter bytes of the
  // fold stay those of the whole string only when they come first: they are taken first.
  uint32_t hash = 0;
  const size_t starters = text.size() % 4;
  hash = static_cast<uint32_t>(m_function->hash(text.data(), 0, static_cast<int>(starters), 0));
  constexpr size_t kRun = (static_cast<size_t>(INT_MAX) / 4) * 4;
  for (size_t done = starters; done < text.size();) {
    const size_t run = std::min(kRun, text.size() - done);
    hash = static_cast<uint32_t>(
        m_function->hash(text.data() + done, 0, static_cast<int>(run), static_cast<int>(hash)));
    done += run;
  }
  m_cache.emplace(text, hash);
  return hash;
}
