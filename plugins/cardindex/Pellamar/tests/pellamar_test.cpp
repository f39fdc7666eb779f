// The acceptance journal request as the user makes it: Pellamar's form,
// loaded by the type's module name and called as the journal calls it, and
// its check as the journal runs it on a stored request.
#include <gtest/gtest.h>

#include "../pellamardlg.h"
#include "../resources.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "plugins/cardindex/Kembrin/tests/formcall.h"
#include "testing/scripted_ui.h"

using namespace pellamar;

namespace {

std::string Today() {
    char text[16] = {};
    Date now;
    std::snprintf(text, sizeof text, "%02d.%02d.%04ld", now.GetDay(), now.GetMonth(), now.GetYear());
    return text;
}

class PellamarForm : public ::testing::Test {
protected:
    PellamarForm() {
        Sql("DELETE FROM OrnAccounts");
        // Listed national first, then by account, then by currency.
        Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN) VALUES "
            "(3012, 30, 1, 840, 'BY30ALFA30120000000000000030'), "
            "(3012, 30, 1, 643, 'BY30ALFA30120000000000000030'), "
            "(3012, 20, 1, 933, 'BY20ALFA30120000000000000020'), "
            "(3012, 10, 1, 933, 'BY10ALFA30120000000000000010')");
    }
    ~PellamarForm() override { GetGlobalData()->IbanMode = 0; }
    // What the administrator sets up (the accounts, the bank's settings).
    void Sql(const char* text) {
        MarvoSql& sql = test::adminDatabase();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }
    // The bank-wide setting of the default account (analytic 810, code 2).
    void DefaultAccount(const char* account) {
        sChoiceAnalytic a;
        a.AnalyticType = 810, a.AnalyticCode = 2;
        std::snprintf(a.AnalyticName, sizeof a.AnalyticName, "%s", account);
        if (a.Change(0, &test::adminDatabase()) != 1) {
            ASSERT_EQ(1, a.Add(0, &test::adminDatabase()));
        }
    }
    static CString Printable(const char* iban) {
        char text[IBAN::PrintSize] = {};
        IBAN(iban).Get(text, sizeof text, IBAN_PRINTABLE);
        return CString(text).TrimRight();
    }
    static std::vector<CString> Lines(test::Dialog& d) {
        std::vector<CString> lines;
        HWND box = d.item(IDC_ACCOUNT);
        const int n = static_cast<int>(::SendMessage(box, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[128] = {};
            ::SendMessage(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            lines.emplace_back(text);
        }
        return lines;
    }

    test::JournalSession session;
    test::ScriptedUi ui;
};

TEST_F(PellamarForm, ANewRequestOpensOnTheBanksDefaultAccountAndStoresTheIbanAlone) {
    GetGlobalData()->IbanMode = 1;
    DefaultAccount("BY20ALFA30120000000000000020");
    ui.onDialog(IDD_PELLAMAR, [](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" : Добавление"));
        const std::vector<CString> lines = Lines(d);
        ASSERT_EQ(4u, lines.size());
        EXPECT_EQ(0, lines[0].Find(Printable("BY10ALFA30120000000000000010") + " ("));
        EXPECT_EQ(0, lines[1].Find(Printable("BY20ALFA30120000000000000020") + " ("));
        EXPECT_EQ(0, lines[2].Find(Printable("BY30ALFA30120000000000000030") + " (")); // 643 before 840
        EXPECT_EQ(0, lines[3].Find(Printable("BY30ALFA30120000000000000030") + " ("));
        EXPECT_EQ(')', lines[3][lines[3].GetLength() - 1]);
        EXPECT_EQ(1, d.selection(IDC_ACCOUNT));
        EXPECT_EQ(CString(Today().c_str()), d.text(IDC_DATE_IN));
        EXPECT_EQ(CString(Today().c_str()), d.text(IDC_DATE_OUT));
        // Enter walks through the form; Ctrl+Enter saves.
        d.focus(IDC_ACCOUNT);
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(IDC_DATE_IN, d.focusId());
        d.press(VK_RETURN, test::Ctrl);
    });
    ASSERT_EQ(1, cardindex_test::CallForm(session, 401, 0));
    test::StoredQuery q = test::lastQuery();
    EXPECT_EQ(401, q.type());
    EXPECT_EQ(17, q.status());
    EXPECT_EQ("BY20ALFA30120000000000000020", q.param("CurAcc"));
    EXPECT_EQ(Today(), q.param("DateIn"));
    EXPECT_EQ(Today(), q.param("DateOut"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PellamarForm, WithoutTheSettingTheSecondLineIsChosenAndAReversedPeriodIsRefused) {
    ui.onDialog(IDD_PELLAMAR, [&](test::Dialog& d) {
        EXPECT_EQ(1, d.selection(IDC_ACCOUNT));
        d.retype(IDC_DATE_IN, "05032024");
        d.retype(IDC_DATE_OUT, "04032024");
        ui.answer(IDOK);
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ("Дата конца периода (параметр DateOut) не должна быть меньше, чем значение Дата начала "
                  "периода (параметр DateIn)",
                  ui.messages().back().text);
        EXPECT_EQ(IDC_DATE_OUT, d.focusId());
        d.retype(IDC_DATE_OUT, "05032024"); // the same day passes
        d.click(IDOK);
    });
    ASSERT_EQ(1, cardindex_test::CallForm(session, 401, 0));
    test::StoredQuery q = test::lastQuery();
    EXPECT_EQ("05.03.2024", q.param("DateIn"));
    EXPECT_EQ("05.03.2024", q.param("DateOut"));
    EXPECT_FALSE(q.param("CurAcc").empty());
}

TEST_F(PellamarForm, WithoutAccountsNothingIsStoredAndTheBoxGetsTheFocus) {
    Sql("DELETE FROM OrnAccounts");
    const long before = test::queryCount();
    ui.onDialog(IDD_PELLAMAR, [&](test::Dialog& d) {
        ui.answer(IDOK);
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ("Параметр \"Номер счета\" (CurAcc) не задан либо выбрано некорректное значение.",
                  ui.messages().back().text);
        EXPECT_EQ("Сообщение", ui.messages().back().caption);
        EXPECT_EQ(IDC_ACCOUNT, d.focusId());
        d.click(IDCANCEL);
    });
    ASSERT_EQ(2, cardindex_test::CallForm(session, 401, 0));
    EXPECT_EQ(before, test::queryCount());
}

TEST_F(PellamarForm, AnEditedRequestOpensWithItsValuesAndKeepsItsStatus) {
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 401;
    q.Officer = 1;
    q.Err.Status = 18;
    q.AddParam(sInputParam(0, 0, "CurAcc", "BY30ALFA30120000000000000030"));
    q.AddParam(sInputParam(0, 0, "DateIn", "01.02.2024"));
    q.AddParam(sInputParam(0, 0, "DateOut", "29.02.2024"));
    ASSERT_EQ(1, q.Insert(&test::database(), 1));
    ui.onDialog(IDD_PELLAMAR, [](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" : Редактирование"));
        EXPECT_EQ(CString("01.02.2024"), d.text(IDC_DATE_IN));
        EXPECT_EQ(2, d.selection(IDC_ACCOUNT));
        d.retype(IDC_DATE_OUT, "15022024");
        d.click(IDOK);
    });
    ASSERT_EQ(1, cardindex_test::CallForm(session, 401, 1, q.ID, 18));
    test::StoredQuery stored(q.ID);
    EXPECT_EQ(18, stored.status());
    EXPECT_EQ("15.02.2024", stored.param("DateOut"));
    EXPECT_EQ("BY30ALFA30120000000000000030", stored.param("CurAcc"));
}

// The check as the journal runs it: a whole request passes and is told 17;
// a date that does not read is a refusal, never an exception out of the module.
TEST_F(PellamarForm, CheckQueryAnswersOneOrMinusElevenAndNeverThrows) {
    HMODULE module = LoadLibrary(CString(session.installation().folder()) + "/Res/Pellamar.so");
    ASSERT_NE(nullptr, module);
    auto check = reinterpret_cast<PFN_CHECKQUERY>(GetProcAddress(module, ENTRY_CHECKQUERY));
    ASSERT_NE(nullptr, check);
    struct Case {
        const char* dateIn;
        const char* dateOut;
        long result;
        const char* box; // the start of the box's text, "" none
    } cases[] = {
        {"01.03.2024", "01.03.2024", 1, ""},
        {"02.03.2024", "01.03.2024", -11, "Дата конца периода"},
        // No form has read the type's captions in this process yet.
        {"", "01.03.2024", -11, "Параметр \"\" (DateIn)"},
        {"99.99.2024", "01.03.2024", -11, "Неизвестное исключение в CPellamarDlg::CheckQueryInternal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dateIn);
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 401;
        q.Err.Status = 16;
        q.AddParam(sInputParam(0, 0, "CurAcc", "BY30ALFA30120000000000000030"));
        q.AddParam(sInputParam(0, 0, "DateIn", c.dateIn));
        q.AddParam(sInputParam(0, 0, "DateOut", c.dateOut));
        ui.clearMessages();
        if (*c.box) ui.answer(IDOK);
        EXPECT_EQ(c.result, check(&q, nullptr));
        EXPECT_EQ(17, q.Err.Status);
        if (*c.box) {
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(0, ui.messages()[0].text.Find(c.box)) << ui.messages()[0].text.GetString();
        } else {
            EXPECT_TRUE(ui.messages().empty());
        }
    }
    FreeLibrary(module);
}

} // namespace
