/*
 * Runs the questionnaires' text helpers over tables of inputs and expected results. The lists of
 * locality types and legal forms are built by hand and passed in, so no dictionary has to be
 * loaded. A refused address is recognised by how its message begins, which also fixes the order of
 * the checks: a case fails when a different rule refuses first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "plugins/questionnaires/common/textchecks.h"

TEST(KitTexts, FormatNumber) {
    struct Case {
        double value;
        int minDecimals, keepZero;
        const char* text;
    };
    // The value is printed with six decimals, loses its trailing zeros and gets back as many as
    // minDecimals asks: 7 goes from "7.000000" to "7." and then "7.00", while 2.125 keeps its
    // three. 0.0000001 is under the limit of 0.000001 and counts as zero; 1e-6 is exactly at the
    // limit and is printed.
    const Case cases[] = {
        {1234.5, 0, 0, "1234.5"},
        {100, 0, 0, "100"},
        {0, 0, 0, ""},
        {0, 0, 1, "0"},
        {7, 2, 0, "7.00"},
        {2.125, 2, 0, "2.125"},
        {0, 2, 0, ""},
        {0, 2, 1, "0.00"},
        {-3.5, 0, 0, "-3.5"},
        {0.0000001, 0, 0, ""},
        {1e-6, 3, 0, "0.000001"},
    };
    for (const Case& c : cases) {
        // Starts non-empty, so that a case expecting "" fails if the function writes nothing.
        CString out = "x";
        FormatNumber(c.value, c.minDecimals, c.keepZero, &out);
        EXPECT_STREQ(c.text, out) << c.value << " " << c.minDecimals << " " << c.keepZero;
    }
}

TEST(KitTexts, LocalityTypeText) {
    std::vector<sChoiceAnalytic> types(2);
    types[0].AnalyticCode = 1;
    std::strcpy(types[0].Measure, "г");
    // Given no Measure: a code that is found still gets its full stop, hence ".", while a code
    // outside the list gives an empty text.
    types[1].AnalyticCode = 2;
    EXPECT_STREQ("г.", LocalityText(types, 1));
    EXPECT_STREQ(".", LocalityText(types, 2));
    EXPECT_STREQ("", LocalityText(types, 3));
    EXPECT_STREQ("", LocalityText({}, 1));
}

TEST(KitTexts, EMailAndWebAddress) {
    struct Case {
        int (*check)(CString, CString*);
        const char* address;
        const char* message; // nullptr: accepted
    };
    const Case cases[] = {
        {CheckEMail, "IVANOV@MAIL.BY", nullptr},
        {CheckEMail, "a.b-c_d@x-y.mail.by", nullptr},
        {CheckEMail, "ivanov.mail.by", "В строке E-mail не найден символ '@'"},
        {CheckEMail, "@mail.by", "Введите имя E-mail адреса."},
        {CheckEMail, "ivanov.@mail.by", "Первый и последний символы в наименовании"},
        {CheckEMail, "iv+anov@mail.by", "Наименование E-mail должно состоять из"},
        {CheckEMail, "ivanov@mailby", "Доменная часть E-mail должна содержать символ '.'."},
        {CheckEMail, "ivanov@mail.by1", "Первый символ в доменной части E-mail"},
        {CheckEMail, "ivanov@ma@il.by", "Доменная часть E-mail должна состоять из"},
        {CheckEMail, "ivанov@mail.by", "Наименование E-mail должно состоять из"},
        {CheckEMail, "iv%sov@mail.by", "Наименование E-mail должно состоять из"},
        {CheckWebAddress, "http://www.bank.by", nullptr},
        {CheckWebAddress, "bank.by", nullptr},
        {CheckWebAddress, "HTTP://bank.by", "Адрес сайта должен состоять из"},
        {CheckWebAddress, "https://bank.by", "Адрес сайта должен состоять из"},
        {CheckWebAddress, "bankby", "Адрес сайта должен содержать  как минимум один символ '.'."},
        {CheckWebAddress, "bank.by7", "Первый символ адреса сайта"},
    };
    for (const Case& c : cases) {
        CString message;
        EXPECT_EQ(c.message ? 0 : 1, c.check(c.address, &message)) << c.address;
        if (c.message) {
            // Position 0 means the message begins with the expected words; the table can leave out
            // the rest of a long one.
            EXPECT_EQ(0, std::string(message.GetString()).find(c.message)) << c.address;
        }
    }
}

TEST(KitTexts, LegalFormByCodeOrName) {
    std::vector<sAnalytic> forms(2);
    forms[0].AnalyticCode = 1;
    std::strcpy(forms[0].Name, "ООО");
    forms[1].AnalyticCode = 2;
    std::strcpy(forms[1].Name, "ОАО");
    struct Case {
        const char* name;
        int code;
        const char* nameOut;
        int codeOut, otherOut;
    };
    const Case cases[] = {
        {"что угодно", 2, "ОАО", 2, 0}, // a known code gives its name
        {"  ООО ", 7, "ООО", 1, 0},     // an unknown code: the trimmed name is looked up
        {"ЧУП", 1000, "ЧУП", -1, 1},    // neither: another form
        {"ооо", -1, "ооо", -1, 1},      // names compare exactly
    };
    for (const Case& c : cases) {
        CString name = c.name;
        // ResolveLegalForm gives 0 or 1 here, so -5 would show that it was left unwritten.
        int code = c.code, other = -5;
        ResolveLegalForm(forms, &name, &code, &other);
        EXPECT_STREQ(c.nameOut, name) << c.name;
        EXPECT_EQ(c.codeOut, code) << c.name;
        EXPECT_EQ(c.otherOut, other) << c.name;
    }
    // With an empty list neither the code nor the name can match, and the result is another form.
    CString name = "ООО";
    int code = 0, other = 0;
    ResolveLegalForm({}, &name, &code, &other);
    EXPECT_EQ(-1, code);
    EXPECT_EQ(1, other);
}
