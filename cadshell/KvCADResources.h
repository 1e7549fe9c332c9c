#pragma once
// The program's own pictures, entered into the resource table of the program: the splash
// picture (bitmap 316).
void KvCADAddProgramResources();
