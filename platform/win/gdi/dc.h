// CDC and the window DCs of the class library. Every DC records what is drawn
// on it (gdi/recording.h); a paint or client DC adds its drawing to the
// window's picture, which tests read with orn::gdi::Picture(hwnd).
#pragma once
#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/recording.h"

// Wraps one HDC and offers the drawing API as methods on it. Overloads that take a POINT or a
// CString forward inline to the form with coordinates or pointer and length, so an override of a
// virtual drawing method also serves the short forms. The three window classes at the end derive
// from it and tie a DC to a scope: the constructor opens it for a window and the destructor gives
// it back. Such an object therefore belongs on the stack of the code that draws, and its handle
// must not be kept after that.
class CDC : public CObject {
    // Creation through the run-time class uses the default constructor, so that constructor must
    // stay. The window DCs below have none and use DECLARE_DYNAMIC instead.
    DECLARE_DYNCREATE(CDC)
public:
    CDC() = default;
    // Two copies with m_owned set would both claim the same handle, so copying and assignment are
    // ruled out.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // Deletes a DC that this object created (CreateCompatibleDC); an attached one is left alone.
    ~CDC() override;

    // Null while no DC is attached. GetSafeHdc and the HDC conversion hand out this value without
    // passing on ownership.
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;

    // Lets the object stand wherever an API function takes an HDC. The handle is good only as long
    // as the DC stays open.
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    // The object attached to the DC, or a temporary one kept until the DC is released.
    static CDC* FromHandle(HDC dc);
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    BOOL IsPrinting() const { return m_bPrinting; }
    // Null for a DC that belongs to no window, such as a memory or screen DC.
    HWND GetWindowHandle() const { return ::WindowFromDC(m_hDC); }

    int SaveDC();
    BOOL RestoreDC(int saved);
    int GetDeviceCaps(int index) const;

    // Objects.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    // The font overload is virtual while its siblings are not, so a derived class can step in when
    // a font is selected. An override hides the other overloads in that class unless it brings
    // them in with a using declaration.
    virtual CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* rgn);
    // A bare nullptr matches several of these overloads and does not compile; cast it to the kind
    // of object that is meant.
    CGdiObject* SelectObject(CGdiObject* obj);
    HGDIOBJ SelectObject(HGDIOBJ obj);
    virtual CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // Attributes.
    virtual COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    virtual COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const;
    int SetROP2(int mode);
    int GetROP2() const;
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT rect) const;
    void LPtoDP(SIZE* size) const;
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT rect) const;
    void DPtoLP(SIZE* size) const;

    // Clipping.
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT rect);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(LPCRECT rect);
    int SelectClipRgn(CRgn* rgn);
    virtual int GetClipBox(LPRECT rect) const;
    BOOL PtVisible(int x, int y) const;
    BOOL PtVisible(POINT p) const { return PtVisible(p.x, p.y); }
    BOOL RectVisible(LPCRECT rect) const;

    // Lines and shapes.
    CPoint GetCurrentPosition() const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rect);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(LPCRECT rect);
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);
    BOOL RoundRect(LPCRECT rect, POINT corner);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(POINT p, COLORREF color) { return SetPixel(p.x, p.y, color); }
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

    // Fills and frames.
    void FillRect(LPCRECT rect, CBrush* brush);
    // As the class library does it: the background colour is left set to the colour.
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void InvertRect(LPCRECT rect);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags);
    void DrawFocusRect(LPCRECT rect);
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);

    // Bitmaps and icons.
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int wSrc, int hSrc,
                    DWORD rop);
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int wSrc, int hSrc,
                        UINT transparent);
    BOOL DrawIcon(int x, int y, HICON icon);
    BOOL DrawIcon(POINT p, HICON icon) { return DrawIcon(p.x, p.y, icon); }
    // The overloads differ only in the type of the third argument, so a literal nullptr there is
    // ambiguous and needs a cast.
    BOOL DrawState(CPoint p, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush = nullptr);
    BOOL DrawState(CPoint p, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush = nullptr);
    BOOL DrawState(CPoint p, CSize size, HICON icon, UINT flags, HBRUSH brush = nullptr);
    BOOL DrawState(CPoint p, CSize size, LPCTSTR text, UINT flags, BOOL prefixText = TRUE, int textLen = 0,
                   HBRUSH brush = nullptr);

    // Text.
    virtual BOOL TextOut(int x, int y, LPCTSTR text, int count);
    // Passes the stored length, so the text is not measured again. The call goes to the virtual
    // overload above.
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    virtual BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT dx);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dx) {
        return ExtTextOut(x, y, options, rect, text, static_cast<UINT>(text.GetLength()), dx);
    }
    // Count -1: up to the terminating zero. Answers the text's height.
    virtual int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format);
    // Hands over the real length instead of -1, so a zero character inside the string does not end
    // the text early.
    int DrawText(const CString& text, LPRECT rect, UINT format) {
        return DrawText(text, text.GetLength(), rect, format);
    }
    // The measuring methods are not virtual, unlike the three that draw text. A derived class that
    // changes how text is drawn does not change these results through a CDC pointer.
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    // One DC serves for both output and attributes here, so the output variants give the same
    // answers as the plain ones.
    CSize GetOutputTextExtent(LPCTSTR text, int count) const { return GetTextExtent(text, count); }
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextMetrics(LPTEXTMETRIC tm) const;
    BOOL GetOutputTextMetrics(LPTEXTMETRIC tm) const { return GetTextMetrics(tm); }
    int GetTextFace(CString& face) const;

    // What this DC has drawn so far.
    orn::gdi::Recording GetRecording() const { return orn::gdi::RecordingOf(m_hDC); }

protected:
    bool m_owned = false; // m_hDC was made by this object and goes with it
};

// The DC of a WM_PAINT: BeginPaint in the constructor, EndPaint in the destructor.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(HWND hwnd);
    // Takes a pointer to any class with GetSafeHwnd, so this header needs no window class. A null
    // pointer becomes a null HWND. A plain HWND still picks the other constructor, because a
    // non-template wins over an equally good template.
    template <class W>
    explicit CPaintDC(W* wnd) : CPaintDC(wnd ? wnd->GetSafeHwnd() : static_cast<HWND>(nullptr)) {}
    ~CPaintDC() override;
    HWND m_hWnd = nullptr;
    // Filled by BeginPaint. rcPaint is the part to be painted in device units, and EndPaint finds
    // the DC through the hdc field, so that field must stay as it is until the destructor has run.
    PAINTSTRUCT m_ps;
};

// The client area's DC (GetDC/ReleaseDC).
class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(HWND hwnd);
    // Same rule as for CPaintDC: any class with GetSafeHwnd will do, and a null pointer becomes a
    // null HWND.
    template <class W>
    explicit CClientDC(W* wnd) : CClientDC(wnd ? wnd->GetSafeHwnd() : static_cast<HWND>(nullptr)) {}
    ~CClientDC() override;
    HWND m_hWnd = nullptr;
};

// The whole window's DC, border included (GetWindowDC/ReleaseDC).
class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(HWND hwnd);
    template <class W>
    explicit CWindowDC(W* wnd) : CWindowDC(wnd ? wnd->GetSafeHwnd() : static_cast<HWND>(nullptr)) {}
    ~CWindowDC() override;
    HWND m_hWnd = nullptr;
};
