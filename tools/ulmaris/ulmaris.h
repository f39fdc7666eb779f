// The exit check: before the host closes it learns whether queries wait for
// the client's processing and lets the user open their journal instead.
#pragma once
#include "platform/win/types.h"

// The host's record of a module window, filled when the user goes to the
// processing: the module and export that opened the window, the module's
// handle (from then on the host's) and the window.
struct sModuleWindow {
    LONG first = 0;
    char ModuleName[252] = {};
    char EntryName[328] = {};
    HMODULE hModule = nullptr;
    HWND hWnd = nullptr;
};

// Both answer 1 when the user goes to the processing (the journal of the
// waiting queries is open and the record filled) and 2 when he leaves.
// mode 0 names the leaving button "Продолжить". statuses: the states looked
// for as "30,71,72," (CheckUnprocessedDocs takes that for null).
using PFN_CheckUnprocessedDocs = int (*)(int mode, sModuleWindow* window, const char* statuses);
using PFN_ShowDialog = int (*)(int mode, sModuleWindow* window, const char* statuses);
