// Private to the drawing layer: the object and DC tables behind the handles.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/win/gdi/recording.h"

namespace orn::gdi::detail {

// One lock for the whole drawing layer: its work is short and never calls out while held
// (bridge callbacks and window messages are made after it is released).
std::recursive_mutex& Lock();

struct BitmapData {
    LONG width = 0;
    LONG height = 0;
    WORD bitsPixel = 32;
    HINSTANCE module = nullptr;
    UINT resourceId = 0;
    // Pixels, row by row; empty until something is drawn on the bitmap or when a resource
    // came without them.
    std::vector<COLORREF> pixels;
};

struct Object {
    DWORD type = 0;
    bool stock = false;
    LOGPEN pen;
    LOGBRUSH brush;
    HBITMAP patternBitmap = nullptr;
    LOGFONT font;
    BitmapData bitmap;
    std::vector<RECT> region; // a union of rectangles
};

Object* FindObject(HGDIOBJ handle);
HGDIOBJ AddObject(Object obj);

enum class DcKind { Paint, Client, Window, Screen, Memory, Free };

struct DcAttrs {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int mapMode = MM_TEXT;
    POINT viewportOrg{};
    POINT windowOrg{};
    std::optional<RECT> userClip; // device coordinates
    POINT position{};             // logical
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = RGB(0, 0, 0);
};

struct DcState {
    DcKind kind = DcKind::Free;
    HWND hwnd = nullptr;
    // Device coordinates plus this offset give the recorded coordinates (a window DC's
    // device origin is the window's corner, recorded in client coordinates).
    POINT recordOffset{};
    RECT area{}; // device coordinates: what the DC can reach at all
    DcAttrs attrs;
    std::vector<DcAttrs> saved;
    Recording recording;
    bool drew = false;
};

DcState* FindDc(HDC dc);
HDC AddDc(std::unique_ptr<DcState> state);
std::unique_ptr<DcState> RemoveDc(HDC dc);

// Appends a drawn operation to the DC's recording, to the window's picture when the DC
// belongs to a window, and onto the selected bitmap when it is a memory DC.
void Record(DcState& dc, Operation op);
// Fills the attributes part of an operation from the DC's state.
void StampAttributes(const DcState& dc, Operation& op);

// Pixels of a single operation onto a canvas (used to render recordings and to draw on
// memory bitmaps).
void Rasterize(Canvas& canvas, const Operation& op);

// The layer's pictures per window.
void AppendToPicture(HWND hwnd, const Operation& op);
void BeginPicture(HWND hwnd);
void EndPicture(HWND hwnd);

// A temporary wrapper object is dropped when its handle goes.
void DropTemporaryObject(HGDIOBJ handle);
void DropTemporaryDc(HDC dc);

const WindowBridge& Bridge();
// The bond over the window core's functions, in force until another is set.
WindowBridge DefaultBridge();
BitmapFinder& Finder();
// A numbered icon of the modules' resource tables as the pixels DrawIconEx draws;
// its pixels of kIconMask are transparent. False for any other handle.
constexpr COLORREF kIconMask = RGB(255, 0, 255);
bool ResourceIconShot(HICON icon, BitmapShot& shot);

LOGFONT FontOf(HFONT font);
LOGPEN PenOf(HPEN pen, const DcAttrs* attrs = nullptr);
LOGBRUSH BrushOf(HBRUSH brush, const DcAttrs* attrs = nullptr);

} // namespace orn::gdi::detail
