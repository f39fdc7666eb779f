/*
 * Checks a deal query of type 154 and fills in the parameters its printed form uses. CheckDeal
 * prepares the output pointers and hands over to CheckRules, which copies the parameters into
 * locals, applies its rules in a fixed order and stops at the first one broken, showing a message
 * and reporting the control concerned. Only a query that passes them all gets the full set of
 * print values. The bank number decides which rules apply and even which parameter names are read,
 * and codes are verified against the dictionary.
 */
#include "dealcheck.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "checkmsg.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/path.h"
#include "pluginlib/passport.h"
#include "pluginlib/textfuncs.h"
#include "resources.h"

using CLIENT_SQUERY::sQuery;

namespace yaldrune {

namespace {

const char kPlace[] = "CYaldruneDlg::CheckQueryInternal";

// Compares names exactly, including case. The pointer leads into the query's own list, so writing
// through it changes the query, and it must not be kept across a change of that list.
sInputParam* Find(sQuery& q, const char* name) {
    for (sInputParam& p : q.InputParams)
        if (std::strcmp(p.Name, name) == 0) return &p;
    return nullptr;
}

// An absent parameter and an empty one look the same here. Code that must tell them apart calls
// Find, as for "V" and "FileSize".
CString Text(sQuery& q, const char* name) {
    sInputParam* p = Find(q, name);
    return p ? p->Value : CString();
}

// Writes the value when the record has the parameter.
void Put(sQuery& q, const char* name, const CString& value) {
    if (sInputParam* p = Find(q, name)) p->Value = value;
}

// Empty and unreadable texts both give Date(0L), which the rules treat as not set. The expected
// form is day, month and year with dots, as in 01.12.2026.
Date ReadDate(const CString& text) {
    CString t = text;
    t.Trim();
    if (t.IsEmpty()) return Date(0L);
    try {
        DateLayoutScope layout(DATE_DDMMYYYY, '.');
        return Date(t.GetString(), DATE_DDMMYYYY);
    } catch (...) {
        return Date(0L);
    }
}

// Text that cannot be read counts as 0, so the amount rule then reports it as not set unless the
// phrase flag is on.
double ReadAmount(const CString& text) {
    CString t = text;
    t.Trim();
    if (t.IsEmpty()) return 0;
    try {
        return Money(t.GetString()).ToDouble();
    } catch (...) {
        return 0;
    }
}

long Cents(double v) {
    return std::lround(v * 100.0);
}

bool InList(int n, std::initializer_list<int> list) {
    for (int v : list)
        if (v == n) return true;
    return false;
}

// Some callers use the result as a format string, so the resource and its fallback must take the
// same arguments in the same order.
CString ModuleString(UINT id, const char* fallback) {
    CString s;
    if (!s.LoadString(id) || s.IsEmpty()) s = fallback;
    return s;
}

// The defaults for title and icon let most rules give just a control and a text.
struct Failure {
    int control;
    CString text;
    CString title = "Сообщение";
    UINT icon = MB_ICONWARNING;
};

// The value of an analytic code, read from the client's dictionary; false
// when it is not there.
bool ReadCode(long type, long code, sChoiceAnalytic& value) {
    value = sChoiceAnalytic();
    value.AnalyticType = type;
    value.AnalyticCode = code;
    bool found = false;
    // Needs both a successful call and a row found; a successful call alone may mean that nothing
    // matched.
    return value.Select(0, nullptr, &found) == 1 && found;
}

// A code that is missing and a code whose name is only spaces or tabs are both refused.
bool NameNotBlank(long type, long code) {
    sChoiceAnalytic v;
    if (!ReadCode(type, code, v)) return false;
    for (const char* c = v.AnalyticName; *c; ++c)
        if (*c != ' ' && *c != '\t') return true;
    return false;
}

} // namespace

int BankNumber() {
    return GetBankNoByName(GetPassport()->BankName);
}

// Keeps one record for all callers and reads it on the first call, when load is true, or again
// while it has no parameters.
sQueryType& DealType(bool load) {
    static sQueryType type;
    if (load || type.Params.empty()) {
        type.QueryType = 154;
        type.Load(nullptr);
        // Set again so that LoadParams asks for 154 whatever Load left in the field.
        type.QueryType = 154;
        type.LoadParams(0, nullptr, 1);
    }
    return type;
}

// The limit in bytes is kept as text in the name of code 1 of type 925. If that code is missing or
// closed the limit is 0, and the size rule then refuses a file of even one byte.
long GetMaxAttachSize() {
    sChoiceAnalytic v;
    if (!ReadCode(925, 1, v) || !v.IsOpen) return 0;
    return std::atol(v.AnalyticName);
}

// Returns 1 when the query passes and -11 otherwise. Some parameters are blanked or filled before
// and between the rules, so a refused query may also have been changed.
static int CheckRules(sQuery& q, CWnd* parent, int* control, bool entryCall) {
    sQueryType& type = DealType();
    const int bank = BankNumber();
    const bool iban = GetGlobalData()->IbanMode == 1;
    // Bank 11 stores the term and the country under other names; later rules and messages use
    // these two variables to reach the right ones.
    const char* termName = bank == 11 ? "TermsCode" : "SrokVnesh";
    const char* countryName = bank == 11 ? "CountryCode" : "NrCnt";
    auto caption = [&](const char* name) {
        const sQueryTypeParam* p = type.FindParamByName(name);
        return CString(p ? p->NameParam : "");
    };
    auto notSet = [&](const char* name, int id) {
        CString text;
        text.Format(ModuleString(IDS_PARAM_NOT_SET, "Параметр \"%s\" (%s) не задан либо выбрано некорректное "
                                                    "значение."),
                    caption(name).GetString(), name);
        return Failure{id, text};
    };

    // One pass over the parameters, by exact name.
    if (bank == 5) {
        // The dash is not empty, so for bank 5 the list of appendices later gets its line about
        // the change of persons.
        sInputParam* cp = Find(q, "ChangePerson");
        if (cp && cp->Value.IsEmpty()) cp->Value = "-";
    }
    // For the remaining banks the phrase flag is blanked before it is read below, so they must
    // always give an amount.
    const bool keepsFlag = InList(bank, {5, 6, 8, 11, 17, 19}) || (bank == 2 && !iban);
    if (!keepsFlag) Put(q, "AmountPhrase", "");
    // Print values are emptied up front, so a refused query does not keep those of an earlier
    // check.
    for (const char* printed : {"AmountStr", "V", "StoimostPr", "PPRegRereg", "DateApp", "NumApp"})
        Put(q, printed, "");
    // Copies, taken after the blanking above. Later writes to the query do not alter them: the
    // rules see the incoming Version although a new one is stored further down.
    const CString regOrRereg = Text(q, "RegOrRereg"), contractOrApp = Text(q, "ContractOrApp"),
                  numDoc = Text(q, "NumDoc"), currency = Text(q, "Currency"), exOrIm = Text(q, "ExOrIm"),
                  nerezident = Text(q, "Nerezident"), nerezidentNum = Text(q, "NerezidentNum"),
                  dateExtDeed = Text(q, "DateExtDeed"), numExtDeed = Text(q, "NumExtDeed"),
                  changePerson = Text(q, "ChangePerson"), fullPath = Text(q, "FullPath"),
                  nameFile = Text(q, "NameFile"), subDeal = Text(q, "SubDeal"), subDeal2 = Text(q, "SubDeal2"),
                  version = Text(q, "Version");
    const Date dateStatment = ReadDate(Text(q, "DateStatment")), dateDoc = ReadDate(Text(q, "DateDoc"));
    const double amount = ReadAmount(Text(q, "Amount")), equEuro = ReadAmount(Text(q, "EquEuro"));
    // Absent or empty gives -1, which stays distinct from a real 0. That matters for "Stoimost",
    // where 0 has its own wording, and for the term, where some banks accept 0.
    auto number = [&](const char* name) {
        sInputParam* p = Find(q, name);
        return p && !p->Value.IsEmpty() ? std::atol(p->Value) : -1L;
    };
    const long country = number(countryName), term = number(termName), stoimost = number("Stoimost");
    const bool flag = std::atol(Text(q, "AmountPhrase")) != 0;
    const long currencyCode = std::atol(currency);

    auto fail = [&](const Failure& f) {
        *control = f.control;
        Failure shown = f;
        // With country 999 a complaint about the country control is replaced by a request for the
        // country of the organisation's head office, whatever text the rule supplied.
        if (f.control == 1022 && country == 999) {
            shown.text.Format("Параметр \"Код страны нерезидента\" %s задан неверно.\r\nВведите, пожалуйста, "
                              "код страны головного офиса международной организации.",
                              countryName);
            shown.title = "Внимание";
        }
        ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, shown.text, shown.title, MB_OK | shown.icon);
        return -11;
    };
    const CString string3 = ModuleString(IDS_BELOW_3000, "\"Эквивалент общей стоимости в евро\" менее 3000,00 "
                                                         "евро - регистрация сделки не требуется");

    if (dateStatment == Date(0L)) return fail(notSet("DateStatment", 1002));
    if (regOrRereg.IsEmpty()) return fail(notSet("RegOrRereg", 1000));
    if (contractOrApp.IsEmpty()) return fail(notSet("ContractOrApp", 1003));
    if (dateDoc == Date(0L)) return fail(notSet("DateDoc", 1005));
    if (numDoc.IsEmpty()) return fail(notSet("NumDoc", 1006));
    if (bank == 5 && subDeal.IsEmpty() && subDeal2.IsEmpty()) return fail(notSet("SubDeal", 1007));
    // With the phrase flag set the amount may be 0, but a negative one is refused in both cases.
    if ((!flag && Cents(amount) == 0) || Cents(amount) < 0) return fail(notSet("Amount", 1008));
    sChoiceAnalytic currencyRecord;
    // The order matters: ReadCode fills currencyRecord, and only then may IsOpen be tested. The
    // record is used again for the "V" text.
    if (currency.IsEmpty() || currency == "-1" || !ReadCode(4, currencyCode, currencyRecord) ||
        !currencyRecord.IsOpen)
        return fail(notSet("Currency", 1009));
    if (Find(q, "V")) {
        CString v;
        if (bank == 17 || bank == 19) {
            char words[kSumInWordsSize] = {};
            SumInWords(Money(amount), words, currencyCode, currencyRecord.Measure, 0, nullptr, 0, 0, nullptr);
            v.Format("%ld (%s) (%s)", currencyCode, currencyRecord.AnalyticName, words);
        } else {
            v = currencyRecord.Measure;
        }
        Put(q, "V", v);
    }
    // Bank 11 needs the euro equivalent for other currencies even with the flag set. Without the
    // flag the value must reach 3000.00: an equivalent of 2999.99 is 299999 hundredths and is
    // refused. For currency 978 the amount itself is compared.
    if (bank == 11 && currencyCode != 978 && Cents(equEuro) <= 0) return fail(notSet("EquEuro", 1031));
    if (bank == 11 && !flag && currencyCode != 978 && Cents(equEuro) < 300000)
        return fail(Failure{1031, string3});
    if (bank == 11 && !flag && currencyCode == 978 && Cents(amount) < 300000) return fail(Failure{1008, string3});
    if (exOrIm.IsEmpty()) return fail(notSet("ExOrIm", 1010));
    if (nerezident.IsEmpty()) return fail(notSet("Nerezident", 1014));
    if (!InList(bank, {2, 5, 6, 13}) && nerezidentNum.IsEmpty()) return fail(notSet("NerezidentNum", 1017));
    // Separate from the rule above: bank 13 may leave the number empty, but one that is given must
    // not contain a comma.
    if (InList(bank, {1, 7, 13, 14}) && nerezidentNum.Find(',') >= 0) {
        CString text;
        text.Format("Параметр \"Идентификационный номер нерезидента\" (%s) задан неверно.\r\nПрисутствует "
                    "запрещенный символ ','.",
                    "NerezidentNum");
        return fail(Failure{1017, text});
    }
    // These two banks need a term of at least 1 with a name in the dictionary. The banks in the
    // later term rule only need it to be given, so 0 passes there.
    if (bank == 8 || bank == 11) {
        if (term < 1) return fail(notSet(termName, 1023));
        if (!NameNotBlank(296, term)) {
            CString text;
            text.Format("Параметр \"Код срока внешнеторговой операции\" %s задан неверно.\r\nУказанный код не "
                        "найден.",
                        termName);
            return fail(Failure{1023, text});
        }
        if (country < 1) return fail(notSet(countryName, 1022));
        if (!NameNotBlank(18, country)) {
            CString text;
            text.Format("Параметр \"Код страны нерезидента\" %s задан неверно.\r\nУказанный код страны не найден.",
                        countryName);
            return fail(Failure{1022, text});
        }
    }
    // Code 999 is refused here except for bank 7, and fail then shows the head office text in
    // place of the usual one.
    if (InList(bank, {1, 4, 5, 7, 10, 12, 13, 14}) && (country < 1 || (country == 999 && bank != 7)))
        return fail(notSet(countryName, 1022));
    if (dateExtDeed.IsEmpty()) return fail(Failure{1015, "Введите дату внешнеторгового договора."});
    if (numExtDeed.IsEmpty()) return fail(Failure{1016, "Введите номер внешнеторгового договора."});
    if (InList(bank, {1, 4, 7, 10, 12, 13, 14}) && term < 0) return fail(notSet(termName, 1023));
    if ((bank == 8 || bank == 11) && !fullPath.IsEmpty()) {
        // The file as the system names it: the path typed must be its very name.
        const std::string native = orn::path::NativeString(fullPath);
        struct stat st {};
        std::error_code error;
        // The error_code form does not throw for a missing file; it sets error, which leads to the
        // same message as a path that differs from its resolved name.
        const std::filesystem::path canonical = std::filesystem::canonical(native, error);
        if (::stat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || error ||
            orn::path::FromNative(canonical.string()) != fullPath)
            return fail(Failure{1030, "Файл по указанному пути не найден. Проверьте правильность введенной "
                                      "информации!"});
        if (nameFile.GetLength() > 80) {
            CString text;
            text.Format(ModuleString(20013, "Длина имени файла больше допустимого значения в %d символов"), 80);
            return fail(Failure{1030, text});
        }
        // Put silently skips a missing parameter, so its absence is reported here before the size
        // is written.
        if (!Find(q, "FileSize")) return fail(Failure{1030, "- не найден параметр \"FileSize\""});
        CString size;
        size.Format("%ld", static_cast<long>(st.st_size));
        Put(q, "FileSize", size);
        // The limit is waived only for an entry call whose query has version 2 or lower; an empty
        // version reads as 0 and is waived too. Version 3 is measured in both kinds of call.
        if (bank == 11 && !(entryCall && std::atol(version) <= 2)) {
            const long limit = GetMaxAttachSize();
            if (static_cast<long long>(st.st_size) > limit) {
                CString text;
                text.Format("Прикрепленный файл не должен превышать размер %ld байт (%.02f Мб).\r\nРазмер "
                            "выбранного файла: %ld байт (%.02f Мб)",
                            limit, limit / 1048576.0, static_cast<long>(st.st_size), st.st_size / 1048576.0);
                return fail(Failure{1030, text});
            }
        }
        // Lower case first, so a name ending in .PDF is accepted. Only the name is examined, not
        // the content.
        CString ext = fullPath.Right(4);
        ext.MakeLower();
        if (ext != ".pdf") return fail(Failure{1030, "Вложенный файл должен быть формата .pdf."});
    }

    // The print values.
    long mfo = GetGlobalData()->MFO;
    sChoiceAnalytic bankCode;
    // An open dictionary entry with a nonzero related code replaces the global number, which is
    // then padded to nine digits: 1234 prints as 000001234.
    if (ReadCode(3, mfo, bankCode) && bankCode.IsOpen && bankCode.RelationAnCode2 != 0)
        mfo = bankCode.RelationAnCode2;
    CString s;
    s.Format("%09ld", mfo);
    Put(q, "MFO1", s);
    // With the flag set the wording stands in for the amount, and the currency text written during
    // the rules is removed again.
    if (flag) {
        Put(q, "AmountStr", "более 3000 евро");
        Put(q, "V", "");
    } else {
        s.Format("%.2f", amount);
        Put(q, "AmountStr", s);
    }
    if (flag || currencyCode == 978) {
        Put(q, "EquEuroStr", "");
    } else {
        s.Format(" Эквивалент общей стоимости товаров в евро %.2f EUR.", equEuro);
        Put(q, "EquEuroStr", s);
    }
    Put(q, "Version", InList(bank, {1, 7, 13, 14}) ? "4" : InList(bank, {4, 8, 10, 11}) ? "3" : "2");
    if (bank != 5 && bank != 19) {
        std::vector<sChoiceAnalytic> terms;
        LoadChoiceAnalytics(terms, 296, nullptr, 1);
        CString table;
        int n = 0;
        // Builds one cell for each term whose first relation is 1 or 2 and marks the chosen one.
        // Skipped terms use up no number: three kept terms with the second chosen give
        // "P0=~P1=X~P2=~".
        for (const sChoiceAnalytic& t : terms) {
            if (t.RelationAnCode1 != 1 && t.RelationAnCode1 != 2) continue;
            CString cell;
            cell.Format("P%d=%s", n++, t.AnalyticCode == term ? "X~" : "~");
            table += cell;
        }
        Put(q, "_Table", table);
        for (const char* name : {"SubDeal", "SubDeal2", "DateApp", "NumApp"})
            Put(q, name, "");
    }
    for (const char* name : {"AppToDoc1", "AppToDoc2", "AppToDoc3"})
        Put(q, name, "");
    const CString numApp = Text(q, "NumApp");
    if (!numExtDeed.IsEmpty() || !numApp.IsEmpty() || !changePerson.IsEmpty()) {
        Put(q, "AppString", "Приложения:");
        int line = 0;
        // Counts the line before storing it, so the texts below number themselves with line + 1.
        // The contract becomes "1." in AppToDoc1 and the change of persons "2." in AppToDoc2;
        // lines past the third would be dropped.
        auto add = [&](const CString& text) {
            ++line;
            if (line <= 3) {
                char name[24];
                std::snprintf(name, sizeof name, "AppToDoc%d", line);
                Put(q, name, text);
            }
        };
        if (!numExtDeed.IsEmpty()) {
            CString l;
            l.Format("%d. Внешнеторговый договор от %s № %s", line + 1, dateExtDeed.GetString(),
                     numExtDeed.GetString());
            if (bank == 7 && term >= 0) {
                CString code;
                code.Format("\r\n    (код срока  внешнеторговой  операции: %ld)", term);
                l += code;
            }
            add(l);
        }
        if (!changePerson.IsEmpty()) {
            CString l;
            l.Format("%d. Документы, в соответствии с которыми осуществлена перемена лиц в обязательстве %s",
                     line + 1, changePerson.GetString());
            add(l);
        }
    }
    // Values other than 0 and 1, including the -1 of an absent parameter, print as nothing.
    Put(q, "StoimostPr", stoimost == 0 ? "общей стоимостью" : stoimost == 1 ? "ориентировочной стоимостью" : "");
    // Compares only the first eight characters, so the ending of the word does not matter; other
    // texts count as re-registration.
    Put(q, "PPRegRereg", regOrRereg.Left(8) == "зарегист" ? "регистрацию" : "перерегистрацию");
    if (bank == 11 && fullPath.IsEmpty()) Put(q, "FileSize", "");
    if (bank == 2) Put(q, "NerezidentNum", "");
    return 1;
}

// Both outputs may be null, in which case locals take their place. They are set to -1 before the
// null query is refused, and page stays -1 because the rules report only a control.
int CheckDeal(sQuery* query, CWnd* parent, int* control, int* page) {
    int ignoredControl = 0, ignoredPage = 0;
    if (!control) control = &ignoredControl;
    if (!page) page = &ignoredPage;
    const bool entryCall = *control == 0;
    *control = -1;
    *page = -1;
    if (!query) return -11;
    return orn::checkmsg::Guard(kPlace, -11, [&] {
        CModuleResourceManage resources(Instance());
        CWaitCursor wait;
        return CheckRules(*query, parent, control, entryCall);
    });
}

} // namespace yaldrune
