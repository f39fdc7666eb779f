// The questionnaire's check without a window, as CheckQuery runs it on a
// stored questionnaire: the register binding, the statement's rules with the
// control and tab they name, the form the register line asks for, and the
// print values it writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../check.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

using CLIENT_SQUERY::sQuery;
using Values = std::vector<std::pair<const char*, const char*>>;

class QuestionnaireCheck : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    MarvoSql& sql = test::database();

    void SetUp() override {
        MainConnection = &sql;
        Exec("INSERT INTO OrnCR_Reestr(ID, Status, QueryID, DateIn) VALUES (77, 30, 0, '2026-12-01')");
        Exec("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, DocSubType, QueryID) VALUES (77, 1, 505, "
             "1, 0), "
             "(77, 2, 505, 2, 0), (77, 3, 505, 7, 0)");
    }
    long Exec(const std::string& text) {
        sql.SetLangCmd(text.c_str());
        return sql.ExecProc();
    }
    // A questionnaire of the organisation's form that passes the statement's rules.
    static Values Statement(const char* numDoc = "1") {
        return {{"ReestrID", "77"},
                {"NumDoc", numDoc},
                {"TypeFormQnLP", "0"},
                {"AmountRequested", "1000.00"},
                {"CurrencyRequested", "933"},
                {"TermFinancing", "12"},
                {"TermFin", "1"},
                {"FinancingTurnover", "1"},
                {"GarantThird", "1"},
                {"HttpAddress", "www.demo.by"},
                {"Version", ""},
                {"TermFinPr", "старое"},
                {"A0", ""},
                {"B1", ""}};
    }
    static sQuery Query(const Values& values) {
        sQuery q;
        q.QueryType = 505;
        for (const auto& [name, value] : values)
            q.InputParams.emplace_back(0, 0, name, CString(value));
        return q;
    }
    static std::string Param(const sQuery& q, const char* name) {
        std::string value;
        for (const sInputParam& p : q.InputParams)
            if (std::string(p.Name) == name) value = p.Value.GetString();
        return value;
    }
    static void Put(Values& v, const char* name, const char* value) {
        for (auto& p : v)
            if (std::string(p.first) == name) {
                p.second = value;
                return;
            }
        v.emplace_back(name, value);
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
};

// What the organisation's form needs beyond the statement for its contact
// person and its attachments.
Values Organisation() {
    return {{"Type1", "2"},
            {"FIO1Sur", "Петров"},
            {"FIO1Name", "Петр"},
            {"FIO1Sec", ""},
            {"FIO1", ""},
            {"Position1", "Экономист"},
            {"MobTel1Face1", "+375 291234567"},
            {"Quest1Face1", "1"},
            {"Type2", ""},
            {"003", "01.12.2026"}};
}

TEST_F(QuestionnaireCheck, TheStatementsRulesNameTheirControlAndTab) {
    const struct {
        const char* name;
        const char* value;
        int ctrl, page;
        const char* message; // a part of it
    } cases[] = {
        {"TypeFormQnLP", "", 1003, -1, "Тип анкеты-заявки"},
        {"AmountRequested", "0", 1006, 0, "Запрашиваемая сумма"},
        {"AmountRequested", "-5.00", 1006, 0, "Запрашиваемая сумма"},
        {"CurrencyRequested", "", 1007, 0, "Валюта финансирования"},
        {"TermFinancing", "0", 1008, 0, "Срок финансирования"},
        {"TermFinancing", "-1", 1008, 0, "Срок финансирования"},
        {"TermFinancing", "100", 1008, 0, "Срок финансирования"},
        {"FinancingTurnover", "0", 1009, 0, "\"Цель финансирования\""},
        {"OtherFinancing", "1", 1011, 0, "Иная цель финансирования (текст)"},
        {"GarantThird", "0", 1017, 0, "\"Предлагаемое обеспечение\""},
        {"OtherPropProv", "1", 1027, 0, "Иное обеспечение (текст)"},
        {"HttpAddress", "www.demo.b1", 1029, 0, "Последний только символом латинского алфавита"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        Values v = Statement();
        for (const auto& p : Organisation())
            Put(v, p.first, p.second);
        Put(v, c.name, c.value);
        sQuery q = Query(v);
        int ctrl = -1, page = -1;
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        EXPECT_EQ(-11, cordavi::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
        EXPECT_EQ(c.ctrl, ctrl);
        EXPECT_EQ(c.page, page);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(std::string::npos, Messages().find(c.message)) << Cp1251ToUtf8(Messages().c_str());
        EXPECT_EQ("", Param(q, "Version")) << "nothing of the print is written on a refusal";
    }
}

TEST_F(QuestionnaireCheck, AnAcceptedQuestionnaireGetsItsPrintValuesAndFullNames) {
    Values v = Statement();
    for (const auto& p : Organisation())
        Put(v, p.first, p.second);
    for (const auto& p : Values{{"L0", ""},
                                {"L1", ""},
                                {"ContactsPrintFace1", "x"},
                                {"TotalExpD", "x"},
                                {"TotalExpYD", "12"},
                                {"TotalExpMD", "3"},
                                {"CurrentExpD", ""},
                                {"CurrentExpYD", "11"},
                                {"CurrentExpMD", ""},
                                {"HaveBPr", ""},
                                {"HaveB", "1"},
                                {"Fax1", "+375 171234567"},
                                {"DateReg", "05.03.2020"},
                                {"DateRegPrint", ""},
                                {"CurrRequestedPr", ""}})
        Put(v, p.first, p.second);
    sQuery q = Query(v);
    int ctrl = -1, page = -1;
    ASSERT_EQ(1, cordavi::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1))
        << Cp1251ToUtf8(Messages().c_str());
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    const std::pair<const char*, const char*> expected[] = {
        {"Version", "16"},
        {"TermFinPr", "месяцев"},
        {"A0", "[X]"},
        {"B1", "[   ]"},
        {"FIO1", "Петров Петр"},
        {"L0", "[X]"},
        {"L1", "[   ]"},
        {"ContactsPrintFace1", "+375 291234567\r\nФакс: +375 171234567"},
        {"TotalExpD", "12 года 3 мес."},
        {"CurrentExpD", "11 год"},
        {"HaveBPr", ""},
        {"DateRegPrint", "5 марта 2020 г."},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(value, Param(q, name)) << name;
}

TEST_F(QuestionnaireCheck, TheBindingComesFirstAndTheRegistersOwnTextIsShownAsItIs) {
    // Not bound: the question, and "No" refuses silently.
    Values v = Statement();
    Put(v, "ReestrID", "");
    sQuery q = Query(v);
    int ctrl = 5, page = -1;
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
    EXPECT_EQ(-11, cordavi::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
    EXPECT_EQ(-1, ctrl);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(std::string::npos, Messages().find("Желаете продолжить с выбором реестра?"));

    // A line the register no longer has: the database's text, as it is.
    ui.clearMessages();
    Exec("DELETE FROM Errors WHERE ErrNo = -204");
    Exec("INSERT INTO Errors(ErrNo, Text) VALUES (-204, 'Строки %s реестра нет')");
    q = Query(Statement("9"));
    ctrl = -1;
    EXPECT_EQ(-11, cordavi::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
    EXPECT_EQ(-1, ctrl);
    EXPECT_EQ(-1, page);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ("Строки %s реестра нет\n", Messages());

    // A line that asks for a form the plug-in does not know is refused, saying why.
    ui.clearMessages();
    q = Query(Statement("3"));
    EXPECT_EQ(-11, cordavi::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
    EXPECT_NE(std::string::npos, Messages().find("Не удалось определить вид анкеты"))
        << Cp1251ToUtf8(Messages().c_str());
}

TEST_F(QuestionnaireCheck, ADraftRunsNoRuleAndTheEntrepreneursLineItsOwnVersion) {
    sQuery q = Query({{"ReestrID", "77"}, {"NumDoc", "2"}, {"Version", ""}, {"AmountRequested", ""}});
    int ctrl = -1, page = -1;
    EXPECT_EQ(1, cordavi::CheckQueryInternal(&q, nullptr, &ctrl, &page, 0));
    EXPECT_EQ("12", Param(q, "Version"));
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    // An impossible date ends any check.
    q = Query({{"ReestrID", "77"}, {"NumDoc", "2"}, {"Birthday", "31.02.1990"}});
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_EQ(-11, cordavi::CheckQueryInternal(&q, nullptr, &ctrl, &page, 0));
    EXPECT_NE(std::string::npos, Messages().find("Неизвестное исключение в CCordaviDlg::CheckQueryInternal"))
        << Cp1251ToUtf8(Messages().c_str());
}

} // namespace
