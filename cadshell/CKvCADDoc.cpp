#include "cadshell/CKvCADDoc.h"

IMPLEMENT_DYNCREATE(CKvCADDoc, CDocument)

CKvCADDoc::CKvCADDoc() = default;

CKvCADDoc::~CKvCADDoc() = default;
