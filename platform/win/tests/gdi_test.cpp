/*
 * Checks the drawing layer by drawing through device contexts and then questioning the recording
 * they leave behind. Window tests use a made-up handle whose geometry and update rectangle come
 * from callbacks in the fixture, while others draw on stand-alone recording DCs or memory DCs.
 * Questions go either to the operations, such as a text with its font, or to the resulting pixels,
 * such as a frame or a fill. The window bridge and the bitmap finder are shared by the whole
 * process, so a test that sets one must put it back. GDI objects must be deselected before their
 * wrappers are destroyed, which explains the closing lines of many blocks.
 */
#include <gtest/gtest.h>

#include "platform/win/gdi/dc.h"
#include "platform/win/resources/resources.h"

using orn::gdi::OpKind;
using orn::gdi::Picture;
using orn::gdi::Recording;

namespace {

// A window of the test's own: 100 by 20 client pixels inside a 2-pixel border.
class GdiWindow : public ::testing::Test {
protected:
    // A number that stands for no real window; the geometry callback below answers for this value
    // alone.
    HWND wnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4242));
    int painted = 0;
    CRect update = CRect(0, 0, 100, 20);
    orn::gdi::WindowBridge saved;

    void SetUp() override {
        orn::gdi::WindowBridge b;
        b.geometry = [this](HWND h, orn::gdi::WindowGeometry& g) {
            if (h != wnd) return false;
            g.client = CRect(0, 0, 100, 20);
            // Given in client coordinates: the border begins at -2 and the far edges are 100 + 2
            // and 20 + 2.
            g.window = CRect(-2, -2, 102, 22);
            return true;
        };
        // Reads the member at the time of the call, so a test can change the update rectangle just
        // before it paints.
        b.beginPaint = [this](HWND, HDC, PAINTSTRUCT& ps) { ps.rcPaint = update; };
        b.painted = [this](HWND) { ++painted; };
        saved = orn::gdi::SetWindowBridge(b);
        // Pictures are kept per window handle and the tests share one handle, so what an earlier
        // test drew has to go.
        orn::gdi::ForgetWindow(wnd);
    }
    void TearDown() override {
        // The callbacks capture this fixture, so they must not stay installed after it is
        // destroyed.
        orn::gdi::SetWindowBridge(saved);
        orn::gdi::ForgetWindow(wnd);
    }
    Recording Pic() const { return Picture(wnd); }
};

const orn::res::Table& BitmapTable() {
    static orn::res::Table t = [] {
        orn::res::Table t;
        t.bitmaps.push_back({22910, 17, 17, {}});
        return t;
    }();
    return t;
}
orn::res::Registrar g_bitmaps(BitmapTable());

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kPurple = RGB(128, 0, 128);

TEST(GdiGeometry, RectanglesFollowWindowsRules) {
    CRect a(0, 0, 10, 10), b(10, 0, 20, 10), r;
    EXPECT_FALSE(r.IntersectRect(&a, &b)); // touching edges do not overlap
    EXPECT_TRUE(r.IsRectNull());
    EXPECT_TRUE(r.UnionRect(&a, CRect(5, 5, 5, 5))); // an empty rectangle takes no part
    EXPECT_EQ(a, r);
    EXPECT_TRUE(a.PtInRect(CPoint(0, 0)));
    EXPECT_FALSE(a.PtInRect(CPoint(10, 5)));
    // Left and right are swapped (10 and 0), and so are top and bottom (20 and 5); normalising
    // exchanges each pair.
    CRect n(10, 20, 0, 5);
    n.NormalizeRect();
    EXPECT_EQ(CRect(0, 5, 10, 20), n);
    CRect d(0, 0, 10, 10);
    d.DeflateRect(1, 2);
    EXPECT_EQ(CRect(1, 2, 9, 8), d);
    EXPECT_EQ(CPoint(5, 5), d.CenterPoint());
    // The coordinates travel as 16-bit halves, so -3 is packed as 0xFFFD and must be sign-extended
    // on the way out, or it would read as 65533.
    EXPECT_EQ(CPoint(-3, 4), CPoint(MAKELPARAM(-3, 4)));
}

TEST_F(GdiWindow, RedFrameAroundTheClientAreaIsSeen) {
    {
        CClientDC dc(wnd);
        CPen red(PS_SOLID, 1, kRed);
        CPen* old = dc.SelectObject(&red);
        const CRect rc(0, 0, 100, 20);
        // LineTo leaves out its end point. Each corner is therefore painted by the line that
        // starts there, and the last line may stop short of (0, 0) because the first one painted
        // it. Right and bottom are exclusive, hence 99 and 19.
        dc.MoveTo(0, 0);
        dc.LineTo(rc.right - 1, 0);
        dc.LineTo(rc.right - 1, rc.bottom - 1);
        dc.LineTo(0, rc.bottom - 1);
        dc.LineTo(0, 0);
        // The pen is declared after the DC and so is destroyed before it; it must no longer be
        // selected by then.
        dc.SelectObject(old);
    }
    EXPECT_TRUE(Pic().HasFrame(CRect(0, 0, 100, 20), kRed)) << Pic().Describe();
    EXPECT_FALSE(Pic().HasFrame(CRect(0, 0, 100, 20), kPurple));
    EXPECT_FALSE(Pic().HasFrame(CRect(1, 1, 99, 19), kRed));
    EXPECT_EQ(1, painted);
}

TEST_F(GdiWindow, FrameQuestionsNeedEveryBorderPixel) {
    struct Case {
        const char* name;
        void (*draw)(CDC&);
        bool framed;
    };
    const Case cases[] = {
        {"rectangle with a red pen and a hollow brush",
         [](CDC& dc) {
             // Width 0 still means a line one pixel wide.
             CPen p(PS_SOLID, 0, kRed);
             dc.SelectObject(&p);
             dc.SelectStockObject(NULL_BRUSH);
             dc.Rectangle(0, 0, 100, 20);
             // Any stock pen will do here: it releases the local pen before that goes out of
             // scope.
             dc.SelectStockObject(BLACK_PEN);
         },
         true},
        {"FrameRect with a red brush",
         [](CDC& dc) {
             CBrush b(kRed);
             dc.FrameRect(CRect(0, 0, 100, 20), &b);
         },
         true},
        {"Draw3dRect in red both ways", [](CDC& dc) { dc.Draw3dRect(CRect(0, 0, 100, 20), kRed, kRed); },
         true},
        {"open path missing the left side",
         [](CDC& dc) {
             CPen p(PS_SOLID, 1, kRed);
             dc.SelectObject(&p);
             // Four points give three lines. Nothing runs from (0, 19) back up to (0, 0), so
             // column 0 stays unpainted between its ends.
             const POINT pts[] = {{0, 0}, {99, 0}, {99, 19}, {0, 19}};
             dc.Polyline(pts, 4);
             dc.SelectStockObject(BLACK_PEN);
         },
         false},
        {"red frame painted over by a white fill",
         [](CDC& dc) {
             CBrush b(kRed);
             dc.FrameRect(CRect(0, 0, 100, 20), &b);
             // The fill comes last and covers the same pixels. The red operation is still in the
             // history, so the answer has to come from the final pixels.
             dc.FillSolidRect(CRect(0, 0, 100, 20), RGB(255, 255, 255));
         },
         false},
        {"null pen draws no outline",
         [](CDC& dc) {
             // With a null pen Windows makes the rectangle one pixel smaller in each direction.
             // The red brush then ends at column 98 and row 18, and the right and bottom border
             // pixels stay bare.
             dc.SelectStockObject(NULL_PEN);
             CBrush b(kRed);
             dc.SelectObject(&b);
             dc.Rectangle(0, 0, 100, 20);
             dc.SelectStockObject(WHITE_BRUSH);
         },
         false},
    };
    for (const Case& c : cases) {
        // Drawing from successive DCs adds up in one picture, so a red frame left by an earlier
        // case could answer for a case that must have none.
        orn::gdi::ClearPicture(wnd);
        {
            CClientDC dc(wnd);
            c.draw(dc);
        }
        EXPECT_EQ(c.framed, Pic().HasFrame(CRect(0, 0, 100, 20), kRed)) << c.name << "\n" << Pic().Describe();
    }
}

TEST_F(GdiWindow, FrameOutsideTheClientAreaNeedsTheWindowDc) {
    auto purpleAround = [](CDC& dc) {
        CPen p(PS_SOLID, 1, kPurple);
        CPen* old = dc.SelectObject(&p);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(-2, -2, 102, 22);
        dc.SelectObject(old);
    };
    {
        CClientDC dc(wnd); // clipped to the client area: the border stays untouched
        purpleAround(dc);
    }
    EXPECT_FALSE(Pic().HasFrame(CRect(-2, -2, 102, 22), kPurple));
    {
        CWindowDC dc(wnd);
        // The window DC has its origin at the outer corner of the border. Moving it by (2, 2)
        // sends client point (-2, -2) to device point (0, 0), so the same drawing routine serves
        // both DCs.
        dc.SetViewportOrg(2, 2); // client coordinates on the window DC
        purpleAround(dc);
    }
    // The question is in client coordinates although the drawing went through the window DC.
    EXPECT_TRUE(Pic().HasFrame(CRect(-2, -2, 102, 22), kPurple)) << Pic().Describe();
}

TEST_F(GdiWindow, TextIsRecordedWithItsFontAndColours) {
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, "MS Sans Serif"));
    {
        CClientDC dc(wnd);
        CFont* old = dc.SelectObject(&font);
        dc.SetTextColor(RGB(0, 0, 255));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(3, 2, CString("Сумма"));
        dc.SelectObject(old);
        // Drawn after the old font is selected again, to show that each operation keeps the font
        // in force when it was drawn.
        dc.TextOut(0, 0, CString("после"));
    }
    const Recording pic = Pic();
    const orn::gdi::Operation* t = pic.FindText("Сумма");
    ASSERT_NE(nullptr, t) << pic.Describe();
    EXPECT_STREQ("MS Sans Serif", t->font.lfFaceName);
    // 80 tenths are 8 points; at 96 dots per inch that is 8 * 96 / 72 = 10.67, rounded to 11. The
    // minus sign marks a character height rather than a cell height.
    EXPECT_EQ(-11, t->font.lfHeight);
    EXPECT_EQ(RGB(0, 0, 255), t->textColor);
    EXPECT_EQ(TRANSPARENT, t->bkMode);
    EXPECT_EQ(CPoint(3, 2), CPoint(t->origin));
    // Five characters of 6 pixels and a cell height of 13 give a rectangle from (3, 2) to (33,
    // 15).
    EXPECT_EQ(CRect(3, 2, 3 + 5 * 6, 2 + 13), CRect(t->rect));
    const orn::gdi::Operation* after = pic.FindText("после");
    ASSERT_NE(nullptr, after);
    EXPECT_STREQ("System", after->font.lfFaceName); // the DC's font is back
    // The texts come in drawing order, not by position: the second one lies higher in the window.
    EXPECT_EQ(CString("Сумма\nпосле"), pic.AllText());
}

TEST(GdiFontModel, MetricsAreFixed) {
    struct Case {
        int tenths;
        LONG height, cell, ave;
    };
    // Font size in tenths of a point, then the expected height, cell height and average width. 100
    // gives 10 * 96 / 72 = 13.33, so -13; 120 gives exactly -16.
    const Case cases[] = {{80, -11, 13, 6}, {100, -13, 15, 7}, {120, -16, 19, 9}};
    HDC mem = CreateCompatibleDC(nullptr);
    CDC dc;
    dc.Attach(mem);
    for (const Case& c : cases) {
        CFont f;
        ASSERT_TRUE(f.CreatePointFont(c.tenths, "Arial"));
        LOGFONT lf;
        ASSERT_EQ(static_cast<int>(sizeof lf), f.GetLogFont(&lf));
        EXPECT_EQ(c.height, lf.lfHeight) << c.tenths;
        CFont* old = dc.SelectObject(&f);
        TEXTMETRIC tm;
        ASSERT_TRUE(dc.GetTextMetrics(&tm));
        EXPECT_EQ(c.cell, tm.tmHeight) << c.tenths;
        EXPECT_EQ(c.ave, tm.tmAveCharWidth) << c.tenths;
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        // Every character has the average width, so four of them at 8 points measure 24 by 13. An
        // empty string has no width but keeps the line height.
        EXPECT_EQ(CSize(4 * c.ave, c.cell), dc.GetTextExtent(CString("XXX1")));
        EXPECT_EQ(CSize(0, c.cell), dc.GetTextExtent(CString("")));
        dc.SelectObject(old);
    }
    // Bold text is wider.
    LOGFONT bold = orn::gdi::DefaultGuiFont();
    bold.lfWeight = FW_BOLD;
    EXPECT_EQ(7, orn::gdi::FontMetrics(bold).tmAveCharWidth);
    // The handle came from CreateCompatibleDC, so the wrapper lets go of it before it is deleted
    // by hand.
    dc.Detach();
    DeleteDC(mem);
}

TEST(GdiText, DrawTextLaysOutAndMeasures) {
    HDC h = orn::gdi::CreateRecordingDC(CRect(0, 0, 200, 100));
    CDC dc;
    dc.Attach(h);
    CFont f;
    f.CreatePointFont(80, "MS Sans Serif"); // 6 by 13
    dc.SelectObject(&f);

    // Centred on one line.
    CRect box(0, 0, 100, 33);
    // With vertical centring the result runs from the top of the box to the bottom of the text:
    // (33 - 13) / 2 = 10, plus 13. Across, four characters take 24 pixels, so the text starts at
    // (100 - 24) / 2 = 38.
    EXPECT_EQ(10 + 13, dc.DrawText(CString("abcd"), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE));
    Recording rec = dc.GetRecording();
    const orn::gdi::Operation* t = rec.FindText("abcd");
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(CPoint(38, 10), CPoint(t->origin));

    // Measured with word breaks: the blank at a break is dropped.
    CRect calc(0, 0, 60, 0);
    // 60 pixels hold ten characters and the whole text has twelve, so it breaks after the second
    // word. The box shrinks to the longer line, 8 * 6 = 48; counting the dropped blank would give
    // 54.
    EXPECT_EQ(2 * 13, dc.DrawText(CString("один два три"), &calc, DT_WORDBREAK | DT_CALCRECT));
    EXPECT_EQ(CRect(0, 0, 48, 26), calc);
    CRect wrap(0, 0, 60, 50);
    dc.DrawText(CString("один два три"), &wrap, DT_WORDBREAK);
    rec = dc.GetRecording();
    const orn::gdi::Operation* w = rec.FindText("один два");
    ASSERT_NE(nullptr, w);
    ASSERT_EQ(2u, w->lines.size());
    EXPECT_EQ(CString("три"), w->lines[1]);

    // Too long: cut with an ellipsis; mnemonic marks are not shown.
    CRect narrow(0, 0, 36, 13);
    // 36 pixels hold six characters. The dots take three, which leaves three letters, and the
    // single ampersand takes no room.
    dc.DrawText(CString("&Длинный текст"), &narrow, DT_SINGLELINE | DT_END_ELLIPSIS);
    dc.DrawText(CString("a&&b"), &narrow, DT_SINGLELINE);
    rec = dc.GetRecording();
    EXPECT_NE(nullptr, rec.FindText("Дли...")) << rec.Describe();
    EXPECT_NE(nullptr, rec.FindText("a&b"));
    dc.SelectStockObject(SYSTEM_FONT);
    dc.Detach();
    DeleteDC(h);
}

TEST(GdiState, SaveRestoreAndSelectAnswerWhatWasInForce) {
    HDC h = orn::gdi::CreateRecordingDC(CRect(0, 0, 50, 50));
    CDC dc;
    dc.Attach(h);
    CBrush blue(RGB(0, 0, 255));
    // The answer must be a usable wrapper even though the test never made one for the stock brush,
    // because it is selected again later.
    CBrush* old = dc.SelectObject(&blue);
    ASSERT_NE(nullptr, old);
    LOGBRUSH lb;
    old->GetLogBrush(&lb);
    EXPECT_EQ(RGB(255, 255, 255), lb.lbColor); // the DC's white stock brush
    EXPECT_EQ(&blue, dc.GetCurrentBrush());

    const int saved = dc.SaveDC();
    dc.SetTextColor(kRed);
    dc.SetBkMode(TRANSPARENT);
    dc.IntersectClipRect(10, 10, 20, 20);
    // Replaces the blue brush after the save, so finding it again below proves that RestoreDC
    // brings back selected objects as well as colours and clipping.
    dc.SelectObject(old);
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(RGB(0, 0, 0), dc.GetTextColor());
    EXPECT_EQ(OPAQUE, dc.GetBkMode());
    EXPECT_EQ(&blue, dc.GetCurrentBrush());
    CRect clip;
    dc.GetClipBox(&clip);
    EXPECT_EQ(CRect(0, 0, 50, 50), clip);
    EXPECT_FALSE(dc.RestoreDC(saved)); // used up

    // FillSolidRect leaves the background colour set, as the class library's does.
    dc.FillSolidRect(0, 0, 5, 5, RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), dc.GetBkColor());
    dc.SelectObject(old);
    dc.Detach();
    DeleteDC(h);
}

TEST_F(GdiWindow, PaintStartsAFreshPictureAndClipsToTheUpdate) {
    {
        CClientDC dc(wnd);
        dc.FillSolidRect(CRect(0, 0, 100, 20), kRed);
    }
    // Must be set before the CPaintDC is built, because that is when the callback hands it over.
    update = CRect(0, 0, 50, 20);
    {
        CPaintDC dc(wnd);
        EXPECT_EQ(update, CRect(dc.m_ps.rcPaint));
        dc.FillSolidRect(CRect(0, 0, 100, 20), RGB(0, 255, 0));
        // A handler that lets the default procedure paint first: the nested paint adds to the picture.
        PAINTSTRUCT inner;
        // Begun while the outer CPaintDC is still open; if it started a new picture, the green
        // fill would be lost.
        HDC h = BeginPaint(wnd, &inner);
        ASSERT_NE(nullptr, h);
        TextOut(h, 0, 0, "x", 1);
        EndPaint(wnd, &inner);
    }
    {
        CClientDC dc(wnd); // drawing after the paint joins its picture
        // x = 60 lies outside the update rectangle, so this text also shows that the paint's
        // clipping ended with it.
        dc.TextOut(60, 0, CString("после"));
    }
    const Recording pic = Pic();
    EXPECT_FALSE(pic.Shows(kRed)); // the earlier drawing is gone
    EXPECT_TRUE(pic.HasFill(CRect(0, 16, 50, 20), RGB(0, 255, 0))) << pic.Describe(); // below the opaque "x"
    EXPECT_FALSE(pic.HasFill(CRect(50, 0, 51, 20), RGB(0, 255, 0)));                  // outside the update
    EXPECT_EQ(CString("x\nпосле"), pic.AllText());
}

TEST_F(GdiWindow, MemoryBitmapsReachTheWindowThroughBlits) {
    CClientDC wdc(wnd);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&wdc));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&wdc, 10, 10));
    BITMAP bm;
    bmp.GetBitmap(&bm);
    EXPECT_EQ(10, bm.bmWidth);
    CBitmap* old = mem.SelectObject(&bmp);
    // Magenta serves as the transparent colour, with a 6 by 6 red square inside it starting at (2,
    // 2).
    mem.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 255));
    mem.FillSolidRect(2, 2, 6, 6, kRed);
    EXPECT_EQ(kRed, mem.GetPixel(5, 5));
    wdc.TransparentBlt(20, 5, 10, 10, &mem, 0, 0, 10, 10, RGB(255, 0, 255));
    mem.SelectObject(old);

    const Recording pic = wdc.GetRecording();
    // The square moves by the target position: (20 + 2, 5 + 2) to (20 + 8, 5 + 8).
    EXPECT_TRUE(pic.HasFill(CRect(22, 7, 28, 13), kRed)) << pic.Describe();
    EXPECT_EQ(CLR_INVALID, pic.Render().At(20, 5)); // the transparent colour left the window as it was
    // The whole transfer counts as one bitmap operation in the window's recording.
    ASSERT_EQ(1u, pic.OfKind(OpKind::Bitmap).size());
}

TEST(GdiObjects, TableHandlesAndStockObjects) {
    EXPECT_EQ(RGB(212, 208, 200), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(RGB(128, 128, 128), GetSysColor(COLOR_GRAYTEXT));
    LOGBRUSH lb;
    // GetObject answers the number of bytes it filled in, so a full structure is expected.
    ASSERT_EQ(static_cast<int>(sizeof lb), GetObject(GetSysColorBrush(COLOR_WINDOW), sizeof lb, &lb));
    EXPECT_EQ(RGB(255, 255, 255), lb.lbColor);
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))); // harmless
    EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), GetObjectType(GetStockObject(BLACK_PEN)));

    HPEN p = CreatePen(PS_DASH, 2, kRed);
    // A wrapper obtained from a handle does not own it; the pen is deleted by hand below.
    CPen* wrap = CPen::FromHandle(p);
    ASSERT_NE(nullptr, wrap);
    LOGPEN lp;
    wrap->GetLogPen(&lp);
    EXPECT_EQ(static_cast<UINT>(PS_DASH), lp.lopnStyle);
    EXPECT_TRUE(DeleteObject(p));
    EXPECT_EQ(0u, GetObjectType(p)); // a deleted handle stays unknown
    EXPECT_EQ(nullptr, CGdiObject::FromHandle(p));
    EXPECT_FALSE(DeleteObject(p));

    CRgn a, b, c;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 0, 15, 10);
    // CombineRgn needs an existing region as its target, so an empty one is made first.
    c.CreateRectRgn(0, 0, 0, 0);
    // The overlap runs from x = 5 to 10. With RGN_XOR that strip drops out: (1, 1) lies in the
    // first region alone, while (7, 1) lies in both.
    EXPECT_EQ(SIMPLEREGION, c.CombineRgn(&a, &b, RGN_AND));
    CRect box;
    c.GetRgnBox(&box);
    EXPECT_EQ(CRect(5, 0, 10, 10), box);
    c.CombineRgn(&a, &b, RGN_XOR);
    EXPECT_TRUE(c.PtInRegion(1, 1));
    EXPECT_FALSE(c.PtInRegion(7, 1));
}

TEST(GdiObjects, BitmapResourcesComeThroughTheFinder) {
    HINSTANCE module = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x77));
    // Knows a single id and names the module it was found in, so both a hit and a miss can be
    // tried.
    orn::gdi::SetBitmapFinder([module](HINSTANCE, UINT id, orn::gdi::BitmapResource& out, HINSTANCE& found) {
        if (id != 22000) return false;
        out.width = 14;
        out.height = 19;
        found = module;
        return true;
    });
    CBitmap bmp;
    EXPECT_FALSE(bmp.LoadBitmap(22001));
    ASSERT_TRUE(bmp.LoadBitmap(22000));
    BITMAP bm;
    bmp.GetBitmap(&bm);
    EXPECT_EQ(14, bm.bmWidth);
    EXPECT_EQ(19, bm.bmHeight);

    HDC h = orn::gdi::CreateRecordingDC(CRect(0, 0, 50, 50));
    CDC dc, mem;
    dc.Attach(h);
    mem.CreateCompatibleDC(&dc);
    CBitmap* old = mem.SelectObject(&bmp);
    dc.BitBlt(4, 4, 14, 19, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
    const Recording rec = dc.GetRecording();
    auto blits = rec.OfKind(OpKind::Bitmap);
    ASSERT_EQ(1u, blits.size());
    // The bitmap passed through a memory DC on its way, yet the operation still names its resource
    // and module.
    EXPECT_EQ(22000u, blits[0]->bitmap.resourceId);
    EXPECT_EQ(module, blits[0]->bitmap.module);
    // Must come before the table lookup below, since this finder would refuse the table's id.
    orn::gdi::SetBitmapFinder(nullptr);
    dc.Detach();
    DeleteDC(h);

    // Without a finder of its own the layer reads the modules' resource tables.
    CBitmap fromTable;
    ASSERT_TRUE(fromTable.LoadBitmap(22910));
    fromTable.GetBitmap(&bm);
    EXPECT_EQ(17, bm.bmWidth);
    EXPECT_EQ(17, bm.bmHeight);
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(22911));
}

} // namespace

#include "platform/win/mfc/imagelist.h"

namespace {

TEST(GdiImageList, StripsAreCutAndDrawnByIndexWithTheirMask) {
    // A strip of two 4 by 4 images: the first red on black, the second green.
    std::vector<BYTE> bgra(8 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // Each pixel takes four bytes in the order blue, green, red, alpha. Pixel (1, 1)
            // starts at (8 + 1) * 4 = 36, so its red byte is at 38.
            BYTE* p = &bgra[(y * 8 + x) * 4];
            // Columns 1 and 2 become red; columns 0 and 3 stay black, which leaves the mask
            // something to hide.
            if (x < 4 && x >= 1 && x < 3) p[2] = 255;
            if (x >= 4) p[1] = 255;
        }
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(8, 4, 1, 32, bgra.data()));
    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24 | ILC_MASK, 10, 5));
    // Add answers the index of the first new image, and the strip's width decides how many there
    // are: 8 / 4 = 2.
    EXPECT_EQ(0, list.Add(&strip, RGB(0, 0, 0)));
    EXPECT_EQ(2, list.GetImageCount());

    HDC h = orn::gdi::CreateRecordingDC(CRect(0, 0, 20, 20));
    CDC dc;
    dc.Attach(h);
    dc.FillSolidRect(0, 0, 20, 20, RGB(255, 255, 255));
    EXPECT_TRUE(list.Draw(&dc, 0, CPoint(4, 8), ILD_TRANSPARENT));
    // Valid indexes are 0 and 1. The refused call must leave no operation either, as the count
    // below checks.
    EXPECT_FALSE(list.Draw(&dc, 2, CPoint(0, 0), ILD_NORMAL));
    const Recording rec = dc.GetRecording();
    const auto images = rec.OfKind(OpKind::Bitmap);
    ASSERT_EQ(1u, images.size());
    EXPECT_EQ(0, images[0]->image);
    EXPECT_EQ(CRect(4, 8, 8, 12), CRect(images[0]->rect));
    // Red columns 1 and 2 of the image land at x = 4 + 1 up to, but not including, 4 + 3.
    EXPECT_TRUE(rec.HasFill(CRect(5, 8, 7, 12), kRed));
    EXPECT_TRUE(rec.HasFill(CRect(4, 8, 5, 12), RGB(255, 255, 255))); // black is the mask
    EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(1, list.GetImageCount());
    dc.Detach();
    DeleteDC(h);
}

} // namespace
