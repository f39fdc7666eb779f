// The parameter form of a query type without a plug-in, and the faults of
// the journal mended: rights that cannot be read, cells that do not read.
#include <cstring>

#include "../paramdlg.h"
#include "../querydoc.h"
#include "../resource.h"
#include "core/ostrevan/globaldata.h"
#include "journal_fixture.h"
#include "platform/win/codepage.h"
#include "pluginlib/passport.h"
#include "testing/tempdir.h"
#include "testing/u8.h"

using CLIENT_SQUERY::sQuery;

namespace jt {
namespace {

// The form's fields come in the template's order; Tab moves between them.
void TypeField(test::Dialog& d, const char* text) {
    d.keys(text);
    d.press(VK_TAB);
}

TEST_F(JournalTest, ANewLetterIsTypedIntoItsTemplateFormAndStoredPrepared) {
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) {
        EXPECT_EQ(CString("Письмо в банк - добавление"), d.caption());
        // The text of several lines wraps at its right edge (no scrolling across).
        ::SendMessage(d.hwnd(), WM_NEXTDLGCTL, 0, 0);
        const DWORD text = static_cast<DWORD>(::GetWindowLong(::GetFocus(), GWL_STYLE));
        EXPECT_TRUE((text & ES_MULTILINE) && !(text & ES_AUTOHSCROLL)) << std::hex << text;
        ::SendMessage(d.hwnd(), WM_NEXTDLGCTL, 1, 0);
        TypeField(d, "Выписка за май");
        TypeField(d, "Прошу выслать выписку");
        d.press(VK_TAB); // the date keeps today, the template's default
        d.keys("1500,5");
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(201)) << session.journal().error().GetString();
    test::StoredQuery q = test::lastQuery();
    EXPECT_EQ(201, q.type());
    EXPECT_EQ(16, q.status()); // the type's first option: stored prepared, not ready to send
    EXPECT_EQ("Выписка за май", q.param("Subject"));
    EXPECT_EQ("Прошу выслать выписку", q.param("Text"));
    EXPECT_EQ("1500.50", q.param("Summa"));
    EXPECT_EQ(10u, q.param("Date").size());
    EXPECT_EQ("1", q.param("Version"));
    EXPECT_TRUE(ui.messages().empty());
}

// A template form's query that says nothing does not go to the bank: a
// letter without subject and text, a transfer's text message without its
// text. OK or Ctrl+Enter names the first field of the group and the form
// stays open on it.
TEST_F(JournalTest, ATemplateQueryWithoutItsTextIsRefusedNamingTheField) {
    const struct {
        long type;
        int fields; // the group's fields, typed in their order
        const char* told;
    } cases[] = {
        {201, 2, "Не заполнено поле \"Тема\"."},
        {191, 1, "Не заполнено поле \"Текст сообщения\"."},
    };
    for (const auto& c : cases)
        for (const char* text : {"", "   "})
            for (const bool ctrlEnter : {false, true}) {
                SCOPED_TRACE(std::to_string(c.type) + (ctrlEnter ? ", Ctrl+Enter" : ", OK") + " on \"" +
                             text + "\"");
                ui.clearMessages();
                ui.answer(IDOK);
                ui.onDialog(IDD_PARAM_FORM, [&](test::Dialog& d) {
                    const int first = d.focusId();
                    d.keys(text);
                    for (int i = 1; i < c.fields; ++i) {
                        d.press(VK_TAB);
                        d.keys(text);
                    }
                    if (ctrlEnter)
                        d.press(VK_RETURN, test::Ctrl);
                    else
                        d.click(IDOK);
                    EXPECT_FALSE(d.ended());
                    EXPECT_EQ(first, d.focusId());
                    d.click(IDCANCEL);
                });
                EXPECT_EQ(2, session.journal().newQuery(c.type));
                ASSERT_EQ(1u, ui.messages().size());
                EXPECT_EQ(CString(c.told), ui.messages()[0].text);
                EXPECT_EQ(0, test::queryCount());
            }
    // Either of them is enough.
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) {
        TypeField(d, "");
        TypeField(d, "Прошу выслать выписку");
        d.click(IDOK);
    });
    EXPECT_EQ(1, session.journal().newQuery(201));
    EXPECT_EQ(1, test::queryCount());
}

// The statement requests' periods on OK: a period of types 4 and 6 across
// the change of the account format (bank settings 33 above 0 and 29 its
// date, the IBAN mode, banks of editions 9, 15 and the group) is refused on
// its first date; bank 270's own periods (DateBegin, DateEnd) end no earlier
// than they begin. The form stays with the dates typed.
TEST_F(JournalTest, AStatementPeriodTheBankCannotAnswerIsRefusedOnItsBegin) {
    const char* const kSwitch =
        "ВНИМАНИЕ! В связи с переходом 01.07.2017 на новый формат счетов выписка за данный период не может "
        "быть сформирована. Необходимо сделать отдельные запросы на выписку за период \"до 30.06.2017\" и "
        "\"с 01.07.2017\"";
    struct Kept {
        long mfo = GetPassport()->MFO, iban = GetGlobalData()->IbanMode;
        ~Kept() { GetPassport()->MFO = mfo, GetGlobalData()->IbanMode = iban; }
    } kept;
    for (const char* form : {"Period", "Period270"}) {
        const bool own = std::strcmp(form, "Period270") == 0;
        const char* begin = own ? "DateBegin" : "Date1";
        const char* end = own ? "DateEnd" : "Date2";
        session.installation().writeFile(
            (std::string("Res/") + form + ".rc").c_str(),
            std::string(
                "IDD_P DIALOG DISCARDABLE 0, 0, 200, 78\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION\n"
                "CAPTION \"Период\"\nFONT 8, \"MS Sans Serif\"\nBEGIN\n    EDITTEXT ") +
                begin + ",70,7,60,12\n    EDITTEXT " + end +
                ",70,25,60,12\n    DEFPUSHBUTTON \"OK\",1,86,57,50,14\n    PUSHBUTTON "
                "\"Отмена\",2,143,57,50,14\nEND\n");
        // Bank 270's forms name the dates of their own.
        if (own) {
            for (const char* name : {begin, end}) {
                ASSERT_EQ(1,
                          Exec(std::string("INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, "
                                           "Type, IdParam, OrderID) VALUES (80, 0, '") +
                               name + "', 'D', '" + name + "', " + (name == begin ? "3" : "4") + ")"));
            }
        }
    }
    ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET Module = 'Period.rc' WHERE QueryType = 4"));
    ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET Module = 'Period270.rc' WHERE QueryType = 80"));
    SetBankSetting(29, "01.07.2017", &sql);
    const struct {
        long mfo, type, iban;
        const char *setting33, *from, *to, *told;
    } cases[] = {
        {153001964, 4, 1, "1", "15.06.2017", "15.07.2017", kSwitch},
        {153001749, 4, 1, "1", "30.06.2017", "01.07.2017", kSwitch},
        {153001803, 4, 1, "2", "15.06.2017", "15.07.2017", kSwitch}, // a bank of the group
        {153001964, 4, 1, "1", "01.07.2017", "15.07.2017", nullptr},
        {153001964, 4, 1, "1", "15.06.2017", "30.06.2017", nullptr},
        {153001964, 4, 0, "1", "15.06.2017", "15.07.2017", nullptr}, // not in the IBAN mode
        {153001964, 4, 1, "0", "15.06.2017", "15.07.2017", nullptr},
        {153001288, 4, 1, "1", "15.06.2017", "15.07.2017", nullptr}, // another bank's edition
        {153001270, 80, 1, "0", "15.07.2017", "14.07.2017", "Начальная дата не может быть больше конечной."},
        {153001270, 80, 1, "0", "14.07.2017", "14.07.2017", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mfo) + " " + c.setting33 + " " + c.from + "-" + c.to);
        GetPassport()->MFO = c.mfo;
        GetGlobalData()->IbanMode = c.iban;
        SetBankSetting(33, c.setting33, &sql);
        Exec("DELETE FROM OrnQuery");
        ui.clearMessages();
        if (c.told) ui.answer(IDOK);
        ui.onDialog(IDD_PARAM_FORM, [&](test::Dialog& d) {
            const int first = d.focusId();
            const HWND beginField = ::GetFocus();
            d.retype(first, c.from); // Tab goes on to the end date
            d.press(VK_HOME);
            d.press(VK_END, test::Shift);
            d.keys(c.to);
            d.click(IDOK);
            if (!c.told) return;
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(beginField, ::GetFocus());
            d.click(IDCANCEL);
        });
        session.journal().newQuery(c.type);
        if (c.told) {
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString(c.told), ui.messages()[0].text);
            EXPECT_EQ(CString(c.type == 80 ? "Предупреждение" : "Ошибка"), ui.messages()[0].caption);
            EXPECT_EQ(0, test::queryCount());
        } else {
            EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(ui.messages()[0].text.GetString());
            EXPECT_EQ(1, test::queryCount());
        }
    }
}

// Ctrl+Enter stores a template form from any field, its multi-line text
// included, where Enter alone makes a new line.
TEST_F(JournalTest, CtrlEnterStoresFromAMultiLineText) {
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) {
        d.keys("Уточнение");
        d.press(VK_RETURN);
        d.keys("назначения");
        d.press(VK_RETURN, test::Ctrl);
        EXPECT_TRUE(d.ended());
    });
    ASSERT_EQ(1, session.journal().newQuery(191)) << session.journal().error().GetString();
    EXPECT_EQ("Уточнение\r\nназначения", test::lastQuery().param("Text"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(JournalTest, EnterWalksTheFieldsAndCancelStoresNothing) {
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) {
        const int before = d.focusId();
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(before, d.focusId()); // every field has the same id; the form is still open
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(201));
    EXPECT_STREQ("", session.journal().error().GetString());
    EXPECT_EQ(0, test::queryCount());
}

TEST_F(JournalTest, ACopyThroughTheFormCarriesTheValuesAndTheSourceID) {
    const long source = Store(201, {{"Subject", "Исходное"}, {"Text", "текст"}, {"Summa", "7.00"}});
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) {
        EXPECT_EQ(CString("Письмо в банк - копия"), d.caption());
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().copyQuery(source));
    test::StoredQuery copy = test::lastQuery();
    EXPECT_NE(source, copy.id());
    EXPECT_EQ("Исходное", copy.param("Subject"));
    EXPECT_EQ("7.00", copy.param("Summa"));
    EXPECT_EQ(std::to_string(source), copy.param("_CopyID"));
}

TEST_F(JournalTest, AFormWithoutItsTemplateSaysSoAndStoresNothing) {
    ASSERT_EQ(
        1, Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module, AccountKind) VALUES (202, 'Без шаблона', "
                "'Missing.rc', 0)"));
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_EQ(2, session.journal().newQuery(202));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Ошибка формирвания формы ввода!\nОбратитесь к разработчику!"), ui.messages()[0].text);
    EXPECT_EQ(0, test::queryCount());
}

// The texts of the form's labels and buttons, in the template's order.
std::vector<CString> Texts(HWND form) {
    std::vector<CString> out;
    for (HWND w = ::GetWindow(form, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        char cls[32] = {};
        ::GetClassName(w, cls, sizeof cls);
        if (lstrcmpi(cls, "Static") == 0 || lstrcmpi(cls, "Button") == 0) out.push_back(orn::wnd::RawText(w));
    }
    return out;
}

TEST_F(JournalTest, TheLettersFormShowsItsTemplatesTextsInTheFormsCodePage) {
    std::vector<CString> texts;
    ui.onDialog(IDD_PARAM_FORM, [&](test::Dialog& d) {
        texts = Texts(d.hwnd());
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(201));
    const std::vector<CString> expected{"Тема", "Текст письма", "Дата", "Сумма", "OK", "Отмена"};
    EXPECT_EQ(expected, texts);
}

// A template reads the same whether it was saved in code page 1251, in UTF-8
// or in UTF-8 with a byte-order mark; bytes that are no UTF-8 stay 1251.
TEST(ParamForm, TemplatesReadInTheEncodingTheyAreWrittenIn) {
    const std::string utf8 =
        U8(u8"IDD_X DIALOG 0, 0, 100, 50\r\nCAPTION \"Письмо № 1\"\r\n    LTEXT \"Тема\",-1\nEND\n");
    const std::vector<std::string> expected{"IDD_X DIALOG 0, 0, 100, 50", "CAPTION \"Письмо № 1\"",
                                            "    LTEXT \"Тема\",-1", "END"};
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"code page 1251", Utf8ToCp1251(utf8)},
        {"UTF-8", utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        dir.write("form.rc", c.bytes);
        std::vector<std::string> lines;
        ASSERT_TRUE(CParamDialog::ReadTemplate(dir.path("form.rc"), lines)) << c.name;
        EXPECT_EQ(expected, lines) << c.name;
    }
    // A 1251 text whose letter is followed by a sign is still 1251 ("Р" then "°" reads as "А" in UTF-8).
    dir.write("form.rc", "LTEXT \"\xD0\xB0\xD0\",-1\n");
    std::vector<std::string> lines;
    ASSERT_TRUE(CParamDialog::ReadTemplate(dir.path("form.rc"), lines));
    EXPECT_EQ(std::vector<std::string>{"LTEXT \"\xD0\xB0\xD0\",-1"}, lines);
}

TEST(ParamForm, RectanglesStayInDialogUnitsUnlessAllFourNumbersAreGiven) {
    std::vector<CParam> params;
    sQueryType type;
    long id = 0, status = 0;
    CParamDialog form(nullptr, &type, &params, nullptr, 0, &id, &status);
    EXPECT_EQ(CRect(10, 20, 40, 0), form.ParseRect("10, 20, 30"));
    EXPECT_EQ(CRect(0, 0, 0, 0), form.ParseRect(""));
}

// ---------------------------------------------------------------- faults mended

class Rights : public JournalTest {
protected:
    sQuery Other(long type) {
        sQuery q;
        q.QueryType = type;
        q.Officer = 2;
        return q;
    }
};

TEST_F(Rights, OwnQueriesKeepEveryRightAndOthersFollowTheRightsRead) {
    ASSERT_EQ(
        1,
        Exec("INSERT INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, CanChange) VALUES (1, 201, 1, "
             "1, 0)"));
    CQueryDocument doc;
    long first = -1, view = -1, change = -1;
    sQuery own = Other(201);
    own.Officer = 1;
    doc.GetQueryRights(&first, &view, &change, &own);
    EXPECT_EQ(1, change);
    sQuery other = Other(201);
    doc.GetQueryRights(&first, &view, &change, &other);
    EXPECT_EQ(1, view);
    EXPECT_EQ(0, change);
}

TEST_F(Rights, RightsThatCannotBeReadGiveNothingOnOtherOfficersQueries) {
    // The rights cannot be read: the procedure's table is gone.
    ASSERT_EQ(1, Exec("DROP TABLE OrnQueryRights"));
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    CQueryDocument doc;
    EXPECT_FALSE(ui.messages().empty()); // the failure is shown
    long first = -1, view = -1, change = -1;
    sQuery other = Other(9);
    doc.GetQueryRights(&first, &view, &change, &other);
    EXPECT_EQ(0, view);
    EXPECT_EQ(0, change);
    sQuery own = Other(9);
    own.Officer = 1;
    doc.GetQueryRights(&first, &view, &change, &own);
    EXPECT_EQ(1, view);
    EXPECT_EQ(1, change);
}

TEST_F(JournalTest, CellsThatDoNotReadFailTheirConditionAndSortAsEmpty) {
    CQueryDocument doc;
    doc.m_Lists.Params = {CParam("Дата", "Letter.Date", "D"), CParam("Сумма", "Letter.Summa", "N(25,2)")};
    doc.m_Lists.Conds.resize(2);
    doc.m_Lists.Conds[0].Format = "D";
    doc.m_Lists.Conds[1].Format = "N(25,2)";
    auto row = [](long id, const char* date, const char* sum) {
        auto* q = new sQuery;
        q->ID = id;
        q->AddParam(sInputParam(id, 1, "Date", date));
        q->AddParam(sInputParam(id, 2, "Summa", sum));
        return q;
    };
    std::unique_ptr<sQuery> goodQuery(row(1, "01.02.2026", "5.00")), badQuery(row(2, "не дата", "много"));
    const sJournalRow good(*goodQuery, ""), bad(*badQuery, "");
    struct Case {
        int cond;
        const char* compare;
        const char* value;
        int good, bad;
    } cases[] = {
        {0, "=", "01022026", 1, 0},
        {0, ">=", "01.01.2026", 1, 0},
        {1, ">=", "-5", 1, 0},
        {1, "=", "5", 1, 0},
    };
    for (const auto& c : cases) {
        for (auto& cond : doc.m_Lists.Conds)
            cond.Compare = kNoCondition;
        doc.m_Lists.Conds[c.cond].Compare = c.compare;
        doc.m_Lists.Conds[c.cond].Value = c.value;
        EXPECT_EQ(c.good, doc.IsValidFiltr(&good)) << c.compare << " " << c.value;
        EXPECT_EQ(c.bad, doc.IsValidFiltr(&bad)) << c.compare << " " << c.value;
    }
    // Sorting by the date column puts the unreadable date first, as an empty one.
    EXPECT_GT(CQueryDocument::CompareQuery(&good, &bad, {11}, &doc), 0);
    EXPECT_LT(CQueryDocument::CompareQuery(&bad, &good, {11}, &doc), 0);
}

TEST(JournalTitle, PeriodCaption) {
    test::Installation inst;
    CString title;
    CQueryDocument::MakeTitleWnd(Date(1, 3, 2026), Date(1, 3, 2026), &title);
    EXPECT_NE(-1, title.Find("(созданные за дату "));
    CQueryDocument::MakeTitleWnd(Date(0L), Date(0L), &title);
    EXPECT_EQ(CString("(все)"), title);
}

} // namespace
} // namespace jt
