// The validating writers checked against the payment check template.
#include <gtest/gtest.h>

#include "kestlewintemplate.h"
#include "paramio.h"
#include "plugtest.h"
#include "platform/win/codepage.h"

namespace {

// Runs SetParamValue and CheckParamIBAN over one parameter list, with the version 4 template of
// type 229 loaded from an ini the test writes. A call either stores the new value and returns 0,
// or returns 1, names the broken limit in the error text and leaves the old value. The cases share
// the list, so a stored value is set back to "old" before the next case.
class TemplateWriters : public plugtest::Db {};

TEST_F(TemplateWriters, ValuesOutsideTheirEntryAreRefusedAndKeepTheOldValue) {
    inst.writeFile("Kestlewin.ini", "[ReqV:Ver.4]\r\n"
                                    "A.Acc=STRING,28,true,true,false,Счет\r\n"
                                    "A.MFO1=STRLATD,11,true,false,false,БИК\r\n"
                                    "A.ISO=STRLAT,3,true,true,false,Валюта\r\n"
                                    "A.Sum=DIGIT,10,true,false,false,Сумма\r\n");
    CKestlewinTemplate t(229);
    t.Load(1, 4);
    // A.Acc allows 34 characters by its format but 28 by its template line, so the 27-character
    // account below fits the format and is refused by the template.
    std::vector<CParam> params = {{"Счет", "A.Acc", "C(34)", "old"},
                                  {"БИК", "A.MFO1", "C(11)", "old"},
                                  {"Валюта", "A.ISO", "C(3)", "old"},
                                  {"Сумма", "A.Sum", "C(20)", "old"},
                                  {"Прочее", "A.Free", "C(20)", "old"}};
    struct Case {
        const char* name;
        const char* value;
        int expected;
        const char* reason;
    } cases[] = {
        {"MFO1", "MARVBY2X", 0, nullptr},
        {"MFO1", "marvby2x", 1, "допустимы только прописные латинские буквы и цифры"},
        {"MFO1", "MARVBY2X1234", 1, "длина больше 11"},
        {"ISO", "US", 1, "длина должна быть 3"},
        {"ISO", "US1", 1, "допустимы только прописные латинские буквы"},
        {"Sum", "12.50", 0, nullptr},
        {"Sum", "12,50", 1, "допустимы только цифры"},
        {"Free", "что угодно", 0, nullptr}, // no entry: the format alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        CString error;
        // The call takes the short name: "MFO1" finds "A.MFO1". "MARVBY2X1234" has 12 characters
        // against the 11 allowed, while the 8 of "MARVBY2X" pass, as that entry has no fixed
        // length.
        EXPECT_EQ(c.expected, SetParamValue(params, c.name, c.value, error, &t));
        if (c.reason) {
            EXPECT_NE(-1, error.Find(c.reason)) << Cp1251ToUtf8(std::string(error.GetString()));
        }
        const CParam* p = FindParamByShortName(params, c.name);
        EXPECT_EQ(CString(c.expected ? "old" : c.value), p->Value);
        // The cast is well defined: the pointer is const, but the element of params it points to
        // is not.
        if (!c.expected) const_cast<CParam*>(p)->Value = "old";
    }
    // An account through CheckParamIBAN: its stored text, held to the fixed length.
    CString error;
    EXPECT_EQ(1, CheckParamIBAN(params, "Acc", IBAN("BY13MARV3012000000000000000"), error, &t));
    EXPECT_NE(-1, error.Find("длина должна быть 28"));
    EXPECT_EQ(0, CheckParamIBAN(params, "Acc", IBAN("BY13MARV30120000000000000000"), error, &t));
    EXPECT_EQ(CString("BY13MARV30120000000000000000"), params[0].Value);
    // The writers' own checks still come first: "^" is refused whatever the template says.
    EXPECT_EQ(1, SetParamValue(params, "Free", "a^b", error, &t));
}

} // namespace
