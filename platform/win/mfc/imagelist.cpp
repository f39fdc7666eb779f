// Image lists over handles of our own.
#include "platform/win/mfc/imagelist.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/win/handlemap.h"

// Implements image lists as records in one process-wide table, keyed by made-up handle numbers.
// The ImageList functions lock the table, look the handle up with Find and return their failure
// value when it is unknown. Bitmaps are cut into cells when added, while icons are kept as
// handles; drawing copies one image out and passes it to orn::gdi::DrawImage. CImageList forwards
// to these functions with its own handle, and a second map leads from a handle back to its
// CImageList.
IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

// One numbered picture: a bitmap cell, an icon, or neither when ImageList_SetImageCount made it.
struct Image {
    orn::gdi::BitmapShot shot; // cx by cy pixels when known; the source bitmap's identity
    // Kept as the bare handle; this code never destroys it.
    HICON icon = nullptr;
    COLORREF mask = CLR_NONE; // transparent colour of a masked image
};

struct List {
    int cx = 16;
    int cy = 16;
    UINT flags = 0;
    COLORREF bk = CLR_NONE;
    std::vector<Image> images;
};

struct Lists {
    std::recursive_mutex lock;
    std::unordered_map<uintptr_t, List> lists;
    uintptr_t next = 0xA000;
    orn::detail::HandleMap<HIMAGELIST, CImageList> wrappers;
};
// Made on first use and never deleted, so that a CImageList destroyed while the program exits can
// still reach the table.
Lists& L() {
    static auto* l = new Lists;
    return *l;
}
using Guard = std::lock_guard<std::recursive_mutex>;

// The caller must hold the lock, and go on holding it while using the pointer, because
// ImageList_Destroy erases the record.
List* Find(HIMAGELIST h) {
    auto it = L().lists.find(reinterpret_cast<uintptr_t>(h));
    return it == L().lists.end() ? nullptr : &it->second;
}

// The images a bitmap holds, cut at the list's width.
std::vector<Image> Cut(const List& list, HBITMAP bitmap, COLORREF mask) {
    std::vector<Image> out;
    orn::gdi::BitmapShot src;
    // An empty result tells the callers that the add or replace failed. The width check also
    // protects the division below.
    if (!orn::gdi::ShotOf(bitmap, src) || list.cx <= 0) return out;
    // A strip 70 wide with cx 16 gives 4 images and its last 6 columns are dropped; a bitmap
    // narrower than cx still gives one.
    const int count = std::max(1, static_cast<int>(src.width) / list.cx);
    for (int i = 0; i < count; ++i) {
        Image img;
        img.mask = mask;
        // Every cell carries the identity of the whole source bitmap but the size of a single
        // image.
        img.shot.handle = bitmap;
        img.shot.module = src.module;
        img.shot.resourceId = src.resourceId;
        img.shot.width = list.cx;
        img.shot.height = list.cy;
        if (src.pixels) {
            // Starts out as CLR_INVALID, which remains wherever the source is smaller than the
            // cell.
            auto px =
                std::make_shared<std::vector<COLORREF>>(static_cast<size_t>(list.cx) * list.cy, CLR_INVALID);
            // For cell 2 of a strip 64 wide with cx 16, the pixel at x 3, y 1 is read from 64 + 32
            // + 3 = 99 and stored at 16 + 3 = 19.
            for (int y = 0; y < list.cy && y < src.height; ++y)
                for (int x = 0; x < list.cx && i * list.cx + x < src.width; ++x)
                    (*px)[static_cast<size_t>(y) * list.cx + x] =
                        (*src.pixels)[static_cast<size_t>(y) * src.width + i * list.cx + x];
            img.shot.pixels = std::move(px);
        }
        out.push_back(std::move(img));
    }
    return out;
}

void DropTemporary(HIMAGELIST h) {
    // Clearing the handle leaves the wrapper's destructor nothing to delete; the list is already
    // gone.
    if (auto w = L().wrappers.TakeTemporary(h)) w->m_hImageList = nullptr;
}

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
    if (cx <= 0 || cy <= 0) return nullptr;
    Guard g(L().lock);
    // Numbers only count up, so the handle of a destroyed list finds nothing rather than a newer
    // list.
    const uintptr_t id = L().next++;
    List& l = L().lists[id];
    l.cx = cx;
    l.cy = cy;
    l.flags = flags;
    return reinterpret_cast<HIMAGELIST>(id);
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    Guard g(L().lock);
    // Erasing nothing means the handle is unknown or was destroyed before.
    if (!L().lists.erase(reinterpret_cast<uintptr_t>(list))) return FALSE;
    DropTemporary(list);
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
    Guard g(L().lock);
    List* l = Find(list);
    return l ? static_cast<int>(l->images.size()) : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count) {
    Guard g(L().lock);
    List* l = Find(list);
    if (!l) return FALSE;
    // Shrinking drops images from the end; growing appends blank ones, which the replace functions
    // can fill by index.
    l->images.resize(count);
    return TRUE;
}

namespace {
int AddImages(HIMAGELIST list, HBITMAP image, COLORREF mask) {
    Guard g(L().lock);
    List* l = Find(list);
    if (!l) return -1;
    std::vector<Image> imgs = Cut(*l, image, mask);
    if (imgs.empty()) return -1;
    // Taken before appending: 4 cells added to a list of 3 become images 3 to 6, and 3 is
    // returned.
    const int first = static_cast<int>(l->images.size());
    for (Image& i : imgs)
        l->images.push_back(std::move(i));
    return first;
}
} // namespace

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP) {
    return AddImages(list, image, CLR_NONE);
}
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask) {
    return AddImages(list, image, mask);
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
    if (!icon) return -1;
    Guard g(L().lock);
    List* l = Find(list);
    if (!l) return -1;
    Image img;
    img.icon = icon;
    // The list's image size is recorded, not the icon's own.
    img.shot.width = l->cx;
    img.shot.height = l->cy;
    if (index == -1) {
        l->images.push_back(img);
        return static_cast<int>(l->images.size()) - 1;
    }
    // Only -1 appends; an index equal to the count is refused.
    if (index < 0 || static_cast<size_t>(index) >= l->images.size()) return -1;
    l->images[index] = img;
    return index;
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP) {
    Guard g(L().lock);
    List* l = Find(list);
    if (!l || index < 0 || static_cast<size_t>(index) >= l->images.size()) return FALSE;
    std::vector<Image> imgs = Cut(*l, image, CLR_NONE);
    if (imgs.empty()) return FALSE;
    // A bitmap wide enough for several images supplies only its first.
    l->images[index] = imgs.front();
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
    Guard g(L().lock);
    List* l = Find(list);
    if (!l) return FALSE;
    if (index == -1) {
        l->images.clear();
        return TRUE;
    }
    if (index < 0 || static_cast<size_t>(index) >= l->images.size()) return FALSE;
    // Later images move down by one, so indexes held elsewhere shift: after removing 1, the former
    // 2 is 1.
    l->images.erase(l->images.begin() + index);
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
    Guard g(L().lock);
    List* l = Find(list);
    if (!l || !cx || !cy) return FALSE;
    *cx = l->cx;
    *cy = l->cy;
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy) {
    Guard g(L().lock);
    List* l = Find(list);
    if (!l || cx <= 0 || cy <= 0) return FALSE;
    // As Windows does: a new size empties the list.
    l->cx = cx;
    l->cy = cy;
    l->images.clear();
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) {
    Guard g(L().lock);
    List* l = Find(list);
    // CLR_NONE also stands for a list without a background colour, so the result alone does not
    // reveal a bad handle.
    if (!l) return CLR_NONE;
    return std::exchange(l->bk, color);
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) {
    Guard g(L().lock);
    List* l = Find(list);
    return l ? l->bk : CLR_NONE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info) {
    Guard g(L().lock);
    List* l = Find(list);
    if (!l || !info || index < 0 || static_cast<size_t>(index) >= l->images.size()) return FALSE;
    *info = IMAGEINFO();
    info->hbmImage = l->images[index].shot.handle;
    info->rcImage = CRect(0, 0, l->cx, l->cy);
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT) {
    Guard g(L().lock);
    List* l = Find(list);
    if (!l || index < 0 || static_cast<size_t>(index) >= l->images.size()) return nullptr;
    return l->images[index].icon;
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF bk, COLORREF,
                      UINT style) {
    Image img;
    int cx, cy;
    COLORREF listBk;
    {
        Guard g(L().lock);
        List* l = Find(list);
        if (!l || index < 0 || static_cast<size_t>(index) >= l->images.size()) return FALSE;
        img = l->images[index];
        // A width or height of 0 or less means the list's own, which is what ImageList_Draw relies
        // on.
        cx = dx > 0 ? dx : l->cx;
        cy = dy > 0 ? dy : l->cy;
        listBk = l->bk;
    }
    // CLR_DEFAULT picks the list's colour, while CLR_NONE means that no background is filled.
    const COLORREF back = bk == CLR_DEFAULT ? listBk : bk;
    // An opaque background behind a masked image unless drawn transparently.
    if (!(style & ILD_TRANSPARENT) && back != CLR_NONE && back != CLR_DEFAULT) {
        HBRUSH b = CreateSolidBrush(back);
        CRect r(x, y, x + cx, y + cy);
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    const COLORREF transparent = img.mask == CLR_NONE ? CLR_INVALID : img.mask;
    return orn::gdi::DrawImage(dc, x, y, cx, cy, img.shot, index, img.icon, transparent, style);
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

// ---- CImageList ----

CImageList::~CImageList() {
    // The object owns the list it holds; call Detach first if the list is to outlive it.
    DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST list) {
    Guard g(L().lock);
    if (!Find(list)) return nullptr;
    // Gives the object already mapped to the handle, or makes a temporary one that
    // ImageList_Destroy drops along with the list. Callers must not delete it.
    return L().wrappers.Lookup(list, [](HIMAGELIST h) {
        auto w = std::make_unique<CImageList>();
        w->m_hImageList = h;
        return w;
    });
}

BOOL CImageList::Attach(HIMAGELIST list) {
    // An object that already holds a list refuses another, so the first cannot be lost by
    // overwriting its handle.
    if (!list || m_hImageList) return FALSE;
    Guard g(L().lock);
    m_hImageList = list;
    L().wrappers.Attach(list, this);
    return TRUE;
}

// The list itself lives on, and whoever takes the handle must destroy it.
HIMAGELIST CImageList::Detach() {
    HIMAGELIST h = m_hImageList;
    if (h) {
        Guard g(L().lock);
        L().wrappers.Detach(h, this);
    }
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
    CBitmap bmp;
    if (!bmp.LoadBitmap(bitmapId)) return FALSE;
    BITMAP bm;
    bmp.GetBitmap(&bm);
    // The bitmap's full height becomes the image height, so the resource is read as a single row
    // of images.
    if (!Create(cx, bm.bmHeight, ILC_COLOR24 | (mask != CLR_NONE ? ILC_MASK : 0), 0, grow)) return FALSE;
    if (ImageList_AddMasked(m_hImageList, bmp, mask) < 0) {
        // Removes the new, still empty list, so that the object can be used for another Create.
        DeleteImageList();
        return FALSE;
    }
    return TRUE;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) return FALSE;
    // Detach runs first, unmapping the object and clearing its handle before the list is erased.
    return ImageList_Destroy(Detach());
}

int CImageList::GetImageCount() const {
    // With no list attached the handle is null, which Find never matches because ids start at
    // 0xA000. The methods below then return their failure values, such as 0, FALSE or -1.
    return ImageList_GetImageCount(m_hImageList);
}
BOOL CImageList::SetImageCount(UINT count) {
    return ImageList_SetImageCount(m_hImageList, count);
}
int CImageList::Add(CBitmap* image, CBitmap* mask) {
    return image ? ImageList_Add(m_hImageList, *image, mask ? static_cast<HBITMAP>(*mask) : nullptr) : -1;
}
int CImageList::Add(CBitmap* image, COLORREF mask) {
    return image ? ImageList_AddMasked(m_hImageList, *image, mask) : -1;
}
int CImageList::Add(HICON icon) {
    return ImageList_AddIcon(m_hImageList, icon);
}
BOOL CImageList::Replace(int index, CBitmap* image, CBitmap* mask) {
    return image
               ? ImageList_Replace(m_hImageList, index, *image, mask ? static_cast<HBITMAP>(*mask) : nullptr)
               : FALSE;
}
int CImageList::Replace(int index, HICON icon) {
    // An index of -1 appends here too.
    return ImageList_ReplaceIcon(m_hImageList, index, icon);
}
BOOL CImageList::Remove(int index) {
    return ImageList_Remove(m_hImageList, index);
}
COLORREF CImageList::SetBkColor(COLORREF color) {
    return ImageList_SetBkColor(m_hImageList, color);
}
COLORREF CImageList::GetBkColor() const {
    return ImageList_GetBkColor(m_hImageList);
}
BOOL CImageList::GetImageInfo(int index, IMAGEINFO* info) const {
    return ImageList_GetImageInfo(m_hImageList, index, info);
}
HICON CImageList::ExtractIcon(int index) {
    // Hands out the stored handle itself, not a copy.
    return ImageList_GetIcon(m_hImageList, index, 0);
}
BOOL CImageList::Draw(CDC* dc, int index, POINT p, UINT style) {
    return dc ? ImageList_Draw(m_hImageList, index, dc->m_hDC, p.x, p.y, style) : FALSE;
}
BOOL CImageList::DrawEx(CDC* dc, int index, POINT p, SIZE size, COLORREF bk, COLORREF fg, UINT style) {
    return dc ? ImageList_DrawEx(m_hImageList, index, dc->m_hDC, p.x, p.y, size.cx, size.cy, bk, fg, style)
              : FALSE;
}
