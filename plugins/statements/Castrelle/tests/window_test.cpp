// The statement attachment window as the user meets it from the journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/quintarel/basegridwnd.h"
#include "platform/win/profile.h"
#include "plugins/statements/common/splitterframe.h"
#include "statement_fixture.h"

namespace ct {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Document(const char* date, const char* acc, const char* name, const char* db,
                                  const char* cr, const char* num, const char* subtype, const char* id) {
    return {std::string("DocDate=") + date,
            std::string("Acc=") + acc,
            std::string("KorName=") + name,
            std::string("Db=") + db,
            std::string("Credit=") + cr,
            std::string("Num=") + num,
            std::string("DocSubType=") + subtype,
            std::string("DocID=") + id,
            "IsRTF=1",
            "OpDate=" + std::string(date)};
}

class RoubleStatement : public StatementWindow {
protected:
    long id = 0;
    void SetUp() override {
        StatementWindow::SetUp();
        std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", "ОАО \"Вестабанк\"");
        std::vector<std::string> lines = {"KeySign=K-7"};
        for (auto doc : {Document("01.03.2017", "BY20AKBB30120000000000000000", "Альфа", "10.00", "0.00",
                                  "11", "1", "101"),
                         Document("02.03.2017", "BY86AKBB30120000000000000001", "Бета", "0.00", "5.00", "12",
                                  "16", "102"),
                         Document("03.03.2017", "BY20AKBB30120000000000000000", "Гамма", "3.00", "0.00", "13",
                                  "1", "103")})
            lines.insert(lines.end(), doc.begin(), doc.end());
        id = Store(400, {{"Date", "01.03.2017"}, {"Date2", "31.03.2017"}}, lines);
        Zip(id, {{"0000000101.rtf", "{\\rtf1 Документ 101\\par}"},
                 {"0000000102.rtf", "{\\rtf1 Документ 102\\par}"},
                 {"docs\\0000000103.rtf", "{\\rtf1 Документ 103\\par}"}});
    }
};

TEST_F(RoubleStatement, TheUserFiltersSortsAndShowsADocument) {
    ASSERT_NE(nullptr, Open(id));
    CString title;
    frame->GetWindowText(title);
    EXPECT_NE(-1, title.Find("за период c 01.03.2017 по 31.03.2017")) << title.GetString();
    EXPECT_EQ((std::vector<std::string>{"Альфа", "Бета", "Гамма"}), Column(3));
    test::Dialog form(Form());

    // The account: only its two documents.
    CString accountItem;
    CComboBox* accounts = static_cast<CComboBox*>(CWnd::FromHandle(form.item(1009)));
    // The filter opens on every account and the statement's first and last operation days.
    EXPECT_EQ(3, accounts->GetCount());
    auto field = [&form](int id) {
        CString text;
        CWnd::FromHandle(form.item(id))->GetWindowText(text);
        return std::string(text.GetString());
    };
    EXPECT_EQ("01.03.2017", field(1010));
    EXPECT_EQ("03.03.2017", field(1011));
    for (int i = 0; i < accounts->GetCount(); ++i) {
        CString text;
        accounts->GetLBText(i, text);
        if (text.Find("BY20") == 0) accountItem = text;
    }
    ASSERT_FALSE(accountItem.IsEmpty());
    form.choose(1009, accountItem);
    EXPECT_EQ((std::vector<std::string>{"Альфа", "Гамма"}), Column(3));
    // The dates: from the 2nd on.
    form.retype(1010, "02032017");
    form.click(1012);
    EXPECT_EQ((std::vector<std::string>{"Гамма"}), Column(3));
    // A date before the statement's first is refused and the field gets back its value.
    ui.answer(IDOK);
    form.retype(1010, "28022017");
    form.click(1012);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Превышен предел начальной даты приложения к выписке."));
    EXPECT_NE(-1, ui.messages()[0].text.Find("01.03.2017"));
    EXPECT_EQ(CString("02.03.2017"), form.text(1010));
    // Unchecking a type hides its documents at once; the default filter brings everything back.
    form.click(1013);
    EXPECT_EQ((std::vector<std::string>{"Альфа", "Бета", "Гамма"}), Column(3));
    form.click(1027);
    EXPECT_EQ((std::vector<std::string>{"Альфа", "Гамма"}), Column(3));
    form.click(1027);
    // Help: the button and the help key in a field show the same topic.
    form.click(1026);
    ::SetFocus(form.item(1010));
    form.press(VK_F1);
    ASSERT_EQ(2u, ui.helpCalls().size());
    for (const auto& call : ui.helpCalls())
        EXPECT_NE(-1, CString(call.file).Find("400_600.chm::/AbstractAdd.htm")) << call.file;

    // Sorting by two columns: the kind, then the amount.
    Click(0, 7);
    EXPECT_EQ((std::vector<std::string>{"Бета", "Альфа", "Гамма"}), Column(3));
    Click(0, 5);
    EXPECT_EQ((std::vector<std::string>{"Бета", "Гамма", "Альфа"}), Column(3));
    // A click on a body cell ends the multi-column sort: the next title starts a new one.
    Click(2, 3);
    Click(0, 1);
    EXPECT_EQ((std::vector<std::string>{"Альфа", "Бета", "Гамма"}), Column(3));

    // F4 on "Гамма" shows its attachment with the statement's key.
    Grid()->SetCurrentCell(3, 2);
    CString shown;
    ui.onDialog(kRtfViewer, [&](test::Dialog& d) {
        CWnd::FromHandle(::GetDlgItem(d.item(1000), 1))->GetWindowText(shown);
        d.close();
    });
    ::SetFocus(Pane(1));
    test::Dialog(frame->m_hWnd).press(VK_F4);
    EXPECT_NE(-1, shown.Find("103")) << shown.GetString();
    EXPECT_NE(-1, shown.Find("K-7")) << shown.GetString();
    EXPECT_EQ(0, GetGlobalData()->FineReport);
}

// The first load widens each column to show its title and its names whole,
// every column within the grid's window (the form beside it takes no more
// than its controls need): the last, "Вид документа", is not cut by its edge.
TEST_F(RoubleStatement, TheFirstLoadShowsEveryTitleAndNameWhole) {
    CFrameWnd* window = Open(id);
    ASSERT_NE(nullptr, window);
    CGXGridCore* grid = Grid();
    ASSERT_NE(nullptr, grid);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    auto width = [&dc](const CString& text, CGXFont font) {
        const LOGFONT lf = font.GetLogFont();
        CFont f;
        f.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&f);
        const int cx = dc.GetTextExtent(text).cx;
        dc.SelectObject(old);
        return cx;
    };
    for (ROWCOL c = 1; c <= grid->GetColCount(); ++c) {
        const CGXStyle title = grid->LookupStyleRowCol(0, c);
        CGXFont bold = title.GetFont();
        EXPECT_GE(grid->GetColWidth(c), width(title.GetValue(), bold.SetBold(TRUE)))
            << title.GetValue().GetString();
    }
    for (ROWCOL r = 1; r <= grid->GetRowCount(); ++r) {
        const CGXStyle name = grid->LookupStyleRowCol(r, 3);
        EXPECT_GE(grid->GetColWidth(3), width(name.GetValue(), name.GetFont()))
            << name.GetValue().GetString();
    }
    // The form beside the grid as wide as its controls and a scroll bar.
    auto* frame = dynamic_cast<CStatementSplitFrame*>(window);
    ASSERT_NE(nullptr, frame);
    auto* form = dynamic_cast<CScrollView*>(frame->FormPane());
    ASSERT_NE(nullptr, form);
    int current = 0, minimum = 0;
    frame->Splitter().GetColumnInfo(0, current, minimum);
    EXPECT_LE(current,
              form->GetTotalSize().cx + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE));
    // Where the grid's window has room for every title, every column is within it.
    if (quintarel::FittingWidth(*grid, 0, 0) <= grid->GetGridRect().Width()) {
        int across = 0;
        for (ROWCOL c = 0; c <= grid->GetColCount(); ++c)
            across += grid->GetColWidth(c);
        EXPECT_LE(across, grid->GetGridRect().Width()) << "the columns run past the grid's window";
    }
}

TEST_F(RoubleStatement, ClosingRemovesTheWindowsFolderAndTellsTheJournal) {
    ASSERT_NE(nullptr, Open(id));
    const std::string tmp = this->tmp.path();
    std::vector<fs::path> folders;
    for (const auto& e : fs::directory_iterator(tmp))
        if (e.path().filename().string().rfind("_tmpVpsk", 0) == 0) folders.push_back(e.path());
    ASSERT_EQ(1u, folders.size());
    EXPECT_TRUE(fs::exists(folders[0] / "0000000103.rtf"));
    EXPECT_EQ(fs::perms::owner_all, fs::status(folders[0]).permissions() & fs::perms::all);
    const HWND hwnd = frame->m_hWnd;
    frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_FALSE(fs::exists(folders[0]));
    EXPECT_EQ(std::vector<HWND>{hwnd}, opener.closed);
    EXPECT_GT(orn::profile::GetInt("Windows\\CVpskChildFrame", "SplitterPos", 0), 0u);
}

} // namespace
} // namespace ct

namespace ct {
namespace {

TEST_F(RoubleStatement, F6PrintsARangeOfRowsInOneForm) {
    ASSERT_NE(nullptr, Open(id));
    // A range outside the rows is refused; rows 2 to 3 are printed.
    ui.answer(IDOK);
    ui.onDialog(154, [&](test::Dialog& d) {
        d.click(1035);
        EXPECT_TRUE(d.isEnabled(1036));
        d.retype(1036, "0");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.retype(1036, "2");
        d.retype(1037, "3");
        d.click(IDOK);
    });
    CString shown;
    ui.onDialog(kRtfViewer, [&](test::Dialog& d) {
        CWnd::FromHandle(::GetDlgItem(d.item(1000), 1))->GetWindowText(shown);
        d.close();
    });
    ::SetFocus(Pane(1));
    test::Dialog(frame->m_hWnd).press(VK_F6);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Выбран неверный диапазон строк для печати"), ui.messages()[0].text);
    EXPECT_EQ(-1, shown.Find("101")) << shown.GetString();
    EXPECT_NE(-1, shown.Find("102")) << shown.GetString();
    EXPECT_EQ(0, GetGlobalData()->FineReport);
    // Nothing of the print stays in the window's folder but the attachments.
    for (const auto& e : fs::recursive_directory_iterator(tmp.path()))
        EXPECT_EQ(std::string::npos, e.path().filename().string().find("tmpVpskPrnFile")) << e.path();
}

} // namespace
} // namespace ct
