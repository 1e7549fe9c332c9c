#pragma once
// The editor folder's part of the start-up (cadapi/runtime/KvStartSlice.h): the jig entity,
// the commands and their stack, the documents and the editor with its reactors; the documents
// name the database's files, show its layers and find its document, and the editor selects.
#include "cadapi/runtime/KvStartSlice.h"

KvStartSlice KvEditorSlice();
