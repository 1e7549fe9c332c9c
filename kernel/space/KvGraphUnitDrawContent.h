#pragma once
// The draw context the display hands to the kinds while it gathers draw indices.
#include <cstdint>

// The buffer drawer of textured triangles that a draw context owns.
class KvVBOV2F_C4B_T2FBufferDraw {
 public:
  KvVBOV2F_C4B_T2FBufferDraw() = default;
  KvVBOV2F_C4B_T2FBufferDraw(const KvVBOV2F_C4B_T2FBufferDraw&) = delete;
  KvVBOV2F_C4B_T2FBufferDraw& operator=(const KvVBOV2F_C4B_T2FBufferDraw&) = delete;
  virtual ~KvVBOV2F_C4B_T2FBufferDraw() = default;

 private:
  [[maybe_unused]] uint64_t m_words[3] = {0, 0, 0};
};

class KvGraphUnitDrawContent {
 public:
  // Takes over `bufferDraw`.
  KvGraphUnitDrawContent(double scale, int32_t mode, KvVBOV2F_C4B_T2FBufferDraw* bufferDraw)
      : m_scale(scale), m_mode(mode), m_bufferDraw(bufferDraw) {}
  KvGraphUnitDrawContent(const KvGraphUnitDrawContent&) = delete;
  KvGraphUnitDrawContent& operator=(const KvGraphUnitDrawContent&) = delete;
  virtual ~KvGraphUnitDrawContent() { delete m_bufferDraw; }

  double GetScale() const { return m_scale; }
  int32_t GetMode() const { return m_mode; }
  KvVBOV2F_C4B_T2FBufferDraw* GetBufferDraw() const { return m_bufferDraw; }

 private:
  double m_scale;
  int32_t m_mode;
  KvVBOV2F_C4B_T2FBufferDraw* m_bufferDraw;
};
