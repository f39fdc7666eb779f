// What the conversion order's tests share: the organisation's accounts in
// dollars and euros beside its roubles, the module's options, and an order
// of type 62 that passes the check, with readers of its parameters.
#pragma once
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/carbonel/date.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "querytype.h"
#include "squery.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace lindoval_test {

using abernyx_test::kBic;
using abernyx_test::kPayerAcc; // in roubles
// SetUpWorld spells this text out again in its SQL, and kEurAcc likewise, so a changed account
// must be changed in both places or the order's account will not be among the organisation's.
constexpr const char* kUsdAcc = "BY11DEMO30120012345678910840";
constexpr const char* kEurAcc = "BY19DEMO30120012345678920978";

// Passes back what ExecProc returns; SetUpWorld does not look at it.
inline long RunSql(const char* text) {
    MainConnection->SetLangCmd(text);
    return MainConnection->ExecProc();
}

// The layout is given explicitly as DATE_DDMMYYYY, so the text does not follow the default layout
// that Date::GetFormat() returns.
inline std::string Today() {
    char text[Date::StrSize];
    Date now;
    now.ToStr(text, DATE_DDMMYYYY);
    return text;
}

// The organisation's accounts in foreign currencies, the bank directory and
// the module's options (version 4, conversion between foreign currencies allowed).
inline void SetUpWorld(test::Installation& inst) {
    CBankDict::InitDictionary(MainConnection);
    // Balance 3012, client 12345678 and key 1 are the same three numbers that MakeSale puts in
    // q.Account; the row is found through them. The euro row below differs in key, currency and
    // IBAN.
    RunSql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
           "DivisionCode, DivisionAddress) VALUES (3012, 12345678, 1, 840, 'BY11DEMO30120012345678910840', "
           "1, 1, "
           "'Demo', '795', '')");
    RunSql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
           "DivisionCode, DivisionAddress) VALUES (3012, 12345678, 2, 978, 'BY19DEMO30120012345678920978', "
           "1, 1, "
           "'Demo', '795', '')");
    std::filesystem::create_directories(orn::path::NativeString(inst.path("INI")));
    inst.writeFile("INI/Lindoval.ini", "[OPTIONS]\r\nVersion=4\r\nEnableKonvers=1\r\n");
}

// A sale of 1000 dollars at the exchange's rate, as the form writes it.
inline CLIENT_SQUERY::sQuery MakeSale() {
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 62;
    q.Account = Account(3012, 12345678, 1);
    sQueryType type;
    type.QueryType = 62;
    type.LoadParams(0, MainConnection, 1);
    // The order gets one empty parameter for each one its type declares. A declared name is cut
    // after its first dot, so "a.Course" becomes "Course", and a name without a dot is taken
    // whole.
    for (const sQueryTypeParam& p : type.Params) {
        const char* dot = std::strchr(p.IdParam, '.');
        q.InputParams.emplace_back(0, 0, dot ? dot + 1 : p.IdParam, CString());
    }
    const std::pair<const char*, std::string> values[] = {
        {"N_plt", "7"},
        {"DatePlt", Today()},
        {"Name", "ООО \"ДЕМО\""},
        {"UNN", "190000020"},
        {"Acc", kUsdAcc},
        {"MFO1", kBic},
        {"Bank1", "ОАО \"ДЕМОБАНК\""},
        {"004", "1000.00"},
        {"026", "840"},
        {"CurrConv", "933"},
        {"Course", "0.0"},
        {"IsNBRate", "0"},
        {"IsStockRate", "1"},
        {"ABW",
         "1000.00 USD (ОДНА ТЫСЯЧА ДОЛЛАРОВ США, 00 ЦЕНТОВ) ПРОДАЖА ЗА БЕЛОРУССКИЙ РУБЛЬ. ПО КУРСУ БИРЖИ. "},
        {"Bank2", "ОАО ДЕМОБАНК"},
        {"MFO2", kBic},
        {"KorName", "ООО \"ДЕМО\""},
        {"KorAcc", kPayerAcc},
        {"UNNRec", "190000020"},
        {"NaznText", "ОБЯЗАТЕЛЬНАЯ ПРОДАЖА ВАЛЮТНОЙ ВЫРУЧКИ"},
        {"E", "OUR"},
        {"IsQuick", "0"},
        {"IsFiz", "0"},
    };
    // Only parameters already present are filled. A name in the table that the type does not
    // declare is passed over without an error, so a misspelt one shows up as an empty parameter in
    // the order.
    for (const auto& [name, value] : values)
        for (sInputParam& p : q.InputParams)
            if (!std::strcmp(p.Name, name)) p.Value = value.c_str();
    return q;
}

inline std::string ParamOf(const CLIENT_SQUERY::sQuery& q, const char* name) {
    CString v;
    q.GetParam(name, v);
    return v.GetString();
}

// Changes the first parameter of that name. Unlike MakeSale's filling loop it appends the
// parameter when there is none, so a test can also give the order a name its type does not
// declare.
inline void SetParam(CLIENT_SQUERY::sQuery& q, const char* name, const char* value) {
    for (sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) {
            p.Value = value;
            return;
        }
    q.InputParams.emplace_back(0, 0, name, CString(value));
}

// Joins the recorded messages in their order, each turned from code page 1251 into UTF-8 and ended
// with a line break, so a test can search them for a piece of text. With no messages the result is
// empty.
inline std::string Messages(const test::ScriptedUi& ui) {
    std::string all;
    for (const auto& m : ui.messages())
        all += Cp1251ToUtf8(m.text.GetString()) + "\n";
    return all;
}

} // namespace lindoval_test
