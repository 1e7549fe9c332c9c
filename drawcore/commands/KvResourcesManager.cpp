/*
 * Cursor handles are kept in an array indexed by kind, the same index that picks the resource
 * number from the table. Load fills the array, the two splitter cursors, the picture and the
 * brushes, and FreeAll empties them. Load runs FreeAll first, so repeating it replaces the handles
 * instead of leaking them, but pointers and cursors handed out earlier are then stale.
 */
#include "drawcore/commands/KvResourcesManager.h"

#include <cstdint>

#include "platform/ui/CursorFile.h"
#include "platform/ui/UiResources.h"
#include "platform/ui/WinMessage.h"

namespace {

// The cursor resource of each kind; 0 at kind 0 and at the system arrow.
constexpr std::array<UINT, kLastInternalCursor + 1> kCursorResources = {
    0,    4013, 4011, 4012, 4003, 4001, 4132, 4002, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4043,
    4134, 4135, 4142, 4139, 4138, 4137, 4136, 4140, 4141, 0,    4143, 4144, 4145, 4146, 4152};

// An 8 x 8 monochrome pattern of one byte a row as a brush; null when it cannot be made.
std::unique_ptr<CBrush> PatternBrush(const std::array<uint8_t, 8>& rows) {
  // A bitmap's rows are padded to 16 bits.
  std::array<uint8_t, 16> bits{};
  // Row i goes to byte 2 * i, and the odd bytes stay zero as padding.
  for (size_t i = 0; i < rows.size(); ++i) bits[2 * i] = rows[i];
  CBitmap bitmap;
  auto brush = std::make_unique<CBrush>();
  if (!bitmap.CreateBitmap(8, 8, 1, 1, bits.data()) || !brush->CreatePatternBrush(&bitmap))
    return nullptr;
  return brush;
}

void Destroy(HCURSOR& cursor) {
  // The system arrow is shared and not ours to destroy, so a standard cursor only has its handle
  // dropped.
  if (cursor != nullptr && UiStandardCursorId(cursor) == 0) DestroyCursor(cursor);
  cursor = nullptr;
}

}  // namespace

UINT KvResourcesManager::ResourceOf(int kind) {
  if (kind < kFirstInternalCursor || kind > kLastInternalCursor) return 0;
  return kCursorResources[static_cast<size_t>(kind)];
}

void KvResourcesManager::Load() {
  FreeAll();
  for (int kind = kFirstInternalCursor; kind <= kLastInternalCursor; ++kind) {
    // The arrow's table entry is 0, so it has to come from the system with a null module.
    m_cursors[static_cast<size_t>(kind)] = kind == kSystemArrowCursor
                                               ? LoadCursor(nullptr, IDC_ARROW)
                                               : LoadCursor(m_module, ResourceOf(kind));
  }
  m_commandLineSplitter = LoadCursor(m_module, kCommandLineSplitter);
  m_propertySplitter = LoadCursor(m_module, kPropertySplitter);
  UiImage picture;
  if (UiFindBitmapResource(m_module, kPickButton, &picture)) {
    auto bitmap = std::make_unique<CBitmap>();
    // The member is set only after the conversion succeeds; otherwise it stays null from FreeAll.
    if (bitmap->CreateFromImage(UiMap3dColors(picture))) m_pickButton = std::move(bitmap);
  }
  // 0x0F sets the right four pixels of the top four rows, 0xF0 the left four of the bottom rows.
  m_checker = PatternBrush({0x0F, 0x0F, 0x0F, 0x0F, 0xF0, 0xF0, 0xF0, 0xF0});
  m_solid = PatternBrush({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
}

void KvResourcesManager::FreeAll() {
  for (HCURSOR& cursor : m_cursors) Destroy(cursor);
  Destroy(m_commandLineSplitter);
  Destroy(m_propertySplitter);
  m_pickButton.reset();
  m_checker.reset();
  m_solid.reset();
}

HCURSOR KvResourcesManager::GetResource(int kind) const {
  if (kind < kFirstInternalCursor || kind > kLastInternalCursor) return nullptr;
  return m_cursors[static_cast<size_t>(kind)];
}
