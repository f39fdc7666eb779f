// The payment check library loaded by name, as the plug-ins and the
// instruction builder call it, and the templates it walks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/carbonel/date.h"
#include "entrypoints.h"
#include "kestlewintemplate.h"
#include "pluginlib/tests/plugtest.h"
#include "squery.h"
#include "platform/win/clock.h"
#include "platform/win/module.h"
#include "platform/win/path.h"

using CLIENT_SQUERY::sQuery;

namespace {

// GetProcAddress returns an untyped address, so nothing checks this signature against the exported
// function. It must be kept in step by hand.
typedef LONG (*PFN_KESTLEWINSTRUCT)(LONG queryType, const char* text, char* message);

using Params = std::vector<std::pair<const char*, const char*>>;

// Numbers the parameters from 0 in list order, so swapping two entries of a list gives a document
// with its parameters in another order.
std::vector<sInputParam> Make(const Params& list) {
    std::vector<sInputParam> out;
    long n = 0;
    for (auto& [name, value] : list)
        out.emplace_back(0, n++, name, value);
    return out;
}

// A valid payment order of template version 1 of the demo "Kestlewin.ini".
Params Order(const char* version = "1") {
    // Tests swap entries 1 and 2, N_plt and DatePlt, by index, so these two must keep their
    // places. The list holds bare pointers: a version or value taken from a std::string must
    // outlive the list.
    return {{"Version", version},
            {"N_plt", "12"},
            {"DatePlt", "15.03.2017"},
            {"004", "1234.50"},
            {"ISO", "933"},
            {"Name", "ООО \"РОМАШКА\""},
            {"Acc", "BY13MARV30120000000000000000"},
            {"MFO1", "MARVBY2X"},
            {"UNN", "190000020"},
            {"KorName", "ОАО \"ЛЮТИК\""},
            {"KorAcc", "BY20MARV30120000000000000001"},
            {"MFO2", "MARVBY2X"},
            {"NaznText", "ОПЛАТА ПО ДОГОВОРУ 5"},
            {"OchPlat", "22"}};
}

class Kestlewin : public plugtest::Db {
protected:
    void SetUp() override {
        Db::SetUp();
        // The library is loaded by name and its functions looked up, so these tests go through the
        // exported interface. Refresh comes last because it already calls check.
        module = LoadLibrary("Kestlewin.dll");
        ASSERT_NE(nullptr, module);
        check = reinterpret_cast<PFN_KESTLEWIN>(GetProcAddress(module, "Kestlewin"));
        structure = reinterpret_cast<PFN_KESTLEWINSTRUCT>(GetProcAddress(module, "KestlewinStruct"));
        ASSERT_NE(nullptr, check);
        ASSERT_NE(nullptr, structure);
        Refresh();
    }
    // The library keeps each kind's template text while the version stays;
    // a check of another version makes the next one read the file again.
    void Refresh() {
        char scratch[1024];
        // Version 3 only serves to displace the held one, for both kinds the tests use. A test
        // that checks version 3 itself would find it already held, and Refresh would not make the
        // library read the file again. The results are ignored, and the scratch buffer leaves
        // message alone.
        for (long type : {9L, 29L}) {
            auto params = Make({{"Version", "3"}});
            check(static_cast<DWORD>(type), &params, 1, scratch);
        }
    }
    // Replaces the whole templates file, so only the sections and rules in text exist afterwards,
    // until the test writes the file again.
    void UseIni(const std::string& text) {
        inst.writeFile("Kestlewin.ini", text);
        Refresh();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the library goes first, while the database fixture
        // it was loaded under still stands.
        FreeLibrary(module);
        Db::TearDown();
    }
    long Check(long type, std::vector<sInputParam>& params, long mode = 1) {
        // The filling shows whether the check wrote a message at all: an untouched buffer still
        // starts with 'x'. The zero at the end keeps the string functions inside the buffer in
        // that case.
        std::memset(message, 'x', sizeof message);
        message[sizeof message - 1] = 0;
        return check(static_cast<DWORD>(type), &params, mode, message);
    }
    // Builds a throwaway parameter vector. A test that wants to see what the check did to the
    // values calls the other overload with a vector of its own.
    long Check(long type, const Params& list, long mode = 1) {
        auto params = Make(list);
        return Check(type, params, mode);
    }
    // The order with one parameter set (added when missing) or removed (null).
    static Params With(Params list, const char* name, const char* value) {
        // The list is a copy, so the caller's one stays as it was. Only the first entry of that
        // name is changed, and the function returns straight after erase, which invalidates the
        // iterator. Removing a name that is not there changes nothing.
        for (auto it = list.begin(); it != list.end(); ++it)
            if (std::strcmp(it->first, name) == 0) {
                if (value)
                    it->second = value;
                else
                    list.erase(it);
                return list;
            }
        if (value) list.emplace_back(name, value);
        return list;
    }
    HMODULE module = nullptr;
    PFN_KESTLEWIN check = nullptr;
    PFN_KESTLEWINSTRUCT structure = nullptr;
    char message[1024];
};

TEST_F(Kestlewin, KindsAndVersions) {
    struct Case {
        long type;
        const char* version; // null: no Version parameter
        long expected;
        const char* text; // the start of the message, null when untouched
    } cases[] = {
        {18, "1", 1, nullptr},
        {9, nullptr, -1,
         "Не найден обязательный параметр 'Version' (Версия)!\r\n\r\nПлатежное поручение № 12"},
        {9, "12345", -1, "Платежные документы с данным значением параметра 'Version'"},
        {9, "123456", -4, "Параметр 'Version' (Версия) превышает максимально допустимую длину!"},
        {29, "0", -1, "Платежные документы с данным значением"},
        {29, "5", -1, "Платежные документы с данным значением"},
        {229, "3", 1, nullptr},
        {62, "1", 1, nullptr},
        {9, "1", 1, nullptr},
    };
    // Kinds 18, 229 and 62 return 1 here and leave the message alone. For kind 9 the version text
    // may have five characters: "12345" is reported as an unknown version (-1), while "123456" is
    // already too long (-4).
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + (c.version ? c.version : "-"));
        EXPECT_EQ(c.expected, Check(c.type, With(Order(), "Version", c.version)));
        if (c.text)
            EXPECT_EQ(0, std::strncmp(message, c.text, std::strlen(c.text))) << message;
        else
            EXPECT_EQ('x', message[0]);
    }
}

TEST_F(Kestlewin, StructureOfAPaymentOrder) {
    // A required parameter "???" counts as missing, and the caller's value is emptied.
    auto params = Make(With(Order(), "KorAcc", "???"));
    EXPECT_EQ(-1, Check(9, params));
    EXPECT_STREQ("Не найден обязательный параметр 'KorAcc' (Счет получателя)!\nПлатежное поручение № 12.",
                 message);
    for (auto& p : params)
        if (std::strcmp(p.Name, "KorAcc") == 0) {
            // The check empties the caller's own vector, which is why this case does not use the
            // overload that builds a temporary one.
            EXPECT_TRUE(p.Value.IsEmpty());
        }

    params = Make(Order());
    // The repeated UNN has the same value as the first, so it is the second occurrence of the name
    // that is refused, not a contradiction between values.
    params.emplace_back(0, 99, "UNN", "190000020");
    EXPECT_EQ(-2, Check(9, params));
    // Each kind of finding has its own code: -7 for a required value that is present but empty, -8
    // for this priority of one character, -5 for a character that is not allowed. Positions in
    // messages count from 1, so the "/" of "12/3" is at 3.
    EXPECT_EQ(-7, Check(9, With(Order(), "KorName", "")));
    EXPECT_EQ(-8, Check(9, With(Order(), "OchPlat", "2")));
    EXPECT_EQ(-5, Check(9, With(Order(), "N_plt", "12/3")));
    EXPECT_NE(nullptr, std::strstr(message, "в позиции 3 содержит символ '/'"));
    // Without a number the messages have no suffix.
    EXPECT_EQ(-1, Check(9, With(Order(), "N_plt", nullptr)));
    EXPECT_STREQ("Не найден обязательный параметр 'N_plt' (Номер документа)!", message);
    // Mode 1 lets a present, empty, optional parameter pass; mode 0 does not unless it may be empty.
    EXPECT_EQ(1, Check(9, With(Order(), "Plat1", "")));
    EXPECT_EQ(1, Check(9, With(Order(), "Plat1", ""), 0));
    // This template makes Plat1 optional but not allowed to be empty, which separates the two
    // modes: mode 1 passes the empty value and mode 0 gives -7. The last field of the rule is the
    // caption shown in the message. Names of the order without a rule here, such as KorName, do
    // not make the check fail.
    UseIni("[Plt]\r\nN_plt=STRING,10,true\r\nDatePlt=DATETIME,10\r\n004=NDIGIT,18\r\n"
           "Acc=STRING,34\r\nPlat1=STRING,5,false,false,false,Код\r\n");
    EXPECT_EQ(1, Check(9, With(Order(), "Plat1", "")));
    EXPECT_EQ(-7, Check(9, With(Order(), "Plat1", ""), 0));
    EXPECT_STREQ("Значение параметра 'Plat1' (Код) отсутствует!\nПлатежное поручение № 12.", message);
    // Version 1, mode 2: the order of the parameters counts.
    Params swapped = Order();
    // The short template written above is still in force. Its N_plt and DatePlt rules have no
    // caption, hence the empty parentheses in the expected message.
    std::swap(swapped[1], swapped[2]);
    EXPECT_EQ(-9, Check(9, swapped, 2));
    EXPECT_NE(nullptr, std::strstr(message, "Параметр 'DatePlt' () идет раньше параметра 'N_plt' ()"))
        << message;
}

TEST_F(Kestlewin, ValueChecksOfAPaymentOrder) {
    // Purposes in lines of 35: the second line starts with ":", or is all blanks.
    const std::string colonAtLine2 = std::string("ОПЛАТА ПО ДОГОВОРУ") + std::string(17, ' ') + ":ИЮНЬ";
    // 6 characters and 64 blanks make 70: the second line, positions 36 to 70, is all blank, and
    // the last letter opens the third.
    const std::string blankLine2 = std::string("ОПЛАТА") + std::string(29 + 35, ' ') + "Х";
    struct Case {
        const char* name;
        const char* value;
        long expected;
        // A part of the expected message, looked for anywhere in it; null where the value is
        // accepted.
        const char* text;
    } cases[] = {
        {"004", "1234,5", -4, "кол-во знаков после запятой не соответствует"},
        {"004", "1234,50", 1, nullptr},
        {"004", "1234", -5, "отсутствует десятичный разделитель"},
        {"004", ",50", -5, "отсутствует целая часть"},
        {"004", "-5.00", -5, "содержит символ '-' в начале значения"},
        {"004", "1.2.3", -5, "содержит два символа разделителя"},
        {"004", "922337203685477.00", -4, "превосходит максимальное значение '922337203685476.00'"},
        {"004", "922337203685476.00", 1, nullptr},
        {"004", "1234567890123456.0", -4, "превосходит допустимый предел в 15 знаков"},
        {"UNN", "1900000.1", -5, "содержит точку в неположеном месте"},
        {"UNN", "1900000A1", -5, "содержит нецифровой символ"},
        {"Acc", "BY13marv", -5, "содержит строчную букву или '{','}'"},
        {"Acc", "   ", -6, "содержит одни пробелы"},
        {"Acc", "BY13~", -5, "содержит недопустимый символ"},
        {"MFO1", "MARV BY", -5, "символ отличный от прописного латинского или цифры"},
        {"NaznText", colonAtLine2.c_str(), -5, "содержит ':' или '-' в позиции 36"},
        {"NaznText", blankLine2.c_str(), -6, "содержит в 2-й строке одни пробелы"},
        {"DatePlt", "1.03.2017", -5, "содержит точку в неположеном месте"},
        {"DatePlt", "15.13.2017", -3, "Неверный формат или значение даты в параметре 'DatePlt'"},
        {"DatePlt", "", -7, "Обязательный параметр 'DatePlt'"},
        {"DatePlt", "01.01.9999", 1, nullptr},
    };
    // Some rows fix which finding comes first. The amount of 16 digits has a single decimal, yet
    // the digit limit is what is reported. "1.03.2017" fails on the place of its point (-5) before
    // it is read as a date, while "15.13.2017" has its points in place and fails as a date (-3).
    // The two amounts around 922337203685476.00 fix the maximum as still allowed.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        auto params = Make(With(Order(), c.name, c.value));
        EXPECT_EQ(c.expected, Check(9, params));
        if (c.text) {
            EXPECT_NE(nullptr, std::strstr(message, c.text)) << message;
        }
    }
    // A date in the next year is refused; the comma of an accepted amount stays in the caller's list.
    char next[32];
    // Taken from the clock, so the test holds in any year. The year 9999 in the table above is
    // accepted all the same, so it is an exception to the rule checked here.
    std::snprintf(next, sizeof next, "01.01.%ld", Date().GetYear() + 1);
    EXPECT_EQ(-3, Check(9, With(Order(), "DatePlt", next)));
    EXPECT_NE(nullptr, std::strstr(message, "больше текущего"));
    // Two payment codes of a payment request of version 1.
    Params request = {{"Version", "1"},     {"N_plt", "7"},       {"DatePlt", "15.03.2017"},
                      {"004", "1.00"},      {"Name", "А"},        {"Acc", "BY13"},
                      {"MFO1", "MARVBY2X"}, {"UNN", "190000020"}, {"KorName", "Б"},
                      {"KorAcc", "BY20"},   {"MFO2", "MARVBY2X"}, {"NaznText", "ОПЛАТА"},
                      {"Plat1", "12345"},   {"CodeR", "54321"}};
    // Plat1 and CodeR are both filled, which gives -10. The cases after it remove CodeR, so that
    // this finding no longer hides the others.
    EXPECT_EQ(-10, Check(29, request));
    EXPECT_STREQ("Только один из кодов платежа может быть заполнен!\nПлатежное требование № 7.", message);
    // A purpose that fits its first line needs no continuation; none at all is refused.
    EXPECT_EQ(1, Check(29, With(request, "CodeR", nullptr))) << message;
    // Only the refusal is fixed here, not its code.
    EXPECT_NE(1, Check(29, With(With(request, "CodeR", nullptr), "NaznText", nullptr)));
}

TEST_F(Kestlewin, ModeTwoRulesAndTheRunSwitch) {
    auto v2 = With(Order("2"), "OchPlat", "22");
    // In mode 2 an empty CPI is refused with the list of its accepted values. The cases below
    // therefore start from a document with CPI and NPI filled, so that each fails only for the one
    // parameter it changes.
    EXPECT_EQ(-5, Check(9, With(v2, "CPI", ""), 2));
    EXPECT_NE(nullptr,
              std::strstr(message,
                          "Значение параметра 'CPI' (Код формы документа) должно содержать одно "
                          "из значений: 0401600031 или 0401600036.\r\n\r\nПлатежное поручение № 12"));
    auto good = With(With(v2, "CPI", "0401600036"), "NPI", "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ");
    EXPECT_EQ(1, Check(9, good, 2)) << message;
    // IsQuick may be present and empty, but "2" is refused. E accepts only the three codes named
    // in the message.
    EXPECT_EQ(1, Check(9, With(good, "IsQuick", ""), 2)) << message;
    EXPECT_EQ(-5, Check(9, With(good, "IsQuick", "2"), 2));
    EXPECT_EQ(-5, Check(9, With(good, "E", "ALL"), 2));
    EXPECT_NE(nullptr, std::strstr(message, "значениям  (OUR, BEN, SHA)"));
    // Version 2: a payee account of 1702 makes the non-resident bank required.
    EXPECT_EQ(-1, Check(9, With(v2, "KorAcc", "1702000000000")));
    EXPECT_NE(nullptr, std::strstr(message, "'BankNR'"));

    // With Run set to 0 even an amount that is no number passes. Refresh is needed because the
    // settings would otherwise stay as they were read before.
    inst.writeIni("Kestlewin.ini", "Options", "Run", "0");
    Refresh();
    EXPECT_EQ(1, Check(9, With(Order(), "004", "nonsense")));
    // Without the file, the templates are empty and the settings message comes.
    std::remove(orn::path::NativeString(inst.path("Kestlewin.ini")).c_str());
    // No Refresh is needed here: kind 29 last held version 3, so version 4 has to be read from the
    // file that is now gone.
    EXPECT_EQ(-1, Check(29, With(Order(), "Version", "4")));
    EXPECT_STREQ("Ошибка чтения настроек из Kestlewin.ini!", message);
}

TEST_F(Kestlewin, LongMessagesAreCutToTheBuffer) {
    // The required parameter Must is missing from the order, so its caption goes into the message.
    // With 2000 characters it exceeds the buffer of 1024, and 1023 characters and the closing zero
    // must remain.
    std::string caption(2000, 'Ж');
    UseIni("[Plt]\r\nN_plt=STRING,10,true\r\nDatePlt=DATETIME,10\r\n004=NDIGIT,18\r\n"
           "Must=STRING,10,true,false,false," +
           caption + "\r\n");
    EXPECT_EQ(-1, Check(9, Order()));
    EXPECT_EQ(1023u, std::strlen(message));
}

TEST_F(Kestlewin, CallsFromTwoThreadsAreServedOneAtATime) {
    // Each thread checks its own kind of document many times; a shared
    // template used by both at once would give the other thread's findings.
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread writes only its own element and no lock is
    // needed.
    std::vector<long> failures(2, 0);
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&, t] {
            // Each thread has its own buffer and parameters, so the library is all they share.
            // Thread 0 expects 1 for a good order; thread 1 expects -5 for an amount without a
            // decimal separator. Mismatches are only counted here and compared after the join,
            // which also keeps the captured locals alive while the threads run.
            char own[1024];
            for (int i = 0; i < 200; ++i) {
                auto params = Make(t == 0 ? Order() : With(Order(), "004", "1234"));
                long rc = check(9, &params, 1, own);
                if (rc != (t == 0 ? 1 : -5)) ++failures[t];
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(0, failures[0]);
    EXPECT_EQ(0, failures[1]);
}

TEST_F(Kestlewin, InstructionTextLayout) {
    // The letter before the point is the group, written "[A]" in the text, and the last field of a
    // rule is the number by which messages name the group: 20 for the group that starts with
    // N_plt. IdBlock09 is the identifier that the text of kind 9 must begin with.
    UseIni("[Options]\r\nIdBlock09=PLT103\r\n"
           "[Plt:Ver.2]\r\n"
           "A.N_plt=STRING,10,true,false,false,Номер,0,20\r\n"
           "A.DatePlt=DATETIME,10,true,false,false,Дата,0,30\r\n"
           "B.Opt=STRING,10,false,false,true,Опция,0,40\r\n"
           "C.004=NDIGIT,18,true,false,false,Сумма,0,32A\r\n");
    struct Case {
        const char* what;
        const char* text;
        long expected;
        const char* message;
    } cases[] = {
        {"sound", "PLT103\r\n[A]\r\n^N_plt=5^DatePlt=170201^\r\n[C]\r\n^004=1,50^\r\n^Version=2^", 1, ""},
        {"not version 2", "XXX\r\n^Version=3^", 1, ""},
        {"another identifier", "PLT999\r\n[A]\r\n^N_plt=5^Version=2^", -11,
         "Отсутствует идентификатор общей части ЭПИ и блока текста ЭПИ."},
        {"no header end", "PLT103\r\n[A^N_plt=5^Version=2^", -11, "Нарушена структура сообщения."},
        {"required group missing", "PLT103\r\n[C]\r\n^004=1,50^Version=2^", -11,
         "Отсутствует идентификатор обязательного поля \"20\" либо поле должно следовать 1 в блоке ЭПИ."},
        {"group out of place", "PLT103\r\n[C]\r\n^004=1,50^\r\n[A]\r\n^N_plt=5^Version=2^", -11,
         "Поле параметров \"20\" находится не на своей позиции в блоке сообщения ЭПИ. Здесь оно должно "
         "следовать "
         "после 0 поля"},
        {"field out of place", "PLT103\r\n[A]\r\n^DatePlt=170201^N_plt=5^\r\n[C]\r\n^004=1^Version=2^", -11,
         "Параметр 'N_plt' (Номер) находится не на своей позиции в поле."},
        {"unknown field instead of a required one", "PLT103\r\n[A]\r\n^X=1^Version=2^", -11,
         "Не найден обязательный параметр 'N_plt' ("},
    };
    // The sound text leaves out group B, whose only rule is optional. A text of version 3 passes
    // whatever else it contains. Groups are checked for order as well as presence: [C] alone
    // reports field 20 as missing, while [C] before [A] reports it as out of place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(message, 0, sizeof message);
        EXPECT_EQ(c.expected, structure(9, c.text, message));
        // Compares only the start of the message. For the rows with an empty text this holds for
        // any message, so there the return code alone decides.
        EXPECT_EQ(0, std::strncmp(message, c.message, std::strlen(c.message))) << message;
    }
}

// ------------------------------------------------------------------ templates

class Templates : public plugtest::Db {};

TEST_F(Templates, EveryVersionFromTheOneFileOrAFilePerVersion) {
    // Both files have a section for version 4 with differently named rules, so the name found
    // tells which file was read. The per-version file name has the kind in three digits and then
    // the version.
    inst.writeFile("Kestlewin.ini", "[Plt]\r\nA=STRING,5\r\n[Plt:Ver.4]\r\nFromMain=STRING,5\r\n");
    inst.writeFile("Kestlewin_009_4.ini", "[Plt:Ver.4]\r\nFromOwn=STRING,5\r\n");
    CKestlewinTemplate single(9);
    single.Load(1, 4);
    // One rule means that the section of version 4 stands alone: rule A of the plain [Plt] section
    // is not added to it.
    ASSERT_EQ(1u, single.Rules.size());
    EXPECT_EQ(CString("FromMain"), single.Rules[0].Name);
    CKestlewinTemplate shared(9, CKestlewinTemplate::FilePerVersion);
    shared.Load(1, 4);
    ASSERT_EQ(1u, shared.Rules.size());
    EXPECT_EQ(CString("FromOwn"), shared.Rules[0].Name);
}

TEST_F(Templates, CaptionsOfTheQueryTypeAreCachedUntilATemplateGoes) {
    // The identifier is stored as "Plt.KorAcc" but asked for as "KorAcc", without the section.
    ASSERT_EQ(1,
              Exec("INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) "
                   "VALUES (9, 0, 'Счет получателя', 'C(34)', 'Plt.KorAcc', 1)"));
    EXPECT_EQ(CString("Счет получателя"),
              CKestlewinTemplate::GetParamCaption(CKestlewinTemplate::GetQueryTypeCached(9), "KorAcc"));
    // The changed row does not show at first, because the captions of kind 9 are cached.
    // Destroying any template of that kind drops them, which the short-lived object below does,
    // and the next call reads the table again.
    ASSERT_EQ(1, Exec("UPDATE OrnQueryTypesParam SET NameParam = 'Другое' WHERE QueryType = 9"));
    EXPECT_EQ(CString("Счет получателя"),
              CKestlewinTemplate::GetParamCaption(CKestlewinTemplate::GetQueryTypeCached(9), "KorAcc"));
    { CKestlewinTemplate gone(9); }
    EXPECT_EQ(CString("Другое"),
              CKestlewinTemplate::GetParamCaption(CKestlewinTemplate::GetQueryTypeCached(9), "KorAcc"));
}

// The save path of every plug-in runs the real check module of the installation.
// A kind's template is read once and held, parsed, for every check of its
// version; a check of another version makes the next one read the file again.
TEST_F(Kestlewin, AChangedTemplatesFileIsReadAgainAfterAnotherVersion) {
    EXPECT_EQ(1, Check(9, Order()));
    std::string ini = inst.dir().read("Kestlewin.ini");
    const size_t at = ini.find("\nN_plt=STRING,10,");
    ASSERT_NE(std::string::npos, at);
    // The 17 characters replaced are the line break and "N_plt=STRING,10,". The limit falls from
    // 10 to 1, so the number "12" of the order becomes too long while "7" still fits.
    ini.replace(at, 17, "\nN_plt=STRING,1,");
    inst.writeFile("Kestlewin.ini", ini);
    // Asked twice, since a repeated document may be answered from memory instead of being checked.
    // After Refresh the same order must fail both times, so its earlier pass must not outlive the
    // template that gave it.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(1, Check(9, Order())) << "the template held from before the change";
    Refresh();
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(1, Check(9, Order())) << "the changed file, read again";
    EXPECT_EQ(1, Check(9, With(Order(), "N_plt", "7")));
}

// A document that passed is answered at once when it comes again, as the
// check answers it: its unknown values emptied, and by the year of now.
TEST_F(Kestlewin, ADocumentCheckedAgainIsAnsweredAsTheCheckAnswersIt) {
    // The first round runs the full check and the second repeats the same document. Both must
    // empty the unknown value and leave the message untouched.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto params = Make(With(Order(), "Plat1", "???"));
        EXPECT_EQ(1, Check(9, params)) << message;
        EXPECT_EQ('x', message[0]);
        for (auto& p : params)
            if (std::strcmp(p.Name, "Plat1") == 0) {
                EXPECT_TRUE(p.Value.IsEmpty());
            }
    }
    // Sets the library's clock for a scope. The destructor brings the real clock back even when a
    // failed assertion leaves the test early, so later tests do not run in the wrong year.
    struct TestClock {
        explicit TestClock(long long seconds) { orn::clock::UseTestClock(seconds); }
        ~TestClock() { orn::clock::UseRealClock(); }
    };
    const Params dated = With(Order(), "DatePlt", "15.03.2027");
    {
        // Noon UTC on 1 June 2027, so a payment date in March 2027 lies in the current year. The
        // value below is the same moment of 2026, when that date belongs to the next year.
        TestClock june2027(1811851200);
        EXPECT_EQ(1, Check(9, dated)) << message;
        EXPECT_EQ(1, Check(9, dated)) << message;
    }
    TestClock june2026(1780315200);
    // The document passed twice under the later clock. A remembered pass must still be held
    // against the present year.
    EXPECT_EQ(-3, Check(9, dated));
    EXPECT_NE(nullptr, std::strstr(message, "больше текущего"));
}

// What a check adjusts in the template for its document (here the bank
// fields a payee account of 1702 makes required, or the UNN lengths of the
// others) is undone for the next one.
TEST_F(Kestlewin, EachDocumentIsCheckedByTheTemplateAsRead) {
    const Params v2 = With(Order("2"), "OchPlat", "22");
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const std::string number = std::to_string(i);
        // A new number in each round makes the documents new ones, so they are really checked and
        // not answered as repeats.
        const Params order = With(v2, "N_plt", number.c_str());
        const Params nonResident = With(order, "KorAcc", "1702000000000");
        EXPECT_EQ(-1, Check(9, nonResident));
        EXPECT_NE(nullptr, std::strstr(message, "'BankNR'")) << message;
        // Runs straight after a document that made BankNR required. If that change stayed in the
        // template, this ordinary order would fail.
        EXPECT_EQ(1, Check(9, order)) << message;
        EXPECT_EQ(1, Check(9, With(With(nonResident, "BankNR", "MARVBY2X"), "AccNR", "BY20"))) << message;
    }
}

// In version 4 a payee account of the balance accounts 1702 and 1722
// (characters 9 to 12) or the bank code "INEARUMM" makes the non-resident
// bank's name required.
TEST_F(Kestlewin, AnOrderOfVersionFourToANonResidentBankNamesTheBank) {
    struct Case {
        const char* korAcc;
        const char* mfo2;
        long expected;
    } cases[] = {
        {"BY20MARV30120000000000000001", "MARVBY2X", 1},
        {"BY20MARV17020000000000000001", "MARVBY2X", -1},
        {"BY20MARV17220000000000000001", "MARVBY2X", -1},
        {"BY20MARV1702", "MARVBY2X", -1},
        {"BY20MARV170", "MARVBY2X", 1},
        {"1702MARV3012", "MARVBY2X", 1},
        {"BY20MARV30120000000000000001", "INEARUMM", -1},
    };
    // The digits count only at characters 9 to 12. "BY20MARV1702" has exactly 12 and is caught,
    // "BY20MARV170" is one short and passes, and "1702MARV3012" has them in the wrong place. The
    // last row is caught by its bank code alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.korAcc);
        const Params order = With(With(Order("4"), "KorAcc", c.korAcc), "MFO2", c.mfo2);
        EXPECT_EQ(c.expected, Check(9, order)) << message;
        if (c.expected != 1) {
            EXPECT_NE(nullptr, std::strstr(message, "'NameBankNR'")) << message;
            // Adding only the bank's name makes the same order pass, so nothing else was wrong
            // with it.
            EXPECT_EQ(1, Check(9, With(order, "NameBankNR", "BANK"))) << message;
        }
    }
}

// A renamed rule is matched by its new name once the file is read again,
// though the documents' names are the ones matched before.
TEST_F(Kestlewin, ARuleRenamedInTheFileIsMatchedByItsNewName) {
    EXPECT_EQ(1, Check(9, Order())) << message;
    std::string ini = inst.dir().read("Kestlewin.ini");
    const size_t at = ini.find("\nN_plt=STRING,10,");
    ASSERT_NE(std::string::npos, at);
    // Replaces the 7 characters of the line break and "N_plt=", leaving the rest of the rule as it
    // was.
    ini.replace(at, 7, "\nNumber=");
    inst.writeFile("Kestlewin.ini", ini);
    Refresh();
    EXPECT_EQ(-1, Check(9, Order()));
    EXPECT_NE(nullptr, std::strstr(message, "'Number'")) << message;
    // The order still carries N_plt, which no rule names any more. That does no harm once Number
    // is there.
    EXPECT_EQ(1, Check(9, With(Order(), "Number", "12"))) << message;
}

// The module's templates are its own and are loaded for every document; one
// made afresh for each document answers each as they do, whatever came
// before: the same names in another order, once more, a value unknown, a
// comma for the point, a parameter more or less.
TEST_F(Kestlewin, AHeldTemplateChecksEachDocumentAsAFreshOneDoes) {
    // Everything a check leaves behind: its result, the message, the caller's values as changed by
    // it, and the state of each rule. Comparing the rules as well shows leftovers in a held
    // template that have not yet changed a result.
    struct Outcome {
        long rc;
        std::string message;
        std::vector<std::string> values;
        std::vector<long> found; // per rule: count, index, flags
        bool operator==(const Outcome&) const = default;
    };
    auto run = [](CKestlewinTemplate& t, long mode, long version, const Params& list) {
        auto params = Make(list);
        char text[CKestlewinTemplate::kMessageSize] = {};
        t.Load(mode, version, "\r\n\r\nПлатежное поручение № 12");
        long rc = t.CheckStructure(params, text);
        // The steps run in this order after the structure check, and each only while the result is
        // still 1, so the first finding is the one kept. The list is deduced as one type, so a
        // step added here needs the same signature as the others.
        for (auto step : {&CKestlewinTemplate::CheckStrings, &CKestlewinTemplate::CheckTextLines,
                          &CKestlewinTemplate::CheckNumbers, &CKestlewinTemplate::CheckPaymentCodes,
                          &CKestlewinTemplate::CheckDates})
            if (rc == 1) rc = (t.*step)(text);
        // Collected after the steps, because the checks write into the caller's parameters and
        // into the rules.
        Outcome o{rc, text, {}, {}};
        for (const auto& p : params)
            o.values.push_back(p.Value.GetString());
        for (const auto& e : t.Rules) {
            o.values.push_back(e.FoundValue.GetString());
            for (long v :
                 {e.FoundCount, e.FoundIndex, e.Kind, e.Length, e.FixedLength, e.Mandatory, e.MayBeEmpty})
                o.found.push_back(v);
        }
        return o;
    };
    for (const auto& [mode, version] : {std::pair{2L, 1L}, {1L, 2L}, {1L, 3L}, {1L, 4L}}) {
        SCOPED_TRACE(version);
        // The lists below keep a pointer into this string as the value of Version, so it must
        // outlive all of them.
        const std::string v = std::to_string(version);
        const Params base = Order(v.c_str());
        Params swapped = base;
        std::swap(swapped[1], swapped[2]);
        Params twice = base;
        twice.emplace_back("N_plt", "13");
        const Params nonResident = With(base, "KorAcc", "1702000000000");
        // The plain order stands first, third and last. It thus follows documents that changed
        // required fields, had a duplicate or lacked a parameter, and must be answered the same
        // each time.
        const std::vector<Params> documents = {
            base,
            nonResident,
            base,
            swapped,
            twice,
            With(base, "Name", "???"),
            With(base, "004", "1234,50"),
            With(base, "OchPlat", nullptr),
            With(base, "Extra", "1"),
            With(With(nonResident, "BankNR", "MARVBY2X"), "AccNR", "BY20"),
            With(base, "IsFiz", "1"),
            base,
        };
        // Made once per version and loaded again for each document, while the template it is
        // compared with is built anew inside the loop.
        CKestlewinTemplate held(9, CKestlewinTemplate::SingleFile, CKestlewinTemplate::LoadLater);
        held.ChecksAloneWriteRules();
        int passed = 0;
        for (size_t i = 0; i < documents.size(); ++i) {
            SCOPED_TRACE(i);
            CKestlewinTemplate fresh(9);
            const Outcome expected = run(fresh, mode, version, documents[i]);
            EXPECT_TRUE(expected == run(held, mode, version, documents[i])) << expected.message;
            passed += expected.rc == 1;
        }
        // Two templates that refused everything would also agree, so at least one document has to
        // pass.
        EXPECT_GT(passed, 0) << "some of the documents pass";
    }
}

// The dates of the orders are read once for a batch, answered as read.
TEST(KestlewinDates, ADateIsAnsweredAsItReads) {
    // Values repeat directly and after others, readable and unreadable ones alike, so that a
    // remembered answer is met in each situation. 29.02 exists in 2016 but not in 2017.
    const char* const values[] = {"15.03.2017",          "15.03.2017", "31.02.2017", "31.02.2017",
                                  "15.03.2017",          "1.3.2017",   "",           "15.03.2017 10:20:30",
                                  "15.03.2017 10:20:30", "29.02.2016", "29.02.2017", "15.03.2017"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        bool readable = true;
        Date expected(0L);
        try {
            // The expected result comes from reading the text directly with Date, not from a
            // table, so the two ways of reading are compared with each other.
            DateLayoutScope layout(DATE_DDMMYYYY, '.');
            expected = Date(value, DATE_DDMMYYYY);
        } catch (const DateError&) {
            readable = false;
        }
        // A starting value other than the zero date shows that a failed read leaves the caller's
        // date alone.
        Date date(5L);
        EXPECT_EQ(readable, CKestlewinTemplate::ReadPaymentDate(value, date));
        EXPECT_EQ(readable ? expected : Date(5L), date);
    }
}

TEST_F(Kestlewin, TheSavePathRunsThisModule) {
    plugtest::RecordingUi ui;
    sQuery q;
    q.QueryType = 9;
    for (auto& p : Make(With(Order(), "004", "1234")))
        q.InputParams.push_back(p);
    // The same amount without a separator that gives -5 when the library is called directly. Here
    // it must come back through the query object, with the message shown in exactly one box.
    EXPECT_EQ(-5, q.RunParamCheckModule(1, nullptr));
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Проверка параметров"), ui.boxes[0].caption);
    EXPECT_NE(-1, ui.boxes[0].text.Find("отсутствует десятичный разделитель"));
}

} // namespace

namespace {

// The callbacks are untyped here, so the compiler does not compare the stubs below with the
// signatures the library calls them by. They have to match by hand.
typedef LONG (*PFN_MAKEPIBLOCK)(LONG, LONG, void*, void*, void*, char*, LONG, MarvoSql*);

// Writes nine bytes without a closing zero, so the block has to rely on the length reported and
// not on a string end.
int StubSign(const char*, const void*, int, void* out, int* outLength, void*) {
    std::memcpy(out, "SIGNATURE", 9);
    *outLength = 9;
    return 0;
}
int StubKey(char*, char* keyId, int) {
    std::strcpy(keyId, "KEY1");
    return 0;
}
// Fails without touching its outputs. The code 27 has to come back unchanged from MakeQN_PIBlock.
int FailingSign(const char*, const void*, int, void*, int*, void*) {
    return 27;
}

TEST_F(Kestlewin, SignedInstructionBlock) {
    auto make = reinterpret_cast<PFN_MAKEPIBLOCK>(GetProcAddress(module, "MakeQN_PIBlock"));
    ASSERT_NE(nullptr, make);
    ASSERT_EQ(1, Exec("INSERT INTO OrnQuery(ID, QueryType, Status) VALUES (7, 9, 16)"));
    ASSERT_EQ(1, Exec("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES "
                      "(7, 0, 'Version', '03'), (7, 1, '_KeysInfo', 'ab')"));
    // The number does not fit in 16 bits and the module name is in capitals, so the block shows
    // both the cut and the comparison without regard to letter case.
    ASSERT_EQ(1, Exec("INSERT INTO OrnEPI(QueryID, Num, DateEPI, CryptoModule, Source) VALUES "
                      "(7, 70000, '2017-03-15 10:20:30.000', 'VESPIRAN.DLL', 'ИСХОДНЫЙ')"));
    // Only version "3" exactly is signed.
    EXPECT_EQ(1, make(7, 9, reinterpret_cast<void*>(&StubSign), reinterpret_cast<void*>(&StubKey), nullptr,
                      message, sizeof message, sql));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnEPIOut"));
    ASSERT_EQ(1, Exec("UPDATE OrnQueryInputParam SET Value = '3' WHERE NameParam = 'Version'"));
    // A failing signature stores nothing; without an error text function the message says so.
    EXPECT_EQ(27, make(7, 9, reinterpret_cast<void*>(&FailingSign), reinterpret_cast<void*>(&StubKey),
                       nullptr, message, 9, sql));
    EXPECT_STREQ("Невозмож", message); // cut to the caller's size
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnEPIOut"));

    ASSERT_EQ(1, make(7, 9, reinterpret_cast<void*>(&StubSign), reinterpret_cast<void*>(&StubKey), nullptr,
                      message, sizeof message, sql))
        << message;
    auto hex = Column("SELECT hex(Block) FROM OrnEPIOut WHERE QueryID = 7");
    ASSERT_EQ(1u, hex.size());
    std::string block;
    // Two hex digits make one byte. Going through hex keeps the zero bytes of the block, which
    // would end a plain string.
    for (size_t i = 0; i + 1 < hex[0].size(); i += 2)
        block += static_cast<char>(std::stoi(hex[0].substr(i, 2), nullptr, 16));
    char today[16];
    Date now;
    std::snprintf(today, sizeof today, "%02ld%02d%02d", now.GetYear() % 100, now.GetMonth(), now.GetDay());
    // The text is 73 bytes long: 8 of source, 7 of the section header, 13 for _KeysInfo, 15 for
    // DAT_PST, 14 for VR_PST, 15 for DAT_ISP and the closing "^". The block is then 73 + 9 + 80 =
    // 162 bytes, with 113 in its first byte, the key identifier at 113, the signature length at
    // 123 and the signature at 153.
    const std::string text =
        std::string("ИСХОДНЫЙ[Out]\r\n^_KeysInfo=ab^DAT_PST=170315^VR_PST=102030^DAT_ISP=") + today + "^";
    ASSERT_EQ(text.size() + 9 + 80, block.size());
    EXPECT_EQ(static_cast<char>(text.size() + 40), block[0]);
    EXPECT_EQ("QN-PI", block.substr(4, 5));
    EXPECT_EQ(1, block[9]);
    EXPECT_EQ(2, block[10]); // Vespiran, in any letter case
    // 70000 is 0x11170; its low 16 bits are 0x1170, stored as 0x70 and then 0x11.
    EXPECT_EQ(static_cast<char>(70000 & 0xFF), block[11]);
    EXPECT_EQ(static_cast<char>((70000 >> 8) & 0xFF), block[12]);
    EXPECT_EQ(text, block.substr(40, text.size()));
    // The explicit length of 10 is needed, because the string would otherwise end at the first
    // zero and the padding would go unchecked.
    EXPECT_EQ(std::string("KEY1\0\0\0\0\0\0", 10), block.substr(40 + text.size(), 10));
    EXPECT_EQ(9, block[50 + text.size()]);
    EXPECT_EQ("SIGNATURE", block.substr(80 + text.size()));
}

} // namespace
