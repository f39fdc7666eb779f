// Where a hint goes beside its field: the side that covers no other field,
// whole within the field's window and the work area, wrapped where narrow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/afx.h"
#include "platform/win/gdi/screentext.h"
#include "platform/win/ui/hint.h"

namespace {

// A window with a caption at 100,100 of the client size, its fields by id and
// client rectangle (labels with a text are statics).
class HintForm {
public:
    // The rectangle holds edges, not a size: 150,100-250,120 becomes a control 100 wide and 20
    // high at 150,100.
    struct Control {
        int id;
        const char* cls;
        const char* text;
        RECT r;
    };
    HintForm(int cx, int cy, const std::vector<Control>& controls, POINT at = {100, 100}) {
        m_top = ::CreateWindowEx(0, WC_DIALOG, "Форма", WS_POPUP | WS_CAPTION | WS_VISIBLE, at.x, at.y, cx,
                                 cy, nullptr, nullptr, nullptr, nullptr);
        // Children are created in the order of the list. The tests rely on this: a label pushed
        // just before a field is created just before it and so counts as that field's own label.
        for (const Control& c : controls)
            ::CreateWindowEx(0, c.cls, c.text, WS_CHILD | WS_VISIBLE, c.r.left, c.r.top, c.r.right - c.r.left,
                             c.r.bottom - c.r.top, m_top, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)),
                             nullptr, nullptr);
    }
    // Destroying the window takes its child controls with it, so they need no cleanup of their
    // own.
    ~HintForm() { ::DestroyWindow(m_top); }
    HWND top() const { return m_top; }
    HWND item(int id) const { return ::GetDlgItem(m_top, id); }
    // Screen coordinates, the same ones the placed hint is compared in.
    CRect rect(int id) const {
        CRect r;
        ::GetWindowRect(item(id), &r);
        return r;
    }
    // The client area moved to screen coordinates. The rectangle is mapped as two points, its top
    // left and bottom right corners, hence the count of 2.
    CRect client() const {
        CRect r;
        ::GetClientRect(m_top, &r);
        ::MapWindowPoints(m_top, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

private:
    HWND m_top = nullptr;
};

constexpr int kField = 10;
// A stock object, so nobody has to delete it. The placing and the check of line widths below both
// use it; with different fonts the widths could not be compared.
HFONT HintFont() {
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// The cases block one more side each time and so fix the order of choice: below, then right, then
// left, then above.
TEST(HintPlace, TheHintTakesTheFirstSideThatCoversNoOtherField) {
    const char* kEdit = WC_EDIT;
    const struct Case {
        const char* what;
        std::vector<HintForm::Control> around; // beside the field at 150,100-250,120
        orn::ui::HintSide side;
        // Off in the last case, where field 13 takes the very rectangle the label would have.
        bool label = true; // the field's own label at its left
    } cases[] = {
        {"nothing around", {}, orn::ui::HintSide::Below},
        {"a field below", {{11, kEdit, "", {150, 125, 250, 145}}}, orn::ui::HintSide::Right},
        // A label is a lesser matter than a field; the field's own label (the one before it) none.
        {"fields below and at the right, its label at the left",
         {{11, kEdit, "", {150, 125, 250, 145}}, {12, kEdit, "", {260, 100, 590, 120}}},
         orn::ui::HintSide::Left},
        {"fields below, at the right and at the left",
         {{11, kEdit, "", {150, 125, 250, 145}},
          {12, kEdit, "", {260, 100, 590, 120}},
          {13, kEdit, "", {5, 100, 140, 120}}},
         orn::ui::HintSide::Above,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<HintForm::Control> controls;
        if (c.label) controls.push_back({9, WC_STATIC, "Телефон:", {5, 100, 140, 120}});
        controls.push_back({kField, kEdit, "", {150, 100, 250, 120}});
        // The other fields come after the tested one, so that none of them gets between it and its
        // label.
        controls.insert(controls.end(), c.around.begin(), c.around.end());
        HintForm form(600, 300, controls);
        const orn::ui::HintLayout place =
            orn::ui::PlaceHint(form.item(kField), " Неверный формат ", HintFont(), SIZE{4, 4}, 2);
        EXPECT_EQ(static_cast<int>(c.side), static_cast<int>(place.side));
        CRect both;
        const CRect field = form.rect(kField);
        EXPECT_FALSE(both.IntersectRect(&place.window, &field)) << "over its own field";
        for (const auto& other : c.around) {
            const CRect r = form.rect(other.id);
            EXPECT_FALSE(both.IntersectRect(&place.window, &r)) << "over field " << other.id;
        }
        // Grown by 3 pixels, the field meets only a hint less than 3 pixels away. With its bottom
        // edge at 120 the grown one ends at 123: a hint starting at 122 passes, one starting at
        // 123 fails.
        CRect near = field;
        near.InflateRect(3, 3);
        EXPECT_TRUE(both.IntersectRect(&place.window, &near)) << "not beside its field";
        CRect inside;
        const CRect client = form.client();
        // Cutting the hint to the client area leaves it unchanged only when it lies wholly inside.
        inside.IntersectRect(&place.window, &client);
        EXPECT_EQ(place.window, inside) << "out of its window";
    }
}

TEST(HintPlace, ALongHintWrapsWithinItsWindowAndTheWorkArea) {
    CRect work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const CString text = " Номер телефона должен иметь формат +375 XXXXXXXXX, где первые цифры - код "
                         "оператора или региона, остальные - номер абонента ";
    const struct Case {
        const char* what;
        // The second window is 300 wide but starts 150 before the right edge of the work area, so
        // at most 150 pixels of it can hold the hint.
        POINT at;
    } cases[] = {
        {"a narrow window", {100, 100}},
        {"a window past the screen's right edge", {static_cast<int>(work.right) - 150, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HintForm form(300, 200, {{kField, WC_EDIT, "", {10, 10, 110, 30}}}, c.at);
        const orn::ui::HintLayout place =
            orn::ui::PlaceHint(form.item(kField), text, HintFont(), SIZE{4, 4}, 2);
        CRect room;
        const CRect client = form.client();
        // The room is what the client area and the work area share; in the second case it is
        // narrower than the window itself.
        room.IntersectRect(&client, &work);
        CRect inside;
        inside.IntersectRect(&place.window, &room);
        EXPECT_EQ(place.window, inside) << "the hint leaves its window or the screen";
        EXPECT_GT(place.text.Find('\n'), 0) << "a long text in a narrow room is not wrapped";
        // Each line within the hint, as the text is drawn.
        LOGFONT lf{};
        ::GetObject(HintFont(), sizeof lf, &lf);
        int start = 0;
        // The comparison includes the length so that an empty last line is visited too. For
        // "ab\ncd" the starts are 0 and 3, then 6 is past the length of 5 and the loop ends.
        while (start <= place.text.GetLength()) {
            int end = place.text.Find('\n', start);
            if (end < 0) end = place.text.GetLength();
            const CString line = place.text.Mid(start, end - start);
            EXPECT_LE(orn::gdi::ScreenTextWidth(lf, line.GetString(), line.GetLength()) + 4,
                      place.window.Width())
                << Cp1251ToUtf8(line);
            start = end + 1;
        }
    }
}

TEST(HintPlace, LinesBreakAtBlanksAndAWordLongerThanTheLineInsideIt) {
    // The line breaking takes its measure as an argument, so these cases need no font and a width
    // of 9 means nine characters.
    const auto measure = [](const CString& s) { return s.GetLength(); }; // one a character
    // In the second case "one two" takes 7 of 9, "three" would make it 13, and "three four" is 10,
    // so each goes on its own line. The third has no blanks and is cut after every 6 characters.
    // In the last the blanks at the ends and at the break are dropped.
    const struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"short text", 20, {"short text"}},
        {"one two three four", 9, {"one two", "three", "four"}},
        {"^A=1^B=22^C=333^", 6, {"^A=1^B", "=22^C=", "333^"}},
        {"  blanks   between  ", 8, {"blanks", "between"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const CString& l : orn::ui::HintLines(c.text, c.width, measure))
            got.push_back(l.GetString());
        EXPECT_EQ(c.lines, got) << c.text;
    }
}

} // namespace
