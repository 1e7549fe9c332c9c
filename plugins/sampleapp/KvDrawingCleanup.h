#pragma once
// The custom functions that tidy the current drawing or regroup its entities: unused layers
// and block definitions removed, a layer asked whether it is unused, texts written out as
// curves, entities moved into a new block.
class KvResbuf;

namespace sampleapp {

bool DeleteUselessLayerFunction(const KvResbuf* input, KvResbuf* output);
bool DeleteUselessBlockRecordFunction(const KvResbuf* input, KvResbuf* output);
// Item 0 the layer name; out: 1 when the layer is unused (or no name was given), else 0.
bool IsUselessLayerFunction(const KvResbuf* input, KvResbuf* output);
// Item 0 the target path: a copy of the drawing with every text of its current space traced as
// curves is written there; the open drawing stays as it is.
bool TextToCurveFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
