#pragma once
// The dimension layer as a scratch layer for marks drawn by hand: what is on it can be kept,
// and the strokes not kept cleared.
namespace extools {

// Marks every entity of the current space that lies on the dimension layer as kept.
void SaveTouchCommand();
// Erases the hand-drawn strokes of the current space on the dimension layer that were never
// kept. Nothing else there goes: dimensions and review marks share the layer.
void ClearTouchCommand();

}  // namespace extools
