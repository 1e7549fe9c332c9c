#pragma once
// Gives back the laid-out fragments of a drawing's multi-line texts once the drawing is drawn
// and saved: a large drawing's conversion keeps its texts' layouts only as long as it needs
// them. A text read afterwards is laid out again (QyDbMText::releaseLayout).
class QyDbDatabase;

namespace Kv {

// Every multi-line text of every block definition, model and paper space included; how many.
// 0 for a null database.
int ReleaseMTextLayouts(QyDbDatabase* database);

}  // namespace Kv
