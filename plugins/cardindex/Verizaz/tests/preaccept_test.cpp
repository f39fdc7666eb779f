// The pre-acceptance applications as a user works with them from the
// journal: New opens the plug-in by name with the next number, recipients are
// added, changed and deleted through the recipient dialog, the application is
// stored, found and reopened; the currency application refuses the national
// currency; and the check as the journal runs it through CheckQuery: the
// table's refusals, its completions by bank, and a date that is no date.
#include <filesystem>
#include <functional>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "sessionstart.h"

namespace jt {
namespace preaccept {

using CLIENT_SQUERY::sQuery;

constexpr UINT kForm = 129, kRecipient = 131;
constexpr const char* kDay0 =
    "просит оплачивать платежные требования, подлежащие исполнению банком в день поступления:";
constexpr const char* kDay3 =
    "просит оплачивать платежные требования, подлежащие исполнению банком на 3 день:";

class PreAccept : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        keptName = GetPassport()->NameFirma;
    }
    void TearDown() override {
        std::snprintf(GetPassport()->NameFirma, sizeof GetPassport()->NameFirma, "%s", keptName.c_str());
        JournalWindow::TearDown();
    }
    // The organisation's name tells the bank edition the checks follow.
    static void Bank(const char* name) {
        std::snprintf(GetPassport()->NameFirma, sizeof GetPassport()->NameFirma, "ООО Клиент (%s)", name);
    }
    // The boxes shown, in the program's code page (Cp1251ToUtf8 prints them).
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
    std::string Shown() { return Cp1251ToUtf8(Messages().c_str()); }
    // Each opening of the recipient dialog runs the next step.
    void Recipients(std::vector<std::function<void(test::Dialog&)>> steps) {
        recipientSteps = std::move(steps);
        ui.onDialog(kRecipient, [this](test::Dialog& d) {
            ASSERT_FALSE(recipientSteps.empty());
            auto step = recipientSteps.front();
            recipientSteps.erase(recipientSteps.begin());
            step(d);
        });
    }
    long Check(long type, const char* table, const char* date = "05.03.2024", const char* term = "3") {
        CPluginModule plugin(
            session.installation().path(type == 42 ? "Res/Verizaz.so" : "Res/Lumbrate.so").GetString());
        auto check = plugin.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
        EXPECT_NE(nullptr, check);
        if (!check) return 0;
        checked = sQuery();
        checked.QueryType = type;
        for (auto [name, value] : std::vector<std::pair<const char*, const char*>>{{"Num", "5"},
                                                                                   {"003", date},
                                                                                   {"Srok", term},
                                                                                   {"_Table", table},
                                                                                   {"Paragraf", ""},
                                                                                   {"Version", "1"}})
            checked.AddParam(sInputParam(0, 0, name, value));
        if (type == 142) checked.AddParam(sInputParam(0, 0, "Val", "840"));
        return check(&checked, nullptr);
    }
    std::string Param(const char* name) {
        CString value;
        checked.GetParam(name, value);
        return value.GetString();
    }
    static std::string CurrencyLine(test::Dialog& d, long code) {
        auto* combo = dynamic_cast<CComboBox*>(CWnd::FromHandle(d.item(1062)));
        for (int i = 0; combo && i < combo->GetCount(); ++i)
            if (static_cast<long>(combo->GetItemData(i)) == code) {
                CString line;
                combo->GetLBText(i, line);
                return line.GetString();
            }
        return {};
    }

    std::string keptName;
    std::vector<std::function<void(test::Dialog&)>> recipientSteps;
    sQuery checked;
};

TEST_F(PreAccept, ApplicationTypedWithItsRecipientsStoredFoundReopenedAndChanged) {
    Store(42, {{"Num", "7"}, {"003", "01.03.2024"}, {"_Table", ""}});
    Open(42);
    ASSERT_EQ(1u, view()->GetRowCount());
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    Recipients({[&](test::Dialog& d) {
        EXPECT_EQ(CString("Добавление нового документа"), d.caption());
        // Small letters become capitals without a word; "&" is told and becomes a blank.
        d.type(1003, "ооо ромашка&");
        d.type(1007, "12/А");
        d.retype(1002, "01022024");
        d.check(1020);
        d.type(1017, "по договору");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    }});
    std::string number;
    ui.onDialog(kForm, [&](test::Dialog& d) {
        number = d.text(1008).GetString();
        d.click(1013);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Shown();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_EQ("8", number);
    ASSERT_EQ(1u, ui.messages().size()) << Shown();
    EXPECT_EQ(CString("Контроль"), ui.messages()[0].caption);
    EXPECT_NE(std::string::npos, Messages().find("Введен недопустимый символ &!")) << Shown();
    ui.clearMessages();

    const test::StoredQuery stored = test::lastQuery();
    ASSERT_EQ(42, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("8", stored.param("Num"));
    EXPECT_EQ("0", stored.param("Srok"));
    EXPECT_EQ("Npp1=1~Name1=ООО РОМАШКА ~Num1=12/А~Date1=01.02.2024~Rashod1=2~Expense1=по договору~",
              stored.param("_Table"));
    EXPECT_EQ(kDay0, stored.param("Paragraf"));
    EXPECT_EQ(0u, stored.param("BIC").find("БИК "));
    ASSERT_EQ(2u, view()->GetRowCount());

    // Reopened: the recipient is changed, then deleted, and another added.
    Recipients({[&](test::Dialog& d) {
                    EXPECT_EQ(CString("Изменение документа"), d.caption());
                    EXPECT_EQ(CString("ООО РОМАШКА "), d.text(1003));
                    EXPECT_EQ(1, d.checked(1020));
                    d.retype(1007, "13");
                    d.click(IDOK);
                },
                [&](test::Dialog& d) {
                    d.type(1003, "ЗАО ВАСИЛЕК");
                    d.type(1007, "1");
                    d.retype(1002, "02022024");
                    d.click(IDOK);
                }});
    ui.onMessage([](const test::MessageRecord&) { return IDYES; });
    ui.onDialog(kForm, [&](test::Dialog& d) {
        d.click(1015);
        d.click(1014);
        d.click(1013);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Shown();
    });
    view()->SetCurrentCell(view()->GetRowCount(), 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    EXPECT_TRUE(recipientSteps.empty());
    ASSERT_EQ(1u, ui.messages().size()) << Shown();
    EXPECT_EQ(CString("Подтвердите!"), ui.messages()[0].caption);
    EXPECT_NE(std::string::npos, Messages().find("ООО РОМАШКА")) << Shown();
    EXPECT_EQ("Npp1=1~Name1=ЗАО ВАСИЛЕК~Num1=1~Date1=02.02.2024~Rashod1=1~Expense1=~",
              test::StoredQuery(stored.id()).param("_Table"));
}

TEST_F(PreAccept, ApplicationWithoutRecipientsIsRefusedAndTheFormStaysOpen) {
    Open(42);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(kForm, [&](test::Dialog& d) {
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(1021, d.focusId());
        d.click(IDCANCEL);
    });
    const int before = test::queryCount();
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(1u, ui.messages().size()) << Shown();
    EXPECT_NE(std::string::npos, Messages().find("(_Table)")) << Shown();
    EXPECT_EQ(before, test::queryCount());
}

TEST_F(PreAccept, CurrencyApplicationRefusesTheNationalCurrencyAndStoresTheChosenTerm) {
    Open(142);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    Recipients({[&](test::Dialog& d) {
        d.type(1003, "BETA LTD");
        d.type(1007, "7");
        d.retype(1002, "01022024");
        // The other information of the currency application holds 25 characters.
        d.type(1017, "12345678901234567890123456");
        EXPECT_EQ(CString("1234567890123456789012345"), d.text(1017));
        d.click(IDOK);
    }});
    ui.onDialog(kForm, [&](test::Dialog& d) {
        d.click(1013);
        d.choose(1062, CurrencyLine(d, GetGlobalData()->NatCurrency).c_str());
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(1062, d.focusId());
        d.choose(1062, CurrencyLine(d, 840).c_str());
        d.check(1000);
        d.choose(1012, "4-ый");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Shown();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(1u, ui.messages().size()) << Shown();
    EXPECT_NE(std::string::npos, Messages().find("(Val)")) << Shown();
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_EQ(142, stored.type());
    EXPECT_EQ("840", stored.param("Val"));
    EXPECT_EQ("4", stored.param("Srok"));
    EXPECT_EQ("Платежные требования, подлежащие исполнению банком на 4 день:", stored.param("Paragraf"));
    EXPECT_EQ("Npp1=1~Name1=BETA LTD~Num1=7~Date1=01.02.2024~Rashod1=1~Expense1=1234567890123456789012345~",
              stored.param("_Table"));
}

// The payment term the user chooses is stored with its request sentence and
// shown again when the application is reopened.
TEST_F(PreAccept, TheChosenPaymentTermIsStoredAndReopened) {
    Open(42);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    Recipients({[&](test::Dialog& d) {
        d.type(1003, "ЗАО ВАСИЛЕК");
        d.type(1007, "1");
        d.retype(1002, "02022024");
        d.click(IDOK);
    }});
    ui.onDialog(kForm, [&](test::Dialog& d) {
        d.click(1013);
        d.check(1000);
        d.choose(1012, "3-ий");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Shown();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_EQ(42, stored.type());
    EXPECT_EQ("3", stored.param("Srok"));
    EXPECT_EQ(kDay3, stored.param("Paragraf"));

    ui.onDialog(kForm, [&](test::Dialog& d) {
        EXPECT_EQ(1, d.checked(1000));
        EXPECT_EQ(CString("3-ий"), d.text(1012));
        d.check(1001);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Shown();
    });
    view()->SetCurrentCell(view()->GetRowCount(), 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    EXPECT_EQ("0", test::StoredQuery(stored.id()).param("Srok"));
    EXPECT_EQ(kDay0, test::StoredQuery(stored.id()).param("Paragraf"));
    EXPECT_TRUE(ui.messages().empty()) << Shown();
}

// A term that no choice of the form gives is refused on its field.
TEST_F(PreAccept, CheckKeepsTheTermsTheFormOffersAndRefusesOthers) {
    const char* table = "Npp1=1~Name1=А~Num1=1~Date1=01.02.2024~Rashod1=1~Expense1=~";
    struct Case {
        const char* term;
        long result;
        const char* stored;
    };
    const Case cases[] = {{"", 1, "0"},    {"0", 1, "0"},   {"2", 1, "2"},     {"4", 1, "4"},
                          {"1", -11, "1"}, {"5", -11, "5"}, {"3x", -11, "3x"}, {"-2", -11, "-2"}};
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        ui.clearMessages();
        EXPECT_EQ(c.result, Check(42, table, "05.03.2024", c.term));
        EXPECT_EQ(c.stored, Param("Srok"));
        if (c.result == 1) {
            EXPECT_TRUE(ui.messages().empty()) << Shown();
            const std::string day = std::string(c.stored) == "0"
                                        ? kDay0
                                        : "просит оплачивать платежные требования, подлежащие исполнению "
                                          "банком на " +
                                              std::string(c.stored) + " день:";
            EXPECT_EQ(day, Param("Paragraf"));
        } else {
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_NE(std::string::npos, Messages().find("(Srok)")) << Shown();
        }
    }
}

TEST_F(PreAccept, CheckRefusesAMalformedTable) {
    struct Case {
        const char* table;
        const char* expected; // a piece of the one refusal
    };
    const Case cases[] = {
        // The last cell without its "~".
        {"Npp1=1~Name1=А~Num1=1~Date1=01.02.2024~Rashod1=1~Expense1=", "неверную форматную строку"},
        {"Npp1=1~Name1=А~Num1=1~Date1=01.02.2024~Rashod1=1~Expense1=~Npp1=3~Name1=Б~Num1=1~Date1=01.02.2024~"
         "Rashod1=1~Expense1=~",
         "должно начинаться с 1"},
        {"Npp1=1~Num1=1~Name1=А~Date1=01.02.2024~Rashod1=1~Expense1=~", "неверную форматную строку"},
        {"Npp1=1~Name1=~Num1=1~Date1=01.02.2024~Rashod1=1~Expense1=~", "\"Наименование клиента\" (Name1)"},
        {"Npp1=1~Name1=А~Num1=1~Date1=31.02.2024~Rashod1=1~Expense1=~", "неверную форматную строку"},
        {"", "(_Table) не задан"},
        {"Npp1=1~Name1=А~", "(_Table) не задан"},
    };
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        ui.clearMessages();
        EXPECT_EQ(-11, Check(42, c.table));
        ASSERT_EQ(1u, ui.messages().size()) << Shown();
        EXPECT_EQ(CString("Сообщение"), ui.messages()[0].caption);
        EXPECT_NE(std::string::npos, Messages().find(c.expected)) << Shown();
    }
    // An application date that is no date ends the check through its guard.
    ui.clearMessages();
    EXPECT_EQ(-11, Check(42, "Npp1=1~Name1=А~Num1=1~Date1=01.02.2024~Rashod1=1~Expense1=~", "45.13.2024"));
    ASSERT_EQ(1u, ui.messages().size()) << Shown();
    EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
    EXPECT_NE(std::string::npos,
              Messages().find("Неизвестное исключение в CVerizazDialog::CheckQueryInternal"));
}

TEST_F(PreAccept, CheckCompletesTheTableByTheBank) {
    const char* table = "Npp1=1~Name1=ооо альфа~Num1=1~Date1=01.02.2024~Rashod1=~Expense1=~";
    struct Case {
        const char* bank;
        int answer; // to the question on empty charges
        long result;
        const char* stored;
        size_t questions;
    };
    const Case cases[] = {
        // Bank 13: the name in capitals, empty charges become 1 on Yes.
        {"НЕМАНБАНК", IDYES, 1, "Npp1=1~Name1=ООО АЛЬФА~Num1=1~Date1=01.02.2024~Rashod1=1~Expense1=~", 1},
        {"НЕМАНБАНК", IDNO, -11, table, 2},
        // Bank 7 asks too but keeps the name.
        {"ЖЕМЧУГБАНК", IDYES, 1, "Npp1=1~Name1=ооо альфа~Num1=1~Date1=01.02.2024~Rashod1=1~Expense1=~", 1},
        // Any other bank takes empty charges as they are.
        {"ДЕМОБАНК", IDYES, 1, table, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        Bank(c.bank);
        ui.clearMessages();
        ui.onMessage([&](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? c.answer : IDOK; });
        EXPECT_EQ(c.result, Check(42, table));
        EXPECT_EQ(c.questions, ui.messages().size()) << Shown();
        if (!ui.messages().empty()) {
            EXPECT_EQ(CString("Вопрос"), ui.messages()[0].caption);
        }
        EXPECT_EQ(c.stored, Param("_Table"));
        if (c.result == 1) {
            EXPECT_EQ("3", Param("Srok"));
            EXPECT_EQ(kDay3, Param("Paragraf"));
            // CheckQuery never sets the form's version.
            EXPECT_EQ("1", Param("Version"));
        }
    }
}

// Without the firm dictionary the recipient's name comes from the plug-ins'
// own list of regular clients, where a client is added and chosen; a
// cancelled list leaves the name.
TEST_F(PreAccept, WithoutTheFirmDictionaryTheOwnClientListServesTheChoice) {
    std::filesystem::remove(session.installation().path("Pardoval.so").GetString());
    Open(42);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    int lists = 0;
    ui.onDialog(3712u, [&](test::Dialog& d) {
        if (++lists == 1) {
            d.click(IDCANCEL);
            return;
        }
        d.click(1034);
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    ui.onDialog(135u, [&](test::Dialog& d) {
        d.type(1023, "ооо постоянный");
        EXPECT_EQ(CString("ООО ПОСТОЯННЫЙ"), d.text(1023));
        d.type(1004, "123456789");
        // The database keeps a client only with a bank it knows.
        auto* banks = dynamic_cast<CComboBox*>(CWnd::FromHandle(d.item(1039)));
        ASSERT_TRUE(banks && banks->GetCount() > 0);
        CString bank;
        banks->GetLBText(banks->GetCount() - 1, bank);
        d.choose(1039, bank.GetString());
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Shown();
    });
    std::string first, second;
    Recipients({[&](test::Dialog& d) {
        d.type(1003, "ИМЯ");
        d.click(1016);
        first = d.text(1003).GetString();
        d.click(1016);
        second = d.text(1003).GetString();
        d.click(IDCANCEL);
    }});
    ui.onDialog(kForm, [&](test::Dialog& d) {
        d.click(1013);
        d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_EQ(2, lists);
    EXPECT_EQ("ИМЯ", first);
    EXPECT_EQ("ООО ПОСТОЯННЫЙ", second);
    EXPECT_TRUE(ui.messages().empty()) << Shown();
}

} // namespace preaccept
} // namespace jt
