// Xandelor's windows: the list of messages and the window of one message.
#include "platform/win/resources/canvas.h"
#include "platform/win/resources/resources.h"
#include "pluginlib/formtemplate.h"
#include "xandelor.h"

namespace xandelor {

namespace {

// An envelope: closed and yellow for a new message, open and white for any other.
orn::res::Image Envelope(UINT id, bool fresh) {
    // Draws the plug-in's three icons in code and describes its two dialogs, all gathered in one
    // table. Envelope and ListIcon paint on 16x16 canvases, and the lambda behind g_resources puts
    // their images and the dialog templates together once, when the module's static data is set
    // up. The control identifiers in the templates are the ones the dialogs' message maps and
    // GetDlgItem calls use, so both sides must change together.
    orn::res::Canvas c(id, 16, 16, orn::res::kIconMask);
    c.Fill(1, 4, 15, 13, fresh ? RGB(255, 255, 128) : RGB(255, 255, 255));
    // The frame follows the fill, which covers the same rectangle and would paint over it.
    c.Frame(1, 4, 15, 13, RGB(0, 0, 0));
    if (fresh)
        c.Pattern(
            1, 4,
            {"x            x", " x          x", "  x        x", "   x      x", "    x    x", "     xxxx"},
            RGB(0, 0, 0));
    else
        c.Pattern(1, 0, {"     xxxx", "    x    x", "   x      x", "  x        x", " x          x"},
                  RGB(0, 0, 0));
    return c.Done();
}

// The list window's icon: a sheet of lines under a small envelope.
orn::res::Image ListIcon() {
    orn::res::Canvas c(IDI_MESSAGES, 16, 16, orn::res::kIconMask);
    c.Fill(2, 1, 14, 15, RGB(255, 255, 255));
    c.Frame(2, 1, 14, 15, RGB(0, 0, 128));
    // y takes 4, 7 and 10: three lines, each one pixel high.
    for (int y = 4; y < 13; y += 3)
        c.Fill(4, y, 12, y + 1, RGB(0, 0, 128));
    return c.Done();
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.icons = {Envelope(IDI_NEW_MESSAGE, true), Envelope(IDI_MESSAGE, false), ListIcon()};
    // WS_THICKFRAME makes both windows resizable, which their OnSize handlers and stored sizes
    // count on.
    const DWORD frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    orn::res::DialogTemplate list{
        IDD_LISTMESS, "Список сообщений из банка", frame, "MS Sans Serif", 8, 0, 0, 383, 183};
    // The order of the items is also the order in which Tab goes through them. LVS_SINGLESEL lets
    // OpenSelected meet one selected row at most.
    list.items = {
        {IDC_SHOW_NEW, "Button", "Показывать уведомление о новом сообщении из банка, при получении почты",
         WS_TABSTOP | BS_AUTOCHECKBOX, 7, 7, 281, 10},
        {IDC_MESSAGES, WC_LISTVIEW, "",
         WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 7, 20, 369, 134},
        {IDC_OPEN, "Button", "Открыть", WS_TABSTOP | BS_PUSHBUTTON, 261, 162, 55, 14},
        {IDCANCEL, "Button", "Закрыть", WS_TABSTOP | BS_PUSHBUTTON, 321, 162, 55, 14},
    };
    t.dialogs.push_back(list);
    orn::res::DialogTemplate one{
        IDD_BANKMESSAGE, "Сообщение из банка", frame | WS_MAXIMIZEBOX, "MS Sans Serif", 8, 0, 0, 309, 196};
    // The label has the identifier -1 since no code looks it up. Both edits are read-only, so the
    // text saved or printed is the text received.
    one.items = {
        {IDC_ANCHOR, "Static", "", 0, 0, 0, 20, 20},
        {static_cast<UINT>(-1), "Static", "Тема сообщения", 0, 7, 10, 59, 8},
        {IDC_SUBJECT, "Edit", "", WS_TABSTOP | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 71, 7, 215, 14},
        {IDC_TEXT, "Edit", "", WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_READONLY | ES_MULTILINE, 7, 24, 295,
         142},
        {IDC_SAVE, "Button", "Сохранить", WS_TABSTOP | BS_PUSHBUTTON, 7, 175, 55, 14},
        {IDC_PRINT, "Button", "Печать", WS_TABSTOP | BS_PUSHBUTTON, 67, 175, 55, 14},
        {IDCANCEL, "Button", "Закрыть", WS_TABSTOP | BS_PUSHBUTTON, 247, 175, 55, 14},
    };
    t.dialogs.push_back(one);
    return t;
}();

} // namespace

ORN_EXTENSION_RESOURCES_AS(g_resources, Instance)

} // namespace xandelor
