// The register's row dialog as a user works with it from the form: a request
// picked through the journal's selection, one of another register refused
// with the register named, an empty row refused, the same request twice
// dropped, and the form's help opened through the UI driver.
#include <string>

#include "../resource.h"
#include "core/ostrevan/bankdict.h"
#include "journal/resource.h"
#include "journal/selectdlg.h"
#include "journal/tests/journal_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"

namespace jt {
namespace {

constexpr UINT kSelectDialog = 3712;

class ReestrRow : public JournalTest {
protected:
    void SetUp() override {
        Date::SetFormat(static_cast<sDateFormat>(3));
        ASSERT_EQ(1, CBankDict::InitDictionary(&sql));
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        ui.onDialog(IDD_PERIOD, [](test::Dialog& d) { d.click(IDOK); });
    }
    // The next selection chooses the request's row.
    void PickNext(long id) {
        ui.onDialog(kSelectDialog, [id](test::Dialog& d) {
            auto* dlg = dynamic_cast<CQueryMngSelectDlg*>(CWnd::FromHandlePermanent(d.hwnd()));
            ASSERT_NE(nullptr, dlg);
            d.pumpUntil([&] { return !dlg->IsLoading() && ::IsWindowEnabled(d.hwnd()) != FALSE; });
            auto* grid = dynamic_cast<CQuerySelectGridWnd*>(CWnd::FromHandlePermanent(d.item(1043)));
            ASSERT_NE(nullptr, grid);
            ROWCOL column = 0;
            for (ROWCOL c = 1; c <= grid->m_Codes.size(); ++c)
                if (grid->m_Codes[c - 1] == 1) column = c;
            for (ROWCOL r = 1; r <= grid->GetRowCount(); ++r) {
                CGXStyle style;
                char buffer[1024] = {};
                grid->GetString(r, column, buffer, style);
                if (std::to_string(id) == buffer) gx::input::Click(*grid, r, 1);
            }
            d.click(IDOK);
        });
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
};

TEST_F(ReestrRow, RequestsArePickedThroughTheJournalAndRefusedWhenTakenEmptyOrTwice) {
    const long free = Store(29, {{"N_plt", "71"}, {"DatePlt", "01.03.2017"}, {"004", "12.50"}, {"ISO", "840"}});
    const long other = Store(30, {{"N_plt", "7"}, {"DatePlt", "01.04.2017"}});
    const long taken = Store(29, {{"N_plt", "72"}, {"DatePlt", "01.03.2017"}, {"004", "1.00"},
                                  {"IDReestr", std::to_string(other).c_str()}});
    int step = 0;
    ui.onDialog(IDD_REESTR_ROW, [&](test::Dialog& r) {
        ++step;
        if (step == 1) {
            // Another register's request: the row keeps what it had.
            PickNext(taken);
            r.click(IDC_ROW_SELECT);
            ASSERT_EQ(1u, ui.messages().size()) << Messages();
            EXPECT_EQ(CString("Выбранное платежное требование уже находиться в реестре № 7 от 01.04.2017."),
                      ui.messages()[0].text);
            EXPECT_EQ(CString("0"), r.text(IDC_ROW_ID));
            // An empty row is refused; the dialog stays.
            ui.clearMessages();
            r.click(IDOK);
            EXPECT_FALSE(r.ended());
            ASSERT_EQ(1u, ui.messages().size()) << Messages();
            EXPECT_EQ(0, ui.messages()[0].text.Find("Идентификатор запроса не должен быть нулевым."));
            ui.clearMessages();
        }
        PickNext(free);
        r.click(IDC_ROW_SELECT);
        EXPECT_EQ(CString(std::to_string(free).c_str()), r.text(IDC_ROW_ID)) << Messages();
        EXPECT_EQ(CString("71"), r.text(IDC_ROW_NUMBER));
        EXPECT_EQ(CString("12.50"), r.text(IDC_ROW_AMOUNT));
        r.type(IDC_ROW_DOCNUM, "ИД-5");
        r.click(IDOK);
    });
    ui.onDialog(IDD_REESTR_FRAME, [&](test::Dialog& d) {
        d.click(IDC_R_ADD);
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(IDC_R_GRID)));
        ASSERT_EQ(2u, grid.GetRowCount());
        EXPECT_EQ(CString("71"), grid.GetValueRowCol(2, 1));
        EXPECT_EQ(CString("ИД-5"), grid.GetValueRowCol(2, 4));
        // The same request again is dropped, and the user told.
        d.click(IDC_R_ADD);
        EXPECT_EQ(2u, grid.GetRowCount());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        EXPECT_EQ(0, ui.messages()[0].text.Find("Был введено требование, которое уже присутствует в списке."));
        // Help on the form goes to the UI driver with the requests' help file.
        HELPINFO help{};
        help.cbSize = sizeof help;
        help.iContextType = HELPINFO_WINDOW;
        ::SendMessage(::GetParent(d.item(IDC_R_NUMBER)), WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
        ASSERT_EQ(1u, ui.helpCalls().size());
        EXPECT_NE(-1, ui.helpCalls()[0].file.Find("029MARVO.chm"));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(30));
    EXPECT_EQ(2, step);
}

} // namespace
} // namespace jt
