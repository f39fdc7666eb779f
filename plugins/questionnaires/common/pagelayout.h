// The questionnaire pages' templates are laid out in lines from the top: a
// call puts its control on the current line at the given column, Line moves
// down. Texts are the program's own literals, kept by pointer.
#pragma once
#include <utility>
#include <vector>

#include "platform/win/controls/controls.h"
#include "platform/win/resources/resources.h"

namespace quest {

// The row dialog's template with a help button beside a field, put before its
// OK and Cancel; a template that has the button already keeps it as it is.
inline orn::res::DialogTemplate WithHelpButton(orn::res::DialogTemplate t, WORD id, short x, short y) {
    for (const orn::res::DialogItem& item : t.items)
        if (item.id == id) return t;
    const auto at = t.items.size() >= 2 ? t.items.end() - 2 : t.items.end();
    t.items.insert(at, {id, "Button", "?", WS_TABSTOP, x, y, 12, 12});
    return t;
}

class PageLayout {
public:
    static constexpr WORD kNoId = 0xFFFF;
    static constexpr short kWidth = 478;

    explicit PageLayout(short top = 6) : m_y(top) {}

    short y() const { return m_y; }
    void Line(short dy = 14) { m_y = static_cast<short>(m_y + dy); }

    void Text(const char* text, short x, short cx, short cy = 8, WORD id = kNoId, DWORD style = 0) {
        Add({id, "Static", text, static_cast<DWORD>(style), x, static_cast<short>(m_y + 2), cx, cy});
    }
    void Title(WORD id, const char* text, short cy = 10) {
        Add({id, "Static", text, SS_CENTER, 5, m_y, static_cast<short>(kWidth - 10), cy});
        Line(static_cast<short>(cy + 4));
    }
    void Edit(WORD id, short x, short cx, DWORD style = 0) {
        Add({id, "Edit", "", static_cast<DWORD>(WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | style), x, m_y, cx,
             12});
    }
    void Memo(WORD id, short x, short cx, short cy) {
        Add({id, "Edit", "",
             static_cast<DWORD>(WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL), x, m_y,
             cx, cy});
        Line(static_cast<short>(cy + 2));
    }
    void Check(WORD id, const char* text, short x, short cx) {
        Add({id, "Button", text, static_cast<DWORD>(WS_TABSTOP | BS_AUTOCHECKBOX), x, m_y, cx, 12});
    }
    void Radio(WORD id, const char* text, short x, short cx, bool first = false) {
        Add({id, "Button", text, static_cast<DWORD>(BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0)),
             x, m_y, cx, 12});
    }
    void List(WORD id, short x, short cx, DWORD kind = CBS_DROPDOWNLIST) {
        Add({id, "ComboBox", "", static_cast<DWORD>(WS_TABSTOP | WS_VSCROLL | kind), x, m_y, cx, 120});
    }
    void Button(WORD id, const char* text, short x, short cx) {
        Add({id, "Button", text, static_cast<DWORD>(WS_TABSTOP | BS_PUSHBUTTON), x, m_y, cx, 13});
    }
    // A table's frame control (the table takes its place) over the whole width.
    void Grid(WORD id, short cy, short x = 10, short cx = kWidth - 18) {
        Add({id, "GXWND", "", static_cast<DWORD>(WS_TABSTOP | WS_BORDER), x, m_y, cx, cy});
        Line(static_cast<short>(cy + 4));
    }
    // A help button: the question mark of a field's pop-up, on the current line.
    void HelpButton(WORD id, short x) {
        Add({id, "Button", "?", static_cast<DWORD>(WS_TABSTOP | BS_PUSHBUTTON), x, m_y, 12, 12});
    }
    // A "Да"/"Нет" question with the table it switches below it (and its help
    // button); without a question the buttons end the current line.
    void SwitchedTable(const char* question, WORD yes, WORD no, WORD frame, short cy = 60, WORD help = 0) {
        if (question) Text(question, 10, 360, 16);
        Radio(yes, "Да", 375, 30, true), Radio(no, "Нет", 410, 35);
        if (help) HelpButton(help, 452);
        Line(18);
        Grid(frame, cy);
    }
    // A table under its title.
    void PlainTable(const char* title, WORD frame, short cy = 60) {
        Text(title, 10, kWidth - 18, 16), Line(18);
        Grid(frame, cy);
    }
    // A frame around the lines that follow, closed by EndGroup.
    void Group(const char* text) {
        m_groups.push_back(m_items.size());
        Add({kNoId, "Button", text, static_cast<DWORD>(BS_GROUPBOX), 5, m_y, static_cast<short>(kWidth - 10),
             0});
        Line(11);
    }
    void EndGroup() {
        orn::res::DialogItem& frame = m_items[m_groups.back()];
        m_groups.pop_back();
        frame.cy = static_cast<short>(m_y - frame.y + 4);
        Line(8);
    }
    void Add(orn::res::DialogItem item) { m_items.push_back(std::move(item)); }

    orn::res::DialogTemplate Page(UINT id) {
        orn::res::DialogTemplate t{
            id, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, kWidth, static_cast<short>(m_y + 6)};
        t.items = std::move(m_items);
        return t;
    }

private:
    std::vector<orn::res::DialogItem> m_items;
    std::vector<size_t> m_groups;
    short m_y;
};

} // namespace quest
