// The payment request's check without its form: what it accepts, what it
// refuses with which message, what it completes, and that nothing it is
// given throws out of it.
#include <string>

#include <filesystem>

#include "../check.h"
#include "kestlewintemplate.h"
#include "passport.h"
#include "plugins/payments/common/payrequest.h"
#include "requestworld.h"

namespace estravon_test {
namespace {

class RequestCheck : public RequestFixture {
protected:
    long Run() {
        ui.clearMessages();
        return estravon::CheckRequest(q, nullptr);
    }
};

TEST_F(RequestCheck, AValidRequestIsAcceptedAndCompleted) {
    EXPECT_EQ(1, Run()) << LastMessage();
    EXPECT_TRUE(ui.messages().empty()) << LastMessage();
    EXPECT_EQ("933", Param("ISO"));
    EXPECT_EQ("1", Param("Version"));
    EXPECT_EQ("", Param("CBU"));
    EXPECT_EQ("", Param("CBU2"));
    EXPECT_EQ("X", Param("X"));
    EXPECT_EQ("OTHR", Param("FORM_R"));
    EXPECT_EQ("0", Param("NReestr"));
}

TEST_F(RequestCheck, RefusalsNameTheFaultAndTheRequest) {
    const struct {
        const char* name;
        const char* value;
        const char* message; // the start of the one message shown
    } cases[] = {
        {"004", "0.004", "Значение параметра \"Сумма\" (004) не может быть нулевым."},
        // A claim of a negative amount is refused too, not only zero.
        {"004", "-5", "Значение параметра \"Сумма\" (004) не может быть отрицательным."},
        {"004", "сто", "Значение параметра \"Сумма\" (004) не может быть нулевым."},
        // An unreadable date is a refusal, not an exception out of the check.
        {"DatePlt", "32.13.2026", "Параметр 'DatePlt' (Дата документа) Неверный формат"},
        {"N_plt", "000", "Номер платежной инструкции не может состоять целиком из символов 0!"},
        {"KorName", "   ", "Наименование корреспондента должно быть"},
        {"OchPlat", "7", "Длина значения параметра \"Очередность платежа\" (OchPlat)"},
        {"OchPlat", "49", "Параметр \"Очередность платежа\" (OchPlat) заполнен не верно."},
        {"ISO", "840", "Значение параметра 'ISO' (Код валюты) должно быть 933."},
        {"AddMemo", "  ", "Найден идентификатор блока дополнений без значения!"},
        {"AccBankNR", "12.3", "Параметр 'AccBankNR'"},
        {"MFO2", "NONEBY2X", "Указанный Вами банк отправителя (MFO2) не найден"},
        {"KorAcc", "", "Не заполнен счет по дебету (отправителя)!"},
        {"Acc", kDebtorAcc + 0, nullptr}, // another account of the bank is a valid recipient
        {"IDReestr", "999", "Параметр \"Идентификатор запроса реестра\" (IDReestr) содержит неверное значение.\r\nДанный реестр не существует."},
        {"NaznText", " ", "Назначение платежа должно быть"},
        {"AddStr", "2", "Для значения параметра \"Форма расчетов\" (AddStr) - не найдена"},
    };
    const CLIENT_SQUERY::sQuery valid = q;
    for (const auto& c : cases) {
        q = valid;
        Set({{c.name, c.value}});
        const long rc = Run();
        if (!c.message) {
            EXPECT_EQ(1, rc) << c.name << " " << LastMessage();
            continue;
        }
        EXPECT_EQ(-11, rc) << c.name << "=" << c.value;
        ASSERT_EQ(1u, ui.messages().size()) << c.name << "=" << c.value;
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << LastMessage();
        EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
    }
}

TEST_F(RequestCheck, TheNumberSuffixFollowsOnlyANumberAlreadyPassed) {
    Set({{"004", "0"}});
    EXPECT_EQ(-11, Run());
    // N_plt stands before 004 in the record: the message names it.
    EXPECT_NE(-1, ui.messages().back().text.Find("Платежное требование № 12")) << LastMessage();
}

TEST_F(RequestCheck, TheSequenceIsNormalisedBeforeItIsLookedUp) {
    Set({{"OchPlat", "4"}});
    EXPECT_EQ(-11, Run());
    EXPECT_EQ("42", Param("OchPlat"));
    EXPECT_NE(-1, ui.messages().back().text.Find("900")) << LastMessage();
}

TEST_F(RequestCheck, TheRegisterMustBeAPreparedRegister) {
    const long prepared = StoreReestr("", "0", 16, "77");
    const long sent = StoreReestr("", "0", 17);
    Set({{"IDReestr", std::to_string(prepared).c_str()}});
    EXPECT_EQ(1, Run()) << LastMessage();
    EXPECT_EQ("77", Param("NReestr"));
    EXPECT_EQ(Today(), Param("DateReestr"));

    Set({{"IDReestr", std::to_string(sent).c_str()}});
    EXPECT_EQ(-11, Run());
    EXPECT_NE(-1, ui.messages().back().text.Find(("с ID = " + std::to_string(sent)).c_str())) << LastMessage();
    EXPECT_NE(-1, ui.messages().back().text.Find("Платежное требование № 12")) << LastMessage();

    // Banks 15 and 17 keep no register: its fields are emptied, nothing looked up.
    SetEdition(17);
    EXPECT_EQ(1, Run()) << LastMessage();
    EXPECT_EQ("", Param("IDReestr"));
    EXPECT_EQ("", Param("NReestr"));
}

TEST_F(RequestCheck, BankEditionsAddTheirOwnRules) {
    auto daysAgo = [](long n) {
        char text[Date::StrSize];
        (Date() - n).ToStr(text, DATE_DDMMYYYY);
        return std::string(text);
    };
    const std::string eleven = daysAgo(11), ten = daysAgo(10);
    const struct {
        int edition;
        const char* name;
        std::string value;
        const char* message; // null: accepted
    } cases[] = {
        {13, "N_plt", "12.5", "Параметр \"Номер платежной инструкции\" (N_plt) содержит недопустимый символ '.' (позиция 3)"},
        {0, "N_plt", "12.5", nullptr},
        {8, "DatePlt", eleven, "Значение параметра \"Дата документа\" (DatePlt) не может быть позднее 10 дней."},
        {8, "DatePlt", ten, nullptr},
        {0, "DatePlt", eleven, nullptr},
    };
    const CLIENT_SQUERY::sQuery valid = q;
    for (const auto& c : cases) {
        q = valid;
        SetEdition(c.edition);
        if (c.edition == 8) {
            Set({{"KorUNN", ""}});
            EXPECT_EQ(-11, Run());
            EXPECT_EQ(0, ui.messages().back().text.Find("При данном балансовом счете по дебету необходимо"));
        }
        // Bank 8 also wants the payer's UNP for this debit account.
        Set({{c.name, c.value.c_str()}, {"KorUNN", "190000033"}});
        const long rc = Run();
        if (!c.message) {
            EXPECT_EQ(1, rc) << c.edition << " " << c.value << " " << LastMessage();
            continue;
        }
        EXPECT_EQ(-11, rc) << c.edition << " " << c.value;
        EXPECT_EQ(0, ui.messages().back().text.Find(c.message)) << LastMessage();
    }
}

TEST_F(RequestCheck, BudgetRecipientsNeedAKnownPaymentCode) {
    Set({{"Acc", kTreasuryAcc}});
    EXPECT_EQ(-11, Run());
    EXPECT_EQ(0, ui.messages().back().text.Find("В налоговом платеже не указан код платежа в бюджет!"));

    Set({{"Plat1", "99999"}});
    EXPECT_EQ(-11, Run());
    EXPECT_EQ(0, ui.messages().back().text.Find("Неверный КОД ПЛАТЕЖА В БЮДЖЕТ!")) << LastMessage();

    // A correspondent bank switches the budget rules off.
    Set({{"BankKorNR", "БАНК"}});
    EXPECT_EQ(1, Run()) << LastMessage();
}

TEST_F(RequestCheck, ADatabaseFailureOfTheBudgetCodeRefusesAsTheFormDoes) {
    Set({{"Acc", kTreasuryAcc}, {"Plat1", "12345"}});
    ASSERT_EQ(1, Sql("ALTER TABLE BudgetPayCodes RENAME TO BudgetPayCodesGone"));
    EXPECT_EQ(-11, Run());
    // The failure is shown once (by the look-up), and the request not accepted.
    EXPECT_EQ(1u, ui.messages().size()) << LastMessage();
    ASSERT_EQ(1, Sql("ALTER TABLE BudgetPayCodesGone RENAME TO BudgetPayCodes"));
}

TEST_F(RequestCheck, ThePurposeKeepsToTheLinesOfItsTemplate) {
    // A template of its own in place of the installation's (replaced, not written through).
    std::filesystem::remove(session.installation().path("Kestlewin.ini").GetString());
    session.installation().writeFile("Kestlewin.ini",
                                      "[Options]\r\nRun=1\r\n[Req]\r\n"
                                      "NaznText=EXTSTRING,20,true,false,false,Назначение,10-10\r\n"
                                      "NaznText1=EXTSTRING,30,false,false,true,Назначение 2,10-10-10\r\n");
    const CKestlewinTemplate tmpl(29);
    const struct {
        const char* text;
        int pass, from, to;
    } cases[] = {
        {"ОПЛАТА ЗА ТОВАР N 5", 1, 0, 0},
        {"ОПЛАТА ЗА :ТОВАР", 0, 10, 11},           // a line starts with ":"
        {"ОПЛАТА ЗА -ТОВАР", 0, 10, 11},           // or with "-"
        {"ОПЛАТА ЗА           ТОВАР", 0, 10, 20}, // a line of blanks
        {"012345678901234567890123456789012345678901/3", 0, 42, 43}, // "/" on the fifth line
        {"0123456789012345678901234567890123/56789", 1, 0, 0},         // allowed on the fourth
    };
    for (const auto& c : cases) {
        int from = 0, to = 0;
        EXPECT_EQ(c.pass, payreq::CheckTextLayout(c.text, "NaznText", tmpl, from, to)) << c.text;
        if (!c.pass) {
            EXPECT_EQ(std::make_pair(c.from, c.to), std::make_pair(from, to)) << c.text;
        }
    }
    // Without an entry of the name, any text passes.
    int from = 0, to = 0;
    EXPECT_EQ(1, payreq::CheckTextLayout(":", "NaznText2", tmpl, from, to));
}

TEST_F(RequestCheck, BankSetting12IsOnOnlyWhenOpenAndReadingAsOne) {
    EXPECT_EQ(0, payreq::IsBankSetting12On(MainConnection)); // none yet
    const struct {
        const char* text;
        bool open;
        int on;
    } cases[] = {{"1", true, 1}, {"1.0", true, 1}, {"2", true, 0}, {"ДА", true, 0}, {"1", false, 0}};
    for (const auto& c : cases) {
        SetBankSetting(12, c.text, MainConnection);
        if (!c.open) {
            ASSERT_EQ(1, Sql("UPDATE AnalyticCodes SET IsOpen = 0 WHERE AnalyticType = 810 AND AnalyticCode = 12"));
        }
        EXPECT_EQ(c.on, payreq::IsBankSetting12On(MainConnection)) << c.text << " " << c.open;
    }
}

} // namespace
} // namespace estravon_test
