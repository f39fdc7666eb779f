/*
 * Builds an application form's dialog template in memory, from top to bottom. Small helpers make
 * single controls with their styles, and FormTemplate places them with a running y that each
 * present part moves down, so an absent part leaves no gap. The plug-in's own controls come with y
 * counted from zero and are shifted into place. The order in which items are added is also the tab
 * order.
 */
#include "appres.h"

#include <cstring>

#include "platform/win/controls/controls.h"

namespace orn::appframe::layout {

namespace {
constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

void Shifted(std::vector<DialogItem>& out, const std::vector<DialogItem>& items, short top) {
    // Each item is copied, so the caller's list keeps its own coordinates: with top 60 an item at
    // y 12 lands at 72.
    for (DialogItem item : items) {
        item.y = static_cast<short>(item.y + top);
        out.push_back(item);
    }
}
} // namespace

DialogItem Label(const char* text, short x, short y, short cx, short cy, WORD id) {
    return {id, "Static", text, 0, x, y, cx, cy};
}

DialogItem Group(const char* text, short x, short y, short cx, short cy) {
    return {kNoId, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}

DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra) {
    // The extra bits are added to the usual ones; WS_DISABLED makes a field that shows its value
    // but takes no focus.
    return {id, "Edit", "", static_cast<DWORD>(WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra),
            x,  y,      cx, 12};
}

DialogItem Check(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Button", text, WS_TABSTOP | BS_AUTOCHECKBOX, x, y, cx, 10};
}

DialogItem Radio(UINT id, const char* text, short x, short y, short cx, bool first) {
    // Only the first button of a choice carries WS_GROUP: the radios after it belong to the same
    // group, and checking one clears the others. Passing true for a later one would split the
    // choice in two.
    return {id, "Button", text, static_cast<DWORD>(BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0u)),
            x,  y,        cx,   10};
}

DialogItem List(UINT id, short x, short y, short cx) {
    // For a drop-down list the height of 120 includes the opened list, not just the closed field.
    return {id, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, y, cx, 120};
}

DialogItem Button(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Button", text, WS_TABSTOP | BS_PUSHBUTTON, x, y, cx, 13};
}

orn::res::DialogTemplate FormTemplate(const FormParts& parts) {
    orn::res::DialogTemplate t{parts.id, parts.caption, kModal, "MS Sans Serif", 8, 0, 0, kWidth, 0};
    // With the default parts and no own controls: "Общие" starts at 4 and is 52 high, the
    // addressee starts at 60, the buttons stand at 108 and the dialog is 128 high. A title moves
    // everything below it down by 24.
    short y = 4;
    if (parts.title) {
        t.items.push_back({kNoId, "Static", parts.title, SS_CENTER | SS_SUNKEN, 7, y, kWidth - 14, 20});
        y = static_cast<short>(y + 24);
    }
    if (parts.common) {
        // 38 covers the date and client rows; the account and the UNP add 14 each, the same step
        // by which row advances below.
        const short h = static_cast<short>(38 + (parts.account ? 14 : 0) + (parts.unp ? 14 : 0));
        t.items.push_back(Group("Общие", 7, y, kWidth - 14, h));
        // A longer label takes two lines beside the date.
        const bool longLabel = std::strlen(parts.dateLabel) > 20;
        t.items.push_back(longLabel ? Label(parts.dateLabel, 14, static_cast<short>(y + 10), 104, 16)
                                    : Label(parts.dateLabel, 14, static_cast<short>(y + 14), 100));
        t.items.push_back(Edit(1014, 120, y + 12, 60));
        short row = static_cast<short>(y + 26);
        if (parts.account) {
            t.items.push_back(Label(parts.accountLabel, 14, static_cast<short>(row + 2), 100));
            t.items.push_back(Edit(1015, 120, row, 190, WS_DISABLED));
            row = static_cast<short>(row + 14);
        }
        t.items.push_back(Label("Клиент:", 14, static_cast<short>(row + 2), 100));
        t.items.push_back(Edit(1016, 120, row, 190, WS_DISABLED));
        if (parts.unp) {
            row = static_cast<short>(row + 14);
            t.items.push_back(Label("УНП:", 14, static_cast<short>(row + 2), 100));
            t.items.push_back(Edit(1037, 120, row, 80, WS_DISABLED));
        }
        y = static_cast<short>(y + h + 4);
    }
    Shifted(t.items, parts.before, y);
    // The height is taken from the caller and not measured from the items, so a value too small
    // lets the next group overlap them.
    y = static_cast<short>(y + parts.beforeHeight);
    if (parts.addressee) {
        t.items.push_back(Group("Руководителю банка", 7, y, kWidth - 14, 40));
        t.items.push_back(Label("должность:", 14, y + 14, 50));
        t.items.push_back(Edit(1017, 70, y + 12, 218));
        // BS_BITMAP with no text: the picture has to be set on the button at run time, as the
        // template holds none.
        t.items.push_back({1019, "Button", "", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, 292,
                           static_cast<short>(y + 12), 14, 12});
        t.items.push_back(Label("Ф.И.О.:", 14, y + 28, 50));
        t.items.push_back(Edit(1018, 70, y + 26, 218));
        t.items.push_back({1020, "Button", "", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, 292,
                           static_cast<short>(y + 26), 14, 12});
        y = static_cast<short>(y + 44);
    }
    Shifted(t.items, parts.after, y);
    y = static_cast<short>(y + parts.afterHeight + 4);
    t.items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, kWidth / 2 - 60, y, 50, 14});
    t.items.push_back(
        {IDCANCEL, "Button", "Закрыть", WS_TABSTOP | BS_PUSHBUTTON, kWidth / 2 + 10, y, 50, 14});
    // The height is known only now; the template was created with 0.
    t.cy = static_cast<short>(y + 20);
    return t;
}

std::vector<DialogItem> EmployeeBlock(short& height) {
    const struct {
        UINT id;
        const char* label;
    } rows[] = {{1045, "Фамилия:"},
                {1046, "Имя:"},
                {1047, "Отчество:"},
                {1039, "Должность:"},
                {1022, "Рабочий телефон:"},
                {1023, "Мобильный телефон белорусского оператора  для использования в сервисе ZORI-dedoа:"},
                {1040, "Адрес электронной почты:"}};
    // The frame goes in first with height 0 and gets its real one after the rows are laid out, so
    // it must stay item 0.
    std::vector<DialogItem> items = {Group("Пользователь", 7, 0, kWidth - 14, 0)};
    short y = 12;
    for (const auto& r : rows) {
        const bool wide = r.id == 1023;
        items.push_back(Label(r.label, 14, static_cast<short>(y + 2), wide ? 180 : 100, wide ? 16 : 8));
        items.push_back(Edit(r.id, wide ? 200 : 120, y, wide ? 110 : 190));
        y = static_cast<short>(y + (wide ? 20 : 14));
    }
    items[0].cy = static_cast<short>(y + 2);
    // Six rows of 14 and the wide one of 20 from y 12 end at 116: the frame is 118 high, and 122
    // is reported to leave a gap of 4 below it.
    height = static_cast<short>(y + 6);
    return items;
}

} // namespace orn::appframe::layout
