/*
 * Checks a currency payment order and completes it in place. CheckCurrencyOrder runs one Checker
 * over the caller's query: Run reads the parameters into fields through Scan, then applies its
 * rules in a fixed order, where later rules rely on values that earlier ones filled in. A rule
 * that fails shows its message, may name the control at fault and throws Refusal, which becomes
 * kRefused; changes already written to the query stay there. An order that passes them all goes to
 * Vistorel for the last word. The functions after the class supply captions, bank numbers, the
 * payer's IBAN, amount texts and the kind of a bank code; the order's type and the outside
 * directories are loaded once and shared by later checks.
 */
#include "check.h"

#include <cmath>
#include <exception>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "analyticchoice.h"
#include "classloader.h"
#include "controls/plovent/xcontrols_text.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/checkmsgbox.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "outside/iverwold/iverwold.h"
#include "outside/jentravel/jentravel.h"
#include "outside/vistorel/vistorel.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "plugrows.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/ui/driver.h"
#include "plugins/payments/common/paycommon.h"
#include "querytype.h"
#include "squery.h"
#include "textfuncs.h"
#include "core/tevrand/ibanfunc.h"
#include "waitcursor.h"

using CLIENT_SQUERY::sQuery;

namespace mordavine {

HINSTANCE Instance();

namespace {

// Takes three strings in this order: caption, parameter name, document number. StyleA passes the
// same three to a format given in its place, so such a format must keep their order.
constexpr const char* kParamFormat =
    "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\r\nДокумент № %s.";
// Capital Latin letters and digits only: a small letter or a blank in a bank code or an account
// already counts as a foreign character.
constexpr const char* kSetA = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr const char* kSetS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/-?: ().,'+{}";
// In capitals because Completions looks for it in a purpose it has first put through Upper. The
// blank at the end is part of the mark and is cut out with it.
constexpr const char* kGarant = "(ГАРАНТИРОВАННЫЙ ПЛАТЕЖ) ";

void Log(const char* place, const char* text) {
    CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), place, text);
}

// Reads the leading number and ignores what follows: "12x" gives 12, while an empty text or one
// without digits gives 0. Where 0 and "not given" differ, callers test for empty first.
long Num(const CString& text) {
    return std::strtol(text.GetString(), nullptr, 10);
}

// Compares whole texts, so "01" does not match "1".
bool OneOf(const CString& v, std::initializer_list<const char*> values) {
    for (const char* x : values)
        if (v == x) return true;
    return false;
}

// Amounts compared as the bank prints them.
bool IsZero(double a) {
    return CompareAmounts(a, 0.0) == 0;
}

CString Upper(const CString& text) {
    // MakeUpperCyr changes its buffer in place, so it works on a copy and the caller's text stays
    // as it was.
    std::string buffer(text.GetString());
    buffer.push_back('\0');
    MakeUpperCyr(buffer.data());
    return CString(buffer.c_str());
}

// A text read as a date of the default layout: an empty text is the empty
// date; readable set to false when the text is no date.
Date ReadDate(const CString& text, bool* readable) {
    if (readable) *readable = true;
    // Trim also changes the string it is called on, hence the copy. A text of blanks alone counts
    // as empty.
    if (CString(text).Trim().IsEmpty()) return Date(0L);
    try {
        return Date(text.GetString(), Date::GetFormat());
    } catch (...) {
        if (readable) *readable = false;
        return Date(0L);
    }
}

// Empty and unreadable texts both give 0, and only the readable flag tells them apart. Scan asks
// for the flag for PS_Sum alone, so in 005 and AmConv a text that is no amount counts as an amount
// not given.
double ReadAmount(const CString& text, bool* readable = nullptr) {
    if (readable) *readable = true;
    if (CString(text).Trim().IsEmpty()) return 0;
    try {
        return Money(text.GetString()).ToDouble();
    } catch (...) {
        if (readable) *readable = false;
        return 0;
    }
}

// The outside bank directories, loaded once for the process.
struct Directories {
    CClassLoader swift, russian;
    bool loaded = false;
};
Directories& Dirs() {
    static Directories d;
    if (!d.loaded) {
        // Set before the loading, so a directory that could not be loaded is not tried again in
        // this process. ClassifyBankCode tests what Get returns and skips a directory it did not
        // get.
        d.loaded = true;
        d.russian.LoadClass("CStdRUSBicForms", "Jentravel.dll");
        d.swift.LoadClass("CStdSWIFTForms", "Iverwold.dll");
    }
    return d;
}

// ------------------------------------------------------------------ the check

// One run of the check over a query record.
struct Refusal {};

// Works directly on the caller's query: entries holds pointers into q.InputParams, so no parameter
// may be added or removed while a Checker is in use. Its methods change values only. The fields
// are filled by Run and Scan, so one object serves one run.
class Checker {
public:
    Checker(sQuery& q, CWnd* window, int* controlId, int flag)
        : q(q), wnd(window), controlId(controlId), flag(flag) {}
    long Run();

private:
    // Finds nothing until Scan has filled entries. A null result means the order has no such
    // parameter, which is not the same as having it empty.
    sInputParam* Entry(const char* name) {
        auto it = entries.find(name);
        return it == entries.end() ? nullptr : it->second;
    }
    // Gives an empty text for an absent parameter as well as for an empty one; rules that must
    // tell the two apart ask Entry.
    CString Val(const char* name) {
        sInputParam* e = Entry(name);
        return e ? e->Value : CString();
    }
    // A value of blanks alone counts as given.
    bool Given(const char* name) { return !Val(name).IsEmpty(); }
    // Does nothing when the order lacks the parameter, so rules can write without asking first. It
    // does not touch the fields read from the parameters: a rule that clears SrokPlt or PS_Sum has
    // to reset execution or pspSum itself.
    void Write(const char* name, const CString& value) {
        if (sInputParam* e = Entry(name)) e->Value = value;
    }
    void SetControl(int id) {
        if (controlId) *controlId = id;
    }
    HWND Hwnd() const { return wnd ? wnd->GetSafeHwnd() : nullptr; }

    // Style A: the parameter at fault in the message format.
    [[noreturn]] void StyleA(const char* name, int control, const char* format = nullptr) {
        // Control 0 means the rule has no control to name, and the caller's *controlId keeps its
        // value.
        if (control) SetControl(control);
        CString t;
        t.Format(format ? format : kParamFormat, ParamCaption(name).GetString(), name, number.GetString());
        ::MessageBox(Hwnd(), t, "Проверка параметров", MB_OK | MB_ICONWARNING);
        throw Refusal{};
    }
    // Style B: a text of the rule's own.
    [[noreturn]] void StyleB(const CString& text, int control) {
        if (control) SetControl(control);
        // An empty text refuses the order without showing a box.
        if (!text.IsEmpty()) ::MessageBox(Hwnd(), text, "Сообщение", MB_OK | MB_ICONWARNING);
        throw Refusal{};
    }
    // Style C: its own box.
    [[noreturn]] void StyleC(const CString& text, const char* caption, UINT icon, int control) {
        ::MessageBox(Hwnd(), text, caption, MB_OK | icon);
        if (control) SetControl(control);
        throw Refusal{};
    }

    void FixedValues();
    void Scan();
    bool Clean(sInputParam& e, const char* set, bool replace);
    void Entrepreneur();
    void BankTypesEdition8();
    void BankTypeEdition7();
    void Completions();
    void PassportField();
    void PaymentDetails();

    sQuery& q;
    CWnd* wnd;
    int* controlId;
    // With 0, Entrepreneur refuses at the first gap, and PSPField and PltDetail are built from
    // nothing. With 1, missing bank types are derived from the bank code, and RefSalaryID and
    // DopParam are emptied. Any value but 0 lets Entrepreneur offer the data of the organisation's
    // passport.
    int flag;
    int bankNo = 0, passportBankNo = 0, firmBankNo = 0;
    // Set when the user ticks the box in Clean's question; from then on this run replaces
    // characters without asking. A new check starts with it off.
    bool autoReplace = false;
    CString number, suffix;
    // Points at the values in q.InputParams by name. If a name occurs twice, the last one is the
    // one the rules see.
    std::map<std::string, sInputParam*> entries;
    Date date{0L}, execution{0L};
    bool dateUnreadable = false;
    long currency = 0, convCurrency = 0;
    double amount = 0, convAmount = 0, rate = 0, pspSum = 0;
    // In both, -1 means not given, which differs from a given 0: Conv 0 is an order without
    // conversion and 1 an order with it.
    long conv = -1, pspCurr = -1;
    // 1 for an entrepreneur, 0 for not, -1 while unknown. Rules compare it with 1, so an unknown
    // flag is handled like 0.
    int isFiz = -1;
    IBAN payer;
};

// Returns true when the value fits the set, or when the user agreed to have it corrected; after a
// No the value is unchanged and Scan refuses the order. With replace, foreign characters become
// blanks and the length stays; without it they are dropped. Against kSetA, "AB-12" becomes "AB 12"
// in the first case and "AB12" in the second.
bool Checker::Clean(sInputParam& e, const char* set, bool replace) {
    const char* v = e.Value.GetString();
    // Will point into e.Value's own buffer, so the character has to go into the message before
    // e.Value is assigned anew.
    const char* bad = nullptr;
    for (const char* p = v; *p; ++p)
        if (!std::strchr(set, *p)) {
            bad = p;
            break;
        }
    if (!bad) return true;
    const CString caption = ParamCaption(e.Name);
    CString text;
    if (replace) {
        if (!autoReplace) {
            text.Format(LoadModuleString(10).GetString(), caption.GetString(), e.Name, *bad,
                        number.GetString());
            int checked = 0;
            const CString checkText = LoadModuleString(11);
            // -1: the box waits for the user (0 would answer Yes by itself at once).
            const int answer = StdCheckMessageBox(wnd, text, "Предупреждение", MB_YESNO | MB_ICONWARNING,
                                                  checkText, &checked, -1);
            // Kept whatever the answer, but it matters only after a Yes, since a No ends the run.
            autoReplace = checked != 0;
            if (answer != IDYES) return false;
        }
        CString cleaned = e.Value;
        for (int i = 0; i < cleaned.GetLength(); ++i)
            if (!std::strchr(set, cleaned[i])) cleaned.SetAt(i, ' ');
        e.Value = cleaned;
    } else {
        // autoReplace is not consulted here: dropping characters shifts the rest of the account to
        // the left, so each such account brings up its own question.
        text.Format(LoadModuleString(12).GetString(), caption.GetString(), e.Name, *bad, number.GetString());
        if (::MessageBox(Hwnd(), text, "Предупреждение", MB_YESNO | MB_ICONWARNING) != IDYES) return false;
        CString cleaned;
        for (int i = 0; i < e.Value.GetLength(); ++i)
            if (std::strchr(set, e.Value[i])) cleaned += e.Value[i];
        e.Value = cleaned;
    }
    return true;
}

void Checker::FixedValues() {
    // Goes through the parameters itself, because entries is still empty before Scan and Write
    // would find nothing. NPI and CPI are set whatever they held, while Version is filled only
    // when empty.
    for (sInputParam& p : q.InputParams) {
        if (!std::strcmp(p.Name, "NPI")) p.Value = "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ";
        if (!std::strcmp(p.Name, "CPI")) p.Value = "0401600031";
        if (!std::strcmp(p.Name, "Version") && p.Value.IsEmpty()) p.Value = "4";
    }
}

// Takes the parameters in the order they stand in the query, so a question from Clean shows the
// document number only if Number came before the field in question. It needs passportBankNo, which
// Run must set beforehand.
void Checker::Scan() {
    // Results of an earlier check must not survive into this one. Completions refills I32 and M05
    // when there is no conversion, DOC for an entrepreneur, and Address.
    static const char* const kEmptied[] = {"I32", "M05", "DOC", "Address", "CBU", "CBU2"};
    for (sInputParam& e : q.InputParams) {
        const std::string name = e.Name;
        entries[name] = &e;
        for (const char* n : kEmptied)
            if (name == n) e.Value.Empty();
        if (name == "Number") {
            number = e.Value;
            if (!number.IsEmpty()) suffix.Format("\r\nПлатежное поручение № %s", number.GetString());
        } else if (name == "Date") {
            bool readable = true;
            date = ReadDate(e.Value, &readable);
            // Only remembered here. Run refuses the order once the number has been checked, so the
            // message can name the document.
            dateUnreadable = !readable;
            if (!readable) Log("CheckQueryInternal", "Ошибка при преобразовании параметра в тип Date");
        } else if (name == "SrokPlt") {
            bool readable = true;
            // A text that is no date leaves the empty date, and the rules for the execution date
            // then treat it as not given; only the log tells of it.
            execution = ReadDate(e.Value, &readable);
            if (!readable) Log("CheckQueryInternal", "Ошибка при преобразовании параметра в тип Date");
        } else if (name == "026") {
            currency = Num(e.Value);
        } else if (name == "005") {
            amount = ReadAmount(e.Value);
        } else if (name == "Conv") {
            conv = e.Value.IsEmpty() ? -1 : Num(e.Value);
        } else if (name == "AmConv") {
            convAmount = ReadAmount(e.Value);
        } else if (name == "CurrConv") {
            convCurrency = Num(e.Value);
        } else if (name == "Course") {
            // A text that is no number gives 0, which MakeAmountTexts takes as no agreed rate.
            rate = std::strtod(e.Value.GetString(), nullptr);
        } else if (name == "BankCode" || name == "CorrBankCode" || name == "UNNRec") {
            // The beneficiary's number may hold small letters, blanks and punctuation, the bank
            // codes may not. Blanks left at the end by the replacement are then trimmed: a bank
            // code "ABC12-" becomes "ABC12 " and then "ABC12".
            if (!Clean(e, name == "UNNRec" ? kSetS : kSetA, true)) throw Refusal{};
            e.Value.TrimRight();
        } else if (name == "AccRec" || name == "CorrAcc") {
            if (!Clean(e, kSetA, false)) throw Refusal{};
        } else if (name == "PN1" || name == "PN2" || name == "PSPDate") {
            // With PN1 and PN2 emptied, PassportField can build its number from PSPNum3 alone.
            if (passportBankNo == 2) e.Value.Empty();
        } else if (name == "PS_Sum") {
            bool readable = true;
            // An unreadable sum counts as 0 and is left out of PSPField.
            pspSum = ReadAmount(e.Value, &readable);
            if (!readable)
                Log("CValPlatDialog::CheckQueryInternal", "Ошибка при преобразовании параметра в тип Money");
        } else if (name == "PSPCurr") {
            pspCurr = e.Value.IsEmpty() ? -1 : Num(e.Value);
        } else if (name == "IsFiz") {
            // Anything but an exact "0" or "1" is unknown and lets Run take the flag from the
            // bank's setting.
            isFiz = e.Value == "0" ? 0 : e.Value == "1" ? 1 : -1;
        } else if (name == "RefSalaryID" || name == "DopParam") {
            if (flag == 1) e.Value.Empty();
        }
    }
}

// E1 to E3: the entrepreneur's address and identity document.
void Checker::Entrepreneur() {
    // Bank number 8 keeps no such data: Completions empties NameAdr for it.
    if (isFiz != 1 || passportBankNo == 8) return;
    auto lettersDigits = [](const CString& t) {
        for (int i = 0; i < t.GetLength(); ++i) {
            const unsigned char c = static_cast<unsigned char>(t[i]);
            if (!std::strchr(kSetA, c) && c > 49) return false;
            if (c == 0) return false;
        }
        return true;
    };
    // Two capital Latin letters and seven digits, nine characters in all: "AB1234567" passes,
    // "Ab1234567" and "AB123456" do not.
    auto fixedFormat = [](const CString& t) {
        if (t.GetLength() != 9) return false;
        for (int i = 0; i < 9; ++i) {
            const char c = t[i];
            if (i < 2 ? !(c >= 'A' && c <= 'Z') : !(c >= '0' && c <= '9')) return false;
        }
        return true;
    };
    // Worked out from the type as the order came in. Once the passport's data has been written it
    // may be out of date, which is why t36 is worked out again below.
    const bool type36 = Num(Val("PassT")) == 3 || Num(Val("PassT")) == 6;
    if (flag == 0) {
        if (!Given("NameAdr")) StyleA("NameAdr", 1132);
        // A type of 0 or a text without a number counts as missing, just like an empty one.
        if (!Given("PassT") || Num(Val("PassT")) <= 0) StyleA("PassT", 0);
        if (!Given("PassN")) StyleA("PassN", 0);
        if (!Given("PassDate")) StyleA("PassDate", 0);
        if (!Given("PassDep")) StyleA("PassDep", 0);
        if (passportBankNo == 17) {
            if (type36 && !fixedFormat(Val("PassN")))
                StyleC("Значение поля \"Паспортные данные ИП, Документ (серия и номер)\"\r\nдолжно быть "
                       "следующего "
                       "формата:\r\n\r\nCCNNNNNNN, где CC - латинские буквы в верхнем регистре, NNNNNNN - 7 "
                       "цифр.",
                       "Проверка", MB_ICONWARNING, 0);
            if (!type36 && !lettersDigits(Val("PassN"))) {
                CString t;
                t.Format("Значение поля \"%s\"\r\n%s.", "Паспортные данные ИП, Документ (серия и номер)",
                         "должно состоять только из латинских букв и цифр");
                StyleC(t, "Проверка", MB_ICONWARNING, 0);
            }
            if (type36 && !Given("PassIdent")) StyleA("PassIdent", 0);
        }
        // With flag 0 nothing is filled in, and the type is not looked up in dictionary 480.
        return;
    }
    // E2: every gap listed, with the offer to fill them from the passport.
    CString items;
    auto item = [&](const char* name) { items += " - " + ParamCaption(name) + " (" + name + ")\n"; };
    if (!Given("NameAdr")) item("NameAdr");
    if (!Given("PassT") || Num(Val("PassT")) <= 0) item("PassT");
    if (!Given("PassN")) item("PassN");
    if (!Given("PassDate")) item("PassDate");
    if (!Given("PassDep")) item("PassDep");
    // The form of the number is judged only when there is one; an empty PassN is already on the
    // list.
    if (passportBankNo == 17 && Given("PassN")) {
        const CString n = Val("PassN");
        if (type36) {
            if (n.GetLength() != 9) {
                item("PassN");
            } else {
                const bool l0 = n[0] >= 'A' && n[0] <= 'Z', l1 = n[1] >= 'A' && n[1] <= 'Z';
                if (!l0 || !l1) {
                    item("PassN");
                } else {
                    for (int i = 2; i < 9; ++i)
                        if (n[i] < '0' || n[i] > '9') item("PassN");
                }
            }
        } else if (!lettersDigits(n)) {
            item("PassN");
        }
    }
    if (passportBankNo == 17 && type36 && !Given("PassIdent")) item("PassIdent");
    if (!items.IsEmpty()) {
        const CString question =
            "Не заданы следующие параметры для ИП:\n" + items +
            "\nЗаполнить адрес плательщика и реквизиты документа, удостоверяющего личность ИП, "
            "данными из паспорта организации?";
        if (::MessageBox(Hwnd(), question, "Проверка параметров", MB_YESNO | MB_ICONWARNING) != IDYES)
            throw Refusal{};
        auto setting = [](long code) {
            // Zeroed, so a setting that writes nothing into the buffer reads as an empty text.
            char buffer[256] = {};
            GetBankSetting(code, buffer, MainConnection);
            return CString(buffer);
        };
        auto cut = [](const CString& text, const char* name) {
            // A declared length of 0 means no limit is known, and the text is taken whole.
            const long n = DeclaredLength(name);
            return Upper(n > 0 ? text.Left(static_cast<int>(n)) : text);
        };
        // All six fields are written, including those the user had filled, so the order does not
        // mix two identity documents.
        Write("NameAdr", cut(GetPassport()->Adress, "NameAdr"));
        Write("PassT", setting(16));
        Write("PassN", setting(17));
        Write("PassDate", setting(18));
        Write("PassDep", cut(setting(11), "PassDep"));
        Write("PassIdent", setting(19));
        // PassT may just have been replaced, and the need for PassIdent depends on the new type.
        const bool t36 = Num(Val("PassT")) == 3 || Num(Val("PassT")) == 6;
        if (!Given("PassT") || !Given("PassN") || !Given("PassDate") || !Given("PassDep") ||
            (passportBankNo == 17 && t36 && !Given("PassIdent")))
            StyleC("В паспорте организации отсутствуют реквизиты документа, удостоверяющего личность "
                   "ИП.\nНеобходимо "
                   "заполнить данные поля!",
                   "Проверка параметров", MB_ICONWARNING, 0);
    }
    // E3: the type must be one of dictionary 480.
    std::vector<sAnalytic> types;
    LoadAnalyticNames(types, 480, MainConnection, 1);
    if (!FindRecordByCode(types, Num(Val("PassT"))))
        StyleA(
            "PassT", 0,
            "Параметр \"%s\" (%s) заполнен неверно.\r\nУказанное значение не найдено в справочнике 480.\r\n"
            "Документ № %s.");
}

// R4 with C5 and C6 (bank number 8).
void Checker::BankTypesEdition8() {
    auto box = [&](const CString& text, int control) {
        StyleC(text, "Проверка параметров", MB_ICONWARNING, control);
    };
    // ClassifyBankCode gives -1 for a code found in no directory; here that becomes type 4, next
    // to 1 to 3 for the three directories.
    auto typeText = [](int type) {
        CString t;
        t.Format("%d", type == -1 ? 4 : type);
        return t;
    };
    if (flag == 1 && Given("CorrBankCode") && !Given("TypeBankCorr"))
        Write("TypeBankCorr", typeText(ClassifyBankCode(Val("CorrBankCode"))));
    CString t;
    // A correspondent bank is optional, so its type is demanded only with its code. The
    // beneficiary's bank type below is demanded in every case.
    if (Given("CorrBankCode") && !OneOf(Val("TypeBankCorr"), {"1", "2", "3", "4"})) {
        t.Format("Параметр \"Тип банка-корреспондента\" (TypeBankCorr) не задан либо выбрано некорректное "
                 "значение.\r\nДокумент № %s.",
                 number.GetString());
        box(t, 21047);
    }
    if (flag == 1 && Given("BankCode") && !Given("TypeBank"))
        Write("TypeBank", typeText(ClassifyBankCode(Val("BankCode"))));
    if (!OneOf(Val("TypeBank"), {"1", "2", "3", "4"})) {
        t.Format(
            "Параметр \"Тип банка получателя\" (TypeBank) не задан либо выбрано некорректное значение.\r\n"
            "Документ № %s.",
            number.GetString());
        box(t, 21049);
    }
    // Type 4 stands for a bank outside the directories and has nothing to be compared with. The
    // other types must equal what ClassifyBankCode finds, and it stops at its first match: a code
    // listed in the first directory does not pass as type 3, even if the SWIFT directory has it
    // too.
    const long corrType = Num(Val("TypeBankCorr"));
    if (corrType != 4 && Given("CorrBankCode") && ClassifyBankCode(Val("CorrBankCode")) != corrType) {
        t.Format("Код банка-корреспондента (CorrBankCode) не найден в справочнике \"%s\".\r\nДокумент № %s.",
                 DirectoryName(static_cast<int>(corrType)), number.GetString());
        box(t, 21047);
    }
    const long bankType = Num(Val("TypeBank"));
    // An empty code classifies as -1, so types 1 to 3 are refused here without a separate test.
    // Only type 4 needs the loop below to ask for the code and the name.
    if (bankType != 4 && ClassifyBankCode(Val("BankCode")) != bankType) {
        t.Format("Код банка получателя (BankCode) не найден в справочнике \"%s\".\r\nДокумент № %s.",
                 DirectoryName(static_cast<int>(bankType)), number.GetString());
        box(t, 21049);
    }
    for (const char* name : {"BankCode", "BankName"})
        if (bankType == 4 && !Given(name)) {
            t.Format(kParamFormat, ParamCaption(name).GetString(), name, number.GetString());
            box(t, std::strcmp(name, "BankCode") == 0 ? 21028 : 21004);
        }
    // C6: the purpose's continuation joins the purpose.
    if (Entry("OrderOfPayment") && Given("OrderOfPayment2")) {
        CString joined = Val("OrderOfPayment") + Val("OrderOfPayment2");
        // Emptied once it has been joined, or the next check of the same order would append it a
        // second time.
        Write("OrderOfPayment2", "");
        const long limit = DeclaredLength("OrderOfPayment");
        // Too long a purpose is cut at its end after a notice, not refused. A limit of 0 means the
        // length is not declared, and nothing is cut.
        if (limit > 0 && joined.GetLength() > limit) {
            ::MessageBox(Hwnd(),
                         "Параметр \"Назначение платежа\"(OrderOfPayment) имеет длину больше допустимой и "
                         "будет обрезан",
                         "Внимание", MB_OK | MB_ICONWARNING);
            joined = joined.Left(static_cast<int>(limit));
        }
        Write("OrderOfPayment", joined);
    }
}

// R5 (bank number 7).
void Checker::BankTypeEdition7() {
    // This bank number knows three types only, so a code found in no directory becomes 3 here and
    // not 4. A type that was already given is left alone.
    if (flag == 1 && Given("BankCode") && !Given("TypeBank")) {
        const int type = ClassifyBankCode(Val("BankCode"));
        CString t;
        t.Format("%d", type == -1 ? 3 : type);
        Write("TypeBank", t);
    }
    CString t;
    if (!OneOf(Val("TypeBank"), {"1", "2", "3"})) {
        t.Format(
            "Параметр \"Тип банка получателя\" (TypeBank) не задан либо выбрано некорректное значение.\r\n"
            "Документ № %s.",
            number.GetString());
        StyleC(t, "Проверка параметров", MB_ICONWARNING, 21049);
    }
    // Only type 1 is compared with the directory; types 2 and 3 are taken as given.
    if (Val("TypeBank") == "1" && ClassifyBankCode(Val("BankCode")) != 1) {
        t.Format("Параметр \"Код банка получателя\" (BankCode) не найден в справочнике "
                 "\"Банки\".\r\nДокумент № %s.",
                 number.GetString());
        StyleC(t, "Проверка параметров", MB_ICONWARNING, 21050);
    }
}

// C10: the deal passport field.
void Checker::PassportField() {
    if (!Entry("PSPField")) return;
    // With another flag the text already there stays, unless the number below leads to a new one.
    if (flag == 0) Write("PSPField", "");
    const CString pn1 = Val("PN1"), pn2 = Val("PN2"), num3 = Val("PSPNum3"), pspDate = Val("PSPDate");
    // Needs either both halves, PN1 and PN2, or PSPNum3; the halves win when both forms are given.
    // PN1 "12", PN2 "5", PSPDate "010224", a sum of 1500 and a currency whose ISO code is USD give
    // the date 1 February 2024 in the default layout, followed by "N 12/5 - 1500.00 USD".
    if ((!pn1.IsEmpty() && !pn2.IsEmpty()) || !num3.IsEmpty()) {
        CString numberText;
        if (!pn1.IsEmpty() && !pn2.IsEmpty())
            numberText.Format("N %s/%s", pn1.GetString(), pn2.GetString());
        else
            numberText = num3;
        bool set = true;
        CString field;
        // Six characters are read as day, month and two-digit year, the year counted from 2000.
        if (pspDate.GetLength() == 6) {
            try {
                const int d = std::atoi(pspDate.Left(2).GetString()),
                          m = std::atoi(pspDate.Mid(2, 2).GetString()),
                          y = std::atoi(pspDate.Mid(4, 2).GetString());
                Date when(static_cast<unsigned char>(d), static_cast<unsigned char>(m), 2000 + y);
                char text[Date::StrSize] = {};
                when.ToStr(text, Date::GetFormat());
                field.Format("%s %s", text, numberText.GetString());
            } catch (...) {
                Log("CheckQuery", "Ошибка при преобразовании параметра в тип Date");
                // Digits that make no valid date leave the number standing without one.
                field = numberText;
            }
        } else if (pspDate.IsEmpty()) {
            field = numberText;
        } else {
            // A date of any other length leaves PSPField as it stands, with no new text.
            set = false;
        }
        if (set) {
            CString tail;
            if (!IsZero(pspSum)) tail.Format(" - %.2lf", pspSum);
            field += tail;
            if (pspCurr != -1 && pspCurr != 0) field += " " + CurrencyIso(pspCurr);
            // The free text goes last, behind "; ".
            if (Given("PSPField2")) field += "; " + Val("PSPField2");
            Write("PSPField", field);
        }
    }
    // Comes last so that the text for an unregistered deal replaces whatever was built above.
    if (Val("PSPNoReg") == "1") Write("PSPField", LoadModuleString(2015));
}

// C11: the payment details.
void Checker::PaymentDetails() {
    if (!Entry("PltDetail")) return;
    // With another flag the text already there is kept in front of the new tail, unless an
    // execution date takes its place.
    if (flag == 0) Write("PltDetail", "");
    CString detail = Val("PltDetail");
    // The execution date is named only when it is given and differs from the document's own. The
    // blank at the end of the text parts it from the tail.
    if (execution.ToLong() != 0 && execution.ToLong() != date.ToLong()) {
        char text[Date::StrSize] = {};
        execution.ToStr(text, DATE_DDMMYYYY);
        detail.Format("Дата исполнения %s ", text);
    }
    CString tail;
    // This bank number gets plain text: CO, PltDetail1 and PltDetail2, with a separator put in
    // only where something stands before it.
    if (bankNo == 8) {
        tail = Val("CO");
        if (Given("PltDetail1")) tail += (tail.IsEmpty() ? "" : " ") + Val("PltDetail1");
        if (Given("PltDetail2")) tail += (tail.IsEmpty() ? "" : "; ") + Val("PltDetail2");
    } else {
        // For the others, five codes joined by dashes, with "x" for a missing one and the last
        // four padded to three digits. CO "12", PCurr "840", no PDC, PTC "5" and PCC "7" give
        // "12-840-x-005-007".
        tail = Given("CO") ? Val("CO") + "-" : CString("x-");
        for (const char* name : {"PCurr", "PDC", "PTC"}) {
            CString part;
            if (Given(name))
                part.Format("%03ld-", Num(Val(name)));
            else
                part = "x-";
            tail += part;
        }
        CString last;
        if (Given("PCC"))
            last.Format("%03ld", Num(Val("PCC")));
        else
            last = "x";
        tail += last;
        if (Given("PltDetail2")) tail += "; " + Val("PltDetail2");
        // Five placeholders and nothing else say nothing, so they are dropped. With PltDetail2
        // behind them the tail is no longer equal to this text, and the placeholders stay.
        if (tail == "x-x-x-x-x") tail.Empty();
    }
    Write("PltDetail", detail + tail);
}

// C7 to C17 and the rules R12 to R18 between them, in their order.
void Checker::Completions() {
    CString t;
    // R12, payer's UNP (bank number 7).
    if (bankNo == 7) {
        char setting[256] = {};
        GetBankSetting(12, setting, MainConnection);
        const CString unp = Val("UNNSend");
        // A number of 0 counts as not given.
        const bool none = unp.IsEmpty() || Num(unp) == 0;
        // Setting 2 makes the payer's number optional: a missing one is written as empty. With
        // other settings it is required. A number that is given must pass CheckUNN either way.
        if (std::atol(setting) == 2) {
            if (none)
                Write("UNNSend", "");
            else if (CheckUNN(unp.GetString(), MainConnection) != 1)
                StyleB("Параметр \"УНП\" (UNNSend) задан неверно!", 0);
        } else if (none) {
            StyleB("Параметр \"УНП\" (UNNSend) не задан!", 0);
        } else if (CheckUNN(unp.GetString(), MainConnection) != 1) {
            StyleB("Параметр \"УНП\" (UNNSend) задан неверно!", 0);
        }
    }
    // R13, execution date.
    if (Entry("SrokPlt")) {
        // Parameter and field are cleared together: the comparison below and PaymentDetails read
        // execution, not SrokPlt.
        if (bankNo == 19) {
            Write("SrokPlt", "");
            execution = Date(0L);
        }
        if (execution.ToLong() != 0) {
            if (execution < date) {
                t.Format(LoadModuleString(2).GetString(), ParamCaption("SrokPlt").GetString(), "SrokPlt",
                         ParamCaption("Date").GetString(), "Date", number.GetString());
                StyleC(t, "Ошибка", MB_ICONERROR, 1017);
            }
            // The document date and the border itself are both allowed; only a date before the one
            // or after the other is refused.
            Date border = date;
            border += 10;
            if (execution > border) {
                t.Format(LoadModuleString(3).GetString(), ParamCaption("SrokPlt").GetString(), "SrokPlt",
                         number.GetString());
                StyleC(t, "Ошибка", MB_ICONERROR, 1017);
            }
        }
    }
    // R14, third party's UNP.
    if (Given("UNN2") && Val("UNN2") != "0" && CheckUNN(Val("UNN2").GetString(), MainConnection) == 0) {
        t.Format("Параметр \"%s\" (%s) содержит неверное значение.\r\nПлатежное поручение N %s",
                 ParamCaption("UNN2").GetString(), "UNN2", number.GetString());
        StyleC(t, "Ошибка", MB_ICONERROR, 1021);
    }
    // C7, payer's account.
    if (Entry("Acc") && Val("Acc").IsEmpty() && !payer.IsEmpty()) {
        // Reached only for an empty Acc; an account already in the order is not compared with the
        // payer's.
        char text[IBAN::TextSize + 1] = {};
        payer.Get(text, sizeof text, IBAN_STORED);
        Write("Acc", text);
    }
    // C8, amount texts.
    const sAmountTexts texts =
        MakeAmountTexts(currency, amount, static_cast<int>(conv), convCurrency, convAmount, rate, bankNo);
    // The full text goes in whole, the others are cut to fixed lengths. MakeAmountTexts leaves the
    // conversion texts empty unless Conv is 1, so writing them also wipes what an earlier check of
    // the order left there.
    Write("Info32", texts.full);
    Write("005S", texts.amountWords.Left(220));
    Write("026I", texts.currencyIso.Left(3));
    Write("026N", texts.currencyName.Left(50));
    Write("AmConvS", texts.convWords.Left(220));
    Write("CurrConvI", texts.convIso.Left(3));
    Write("CurrConvN", texts.convName.Left(50));
    Write("N_O", texts.conversion.Left(40));
    Write("EX_RULE", texts.rate.Left(220));
    // C9, I32 and M05 without conversion.
    if (conv == 0) {
        // For Conv 0 only. When Conv is 1 or not given, both fields stay empty as Scan left them.
        Write("I32", texts.currencyIso.Left(3));
        CString m05;
        // The national currency is printed without kopecks while IsDenomination gives 0: 1500
        // becomes "1500", where other amounts become "1500.00".
        if (currency == GetGlobalData()->NatCurrency && IsDenomination(MainConnection) == 0)
            m05.Format("%.0lf", amount);
        else
            m05.Format("%.2lf", amount);
        Write("M05", m05);
    }
    // R15, commission account.
    if (Given("AccComm")) {
        // The account must be readable as an IBAN and must also pass IsValid. The suffix adds the
        // document number and is empty when there is none.
        IBAN comm;
        if (comm.Set(Val("AccComm").GetString()) != 1 || comm.IsValid(1) != 1) {
            t.Format("Счет списания комиссии задан неверно либо неверный контрольный разряд!%s",
                     suffix.GetString());
            StyleC(t, "Ошибка", MB_ICONERROR, 0);
        }
    }
    // Both calls have to follow the execution date rule, which may reset execution, and Run's
    // rules for the deal passport, which may reset pspSum and pspCurr.
    PassportField();
    PaymentDetails();
    // C12, guaranteed payment (the entry-point check).
    if (Entry("GarantPlt") && controlId && *controlId == 0) {
        // This block runs only if the caller passed a control id holding 0. The value is still the
        // caller's own at this point, as every rule that sets it also ends the run.
        if (passportBankNo == 2) {
            bool found = false;
            sChoiceAnalytic code = GetChoiceAnalytic(571, 17, 3571, MainConnection);
            // The record is compared with the code and type asked for, so an answer for some other
            // entry does not count as found.
            found = code.AnalyticCode == 17 && code.AnalyticType == 571;
            // The mark survives only when all of these hold: an open entry, currency 840, a bank
            // of type 2 or 3, and charges marked in X.
            const bool keep = found && code.IsOpen && currency == 840 && OneOf(Val("TypeBank"), {"2", "3"}) &&
                              Val("X") == "X";
            if (!keep) {
                Write("GarantPlt", "0");
                const CString upper = Upper(Val("OrderOfPayment"));
                // If the mark is found, the whole purpose is written back in capitals, without the
                // mark. If it is not, the purpose keeps its own case.
                const int at = upper.Find(kGarant);
                if (at >= 0)
                    Write("OrderOfPayment",
                          upper.Left(at) + upper.Mid(at + static_cast<int>(std::strlen(kGarant))));
            }
        } else {
            // For other bank numbers the field is emptied, not set to "0".
            Write("GarantPlt", "");
        }
    }
    // C13, the document flag.
    if (isFiz == 1 && Entry("DOC")) {
        // One identity field is enough for the flag to be set.
        const bool none = !Given("PassT") && !Given("PassN") && !Given("PassIdent") && !Given("PassDate") &&
                          !Given("PassDep");
        Write("DOC", none ? "" : "DOC");
    }
    // C14, C15: addresses.
    if (passportBankNo == 8 && Entry("NameAdr")) Write("NameAdr", "");
    // The organisation's address in capitals; for an entrepreneur the field is left empty, as
    // NameAdr carries the address.
    if (Entry("Address")) Write("Address", isFiz == 1 ? CString() : Upper(GetPassport()->Adress));
    // R16, rouble transfers (bank number 7).
    if (bankNo == 7) {
        // Without conversion, currency 643 is refused when the account has 20 characters or any
        // correspondent detail is given. Otherwise it is refused when the conversion currency is
        // 643 and the account has 20 characters. A Conv that is not given falls under the second
        // case.
        const bool twenty = Val("AccRec").GetLength() == 20;
        const bool roubles =
            (conv == 0 && currency == 643 &&
             (twenty || Given("CorrAcc") || Given("CorrBankCode") || Given("CorrBenBank"))) ||
            (conv != 0 && convCurrency == 643 && twenty);
        if (roubles)
            StyleC(
                "Внимание! Вы совершаете перевод в российских рублях (643).\r\nПожалуйста, воспользуйтесь "
                "типом N "
                "49 - \"Сообщение Cindravel В Россию\" для перевода средств в российских рублях.\r\nДокумент "
                "сохранен не будет.",
                "Сообщение для клиентов банка \"МАРВОБАНК\"", MB_ICONWARNING, 0);
    }
    // C16, extra-charge texts.
    if (Entry("OPOROSz") && Entry("OUROURSz")) {
        // Each text brings its own blank, one behind and one in front, and is empty unless its
        // parameter is 1.
        Write("OUROURSz", Entry("OUROUR") && Num(Val("OUROUR")) == 1 ? "OUROUR " : "");
        Write("OPOROSz", Entry("OPORO") && Num(Val("OPORO")) == 1 ? " ОПОРО" : "");
    }
    // R17 with C17, R18 (bank number 17); C17 for the others.
    if (bankNo == 17) {
        if (Entry("AccCommCurr") && Entry("AccCommCurrSz")) {
            Write("AccCommCurrSz", "");
            // With flag 0 a commission account must have a currency code, and without an account
            // the code is dropped. With another flag nothing is demanded. The companion field
            // holds the code in brackets: "840" becomes "(840)".
            if (flag == 0) {
                if (Given("AccComm")) {
                    if (Num(Val("AccCommCurr")) <= 0)
                        StyleC("Пожалуйста введите код валюты счета для списания комиссии!", "Ошибка",
                               MB_ICONWARNING, 1016);
                    Write("AccCommCurrSz", "(" + Val("AccCommCurr") + ")");
                } else {
                    Write("AccCommCurr", "");
                    Write("AccCommCurrSz", "");
                }
            } else if (Given("AccCommCurr") && Num(Val("AccCommCurr")) > 0) {
                Write("AccCommCurrSz", "(" + Val("AccCommCurr") + ")");
            }
        } else if (Entry("AccCommCurrSz")) {
            Write("AccCommCurrSz", "");
        }
        const int type = ClassifyBankCode(Val("BankCode"));
        CString text;
        text.Format(
            "Параметр \"Тип банка получателя\" (TypeBank) не задан либо выбрано некорректное значение.\r\n"
            "Документ № %s.",
            number.GetString());
        // A code found in a directory settles the type and overwrites the one in the order. Only
        // for an unknown code does the given type count, and then it must be there and be one of 1
        // to 3.
        if (type == -1 && !Given("TypeBank")) StyleC(text, "Проверка параметров", MB_ICONWARNING, 21049);
        if (type != -1) {
            CString v;
            v.Format("%d", type);
            Write("TypeBank", v);
        }
        if (Given("TypeBank") && !OneOf(Val("TypeBank"), {"1", "2", "3"}))
            StyleC(text, "Проверка параметров", MB_ICONWARNING, 21049);
    } else {
        // Other bank numbers do not use the commission's currency, so whatever was entered is
        // removed.
        Write("AccCommCurr", "");
        Write("AccCommCurrSz", "");
    }
}

long Checker::Run() {
    // The three numbers come from different sources and may differ, so a rule must keep testing
    // the one it names. They are set first because Scan and the rules after it depend on them.
    bankNo = FormBankNo();
    passportBankNo = PassportBankNo();
    firmBankNo = FirmBankNo();
    FixedValues();
    OrderType();
    // The null says that the account's currency is not wanted, which spares the look-up for it.
    payer = PayerIban(q.Account, nullptr);
    Scan();
    // C3, the entrepreneur flag from the bank's settings.
    if (isFiz == -1 && Entry("IsFiz")) {
        // An empty setting leaves the flag unknown and the parameter as it was.
        char setting[256] = {};
        GetBankSetting(9, setting, MainConnection);
        if (setting[0]) {
            isFiz = std::atoi(setting);
            Write("IsFiz", setting);
        }
    }
    // R1, today's date (bank number 19).
    if (bankNo == 19) {
        Date today;
        today.SetCurrent();
        // Drops the time of day, so that days are compared. An empty or unreadable document date
        // is the date 0 and is refused here too.
        today.ResetZeroTime();
        if (date.ToLong() != today.ToLong())
            StyleC("Платежное поручение может иметь только сегодняшнюю дату!", "Сообщение", MB_ICONWARNING,
                   21016);
    }
    // C4, a deal passport without its number (bank number 2).
    if (bankNo == 2 && !Given("PSPNum3")) {
        // The fields are reset along with the parameters, because PassportField builds its text
        // from pspSum and pspCurr.
        Write("PS_Sum", "");
        pspSum = 0;
        Write("PSPCurr", "");
        pspCurr = -1;
        Write("PltDetail2", "");
    }
    // R2, number.
    number.TrimRight();
    // Trimming comes first, so a number of blanks alone is refused as missing. The trimmed copy
    // serves the messages; the parameter itself is not rewritten.
    if (number.IsEmpty()) StyleA("Number", 21015);
    // Bank number 7 does not take a slash in the number, and 13 does not take a dot. The position
    // in the message counts from 1: for "12/5" it is 3.
    for (const auto& [edition, bad] : {std::pair{7, '/'}, std::pair{13, '.'}})
        if (bankNo == edition && number.Find(bad) >= 0) {
            SetControl(21015);
            CString t;
            t.Format(LoadModuleString(4).GetString(), ParamCaption("Number").GetString(), "Number", bad,
                     number.Find(bad) + 1, number.GetString());
            ::MessageBox(Hwnd(), t, "Проверка параметров", MB_OK | MB_ICONWARNING);
            throw Refusal{};
        }
    // A document date that is given but no date is refused, not checked as undated.
    if (dateUnreadable) StyleA("Date", 21016);
    // R3, amounts and conversion; a negative amount is never a payment.
    if (amount < 0 && !IsZero(amount)) StyleA("005", 1009);
    // The second test lets through a negative remainder that compares equal to zero.
    if (convAmount < 0 && !IsZero(convAmount)) StyleA("AmConv", 1013);
    if (conv == 0) {
        if (IsZero(amount)) StyleA("005", 1009);
        if (currency < 1) StyleA("026", 21002);
        // Without conversion a leftover second amount would be misleading, so the parameter and
        // the field are both cleared.
        Write("AmConv", "");
        convAmount = 0;
    } else if (conv == 1) {
        // With conversion exactly one of the two amounts must be given: 100 and nothing passes,
        // while two empty amounts or 100 and 50 are refused.
        if (IsZero(amount) && IsZero(convAmount)) StyleA("005", 1009);
        if (!IsZero(amount) && !IsZero(convAmount))
            StyleB("При конверсии должна быть заполнена только одна сумма.", 1009);
    }
    Entrepreneur();
    if (bankNo == 8) BankTypesEdition8();
    // Has to come before the rule for the beneficiary's IBAN, which reads the TypeBank that may be
    // filled in here.
    if (bankNo == 7) BankTypeEdition7();
    // R6, beneficiary's account.
    if (!Given("AccRec")) StyleA("AccRec", 21005);
    // R7, beneficiary's IBAN (bank number 7, a Belarusian bank).
    if (bankNo == 7 && Val("TypeBank") == "1") {
        CString t;
        IBAN rec;
        if (rec.Set(Val("AccRec").GetString()) != 1) {
            t.Format(
                "Параметр \"%s\" (%s) задан неверно.\r\nСчет должен быть в формате IBAN.\r\nДокумент № %s.",
                ParamCaption("AccRec").GetString(), "AccRec", number.GetString());
            StyleB(t, 21005);
        }
        // Giving the bank code ties the account to that bank: a well-formed IBAN of another bank
        // is refused.
        if (rec.IsValid(1, Val("BankCode").GetString()) != 1) {
            t.Format("Параметр \"%s\" (%s) задан неверно.\r\nСчет IBAN задан неверно либо не принадлежит "
                     "банку-получателю.\r\nДокумент № %s.",
                     ParamCaption("AccRec").GetString(), "AccRec", number.GetString());
            StyleB(t, 21005);
        }
    }
    // R8, beneficiary's UNP (firm bank number 17).
    if (firmBankNo == 17 && Given("BankCode") && !Given("UNNRec")) {
        const CString code = Val("BankCode");
        bool national = false;
        // Only codes of three or nine digits can belong to a national bank; a code with letters
        // skips the look-up, and the number is then not demanded.
        bool digits = (code.GetLength() == 3 || code.GetLength() == 9);
        for (int i = 0; digits && i < code.GetLength(); ++i)
            digits = code[i] >= '0' && code[i] <= '9';
        if (digits) {
            sChoiceAnalytic bank =
                GetChoiceAnalytic(3, std::atol(code.Right(3).GetString()), 0, MainConnection);
            // The last three digits are looked up, and a nine-digit code must also match the entry
            // as a whole: for "123456789" entry 789 is read and its RelationAnCode2 must be
            // 123456789.
            national = bank.AnalyticCode == std::atol(code.Right(3).GetString()) && bank.AnalyticType == 3 &&
                       bank.IsOpen &&
                       (code.GetLength() == 3 || std::atol(code.GetString()) == bank.RelationAnCode2);
        }
        static const long kIndividuals[] = {3014, 3024, 3104, 3124, 3134, 3154, 3164, 3174, 3404, 3414, 3424};
        // The first four characters of the account are the balance account: one that starts with
        // 3014 is on the list above, so the beneficiary needs no number.
        const long balance = std::atol(Val("AccRec").Left(4).GetString());
        bool individual = false;
        for (long b : kIndividuals)
            individual = individual || b == balance;
        if (national && !individual)
            StyleC(
                "В случае осуществления платежей по Республике Беларусь необходимо заполнить поле \"УНП "
                "получателя\" (UNNRec)\r\n(за исключением случаев, когда бенефициаром (получателем) является "
                "физическое лицо).",
                "Ошибка", MB_ICONERROR, 1015);
    }
    // R9, charges (bank number 2).
    if (bankNo == 2 && !Given("X") && !Given("Y") && !Given("Z")) {
        // Reached when X, Y and Z are all empty; any one of them with a value is enough to pass.
        SetControl(21034);
        CString t;
        t.Format("Не выбрано или не задано одно из значение параметра \"Расходы по переводу\" должно "
                 "быть:\r\n\r\n - "
                 "Полностью за счет плательщика (OUR) - 'X=X'\r\n - Полностью за счет бенефициара (BEN) - "
                 "'Y=X'\r\n - "
                 "Расходы банка отправителя за счет плательщика, расходы других банков за счет бенефициара "
                 "(SHA) - "
                 "'Z=X'\r\n\r\nВам необходимо выбрать значения данного параметра либо указать его в файле "
                 "импорта.%s%s\r\nНомер документа № %s",
                 "", "", number.GetString());
        ::MessageBox(Hwnd(), t, "Проверка параметров", MB_OK | MB_ICONWARNING);
        throw Refusal{};
    }
    // R10, beneficiary and purpose (bank number 19).
    if (bankNo == 19)
        for (const auto& [name, control] : {std::pair{"Receiver", 21024}, std::pair{"OrderOfPayment", 21009}})
            if (Entry(name)) {
                // The trimmed text is stored first, because Given would take a value of blanks for
                // a real one.
                Write(name, CString(Val(name)).Trim());
                if (!Given(name)) StyleA(name, control);
            }
    // R11, purpose characters (bank number 20).
    if (bankNo == 20)
        if (sInputParam* e = Entry("OrderOfPayment")) ValidateSymbols(e->Value, wnd);
    // Called after the rules above because it builds its texts from the values they corrected. It
    // can still refuse the order through rules of its own.
    Completions();
    // R19, the outside check.
    return Vistorel(&q, wnd, MainConnection) == 1 ? kAccepted : kRefused;
}

} // namespace

// ------------------------------------------------------------------ services

sQueryType& OrderType() {
    // One type for the whole process, read from the database on first use. While no parameters
    // have been loaded, each call tries again. Callers get a reference to the shared object, so a
    // change made through it reaches them all.
    static sQueryType type;
    type.QueryType = kQueryType;
    if (type.Params.empty()) {
        type.Load(MainConnection);
        type.LoadParams(0, MainConnection, 1);
    }
    return type;
}

CString ParamCaption(const char* name) {
    const sQueryTypeParam* p = OrderType().FindParamByName(name);
    // An unknown name gives an empty caption, so messages can still be put together.
    return p ? CString(p->NameParam) : CString();
}

long DeclaredLength(const char* name) {
    const sQueryTypeParam* p = OrderType().FindParamByName(name);
    // 0 stands for an undeclared parameter; callers take it as no limit.
    return p ? GetParamMaxLength(p->Type) : 0;
}

int FormBankNo() {
    // The owner's kind goes first and settles the number as 2, whatever the bank's name in the
    // passport says.
    if (GetOwnerBankKind() == 2) return 2;
    return GetBankNoByName(GetPassport()->BankName);
}

int PassportBankNo() {
    const int n = GetBankNoByName(GetPassport()->BankName);
    // Only when the name is not recognised: the last three digits of the bank's code are tried,
    // for example 789 from 123456789.
    return n ? n : GetBankNoByCode(GetPassport()->MFO % 1000);
}

int FirmBankNo() {
    return GetBankNoByName(GetGlobalData()->BankName);
}

// Returns an empty IBAN when nothing is found, so callers test IsEmpty. The currency is optional;
// when asked for, it starts at 0.
IBAN PayerIban(const Account& account, long* currency) {
    IBAN iban;
    if (currency) *currency = 0;
    // Such an account has no balance part: its client field holds the ID and its key the currency.
    if (account.GetBalance() == 0 && account.GetClient() > 0) {
        // The account in IBAN form: its ID and its currency.
        char text[IBAN::PrintSize] = {};
        long number = 0;
        if (CIBANFunc::SelectIBANByID(account.GetClient(), text, sizeof text, number, MainConnection,
                                      account.GetKey()) == 1)
            iban.Set(text);
        // Known from the account itself, so it is handed back even if the IBAN was not found.
        if (currency) *currency = account.GetKey();
        return iban;
    }
    if (account.GetBalance() == 0) return iban;
    std::vector<CIBANFunc::sIBANAcc> list;
    if (CIBANFunc::GetIbanAccBy13Acc(account, list, MainConnection) != 1 || list.empty()) return iban;
    // If several IBANs belong to the account, the first one is taken.
    iban.Set(list.front().IBAN);
    if (!currency) return iban;
    long client = 0, key = 0;
    if (IBAN::SelectIBAN(list.front().IBAN, *currency, client, key, MainConnection) != 1) {
        // Without the bank's account look-up: the client's list of accounts.
        std::vector<sAccountItem*> accounts;
        LoadAccountsList(accounts, 0, false);
        // The list's items belong to this function, so the loop must run to its end to delete them
        // all and may not stop at a match.
        for (sAccountItem* a : accounts) {
            if (a->Iban == iban) *currency = a->Curr;
            delete a;
        }
    }
    return iban;
}

CString RateText(double rate) {
    CString t;
    t.Format("%.6lf", rate);
    // Strips zeros from the right but leaves at least two decimals: 2.5 goes from "2.500000" to
    // "2.50", and 3.1234 becomes "3.1234".
    while (t.GetLength() > 0 && t[t.GetLength() - 1] == '0' && t.Find('.') >= 0 &&
           t.GetLength() - t.Find('.') > 3)
        t = t.Left(t.GetLength() - 1);
    return t;
}

CString CurrencyIso(long currency) {
    // A missing or unknown currency gives an empty text, which callers put into their texts as it
    // is.
    if (currency <= 0) return CString();
    sCurrISOCode code;
    if (code.Select(currency) != 1) return CString();
    return CString(code.ISO).Trim();
}

sAmountTexts MakeAmountTexts(long currency, double amount, int conv, long convCurrency, double convAmount,
                             double rate, int) {
    orn::plug::WaitCursor wait;
    sAmountTexts r;
    // Two ways of writing a sum: words names the currency given to it, spelled gets no currency at
    // all. The first goes into the full text, the second into amountWords and convWords.
    auto words = [](double value, long curr) {
        char buffer[kSumInWordsSize] = {};
        SumInWords(Money(value), buffer, curr, nullptr, 0, MainConnection, 1, 1, ",");
        return Upper(buffer);
    };
    auto spelled = [](double value) {
        char buffer[Money::SpellSize] = {};
        Money(value).Spell(buffer, "");
        return Upper(buffer);
    };
    auto currencyOf = [](long curr, CString& name, CString& iso) {
        // Without a currency both texts stay empty.
        if (curr <= 0) return;
        name = Upper(GetChoiceAnalytic(4, curr, 0, MainConnection).AnalyticName);
        iso = CurrencyIso(curr);
    };
    currencyOf(currency, r.currencyName, r.currencyIso);
    // Any value but 1, including "not given", is treated as no conversion: the conversion and rate
    // texts stay empty.
    if (conv != 1) {
        r.full = words(amount, currency);
        r.amountWords = spelled(amount);
        return r;
    }
    CString text;
    // When only the target amount is known, the text opens with the name of the source currency.
    // For 100 dollars into euros at 1.1 it runs: the sum with its words, "С КОНВЕРСИЕЙ В", the
    // name of the euro, then "КУРС КОНВЕРСИИ 1.10".
    if (!IsZero(amount)) {
        text.Format("%.2lf %s (%s) ", amount, r.currencyIso.GetString(), words(amount, currency).GetString());
        r.amountWords = spelled(amount);
    } else {
        text = r.currencyName;
    }
    text += " с конверсией в ";
    r.conversion = Upper("с конверсией в");
    if (convCurrency > 0) {
        currencyOf(convCurrency, r.convName, r.convIso);
        if (!IsZero(convAmount)) {
            CString part;
            part.Format("%.2lf%s (%s) ", convAmount, r.convIso.GetString(),
                        words(convAmount, convCurrency).GetString());
            text += part;
            r.convWords = spelled(convAmount);
        } else {
            text += r.convName;
        }
    }
    text += ". ";
    // No rate means the client agrees to the market's, and a fixed sentence says so in both texts.
    if (rate != 0) {
        text += "Курс конверсии " + RateText(rate);
        r.rate.Format("%s %s", "Курс конверсии ", RateText(rate).GetString());
    } else {
        r.rate = "Согласны на проведение конверсии по курсу, складывающемуся на валютном рынке";
        text += r.rate;
    }
    r.full = Upper(text);
    r.rate = Upper(r.rate);
    return r;
}

// Gives 1, 2 or 3 for the first directory that knows the code, in the order DirectoryName names
// them, and -1 for a code that is empty or found nowhere. A code listed in several directories
// gets the lowest number.
int ClassifyBankCode(const char* code) {
    if (!code || !*code) return -1;
    const long byCode = CBankDict::GetCodebyBIC(code);
    if (byCode >= 1) {
        const sBankAnalytic* bank = CBankDict::GetAnalytic(byCode);
        // The entry's own code must equal the one asked for in full, so an entry found under a
        // different code does not count.
        if (bank && std::strcmp(bank->BIC, code) == 0) return 1;
    }
    Directories& d = Dirs();
    // Longer codes, such as an 11-character SWIFT code, cannot be in this directory and go
    // straight to the next. One of 8 characters is tried here first.
    if (std::strlen(code) <= 9)
        if (auto* russian = d.russian.Get<CStdRUSBicForms>()) {
            sRusBankRecord r{};
            std::snprintf(r.BIC, sizeof r.BIC, "%s", code);
            int out = 0;
            if (russian->FindBank(&r, &out, nullptr, MainConnection) == 1) return 2;
        }
    if (auto* swift = d.swift.Get<CStdSWIFTForms>()) {
        sSwiftBankRecord r{};
        SetSwiftBankRecordBIC(r, code);
        int out = 0;
        if (swift->FindBank(&r, &out, nullptr, MainConnection) == 1) return 3;
    }
    return -1;
}

const char* DirectoryName(int type) {
    switch (type) {
    case 1:
        return "Банки";
    case 2:
        return "БИК-коды России";
    case 3:
        return "SWIFT коды банков";
    default:
        // An empty text, not null, as callers pass the result on to a %s.
        return "";
    }
}

long CheckCurrencyOrder(sQuery* query, CWnd* window, int* controlId, int* page, int flag) {
    CModuleResourceManage resources(Instance());
    orn::plug::WaitCursor wait;
    // Set before the test for a null query, so the caller gets a defined value on every path.
    // *controlId is not reset, because the rule for guaranteed payments reads the value it came
    // with.
    if (page) *page = -1;
    if (!query) return kRefused;
    try {
        Checker checker(*query, window, controlId, flag);
        return checker.Run();
    } catch (const Refusal&) {
        // The rule has already dealt with the user, so nothing more is shown or logged. Refusal is
        // no std::exception: without its own handler it would end in the last one and be reported
        // as an unknown error.
        return kRefused;
    } catch (const std::exception& e) {
        // A failure during the check is logged, shown and then counts as a refusal, so no
        // exception leaves this function through the check.
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "CValPlatDialog::CheckQueryInternal", e.what());
        ::MessageBox(window ? window->GetSafeHwnd() : nullptr, e.what(), "Ошибка", MB_OK | MB_ICONERROR);
    } catch (...) {
        CString t;
        t.Format("Неизвестное исключение в %s", "CValPlatDialog::CheckQueryInternal");
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "CValPlatDialog::CheckQueryInternal", t);
        ::MessageBox(nullptr, t, "Ошибка", MB_OK | MB_ICONERROR);
    }
    return kRefused;
}

} // namespace mordavine
