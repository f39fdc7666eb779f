// The account access change request: the table text of its marks, its check
// and its form as the user fills it.
#include <gtest/gtest.h>

#include "../access.h"
#include "../oldrichtdlg.h"
#include "../resources.h"
#include "core/ostrevan/globaldata.h"
#include "pluginlib/entrypoints.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/module.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

using namespace oldricht;

// Rows as sAccessRow starts them: rouble, currency 0 and no marks.
AccessRows Rows(std::initializer_list<const char*> accounts) {
    AccessRows rows;
    for (const char* a : accounts) {
        auto r = std::make_unique<sAccessRow>();
        r->account.Set(a);
        rows.push_back(std::move(r));
    }
    return rows;
}

// Writes one marked row of three, reads it back into a shorter list in another order, and then
// tries texts that break the row's form.
TEST(AccessTable, OnlyMarkedRowsAreWrittenAndReadBackByAccount) {
    test::Installation inst;
    AccessRows rows = Rows({"3012000000011", "3012000000022", "3012000000033"});
    rows[1]->active = 1;
    CString text;
    WriteAccessTable(rows, text);
    char print[IBAN::PrintSize + 1] = {};
    rows[1]->account.Get(print, sizeof print, IBAN_PRINTABLE);
    EXPECT_EQ(CString("NPP1=2~Acc1=") + print + "~IsBYR1=X~IsCUR1=~IsActive=X~IsPassive=~IsBlck=~", text);

    // Read into a list in another order, with an account no longer open.
    AccessRows fresh = Rows({"3012000000022", "3012000000011"});
    CString error;
    // The added row names an account the list lacks, which must not turn the result into 0.
    EXPECT_EQ(
        1, ReadAccessTable(text + "NPP1=9~Acc1=3999000000011~IsBYR1=X~IsCUR1=~IsActive=~IsPassive=~IsBlck=X~",
                           fresh, error, "Счета"));
    // The row was written as number 2 but is first here, so the mark shows that the match goes by
    // account.
    EXPECT_EQ(1, fresh[0]->active);
    EXPECT_EQ(0, fresh[1]->active);

    struct Case {
        const char* text;
        int result;
    } cases[] = {
        {"", 1},
        {"NPP1=1~IsBYR1=X~", 0},                   // out of order
        {"NPP1=1~Acc1=3012000000011~NPP1=2~", 0},  // a second row before the first ends
        {"NPP1=1~Acc1=3012000000011~IsBYR1=X", 0}, // no closing "~"
    };
    for (const Case& c : cases) {
        AccessRows list = Rows({"3012000000011"});
        CString e;
        EXPECT_EQ(c.result, ReadAccessTable(c.text, list, e, "Счета")) << c.text;
        // The message, with caption and parameter name, appears exactly when the text is refused;
        // the empty text is valid and holds no rows.
        EXPECT_EQ(c.result == 0, e.Find("\"Счета\" (_Table)") >= 0) << c.text;
    }
}

// MainConnection must point at the test database before a check or a form runs, since the type
// record and the account list are read through it.
struct OldrichtWorld : ::testing::Test {
    test::Installation inst{test::Installation::Logins::Own}; // on the server: the administrator's own login
    test::ScriptedUi ui;
    OldrichtWorld() { MainConnection = &test::database(); }
};

// The first case lacks three values and must name only DogN, the earliest in the check's order.
// The second has no 003, which counts as today, so the table is what is missing. The third shows
// that a date of separators alone is empty.
TEST_F(OldrichtWorld, TheCheckNamesTheFirstMissingValue) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> params;
        const char* missing;
        int focus;
    } cases[] = {
        {{{"003", "01.02.2025"}, {"DogN", ""}, {"DogDate", ""}, {"_Table", ""}}, "DogN", IDC_CONTRACT},
        {{{"DogN", "12"}, {"DogDate", "01.02.2025"}, {"_Table", ""}}, "_Table", IDC_GRID},
        {{{"003", "01.02.2025"}, {"DogN", "12"}, {"DogDate", " . . "}, {"_Table", "x"}},
         "DogDate",
         IDC_CONTRACT_DATE},
        {{{"DogN", "12"}, {"DogDate", "01.02.2025"}, {"_Table", "x"}}, nullptr, -1},
    };
    for (const Case& c : cases) {
        ui.clearMessages();
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 197;
        for (auto& [name, value] : c.params)
            q.AddParam(sInputParam(0, 0, name, value));
        if (c.missing) ui.answer(IDOK);
        // Starts at 0 so that the -1 of the complete case is seen to come from the check.
        int focus = 0;
        EXPECT_EQ(c.missing ? -11 : 1, COldrichtDlg::CheckQueryInternal(&q, nullptr, focus));
        EXPECT_EQ(c.focus, focus);
        if (!c.missing) continue;
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find(CString("(") + c.missing + ")"));
    }
}

// The handler plays the user while add runs the form: the first OK is refused and leaves the form
// open; the second, after a mark, stores the request and ends it.
TEST_F(OldrichtWorld, ARequestMarkedInTheGridIsStored) {
    ui.onDialog(IDD_OLDRICHT, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Заявка на изменение доступа к счетам в ОРТ : Добавление"), d.caption());
        d.type(IDC_CONTRACT, "Д-15");
        d.type(IDC_CONTRACT_DATE, "01022025");
        // Without a mark the request is refused on its table.
        ui.answer(IDOK);
        d.click(IDOK);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("(_Table)"));
        // Attach subclassed the control, so its handle leads back to the form's own grid object.
        // In the click below, row 2 is the first account under the two title rows and column 5 its
        // passive mark.
        auto* grid = dynamic_cast<COldrichtWnd*>(CWnd::FromHandlePermanent(d.item(IDC_GRID)));
        ASSERT_NE(nullptr, grid);
        // The first account's passive operations marked by a click on the cell.
        gx::input::Click(*grid, 2, 5);
        d.click(IDOK);
    });
    sQueryType t;
    t.QueryType = 197;
    ASSERT_EQ(1, t.Load(&test::database()));
    ASSERT_EQ(1, t.LoadParams(0, &test::database()));
    // The form gets one parameter per entry of the type, since SaveParams writes into the
    // parameters it is given.
    std::vector<CParam> params;
    for (const sQueryTypeParam& p : t.Params)
        params.emplace_back(p.NameParam, p.IdParam, p.Type);
    HMODULE h = LoadLibrary(inst.path("Res/Oldricht.so"));
    ASSERT_NE(nullptr, h);
    auto add = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(h, ENTRY_ADDEDITQUERY));
    Account account;
    EXPECT_EQ(IDOK, add(0, &params, &account, 0, 0, nullptr));
    FreeLibrary(h);
    EXPECT_EQ(16, test::CountRows("SELECT Status FROM OrnQuery WHERE QueryType = 197"));
    // Only the first row was marked, so the text starts with NPP1=1 and ends with that row's
    // IsBlck.
    EXPECT_EQ(1,
              test::CountRows("SELECT count(*) FROM OrnQueryInputParam p JOIN OrnQuery q ON q.ID = p.QueryID "
                              "WHERE q.QueryType = 197 AND p.NameParam = '_Table' AND p.Value LIKE "
                              "'NPP1=1~%IsPassive=X~IsBlck=~'"));
}

} // namespace
