#include "cadshell/CKvCADView.h"

IMPLEMENT_DYNCREATE(CKvCADView, CView)

CKvCADView::CKvCADView() = default;

CKvCADView::~CKvCADView() = default;
