// The library's resources: the viewer dialogs, the quick view's menu, the
// document window's accelerators, the print-way pictures and the export names.
#include "docview/feldrin.h"

#include "docview/docshowdlg.h"
#include "platform/win/afx.h"

namespace {

// A 16 by 16 picture of the standard 16 colours, drawn as text: one letter a pixel.
orn::res::Image FeldrinPicture(UINT id, const char* const (&rows)[16]) {
    // The array reference makes the compiler insist on 16 rows, but not on their length: every row
    // needs 16 letters, or the inner loop reads past its end. Pixels are stored row by row from
    // the top, left to right, 256 in all.
    orn::res::Image image{id, 16, 16, {}};
    image.pixels.reserve(256);
    for (const char* row : rows)
        for (int x = 0; x < 16; ++x) {
            switch (row[x]) {
            case 'k':
                image.pixels.push_back(RGB(0, 0, 0));
                break;
            case 'g':
                image.pixels.push_back(RGB(128, 128, 128));
                break;
            case 'l':
                image.pixels.push_back(RGB(192, 192, 192));
                break;
            case 'b':
                image.pixels.push_back(RGB(0, 0, 128));
                break;
            case 'r':
                image.pixels.push_back(RGB(255, 0, 0));
                break;
            case 'y':
                image.pixels.push_back(RGB(255, 255, 0));
                break;
            case 'o':
                image.pixels.push_back(RGB(128, 128, 0));
                break;
            case 'w':
                image.pixels.push_back(RGB(255, 255, 255));
                break;
            default:
                // A dot lands here and gets the same grey as 'l'. The page's first row,
                // "...kkkkkkkkk....", becomes 3 grey, 9 black and 4 grey pixels.
                image.pixels.push_back(RGB(192, 192, 192));
                break; // the button's face
            }
        }
    return image;
}

// Windows printing: a page with its left margin marked.
const char* const kFeldrinPageArt[16] = {
    "...kkkkkkkkk....", "...kwrwwwwwkk...", "...kwrwwwwwkwk..", "...kwrkkkwwkkkk.",
    "...kwrwwwwwwwwk.", "...kwrkkkkkkwwk.", "...kwrwwwwwwwwk.", "...kwrkkkkkwwwk.",
    "...kwrwwwwwwwwk.", "...kwrkkkkkkwwk.", "...kwrwwwwwwwwk.", "...kwrkkkkwwwwk.",
    "...kwrwwwwwwwwk.", "...kwrwwwwwwwwk.", "...kkkkkkkkkkkk.", "................",
};
// Printing to a file: an open folder.
const char* const kFeldrinFolderArt[16] = {
    "................", "................", "................", ".kkkkk..........",
    "kyyyyyk.........", "kywywyykkkkkkk..", "kwyyyyyyyyyyyk..", "kywykkkkkkkkkkkk",
    "kwykoooooooooook", "kykoooooooooook.", "kwkoooooooooook.", "kkoooooooooook..",
    "kkoooooooooook..", "kkkkkkkkkkkkk...", "................", "................",
};

// The table is built on the first call and the same object is returned afterwards. That matters
// because FeldrinModule finds the module by the table's address, so a copy would not do. It may be
// called during static initialisation, since the picture rows are constants that are ready by
// then.
const orn::res::Table& FeldrinResources() {
    static const orn::res::Table table = [] {
        using orn::res::DialogItem;
        orn::res::Table t;
        // Shared by the push buttons, check boxes and combo boxes; each item adds its own kind of
        // style.
        const DWORD button = WS_TABSTOP | WS_VISIBLE;
        const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
        orn::res::DialogTemplate viewer;
        viewer.id = IDD_DOCSHOW;
        viewer.caption = "Просмотр документа";
        viewer.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX;
        viewer.fontName = "Courier New";
        // Sized to its document when it opens; the controls' row is the least.
        viewer.cx = 390;
        // Positions are in dialog units. The widest row ends at 338 + 48 = 386, inside the width
        // of 390, and the controls end at 19 + 13 = 32, which leaves the rest of the height for
        // the text control made at run time.
        viewer.cy = 260;
        // The identifiers must match the message maps of the dialog and the view. The combo box
        // height of 73 includes its dropped list; the closed box is much lower. 0xFFFF marks
        // captions that no code looks up.
        viewer.items = {
            {IDC_DS_PRINT, WC_BUTTON, "Печать", BS_DEFPUSHBUTTON | button, 4, 4, 45, 13},
            {IDC_DS_FONT, WC_BUTTON, "Шрифт", BS_PUSHBUTTON | button, 52, 4, 45, 13},
            {IDC_DS_WAY, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | button, 100, 4, 80, 73},
            {IDC_DS_PARAMS, WC_BUTTON, "Параметры", BS_PUSHBUTTON | BS_BITMAP | button, 183, 4, 15, 13},
            {IDC_DS_FOLDER, WC_EDIT, "", ES_READONLY | edit, 200, 4, 80, 13},
            // The caption and the parts' boxes with room for their texts as a screen draws them.
            {0xFFFF, WC_STATIC, "Кол-во", SS_LEFT | WS_VISIBLE, 282, 4, 30, 13},
            {IDC_DS_COPIES, WC_EDIT, "", edit, 315, 4, 19, 12},
            {IDC_DS_PART1, WC_BUTTON, "1 часть", BS_AUTOCHECKBOX | button, 338, 4, 48, 13},
            {IDC_DS_PART2, WC_BUTTON, "2 часть", BS_AUTOCHECKBOX | button, 338, 17, 48, 13},
            {IDC_DS_EDIT1, WC_EDIT, "", edit, 4, 19, 45, 13},
            {IDC_DS_APPLY1, WC_BUTTON, "Применить", BS_PUSHBUTTON | button, 52, 19, 45, 13},
            {IDC_DS_EDIT2, WC_EDIT, "", edit, 100, 19, 46, 13},
            {IDC_DS_APPLY2, WC_BUTTON, "Применить", BS_PUSHBUTTON | button, 149, 19, 49, 13},
            {IDC_DS_ENABLE, WC_BUTTON, "Разрешить редакт.", BS_PUSHBUTTON | button, 200, 19, 80, 13},
            {IDC_DS_EXPORT, WC_BUTTON, "Экспорт", BS_PUSHBUTTON | button, 282, 19, 47, 13},
        };
        t.dialogs.push_back(viewer);

        // The document window's form: the viewer's controls on a child form.
        orn::res::DialogTemplate form = viewer;
        // Copied once the items are complete, so a control added to the viewer above appears here
        // too. A form view needs a plain child template, hence the style is replaced, not
        // extended.
        form.id = IDD_DOCSHOW_VIEW;
        form.style = WS_CHILD;
        t.dialogs.push_back(form);

        // The template has no items, so whatever controls this dialog shows must be created by
        // code.
        orn::res::DialogTemplate rtf;
        rtf.id = IDD_DOCSHOW_RTF;
        rtf.caption = "Просмотр документа";
        rtf.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX;
        rtf.cx = 440;
        rtf.cy = 260;
        t.dialogs.push_back(rtf);

        orn::res::DialogTemplate page;
        page.id = IDD_PAGEFORMAT;
        page.caption = "Формат страницы";
        page.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        page.cx = 200;
        page.cy = 70;
        // IDC_PF_LINES has the same number as IDC_DS_APPLY1. That works because identifiers need
        // to be unique only within one dialog, so the two must never share a template.
        page.items = {
            {0xFFFF, WC_STATIC, "Отступ слева", SS_LEFT | WS_VISIBLE, 5, 7, 80, 10},
            {IDC_PF_MARGIN, WC_EDIT, "", edit, 90, 5, 25, 12},
            {0xFFFF, WC_STATIC, "мм.", SS_LEFT | WS_VISIBLE, 120, 7, 20, 10},
            {0xFFFF, WC_STATIC, "Число пустых строк между экземплярами", SS_LEFT | WS_VISIBLE, 5, 25, 140,
             10},
            {IDC_PF_LINES, WC_EDIT, "", edit, 150, 23, 20, 12},
            {IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | button, 40, 48, 50, 14},
            {IDCANCEL, WC_BUTTON, "Отмена", BS_PUSHBUTTON | button, 110, 48, 50, 14},
        };
        t.dialogs.push_back(page);

        orn::res::DialogTemplate printers;
        printers.id = IDD_PRINTER_CHOICE;
        printers.caption = "Настройка печати";
        printers.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        printers.cx = 220;
        printers.cy = 60;
        // The list height of 80 may exceed the dialog's 60, because a dropped list is a window of
        // its own and is not clipped by the dialog.
        printers.items = {
            {0xFFFF, WC_STATIC, "Принтер:", SS_LEFT | WS_VISIBLE, 5, 9, 40, 10},
            {IDC_PRINTER_LIST, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | button, 48, 7, 165, 80},
            {IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | button, 55, 38, 50, 14},
            {IDCANCEL, WC_BUTTON, "Отмена", BS_PUSHBUTTON | button, 115, 38, 50, 14},
        };
        t.dialogs.push_back(printers);

        // String 1 holds a %s and must go through a format call with one string argument; string 2
        // has no placeholder.
        t.strings[1] = "document%s.txt";
        t.strings[2] = "document.txt";

        orn::res::MenuTemplate menu;
        menu.id = IDR_QUICKVIEW_MENU;
        // The single top entry is a popup, so its identifier is 0 and the commands sit one level
        // down. "Ctrl + F" after the tab is only display text: the accelerator table below has no
        // such key.
        menu.items = {{0,
                       "Быстрый просмотр",
                       MF_POPUP,
                       {{25773, "Печать", 0, {}},
                        {25778, "Шрифт", 0, {}},
                        {25777, "Экспорт в файл", 0, {}},
                        {ID_DS_FIND, "Поиск\tCtrl + F", 0, {}},
                        {0, "", MF_SEPARATOR, {}},
                        {25774, "Быстрая печать", 0, {}},
                        {25776, "Редактирование", 0, {}}}}};
        t.menus.push_back(menu);

        orn::res::AcceleratorTable accel;
        accel.id = IDR_DOCSHOW_ACCEL;
        // With FVIRTKEY the letters are key codes, so the shortcuts do not depend on upper or
        // lower case. The command numbers must equal those in CDocShowView's message map. An
        // accelerator takes the keystroke before the focused control sees it, which is why the
        // view sends the clipboard message on.
        accel.entries = {{FVIRTKEY | FCONTROL, 'C', 12777},
                         {FVIRTKEY | FCONTROL, VK_INSERT, 12777},
                         {FVIRTKEY | FCONTROL, 'V', 12778},
                         {FVIRTKEY | FSHIFT, VK_INSERT, 12778},
                         {FVIRTKEY | FCONTROL, 'X', 12773}};
        t.accelerators.push_back(accel);
        // Each picture is tied to the identifier of its print way; the parameters button has the
        // BS_BITMAP style and so shows a picture in place of its caption.
        t.bitmaps.push_back(FeldrinPicture(IDB_PRINT_WINDOWS, kFeldrinPageArt));
        t.bitmaps.push_back(FeldrinPicture(IDB_PRINT_FILE, kFeldrinFolderArt));
        return t;
    }();
    return table;
}

// Constructed while the library loads, so the table is registered before any exported function can
// ask for a dialog.
const orn::res::Registrar g_feldrinResources(FeldrinResources());
// Registered once per process when the library loads.
const UINT g_wasPrinted = RegisterWindowMessage("WASPRINTED");

} // namespace

// Looks the module up by the address of the registered table, so it depends on the registrar above
// having run.
HINSTANCE FeldrinModule() {
    return orn::res::ModuleOfTable(&FeldrinResources());
}
