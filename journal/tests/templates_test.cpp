// Templates as the user keeps and uses them from a journal: a query stored
// under a description, chosen again, renamed, deleted and copied into a new
// query; the grid of payment orders and its order by title clicks.
#include "../querytemplates.h"
#include "../resource.h"
#include "../toolresource.h"
#include "journal_window_fixture.h"
#include "passport.h"
#include "platform/win/profile.h"

namespace jt {
namespace {

// Runs the journal's template commands with scripted dialogs and checks the messages, the grid,
// the profile and the database. Handlers and answers are registered in ui before the step that
// needs them, because SendMessage returns only after the modal dialog has ended. The second
// fixture leaves the dialog out: it stores payment orders with their template rows, has the grid
// load them and clicks its titles directly. A template is a row of OrnTemplates that names a
// stored query by QueryID, so the query is stored first.
class Templates : public JournalWindow {
protected:
    // The template grid of the dialog in its modal loop.
    static CSelectTemplateWnd* GridOf(test::Dialog& d) {
        return dynamic_cast<CSelectTemplateWnd*>(CWnd::FromHandle(d.item(IDC_TEMPLATE_GRID)));
    }
    static std::string GridCell(CSelectTemplateWnd* grid, ROWCOL row, ROWCOL col) {
        CGXStyle style;
        char buffer[1024] = {};
        return grid->GetString(row, col, buffer, style);
    }
    long TemplateCount() {
        long n = 0;
        sql.SetLangCmd("SELECT count(*) FROM OrnTemplates");
        if (sql.Send())
            while (sql.Exec()) {
                if (sql.ResType != CS_ROW_RESULT) continue;
                sql.Bind(&n);
                while (sql.Fetch()) {
                }
            }
        return n;
    }
};

TEST_F(Templates, AQueryKeptAsATemplateIsChosenAgainAndCopiedIntoANewQuery) {
    const long source = Store(201, {{"Subject", "Ежемесячный отчёт"}, {"Summa", "12.00"}});
    Open(201);
    // The command works on the current row, here the query just stored, so the cell is set before
    // the command is sent.
    view()->SetCurrentCell(1, 1);
    ui.onDialog(IDD_ADD_TEMPLATE, [](test::Dialog& d) {
        EXPECT_EQ(CString("Добавление шаблона"), d.caption());
        d.type(IDC_TEMPLATE_NAME, "Отчёт");
        d.click(IDOK);
    });
    ui.answer(IDOK);
    frame->SendMessage(WM_COMMAND, ID_Q_ADD_TEMPLATE, 0);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Документ добавлен в шаблон"), ui.messages()[0].text);
    EXPECT_EQ(UINT(MB_ICONINFORMATION), ui.messages()[0].icon());

    // The choice lists it; "Выбор" copies its query through the form.
    ui.onDialog(IDD_SELECT_TEMPLATE, [](test::Dialog& d) {
        CSelectTemplateWnd* grid = GridOf(d);
        ASSERT_NE(nullptr, grid);
        ASSERT_EQ(1u, grid->GetRowCount());
        EXPECT_EQ("Отчёт", GridCell(grid, 1, 2));
        grid->SetCurrentCell(1, 2);
        d.click(IDOK);
    });
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) {
        EXPECT_EQ(CString("Письмо в банк - копия"), d.caption());
        d.click(IDOK);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_FROM_TEMPLATE, 0);
    // The row count checked below needs the journal's load to have finished.
    WaitLoaded();
    test::StoredQuery copy = test::lastQuery();
    EXPECT_NE(source, copy.id());
    EXPECT_EQ("Ежемесячный отчёт", copy.param("Subject"));
    EXPECT_EQ("12.00", copy.param("Summa"));
    EXPECT_EQ(2u, view()->GetRowCount());
}

TEST_F(Templates, RenamingAndDeletingChangeTheListAndNoAnswerKeepsTheTemplate) {
    const long id = Store(201, {{"Subject", "x"}});
    ASSERT_EQ(1, Exec("INSERT INTO OrnTemplates(QueryID, Description) VALUES (" + std::to_string(id) +
                      ", 'Старое имя')"));
    Open(201);
    // Registered once, the choice handler runs for both commands sent below; round is 0 in the
    // first run, which declines the delete, and 1 in the second, which confirms it.
    int round = 0;
    ui.onDialog(IDD_ADD_TEMPLATE, [](test::Dialog& d) {
        EXPECT_EQ(CString("Изменение шаблона"), d.caption());
        EXPECT_EQ(CString("Старое имя"), d.text(IDC_TEMPLATE_NAME));
        d.retype(IDC_TEMPLATE_NAME, "Новое имя");
        d.click(IDOK);
    });
    ui.onDialog(IDD_SELECT_TEMPLATE, [&](test::Dialog& d) {
        CSelectTemplateWnd* grid = GridOf(d);
        if (round++ == 0) {
            // Nothing chosen yet: OK refuses and the dialog stays.
            ui.answer(IDOK);
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            grid->SetCurrentCell(1, 1);
            // This click runs the rename handler nested in the choice dialog, so the grid already
            // shows the new name when it returns.
            d.click(IDC_TEMPLATE_RENAME);
            EXPECT_EQ("Новое имя", GridCell(grid, 1, 2));
            ui.answer(IDNO);
            d.click(IDC_TEMPLATE_DELETE);
            EXPECT_EQ(1u, grid->GetRowCount());
        } else {
            EXPECT_EQ("Новое имя", GridCell(grid, 1, 2));
            grid->SetCurrentCell(1, 1);
            ui.answer(IDYES);
            d.click(IDC_TEMPLATE_DELETE);
            EXPECT_EQ(0u, grid->GetRowCount());
        }
        d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_FROM_TEMPLATE, 0);
    // Just the first run has happened here, so index 0 is the refusal of OK with nothing chosen
    // and index 1 the question answered with No.
    ASSERT_GE(ui.messages().size(), 2u);
    EXPECT_EQ(CString("Не выбран шаблон!"), ui.messages()[0].text);
    EXPECT_EQ(CString("Вы уверены?"), ui.messages()[1].text);
    EXPECT_EQ(1, TemplateCount());
    frame->SendMessage(WM_COMMAND, ID_Q_FROM_TEMPLATE, 0);
    EXPECT_EQ(0, TemplateCount());
    // Cancelled twice: no query was made.
    EXPECT_EQ(1, test::queryCount());
}

TEST_F(Templates, TheDialogOpensAtTheSizeItWasClosedWith) {
    Open(201);
    const CString section =
        CString("DialogParameters\\") + GetPassport()->ID + "\\Raventhal\\CSelectTemplateDlg";
    orn::profile::WriteInt(section, "XSize", 700);
    orn::profile::WriteInt(section, "YSize", 420);
    ui.onDialog(IDD_SELECT_TEMPLATE, [](test::Dialog& d) {
        CRect r;
        ::GetWindowRect(d.hwnd(), &r);
        // GetWindowRect measures the whole window with its frame, so the stored sizes are outer
        // sizes, not client ones.
        EXPECT_EQ(700, r.Width());
        EXPECT_EQ(420, r.Height());
        ::SetWindowPos(d.hwnd(), nullptr, 0, 0, 760, 450, SWP_NOMOVE | SWP_NOZORDER);
        d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_FROM_TEMPLATE, 0);
    // Read after the dialog has closed. The default 0 makes a missing value fail, and 760 by 450
    // differs from the 700 by 420 written above, so a size left unchanged fails too.
    EXPECT_EQ(760, orn::profile::GetInt(section, "XSize", 0));
    EXPECT_EQ(450, orn::profile::GetInt(section, "YSize", 0));
}

// The payment orders' grid, filled as the list procedure gives its rows.
class PaymentTemplateGrid : public JournalTest {
protected:
    CSelectTemplateWnd_9 grid;
    void Add(const char* name, const char* bank, const char* receiver, const char* amount) {
        const long id = Store(9, {{"BankName", bank}, {"AccCredit", receiver}, {"Summa", amount}});
        ASSERT_EQ(1, Exec("INSERT INTO OrnTemplates(QueryID, Description) VALUES (" + std::to_string(id) +
                          ", '" + name + "')"));
    }
    // Reads the loaded rows from top to bottom, so the result shows the current sort order; column
    // 2, the description, serves as a row's name in the expectations.
    std::vector<std::string> Column(ROWCOL col) {
        std::vector<std::string> out;
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r) {
            CGXStyle style;
            char buffer[1024] = {};
            out.push_back(grid.GetString(r, col, buffer, style));
        }
        return out;
    }
    // Row 0 is the title row; a click there sorts, and one on a data row ends the run of sort
    // keys.
    void Title(ROWCOL col) { grid.OnLButtonClickedRowCol(0, col, 0, CPoint()); }
};

TEST_F(PaymentTemplateGrid, TitleClicksAddKeysAndBanksCompareAsNumbers) {
    GetGlobalData()->IbanMode = 0;
    Add("a", "0153", "BY20MARV30120000000000000002", "3.00");
    Add("b", "153", "BY20MARV30120000000000000001", "-5.00");
    Add("c", "7", "BY20MARV30120000000000000003", "3.00");
    grid.LoadTemplates(9);
    ASSERT_EQ(3u, grid.GetRowCount());
    // "Сумма" then "Банк": by amount, equal amounts by bank as numbers.
    Title(6);
    // b has -5.00 and goes first; a and c tie at 3.00, and bank 7 stands before 153. Compared as
    // texts, "0153" would put a before c.
    Title(4);
    EXPECT_EQ((std::vector<std::string>{"b", "c", "a"}), Column(2));
    // The same title again changes nothing; a data click ends the run.
    Title(4);
    EXPECT_EQ((std::vector<std::string>{"b", "c", "a"}), Column(2));
    grid.OnLButtonClickedRowCol(1, 1, 0, CPoint());
    // The bank is now the first key: 7 puts c in front, and b and a tie at 153, where the
    // receivers ending in 1 and 2 put b before a.
    Title(4);
    // 0153 and 153 are one bank: the receivers decide.
    EXPECT_EQ((std::vector<std::string>{"c", "b", "a"}), Column(2));
}

TEST_F(PaymentTemplateGrid, AReceiverThatIsNoIbanLeavesTheLaterCellsEmpty) {
    // The receiver is longer than the 28 characters used in the test above. The row is still
    // loaded, but the amount 3.00, itself readable, does not appear in column 6.
    Add("плохой", "153", "BY20MARV3012000000000000000000000000001", "3.00");
    grid.LoadTemplates(9);
    ASSERT_EQ(1u, grid.GetRowCount());
    EXPECT_EQ((std::vector<std::string>{""}), Column(5));
    EXPECT_EQ((std::vector<std::string>{""}), Column(6));
    EXPECT_EQ((std::vector<std::string>{""}), Column(3));
}

} // namespace
} // namespace jt
