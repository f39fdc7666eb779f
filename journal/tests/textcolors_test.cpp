// Text colours of query states: set and reset in their window, stored in the
// dictionary at once, and followed by the journal that opened the window.
#include "../textcolors.h"
#include "../resource.h"
#include "../toolresource.h"
#include "core/ostrevan/choiceanalytic.h"
#include "journal_window_fixture.h"

namespace jt {
namespace {

// Sets and resets the text colours of query states in their own window and checks the stored codes
// and the colour the journal draws. A colour is kept as a code of type 470 whose AnalyticCode is
// the state and whose Measure holds red, green and blue, three digits apiece; closing the code
// takes the colour away from the state. The window's document can still be busy when a command
// returns, so Pump runs before the results of a change are read. The last two tests call the
// conversion and comparison functions directly, with no window.
class TextColours : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        // The test's own dictionary of states, in place of the seeded one.
        Exec("DELETE FROM AnalyticCodes WHERE AnalyticType = 550");
        // The first pair spells out its type, and the bare braces after it take theirs from it;
        // without it the list has no type to deduce.
        for (auto [code, name] : {std::pair{16, "Подготовлен"}, {17, "Готов к отправке"}, {30, "Получен"}})
            ASSERT_EQ(
                1, Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                        "VALUES (0, 550, " +
                        std::to_string(code) + ", 1, '" + name + "')"));
    }
    COLORREF JournalColour(ROWCOL row) {
        CGXStyle style;
        char buffer[1024] = {};
        view()->GetString(row, 1, buffer, style);
        return style.GetTextColor();
    }
    // The colour window the journal opened, its rows loaded.
    CTextColorSettingsView* OpenColours() {
        frame->SendMessage(WM_COMMAND, ID_Q_TEXT_COLOURS, 0);
        if (doc()->m_ModuleWindows.empty()) return nullptr;
        auto* colours = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(doc()->m_ModuleWindows.back().first));
        auto* v = colours ? dynamic_cast<CTextColorSettingsView*>(colours->GetActiveView()) : nullptr;
        if (v) Pump(v);
        return v;
    }
    static void Pump(CTextColorSettingsView* v) {
        MSG msg;
        while (v->Doc()->IsBusy() || ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            // Blocks only while work is pending and the queue has just been drained; the end of
            // that work has to reach this thread as a message, or the wait does not return.
            if (v->Doc()->IsBusy()) ::WaitMessage();
        }
    }
    static std::vector<std::string> Names(CTextColorSettingsView* v) {
        std::vector<std::string> out;
        for (ROWCOL r = 1; r <= v->GetRowCount(); ++r) {
            CGXStyle style;
            char buffer[1024] = {};
            out.push_back(v->GetString(r, 1, buffer, style));
        }
        return out;
    }
    // An absent code gives an empty text and -1 in open, which tells it from a closed code, where
    // open is 0 and the colour is still returned.
    std::string Measure(long state, int* open) {
        sChoiceAnalytic code;
        code.AnalyticType = 470;
        code.AnalyticCode = state;
        bool found = false;
        code.Select(0, &sql, &found);
        *open = found ? code.IsOpen : -1;
        return found ? code.Measure : "";
    }
};

TEST_F(TextColours, AColourSetInTheWindowIsStoredAndTheJournalDrawsItAtOnce) {
    ASSERT_EQ(
        1, Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, Measure, AnalyticName) "
                "VALUES (0, 470, 17, 1, '000128255', 'старое')"));
    Store(201, {{"Subject", "a"}}, 17, 1, "2026-01-05 10:00:00.000");
    Store(201, {{"Subject", "b"}}, 16, 1, "2026-01-06 10:00:00.000");
    Open(201);
    view()->OnLButtonClickedRowCol(0, 1, 0, CPoint()); // by ID: 17 first, then 16
    EXPECT_EQ(RGB(0, 128, 255), JournalColour(1));
    EXPECT_EQ(RGB(0, 0, 0), JournalColour(2));

    CTextColorSettingsView* colours = OpenColours();
    ASSERT_NE(nullptr, colours);
    // Opening renames the stored code after its state.
    EXPECT_EQ((std::vector<std::string>{"Цвет текста установленный пользователем", "17 - Готов к отправке",
                                        "Цвет текста по умолчанию", "16 - Подготовлен", "30 - Получен"}),
              Names(colours));

    // State 16 gets its own colour.
    colours->SetCurrentCell(4, 1);
    // The two group captions count as rows, which makes state 16 row 4. The colour has to be
    // queued before the command that asks for it.
    ui.answerColor(RGB(90, 118, 226));
    colours->SendMessage(WM_COMMAND, ID_TC_CHANGE, 0);
    Pump(colours);
    int open = 0;
    EXPECT_EQ("090118226", Measure(16, &open));
    EXPECT_EQ(1, open);
    EXPECT_EQ(RGB(90, 118, 226), JournalColour(2));
    EXPECT_EQ((std::vector<std::string>{"Цвет текста установленный пользователем", "16 - Подготовлен",
                                        "17 - Готов к отправке", "Цвет текста по умолчанию", "30 - Получен"}),
              Names(colours));

    // State 17 back to its default: the code stays, closed.
    colours->SetCurrentCell(3, 1);
    // State 16 has joined the first group above 17, so 17 is now row 3.
    colours->SendMessage(WM_COMMAND, ID_TC_DEFAULT, 0);
    Pump(colours);
    EXPECT_EQ("000128255", Measure(17, &open));
    EXPECT_EQ(0, open);
    // With the code closed, Measure still reads 0, 128, 255, but the journal draws state 17 in its
    // default of 0, 0, 127.
    EXPECT_EQ(RGB(0, 0, 127), JournalColour(1));
    // A cancelled choice changes nothing.
    colours->SetCurrentCell(2, 3);
    ui.cancelColor();
    colours->SendMessage(WM_COMMAND, ID_TC_CHANGE, 0);
    EXPECT_EQ("090118226", Measure(16, &open));
    EXPECT_TRUE(ui.messages().empty());

    // The journal closes its colour window with itself.
    const HWND window = doc()->m_ModuleWindows.back().first;
    frame->SendMessage(WM_CLOSE);
    WaitLoaded();
    EXPECT_FALSE(::IsWindow(window));
}

TEST(TextColourCodes, TheLastOpenCodeWithAColourWins) {
    auto code = [](long state, BYTE open, const char* measure) {
        sChoiceAnalytic c;
        c.AnalyticCode = state;
        c.IsOpen = open;
        std::snprintf(c.Measure, sizeof c.Measure, "%s", measure);
        return c;
    };
    // Of the four codes of state 17 the third is closed and the fourth has no colour, so the
    // second, later than the first, gives 0, 128, 255. State 5 has six digits, and its missing
    // blue counts as 0. State 6 has 300 for red, kept as 300 - 256 = 44.
    const std::vector<sChoiceAnalytic> codes = {code(17, 1, "255000000"), code(17, 1, "000128255"),
                                                code(17, 0, "001001001"), code(17, 1, ""),
                                                code(5, 1, "000128"),     code(6, 1, "300002003")};
    EXPECT_EQ(RGB(0, 128, 255), StateColorFromCodes(codes, 17));
    EXPECT_EQ(RGB(0, 128, 0), StateColorFromCodes(codes, 5));
    // Each part keeps its low byte.
    EXPECT_EQ(RGB(300 & 0xFF, 2, 3), StateColorFromCodes(codes, 6));
    EXPECT_EQ(0u, StateColorFromCodes(codes, 16));
    EXPECT_EQ(CString("090118226"), ColorToMeasure(RGB(90, 118, 226)));
}

TEST(TextColourRows, KeysCompareColourThenStateDescendingAndUserSetFirst) {
    sColorRow a, b;
    a.State = 5, a.Colour = 10, a.UserSet = 0;
    b.State = 9, b.Colour = 10, b.UserSet = 1;
    // A result of 1 puts a after b, and -1 puts it before. Here the colours tie at 10, and state 9
    // of b goes ahead of state 5.
    EXPECT_EQ(1, a.Compare(b, {1}));   // equal colours: the higher state first
    EXPECT_EQ(1, a.Compare(b, {101})); // user-set rows first
    EXPECT_EQ(1, a.Compare(b, {100}));
    EXPECT_EQ(0, a.Compare(b, {7}));
    b.Colour = 20;
    // The first key settles it: colour 10 stands before 20, so key 101, which alone would give 1,
    // has no say.
    EXPECT_EQ(-1, a.Compare(b, {1, 101}));
}

} // namespace
} // namespace jt
