// The process-wide table of drawing objects, stock objects, system colours and
// metrics, and the fixed font model.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/win/gdi/internal.h"
#include "platform/win/resources/resources.h"

namespace orn::gdi::detail {

// Recursive because holders call functions that lock again: CreatePatternBrush keeps it while
// AddObject takes it once more. A plain mutex would deadlock there.
std::recursive_mutex& Lock() {
    static auto* m = new std::recursive_mutex; // outlives static destructors of other modules
    return *m;
}

namespace {

// Handle values: stock objects and system colour brushes have fixed ones, the rest count up
// and are never reused, so a deleted handle stays unknown instead of naming a new object.
constexpr uintptr_t kStockBase = 0x10;
// The handle is the base plus the colour index, so the window colour (index 5) has the brush
// 0x105.
constexpr uintptr_t kSysBrushBase = 0x100;
// Lies above both fixed ranges and above 0xFFFF, so IS_INTRESOURCE is false for a counted handle
// and ResourceIconShot cannot take one for a resource number.
constexpr uintptr_t kFirstDynamic = 0x10000;

// The map keeps its entries in place when it grows, so an Object pointer from FindObject survives
// later additions and ends only when its own entry is erased.
struct Table {
    std::unordered_map<uintptr_t, Object> objects;
    uintptr_t next = kFirstDynamic;
};

LOGFONT MakeFont(const char* face, LONG height, LONG weight, BYTE pitch, BYTE charset = DEFAULT_CHARSET) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = charset;
    lf.lfPitchAndFamily = pitch;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// Builds the object by value without touching the table. That lets TheTable call it while filling
// the table, and lets FontOf, PenOf and BrushOf use it for their fallbacks.
Object StockObject(int index) {
    Object o;
    o.stock = true;
    auto brush = [&](UINT style, COLORREF c) {
        o.type = OBJ_BRUSH;
        o.brush.lbStyle = style;
        o.brush.lbColor = c;
    };
    auto pen = [&](UINT style, COLORREF c) {
        o.type = OBJ_PEN;
        o.pen.lopnStyle = style;
        o.pen.lopnWidth.x = 1;
        o.pen.lopnColor = c;
    };
    auto font = [&](LOGFONT lf) {
        o.type = OBJ_FONT;
        o.font = lf;
    };
    switch (index) {
    case WHITE_BRUSH:
        brush(BS_SOLID, RGB(255, 255, 255));
        break;
    case LTGRAY_BRUSH:
        brush(BS_SOLID, RGB(192, 192, 192));
        break;
    case GRAY_BRUSH:
        brush(BS_SOLID, RGB(128, 128, 128));
        break;
    case DKGRAY_BRUSH:
        brush(BS_SOLID, RGB(64, 64, 64));
        break;
    case BLACK_BRUSH:
        brush(BS_SOLID, RGB(0, 0, 0));
        break;
    case NULL_BRUSH:
        brush(BS_NULL, 0);
        break;
    // White is just the starting colour; BrushOf puts the DC's own brush colour in its place when
    // it is given attributes.
    case DC_BRUSH:
        brush(BS_SOLID, RGB(255, 255, 255));
        break;
    case WHITE_PEN:
        pen(PS_SOLID, RGB(255, 255, 255));
        break;
    case BLACK_PEN:
        pen(PS_SOLID, RGB(0, 0, 0));
        break;
    case NULL_PEN:
        pen(PS_NULL, 0);
        break;
    // As with DC_BRUSH, PenOf replaces this black with the DC's pen colour.
    case DC_PEN:
        pen(PS_SOLID, RGB(0, 0, 0));
        break;
    case OEM_FIXED_FONT:
        font(MakeFont("Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN, OEM_CHARSET));
        break;
    case ANSI_FIXED_FONT:
        font(MakeFont("Courier", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN));
        break;
    case ANSI_VAR_FONT:
        font(MakeFont("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS));
        break;
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        font(MakeFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS));
        break;
    case SYSTEM_FIXED_FONT:
        font(MakeFont("Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN));
        break;
    case DEFAULT_GUI_FONT:
        font(DefaultGuiFont());
        break;
    // An index without a case, such as DEFAULT_PALETTE, ends with type 0. TheTable skips it, and
    // GetStockObject then answers nullptr for it.
    default:
        o.type = 0;
        break;
    }
    return o;
}

// Filled once, on first use, and never freed, so handles still resolve while static objects are
// being destroyed. The filling code must not look anything up through TheTable, since that would
// re-enter the initialisation of the same static; it therefore uses StockObject and GetSysColor,
// which do not need the table.
Table& TheTable() {
    static Table* t = [] {
        auto* tb = new Table;
        for (int i = 0; i <= DC_PEN; ++i) {
            Object o = StockObject(i);
            if (o.type) tb->objects.emplace(kStockBase + i, o);
        }
        for (int i = 0; i < ORN_COLOR_COUNT; ++i) {
            Object o;
            // The stock mark makes RemoveObject refuse these brushes, so the shared colour brushes
            // outlive a caller's DeleteObject.
            o.stock = true;
            o.type = OBJ_BRUSH;
            o.brush.lbStyle = BS_SOLID;
            o.brush.lbColor = GetSysColor(i);
            tb->objects.emplace(kSysBrushBase + i, o);
        }
        return tb;
    }();
    return *t;
}

} // namespace

// Takes no lock itself. The result points into the table and dangles once RemoveObject erases that
// entry. A null handle finds nothing, because the lowest key is 0x10.
Object* FindObject(HGDIOBJ handle) {
    auto& t = TheTable();
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : &it->second;
}

// Locks for itself, so the creating functions can build their Object first and need no lock of
// their own. The first handle given out is 0x10000, the next 0x10001.
HGDIOBJ AddObject(Object obj) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    auto& t = TheTable();
    const uintptr_t id = t.next++;
    t.objects.emplace(id, std::move(obj));
    return reinterpret_cast<HGDIOBJ>(id);
}

// False means an unknown handle or a stock object. DeleteObject tells the two apart beforehand,
// because it reports success for stock objects. Like FindObject, this relies on the caller for
// locking.
bool RemoveObject(HGDIOBJ handle) {
    auto& t = TheTable();
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.objects.end() || it->second.stock) return false;
    t.objects.erase(it);
    return true;
}

// A null, deleted or non-font handle gives the system font, so callers always get a usable
// LOGFONT. It is a copy and stays valid after the font is deleted.
LOGFONT FontOf(HFONT font) {
    Object* o = FindObject(font);
    if (o && o->type == OBJ_FONT) return o->font;
    return StockObject(SYSTEM_FONT).font;
}

// Falls back to the black pen for anything that is not a pen. With attributes given, the DC_PEN
// handle takes its colour from the DC; its style and width stay solid and 1.
LOGPEN PenOf(HPEN pen, const DcAttrs* attrs) {
    Object* o = FindObject(pen);
    if (!o || o->type != OBJ_PEN) return StockObject(BLACK_PEN).pen;
    LOGPEN p = o->pen;
    if (attrs && pen == GetStockObject(DC_PEN)) p.lopnColor = attrs->dcPenColor;
    return p;
}

LOGBRUSH BrushOf(HBRUSH brush, const DcAttrs* attrs) {
    Object* o = FindObject(brush);
    if (!o || o->type != OBJ_BRUSH) return StockObject(WHITE_BRUSH).brush;
    LOGBRUSH b = o->brush;
    // Only the returned copy is recoloured. The table entry is shared by every DC, so writing the
    // colour there would leak one DC's brush colour into the others.
    if (attrs && brush == GetStockObject(DC_BRUSH)) b.lbColor = attrs->dcBrushColor;
    return b;
}

} // namespace orn::gdi::detail

using namespace orn::gdi::detail;

namespace orn::gdi {

LOGFONT DefaultGuiFont() {
    LOGFONT lf;
    // 8 * 96 / 72 is 10.67, rounded to 11. The minus sign makes FontMetrics read it as the
    // character height, which gives a cell of 11 + 11 / 5 = 13.
    lf.lfHeight = -11; // 8 points at 96 pixels to the inch
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strncpy(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
    return lf;
}

// Derives all metrics from the LOGFONT by integer arithmetic, with no real font involved, so
// layouts come out the same everywhere. For lfHeight -11 and normal weight: cell 13, descent 2,
// ascent 11, internal leading 2, average width 6.
TEXTMETRIC FontMetrics(const LOGFONT& font) {
    // Character height h, cell height = h plus an internal leading of a fifth.
    LONG h, cell;
    if (font.lfHeight < 0) {
        h = -font.lfHeight;
        cell = h + h / 5;
    } else if (font.lfHeight > 0) {
        // A positive height is the whole cell. Taking off a sixth undoes the added fifth: a cell
        // of 13 gives h = 13 - 2 = 11, the same as lfHeight -11.
        cell = font.lfHeight;
        h = cell - cell / 6;
    } else {
        // Height 0 asks for a default size; 11 matches DefaultGuiFont.
        h = 11;
        cell = h + h / 5;
    }
    // The two limits keep the internal leading, cell - h, from going negative and the character
    // height from reaching zero.
    h = std::max<LONG>(h, 1);
    cell = std::max(cell, h);
    TEXTMETRIC tm;
    tm.tmHeight = cell;
    tm.tmDescent = std::max<LONG>(1, cell / 5);
    // Taken as the remainder, so that ascent and descent add up to the cell height exactly,
    // whatever the rounding of the descent.
    tm.tmAscent = cell - tm.tmDescent;
    tm.tmInternalLeading = cell - h;
    tm.tmExternalLeading = h / 10;
    // A requested width wins. Otherwise the width is 6/11 of the character height, and the + 5
    // rounds to nearest: h = 14 gives (84 + 5) / 11 = 8.
    LONG width = font.lfWidth > 0 ? font.lfWidth : std::max<LONG>(1, (h * 6 + 5) / 11);
    // Weight 0 means "don't care" and is treated as normal.
    const LONG weight = font.lfWeight ? font.lfWeight : FW_NORMAL;
    // Semibold and heavier fonts are one pixel wider per character, unless the caller fixed the
    // width. The 16-pixel bold system font thus gets 8 + 1 = 9.
    if (weight >= FW_SEMIBOLD && font.lfWidth <= 0) ++width;
    tm.tmAveCharWidth = width;
    tm.tmMaxCharWidth = width * 2;
    tm.tmWeight = weight;
    tm.tmDigitizedAspectX = ORN_LOGPIXELS;
    tm.tmDigitizedAspectY = ORN_LOGPIXELS;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmItalic = font.lfItalic;
    tm.tmUnderlined = font.lfUnderline;
    tm.tmStruckOut = font.lfStrikeOut;
    // TMPF_FIXED_PITCH is set for variable pitch, the reverse of its name, as Windows defines it.
    // DEFAULT_PITCH counts as variable here. The upper four bits carry the font family over
    // unchanged.
    tm.tmPitchAndFamily =
        static_cast<BYTE>((font.lfPitchAndFamily & 0xF0) | TMPF_TRUETYPE |
                          ((font.lfPitchAndFamily & 3) == FIXED_PITCH ? 0 : TMPF_FIXED_PITCH));
    tm.tmCharSet = font.lfCharSet;
    return tm;
}

// Every byte counts as one average-width character, whatever the pitch, so "iii" and "WWW" are
// equally wide. Null text or a count of zero or less gives 0.
LONG TextWidth(const LOGFONT& font, const char* text, int count, bool expandTabs) {
    if (!text || count <= 0) return 0;
    const LONG w = FontMetrics(font).tmAveCharWidth;
    LONG chars = 0;
    for (int i = 0; i < count; ++i) {
        // A tab moves on to the next multiple of 8 characters and always by at least one. For
        // "ab\tc" the count goes 2, 8, 9, which at 6 pixels makes 54.
        if (expandTabs && text[i] == '\t')
            chars += 8 - chars % 8;
        else
            ++chars;
    }
    return chars * w;
}

// Takes a snapshot that does not depend on the table: the pixels are copied under the lock into a
// shared constant vector, so the shot stays valid after the bitmap is deleted. On failure the
// output is left as it was.
bool ShotOf(HBITMAP bitmap, BitmapShot& out) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    Object* o = FindObject(bitmap);
    if (!o || o->type != OBJ_BITMAP) return false;
    // Starting afresh matters when a caller reuses a shot: a bitmap without pixels would otherwise
    // keep those of the previous one.
    out = BitmapShot();
    out.handle = bitmap;
    out.module = o->bitmap.module;
    out.resourceId = o->bitmap.resourceId;
    out.width = o->bitmap.width;
    out.height = o->bitmap.height;
    if (!o->bitmap.pixels.empty())
        out.pixels = std::make_shared<const std::vector<COLORREF>>(o->bitmap.pixels);
    return true;
}

// An empty finder brings LoadBitmap back to the modules' resource tables.
void SetBitmapFinder(BitmapFinder finder) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    Finder() = std::move(finder);
}

} // namespace orn::gdi

namespace orn::gdi::detail {
// Returns a reference to the one shared finder without locking; SetBitmapFinder and LoadBitmap
// hold Lock() while they touch it.
BitmapFinder& Finder() {
    static auto* f = new BitmapFinder;
    return *f;
}
} // namespace orn::gdi::detail

// The range check keeps a large index from running into the colour brush handles, and the lookup
// turns the gaps within the range into nullptr.
HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index > DC_PEN) return nullptr;
    std::lock_guard<std::recursive_mutex> g(Lock());
    return FindObject(reinterpret_cast<HGDIOBJ>(kStockBase + index))
               ? reinterpret_cast<HGDIOBJ>(kStockBase + index)
               : nullptr;
}

// No lookup is needed, since TheTable adds a brush for each index that passes the range check.
HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= ORN_COLOR_COUNT) return nullptr;
    std::lock_guard<std::recursive_mutex> g(Lock());
    TheTable();
    return reinterpret_cast<HBRUSH>(kSysBrushBase + index);
}

// Must stay independent of the object table, whose initialisation calls it for the brush colours.
// An index out of range gives 0, which cannot be told from black.
DWORD GetSysColor(int index) {
    // The classic Windows scheme.
    static const COLORREF colours[ORN_COLOR_COUNT] = {
        RGB(212, 208, 200), // scroll bar
        RGB(58, 110, 165),  // desktop
        RGB(10, 36, 106),   // active caption
        RGB(128, 128, 128), // inactive caption
        RGB(212, 208, 200), // menu
        RGB(255, 255, 255), // window
        RGB(0, 0, 0),       // window frame
        RGB(0, 0, 0),       // menu text
        RGB(0, 0, 0),       // window text
        RGB(255, 255, 255), // caption text
        RGB(212, 208, 200), // active border
        RGB(212, 208, 200), // inactive border
        RGB(128, 128, 128), // application workspace
        RGB(10, 36, 106),   // highlight
        RGB(255, 255, 255), // highlight text
        RGB(212, 208, 200), // 3D face
        RGB(128, 128, 128), // 3D shadow
        RGB(128, 128, 128), // grey text
        RGB(0, 0, 0),       // button text
        RGB(212, 208, 200), // inactive caption text
        RGB(255, 255, 255), // 3D highlight
        RGB(64, 64, 64),    // 3D dark shadow
        RGB(212, 208, 200), // 3D light
        RGB(0, 0, 0),       // tool tip text
        RGB(255, 255, 225), // tool tip background
        RGB(181, 181, 181), // (unused index 25)
        RGB(0, 0, 128),     // hot-tracked item
        RGB(166, 202, 240), // active caption gradient
        RGB(192, 192, 192), // inactive caption gradient
        RGB(49, 106, 197),  // menu highlight
        RGB(212, 208, 200), // menu bar
    };
    return index >= 0 && index < ORN_COLOR_COUNT ? colours[index] : 0;
}

namespace {
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kTaskbarHeight = 28;

// The work area: the model's own screen, or the one a presenter shows it on.
std::mutex g_workAreaLock;
// Starts as 1024 by 740, the screen less the taskbar. It has its own mutex, apart from the object
// table's lock.
RECT g_workArea{0, 0, kScreenWidth, kScreenHeight - kTaskbarHeight};
} // namespace

namespace orn::gdi {
// Changes what SPI_GETWORKAREA reports and nothing else: GetSystemMetrics goes on answering from
// the fixed 1024 by 768 screen.
void SetWorkArea(const RECT& area) {
    std::lock_guard<std::mutex> lock(g_workAreaLock);
    g_workArea = area;
}
} // namespace orn::gdi

// The answers are constants, so no lock is taken. An unknown index gives 0, the same value as the
// origin of the virtual screen.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXFULLSCREEN:
        return kScreenWidth;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        return kScreenHeight;
    case SM_CYFULLSCREEN:
        // The work height less a caption: 768 - 28 - 19 = 721. The 19 has to follow SM_CYCAPTION
        // if that changes.
        return kScreenHeight - kTaskbarHeight - 19;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
        return 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
        return 16;
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CYCAPTION:
        return 19;
    case SM_CYSMCAPTION:
        return 16;
    case SM_CYMENU:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMINTRACK:
        return 27;
    case SM_CXMAXTRACK:
        return kScreenWidth + 12;
    case SM_CYMAXTRACK:
        return kScreenHeight + 12;
    case SM_CXMAXIMIZED:
        // The extra 8 is the 4-pixel SM_CXFRAME on both sides, as a maximized window's frame hangs
        // over the screen edges: 1024 + 8 = 1032.
        return kScreenWidth + 8;
    case SM_CYMAXIMIZED:
        return kScreenHeight - kTaskbarHeight + 8;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_MOUSEPRESENT:
    case SM_CMONITORS:
        return 1;
    default:
        return 0;
    }
}

// A null buffer fails for every action, before the action is looked at. Actions without a case
// also return FALSE.
BOOL SystemParametersInfo(UINT action, UINT param, LPVOID data, UINT winIni) {
    if (!data) return FALSE;
    switch (action) {
    case SPI_GETWORKAREA: {
        std::lock_guard<std::mutex> lock(g_workAreaLock);
        *static_cast<RECT*>(data) = g_workArea;
        return TRUE;
    }
    case SPI_GETNONCLIENTMETRICS: {
        auto* m = static_cast<NONCLIENTMETRICS*>(data);
        // The size may be given in the structure or in param; one match is enough. It is checked
        // before the write below, which fills a whole NONCLIENTMETRICS.
        if (m->cbSize != sizeof(NONCLIENTMETRICS) && param != sizeof(NONCLIENTMETRICS)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        NONCLIENTMETRICS n;
        n.iBorderWidth = 1;
        n.iScrollWidth = n.iScrollHeight = 16;
        n.iCaptionWidth = n.iCaptionHeight = 18;
        n.iSmCaptionWidth = 12;
        n.iSmCaptionHeight = 15;
        n.iMenuWidth = n.iMenuHeight = 18;
        LOGFONT lf = orn::gdi::DefaultGuiFont();
        // strncpy pads the rest of the field with zeros, so nothing of the longer "MS Sans Serif"
        // remains behind the new name.
        std::strncpy(lf.lfFaceName, "Tahoma", LF_FACESIZE - 1);
        // These four fonts are copied before the weight changes below, so only the caption font
        // turns bold.
        n.lfMenuFont = n.lfStatusFont = n.lfMessageFont = n.lfSmCaptionFont = lf;
        lf.lfWeight = FW_BOLD;
        n.lfCaptionFont = lf;
        *m = n;
        return TRUE;
    }
    case SPI_GETICONTITLELOGFONT: {
        LOGFONT lf = orn::gdi::DefaultGuiFont();
        std::strncpy(lf.lfFaceName, "Tahoma", LF_FACESIZE - 1);
        *static_cast<LOGFONT*>(data) = lf;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// ---- Creating and deleting objects ----

HPEN CreatePen(int style, int width, COLORREF color) {
    LOGPEN p;
    p.lopnStyle = static_cast<UINT>(style);
    // A pen's width is held in the x part of the point alone.
    p.lopnWidth.x = width;
    p.lopnColor = color;
    return CreatePenIndirect(&p);
}

// Copies the description, so the caller's LOGPEN need not outlive the call. CreatePen ends here as
// well.
HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (!pen) return nullptr;
    Object o;
    o.type = OBJ_PEN;
    o.pen = *pen;
    return static_cast<HPEN>(AddObject(std::move(o)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush) return nullptr;
    Object o;
    o.type = OBJ_BRUSH;
    o.brush = *brush;
    return static_cast<HBRUSH>(AddObject(std::move(o)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    LOGBRUSH b;
    b.lbStyle = BS_SOLID;
    b.lbColor = color;
    return CreateBrushIndirect(&b);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    LOGBRUSH b;
    b.lbStyle = BS_HATCHED;
    b.lbColor = color;
    // For a hatched brush lbHatch holds the hatch style, whereas CreatePatternBrush stores a
    // bitmap handle in the same field.
    b.lbHatch = static_cast<ULONG_PTR>(hatch);
    return CreateBrushIndirect(&b);
}

// The brush refers to the bitmap by handle and copies no pixels. The lock spans both the check and
// AddObject, so the bitmap cannot be deleted in between. If it is deleted later, its handle stays
// unknown, since handles are not reused.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    Object* bmp = FindObject(bitmap);
    if (!bmp || bmp->type != OBJ_BITMAP) return nullptr;
    Object o;
    o.type = OBJ_BRUSH;
    o.brush.lbStyle = BS_PATTERN;
    o.brush.lbHatch = reinterpret_cast<ULONG_PTR>(bitmap);
    o.patternBitmap = bitmap;
    return static_cast<HBRUSH>(AddObject(std::move(o)));
}

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font) return nullptr;
    Object o;
    o.type = OBJ_FONT;
    o.font = *font;
    // The caller's array may be filled to its last byte; ending it here lets the stored name be
    // read as a string.
    o.font.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(AddObject(std::move(o)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // A null face name is allowed and leaves the name as LOGFONT initialises it.
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    // Zero sizes are accepted and give a bitmap without pixels; only negative ones are refused.
    if (width < 0 || height < 0) return nullptr;
    Object o;
    o.type = OBJ_BITMAP;
    o.bitmap.width = width;
    o.bitmap.height = height;
    // A depth of 0 is recorded as 1 bit per pixel.
    o.bitmap.bitsPixel = static_cast<WORD>(bitsPerPixel ? bitsPerPixel : 1);
    // 32-bit pixels given as BGRA bytes, as DIB sections hold them.
    if (bits && bitsPerPixel == 32 && width > 0 && height > 0) {
        const auto* b = static_cast<const BYTE*>(bits);
        // The cast comes before the multiplication, so the product is formed in size_t and a large
        // bitmap does not overflow int.
        o.bitmap.pixels.resize(static_cast<size_t>(width) * height);
        // Blue comes first in memory: the bytes 10, 20, 30, 255 become RGB(30, 20, 10). The fourth
        // byte is dropped, and rows keep the order they were given in. Bits of other depths are
        // not stored, just the size and depth.
        for (size_t i = 0; i < o.bitmap.pixels.size(); ++i)
            o.bitmap.pixels[i] = RGB(b[i * 4 + 2], b[i * 4 + 1], b[i * 4]);
    }
    return static_cast<HBITMAP>(AddObject(std::move(o)));
}

namespace {
// Bitmaps of the modules' resource tables: of the given module, or through the chain.
bool ResourceBitmap(HINSTANCE module, UINT id, orn::gdi::BitmapResource& out, HINSTANCE& found) {
    const orn::res::Image* img = orn::res::FindBitmap(MAKEINTRESOURCE(id), module);
    if (!img) return false;
    out.width = img->width;
    out.height = img->height;
    out.pixels = img->pixels;
    // With no module given, the resource chain is asked which module holds the bitmap, so the
    // stored origin names that module instead of null.
    found = module ? module : AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_BITMAP);
    return true;
}
} // namespace

namespace orn::gdi::detail {
// Handles icons whose handle value is itself a resource number, not an entry in the object table.
// The shot is written only after all checks pass, and its handle and module are left to the
// caller.
bool ResourceIconShot(HICON icon, BitmapShot& shot) {
    const auto id = reinterpret_cast<ULONG_PTR>(icon);
    if (!icon || !IS_INTRESOURCE(reinterpret_cast<LPCSTR>(id))) return false;
    const orn::res::Image* img = orn::res::FindIcon(MAKEINTRESOURCE(id));
    // Demands exactly one pixel per position, 1024 for a 32 by 32 icon, so that readers can index
    // the vector by width and height.
    if (!img || img->pixels.size() != static_cast<size_t>(img->width) * img->height) return false;
    shot.resourceId = static_cast<UINT>(id);
    shot.width = img->width;
    shot.height = img->height;
    shot.pixels = std::make_shared<const std::vector<COLORREF>>(img->pixels);
    return true;
}
} // namespace orn::gdi::detail

HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name) {
    if (!name || !IS_INTRESOURCE(name)) return nullptr; // only numbered bitmaps are in the tables
    const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    orn::gdi::BitmapFinder finder;
    {
        std::lock_guard<std::recursive_mutex> g(Lock());
        // The finder is copied under the lock and called after it is released, so a slow one does
        // not hold up other drawing calls, and replacing it meanwhile does not destroy the copy in
        // use.
        finder = Finder();
    }
    orn::gdi::BitmapResource res;
    // Preset to the requested module, so a finder that does not set it still leaves a sensible
    // origin.
    HINSTANCE found = module;
    if (!finder) finder = ResourceBitmap;
    if (!finder(module, id, res, found)) {
        SetLastError(1814); // ERROR_RESOURCE_NAME_NOT_FOUND
        return nullptr;
    }
    Object o;
    o.type = OBJ_BITMAP;
    o.bitmap.width = res.width;
    o.bitmap.height = res.height;
    o.bitmap.bitsPixel = res.bitsPixel;
    o.bitmap.module = found;
    o.bitmap.resourceId = id;
    // Pixels that do not match the size are left out, and the bitmap then carries only its
    // dimensions and origin. ShotOf reports such a bitmap without pixels.
    if (res.pixels.size() == static_cast<size_t>(res.width) * res.height)
        o.bitmap.pixels = std::move(res.pixels);
    return static_cast<HBITMAP>(AddObject(std::move(o)));
}

// Corners may come in any order: (10, 10, 0, 0) becomes (0, 0, 10, 10). An empty rectangle still
// gives a valid handle, to a region with no rectangles, which CombineRgn can use as its
// destination.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    Object o;
    o.type = OBJ_REGION;
    CRect r(left, top, right, bottom);
    r.NormalizeRect();
    if (!r.IsRectEmpty()) o.region.push_back(r);
    return static_cast<HRGN>(AddObject(std::move(o)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

namespace {
// a minus b as up to four disjoint pieces.
void Subtract(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    CRect inter;
    if (!inter.IntersectRect(&a, &b)) {
        out.push_back(a);
        return;
    }
    // The strips above and below take the full width of a; those at the sides span just the height
    // of the overlap, so no two pieces share a point. Cutting (2,2,5,5) from (0,0,10,10) leaves
    // (0,0,10,2), (0,5,10,10), (0,2,2,5) and (5,2,10,5). If b covers a, nothing is added.
    if (a.top < inter.top) out.push_back(CRect(a.left, a.top, a.right, inter.top));
    if (inter.bottom < a.bottom) out.push_back(CRect(a.left, inter.bottom, a.right, a.bottom));
    if (a.left < inter.left) out.push_back(CRect(a.left, inter.top, inter.left, inter.bottom));
    if (inter.right < a.right) out.push_back(CRect(inter.right, inter.top, a.right, inter.bottom));
}
// Each cut is applied to what the previous cuts left over, so a piece may be split again by a
// later rectangle of b.
std::vector<RECT> Minus(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    std::vector<RECT> cur = a;
    for (const RECT& cut : b) {
        std::vector<RECT> next;
        for (const RECT& r : cur)
            Subtract(r, cut, next);
        cur.swap(next);
    }
    return cur;
}
// Only the parts of b outside a are added, which keeps the rectangles disjoint. Neighbours are not
// merged into larger ones.
std::vector<RECT> Union(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    std::vector<RECT> out = a;
    for (const RECT& r : Minus(b, a))
        out.push_back(r);
    return out;
}
// Tests each pair, and the results are disjoint as long as the rectangles within each input are.
std::vector<RECT> Intersect(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    std::vector<RECT> out;
    for (const RECT& x : a)
        for (const RECT& y : b) {
            CRect r;
            if (r.IntersectRect(&x, &y)) out.push_back(r);
        }
    return out;
}
// The kind follows from the number of rectangles, not from the outline they form together.
int RegionKind(const std::vector<RECT>& r) {
    return r.empty() ? NULLREGION : r.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
CRect Box(const std::vector<RECT>& rs) {
    CRect box;
    for (const RECT& r : rs)
        box.UnionRect(&box, &r);
    return box;
}
} // namespace

// The destination must already be a region; its old contents are replaced and its handle stays. It
// may be the same as either source, because the result is built apart and moved in at the end.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    Object* d = FindObject(dest);
    Object* x = FindObject(a);
    // A copy ignores b, which callers may pass as null; letting y stand for x gets it past the
    // check below.
    Object* y = mode == RGN_COPY ? x : FindObject(b);
    if (!d || !x || !y || d->type != OBJ_REGION || x->type != OBJ_REGION || y->type != OBJ_REGION)
        return ERROR;
    std::vector<RECT> r;
    switch (mode) {
    case RGN_AND:
        r = Intersect(x->region, y->region);
        break;
    case RGN_OR:
        r = Union(x->region, y->region);
        break;
    case RGN_XOR:
        // The two differences cannot overlap, so joining them keeps exactly the points that lie in
        // one region but not both.
        r = Union(Minus(x->region, y->region), Minus(y->region, x->region));
        break;
    case RGN_DIFF:
        r = Minus(x->region, y->region);
        break;
    case RGN_COPY:
        r = x->region;
        break;
    default:
        // Leaves before the assignment, so an unknown mode does not disturb the destination.
        return ERROR;
    }
    d->region = std::move(r);
    return RegionKind(d->region);
}

int GetRgnBox(HRGN rgn, LPRECT rect) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    Object* o = FindObject(rgn);
    if (!o || o->type != OBJ_REGION || !rect) return ERROR;
    *rect = Box(o->region);
    return RegionKind(o->region);
}

// The right and bottom edges lie outside, as PtInRect has it: in the region (0, 0, 10, 10) the
// point (9, 9) is inside and (10, 10) is not.
BOOL PtInRegion(HRGN rgn, int x, int y) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    Object* o = FindObject(rgn);
    if (!o || o->type != OBJ_REGION) return FALSE;
    for (const RECT& r : o->region)
        if (CRect(r).PtInRect(CPoint(x, y))) return TRUE;
    return FALSE;
}

// Gives an existing region new contents under the same handle. An empty rectangle empties the
// region and still counts as success.
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    Object* o = FindObject(rgn);
    if (!o || o->type != OBJ_REGION) return FALSE;
    o->region.clear();
    CRect r(left, top, right, bottom);
    r.NormalizeRect();
    if (!r.IsRectEmpty()) o->region.push_back(r);
    return TRUE;
}

BOOL DeleteObject(HGDIOBJ obj) {
    {
        std::lock_guard<std::recursive_mutex> g(Lock());
        if (!obj || !FindObject(obj)) return FALSE;
        if (FindObject(obj)->stock) return TRUE; // deleting a stock object is harmless
        if (!RemoveObject(obj)) return FALSE;
    }
    // Reached only once the entry is gone from the table, and called with the lock released. Stock
    // objects and unknown handles have returned before this.
    DropTemporaryObject(obj);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ obj) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    Object* o = FindObject(obj);
    return o ? o->type : 0;
}

// Copies out the description that matches the object's type. Regions have none here and give 0, as
// unknown handles do.
int GetObject(HGDIOBJ obj, int size, LPVOID buffer) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    Object* o = FindObject(obj);
    if (!o) return 0;
    // Without a buffer the answer is the size needed. A buffer that is too small gets nothing and
    // gives 0, while a larger one is filled just as far as the structure reaches.
    auto copy = [&](const auto& value) -> int {
        const int need = static_cast<int>(sizeof(value));
        if (!buffer) return need;
        if (size < need) return 0;
        std::memcpy(buffer, &value, sizeof(value));
        return need;
    };
    switch (o->type) {
    case OBJ_PEN:
        return copy(o->pen);
    case OBJ_BRUSH:
        return copy(o->brush);
    case OBJ_FONT:
        return copy(o->font);
    case OBJ_BITMAP: {
        BITMAP bm;
        bm.bmWidth = o->bitmap.width;
        bm.bmHeight = o->bitmap.height;
        bm.bmBitsPixel = o->bitmap.bitsPixel;
        // Rows are rounded up to whole 16-bit words: 10 pixels at 1 bit give (10 + 15) / 16 = 1
        // word, so 2 bytes; 3 pixels at 24 bits give 87 / 16 = 5 words, so 10 bytes.
        bm.bmWidthBytes = ((o->bitmap.width * o->bitmap.bitsPixel + 15) / 16) * 2;
        return copy(bm);
    }
    default:
        return 0;
    }
}
