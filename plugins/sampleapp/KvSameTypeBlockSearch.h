#pragma once
// The references of the sample's block that have a text of the sample's string near them: a
// device symbol found again by its tag. The sample is the pick-first selection: one block
// reference and one text.
class KvResbuf;

namespace sampleapp {

// Item 0 the distance ratio (1.5 when absent): a text pairs with a reference when its extents'
// centre lies closer to the reference's than the ratio times the sample reference's extents
// diagonal, the nearest text winning. Appends the pairs, reference then text, the sample's
// first, and prints "找到%d组相同的对象" with their number. "\n 选择的内容为空" and false for
// an empty selection, "\n 选择的内容不正确!" and false for one without a text or a reference.
bool SearchTheSameTypeBlocksFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
