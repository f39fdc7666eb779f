// The clipboard of the Windows API over the UI driver's clipboard text, and the
// movable memory blocks that carry clipboard data.
#pragma once
#include "platform/win/types.h"

#define CF_TEXT 1
#define CF_OEMTEXT 7
#define CF_UNICODETEXT 13

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// A data format of the process's own, by name: the same name (letter case
// ignored) gives the same id, from 0xC000 up; names share one table with the
// registered window messages, as on Windows. An empty name gives 0.
UINT RegisterClipboardFormat(LPCTSTR name);

// Memory blocks by handle: a stale handle answers null instead of crashing.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
HGLOBAL GlobalFree(HGLOBAL mem);
LPVOID GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
size_t GlobalSize(HGLOBAL mem);

// One opener at a time, as Windows allows; data of CF_TEXT (CP1251, terminated)
// is the driver's clipboard text.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
// The handle stays owned by the clipboard; it is valid until the clipboard closes.
HANDLE GetClipboardData(UINT format);
// The clipboard takes the handle (the caller no longer frees it).
HANDLE SetClipboardData(UINT format, HANDLE data);
