#include "cadshell/CMenuBarManager.h"

CMenuBarManager::CMenuBarManager() = default;

CMenuBarManager::~CMenuBarManager() = default;
