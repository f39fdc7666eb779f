/*
 * Checks that the shared resource module yields real pictures and one row menu. The first test
 * reaches a bitmap twice, through LoadBitmap for the size Windows reports and through
 * orn::res::FindBitmap for its pixels, and then judges the icons by their pixels. The second loads
 * the menu and compares its captions. Both work on g_StdResInstance, which the first asserts to be
 * set.
 */
#include "stdres.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"

namespace {

// The shared pictures are drawn, in the sizes the plug-ins lay out their buttons for.
TEST(SharedResources, BitmapsAndIconsArePictures) {
    ASSERT_TRUE(g_StdResInstance);
    struct Case {
        UINT id;
        int width, height;
        COLORREF mark; // a colour the picture must show
    } cases[] = {
        {IDB_STD_ARROW, 14, 19, RGB(0, 128, 0)}, {IDB_STD_SAVE, 17, 17, RGB(0, 0, 128)},
        {IDB_STD_SEARCH, 12, 12, RGB(0, 0, 0)},  {IDB_STD_HELP, 14, 14, RGB(0, 0, 255)},
        {IDB_STD_CLEAR, 24, 24, RGB(224, 0, 0)}, {IDB_STD_LINE_HELP, 14, 14, RGB(0, 0, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HBITMAP bitmap = ::LoadBitmap(g_StdResInstance, MAKEINTRESOURCE(c.id));
        ASSERT_TRUE(bitmap);
        BITMAP info{};
        ASSERT_TRUE(::GetObject(bitmap, sizeof info, &info));
        EXPECT_EQ(c.width, info.bmWidth);
        EXPECT_EQ(c.height, info.bmHeight);
        const orn::res::Image* image = orn::res::FindBitmap(MAKEINTRESOURCE(c.id), g_StdResInstance);
        ASSERT_TRUE(image);
        ASSERT_EQ(static_cast<size_t>(c.width) * c.height, image->pixels.size());
        // A set keeps one entry per distinct colour, so a picture filled with a single colour
        // gives size 1 and fails the check for two.
        const std::set<COLORREF> colours(image->pixels.begin(), image->pixels.end());
        EXPECT_GE(colours.size(), 2u);
        EXPECT_TRUE(colours.count(c.mark));
        ::DeleteObject(bitmap);
    }
    for (UINT id : {1u, 2u, 3u, static_cast<UINT>(IDI_STD_GROUP)}) {
        SCOPED_TRACE(id);
        const orn::res::Image* icon = orn::res::FindIcon(MAKEINTRESOURCE(id), g_StdResInstance);
        ASSERT_TRUE(icon);
        EXPECT_EQ(32, icon->width);
        ASSERT_EQ(32u * 32u, icon->pixels.size());
        EXPECT_GE(std::set<COLORREF>(icon->pixels.begin(), icon->pixels.end()).size(), 2u);
    }
}

// One row menu, the one of the shared resources.
TEST(SharedResources, RowMenuIsTheOneNamedMenu) {
    // The same menu must come back whether the lookup names the shared module or passes a null
    // one.
    for (HINSTANCE module : {g_StdResInstance, static_cast<HINSTANCE>(nullptr)}) {
        HMENU menu = ::LoadMenu(module, MAKEINTRESOURCE(IDR_STD_ROWMENU));
        ASSERT_TRUE(menu);
        char text[64] = "";
        ::GetMenuString(menu, 0, text, sizeof text, MF_BYPOSITION);
        // Wrapping both sides in CString compares the characters; two bare char pointers would be
        // compared by address.
        EXPECT_EQ(CString("Меню"), CString(text));
        HMENU popup = ::GetSubMenu(menu, 0);
        ASSERT_TRUE(popup);
        const struct {
            UINT id;
            const char* text;
        } items[] = {{ID_STD_ROW_ADD, "Добавить\tInsert"},
                     {ID_STD_ROW_EDIT, "Редактировать\tEnter"},
                     {ID_STD_ROW_DELETE, "Удалить\tDelete"}};
        // Items are looked up by command id, so their order in the popup is not tested.
        for (const auto& item : items) {
            ::GetMenuString(popup, item.id, text, sizeof text, MF_BYCOMMAND);
            EXPECT_EQ(CString(item.text), CString(text));
        }
        ::DestroyMenu(menu);
    }
}

} // namespace
