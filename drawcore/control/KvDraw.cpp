#include "drawcore/control/KvDraw.h"

KvDraw::~KvDraw() = default;
