#pragma once
// The application's file commands: open with the own-format filter first (Ctrl+O) or with the
// DWG filter first, and close all drawings. The chosen file's folder is where the next file
// dialog opens, also in the next run of the program.
#include "platform/win/WinTypes.h"

class CWinApp;

namespace KvCADFileCommands {

constexpr UINT kOpen = 57601;
constexpr UINT kOpenDwg = 311;
constexpr UINT kCloseAll = 313;
constexpr UINT kImportPdf = 318;
constexpr const wchar_t* kOwnFormatFirstFilter =
    L"KVG files (*.kvg)|*.kvg|DWG files (*.dwg)|*.dwg|DXF files (*.dxf)|*.dxf||";

// Enters the three commands in the application's command table.
void Install(CWinApp& app);

void OnFileOpen(CWinApp& app);
void OnOpenDwg(CWinApp& app);
// A page of a PDF file chosen by the user becomes a new drawing; the new view's control imports
// it.
void OnImportPdf(CWinApp& app);
void OnCloseAll(CWinApp& app);

}  // namespace KvCADFileCommands
