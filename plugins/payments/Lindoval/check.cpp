// The conversion payment order's check: the parameters are read in one pass,
// refused by the rules in their fixed order, and the derived parameters are
// written back into the query.
#include "check.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "analyticchoice.h"
#include "controls/plovent/xcontrols_text.h"
#include "conversion.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/checkmsgbox.h"
#include "core/tevrand/stdlog.h"
#include "entrypoints.h"
#include "outside/vistorel/vistorel.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/module.h"
#include "platform/win/ui/driver.h"
#include "plugins/payments/common/paramcheck.h"
#include "plugins/payments/common/payrequest.h"
#include "plugins/payments/common/paycommon.h"
#include "querytype.h"
#include "textfuncs.h"
#include "squery.h"

using CLIENT_SQUERY::sQuery;

namespace lindoval {

namespace {

// Named in the log entries that the date and money readers write when a text can't be converted.
constexpr const char* kPlace = "CKonvPlatDialog::CheckQueryInternal";

// The arguments go in as caption, name, caption, name and document number, so the brackets show
// parameter names, not dates.
const char kString1[] = "Дата в параметре \"%s\" (%s) не должна быть меньше, чем в параметре \"%s\" (%s).\r\n"
                        "Номер документа № %s.";
const char kString2[] = "Дата в параметре \"%s\" (%s) не должна превосходить 10 дней от даты документа.\r\n"
                        "Номер документа № %s.";
// The position is counted from one, so callers add 1 to the zero-based result of Find.
const char kString4[] =
    "Параметр \"%s\" (%s) содержит недопустимый символ '%c' (позиция %d) .\r\nНомер документа N %s.";
const char kString6[] = "Для параметра \"%s\" (%s) задан код валюты %d, которого нет в аналитике %d.%s";
const char kString12[] =
    "Значение параметра \"%s\" (%s) содержит недопустимый символ '%c'\r\nНомер документа № %s."
    "\r\n\r\nУдалить все недопустимые символы в значении?";
const char kString2009[] = "Значение параметра \"%s\"(%s) %s не найдено в справочнике банков.%s";
const char kFieldError[] =
    "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\r\nДокумент № %s.";

// The query type record of the module, loaded once.
sQueryType& TypeRecord() {
    // The record lives as long as the module. While Params stays empty the condition holds, so a
    // load that brought no parameters is tried again at the next call. QueryType is set once more
    // after Load, so LoadParams and the later test see kQueryType whatever Load leaves there.
    static sQueryType type;
    if (type.QueryType != kQueryType || type.Params.empty()) {
        type.QueryType = kQueryType;
        type.Load(MainConnection);
        type.QueryType = kQueryType;
        type.LoadParams(0, MainConnection, 1);
    }
    return type;
}

// Gives an empty caption when the type has no parameter of that name, so the messages can still be
// formatted with the name alone.
CString Caption(const char* name) {
    const sQueryTypeParam* p = TypeRecord().FindParamByName(name);
    return p ? CString(p->NameParam) : CString();
}

// Gives 0 when the type has no such parameter. EntrepreneurPurpose reads that 0 as "no limit" and
// leaves the text uncut.
long MaxLength(const char* name) {
    const sQueryTypeParam* p = TypeRecord().FindParamByName(name);
    return p ? GetParamMaxLength(p->Type) : 0;
}

// The parameters by exact name, the last of a name counting.
class Params {
public:
    // Keeps a reference, so the query must outlive this object, and changes made directly in
    // InputParams are seen here at once.
    explicit Params(sQuery& q) : m_q(q) {}
    // Walks the whole list each time and keeps no index, so parameters may be added between calls.
    // Case counts in the comparison, and -1 means the name is absent.
    int Index(const char* name) const {
        int found = -1;
        for (size_t i = 0; i < m_q.InputParams.size(); ++i)
            if (std::strcmp(m_q.InputParams[i].Name, name) == 0) found = static_cast<int>(i);
        return found;
    }
    bool Has(const char* name) const { return Index(name) >= 0; }
    // An absent parameter and an empty one both give an empty string. Where the difference
    // matters, as with DOC or PSPField, the steps ask Has first.
    CString Get(const char* name) const {
        const int i = Index(name);
        return i >= 0 ? m_q.InputParams[static_cast<size_t>(i)].Value : CString();
    }
    // Written only where the parameter exists.
    bool Set(const char* name, const CString& value) {
        const int i = Index(name);
        if (i < 0) return false;
        m_q.InputParams[static_cast<size_t>(i)].Value = value;
        return true;
    }
    // The new entry goes to the end of InputParams, which may move the vector's storage, so no
    // reference to an element may be held across this call.
    void SetOrAdd(const char* name, const CString& value) {
        if (!Set(name, value)) m_q.InputParams.emplace_back(0, 0, name, value);
    }

private:
    sQuery& m_q;
};

// Never throws for a bad text: an empty or unreadable date both become Date(0L), and the later
// steps take a zero date as not given. Only the unreadable one leaves a log entry.
Date CheckReadDate(const CString& text) {
    const CString t = CString(text).Trim();
    if (t.IsEmpty()) return Date(0L);
    try {
        return Date(t.GetString(), DATE_DDMMYYYY);
    } catch (...) {
        CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), kPlace,
                            "Ошибка при преобразовании параметра в тип Date");
        return Date(0L);
    }
}

// Works like CheckReadDate. An unreadable amount becomes 0, so MissingFields later treats it as an
// amount that was not filled in.
Money CheckReadMoney(const CString& text) {
    CString t = CString(text).Trim();
    if (t.IsEmpty()) return Money(0.0);
    try {
        return Money(t.GetString());
    } catch (...) {
        CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), kPlace,
                            "Ошибка при преобразовании параметра в тип Money");
        return Money(0.0);
    }
}

CString CheckDateText(const Date& d) {
    // The buffer starts zeroed, so a zero date skips ToStr and comes back as an empty string.
    char text[Date::StrSize] = {};
    if (d.ToLong() != 0) d.ToStr(text, DATE_DDMMYYYY);
    return text;
}

// Every character outside set A taken out.
void RemoveInvalidSymbols(CString& text) {
    // The test for a zero character comes first because strchr also finds the terminator of the
    // set and would let a zero through.
    CString kept;
    const char* set = GetAccountSymbolSet();
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] && std::strchr(set, text[i])) kept += text[i];
    text = kept;
}

// Balances for which MissingFields does not demand UNNRec when bankByName is 17.
bool IsPrivateBalance(long balance) {
    for (long b : {3014L, 3024L, 3104L, 3124L, 3134L, 3154L, 3164L, 3174L, 3404L, 3414L, 3424L})
        if (balance == b) return true;
    return false;
}

// The state of one check run. ImportPass copies the parameters into the typed fields and the later
// steps read those copies, so a step that changes such a parameter in the query must change the
// field too, as is done for KursDate.
struct sCheck {
    sQuery& q;
    Params p;
    CWnd* parent;
    // Receives the number of the control at fault; may be null, so each write tests it first.
    int* control;
    int entry;
    HWND hwnd;

    // The suffix is the document number as a closing line for messages. It stays empty when there
    // is no number.
    CString number, suffix;
    Date datePlt{0L}, srokPlt{0L}, kursDate{0L};
    Money amount{0.0}, convAmount{0.0};
    long currency = 0, convCurrency = 0;
    double course = 0;
    int isStockRate = 0, isNBRate = 0;
    long isOwnAcc = 0;
    // -1 means not known yet. EntrepreneurFlag then takes the bank setting, and the entrepreneur's
    // rules run only for exactly 1.
    int isFiz = -1;
    // 1 when 026 is the national currency, 0 when CurrConv is, and 2 when neither is. With
    // national code 933, 026=933 and CurrConv=840 give 1, the reverse gives 0, and 840 against 978
    // stays 2.
    long kind = 2;
    // Two separate findings: bank comes from CheckBankNo, bankByName from looking up the bank's
    // name. Rules test one or the other, so they must not be swapped.
    int bank = 0, bankByName = 0;
    long national = 0;

    // The parent window may be null; the message boxes then have no owner.
    sCheck(sQuery& query, CWnd* w, int* c, int e)
        : q(query), p(query), parent(w), control(c), entry(e), hwnd(w ? w->GetSafeHwnd() : nullptr) {}

    int Box(const CString& text, const char* caption, UINT style) const {
        return ::MessageBox(hwnd, text, caption, style);
    }
    // Returns kRefused in every case, so a step can show the message and leave in one return
    // statement. Without a message it builds the general one from the caption, the name and the
    // document number. A controlId of 0 leaves *control as it was.
    long FieldError(const char* name, int controlId, const CString& message = CString()) {
        if (controlId && control) *control = controlId;
        CString text = message;
        if (text.IsEmpty()) text.Format(kFieldError, Caption(name).GetString(), name, number.GetString());
        Box(text, "Проверка параметров", MB_OK | MB_ICONWARNING);
        return kRefused;
    }
    // The counterpart of FieldError for complete texts, shown with the error icon. Here too 0
    // leaves *control alone, while any other value, -1 included, is stored.
    long Error(const CString& text, int controlId = 0) {
        if (controlId && control) *control = controlId;
        Box(text, "Ошибка", MB_OK | MB_ICONERROR);
        return kRefused;
    }
};

// Step 4 for KorAcc and CorrAcc: the user may have the characters taken out.
bool CleanAccount(sCheck& c, sInputParam& param) {
    // A zero result means that no character is outside the set, and the account passes untouched.
    const char found = FindInvalidSymbol(param.Value, GetAccountSymbolSet());
    if (!found) return true;
    CString text;
    text.Format(kString12, Caption(param.Name).GetString(), param.Name, found, c.number.GetString());
    // Any answer but IDYES refuses the document. On yes the value is cleaned in the query itself,
    // so the stored document holds the shortened account.
    if (StdCheckMessageBox(c.parent, text, "Предупреждение", MB_YESNO | MB_ICONWARNING, nullptr, nullptr,
                           -1) != IDYES)
        return false;
    RemoveInvalidSymbols(param.Value);
    return true;
}

// Fills the state from the query and empties the derived texts in the same loop. c.bank must be
// set before the call, because the IsFiz branch tests it. Only an account that the user declines
// to clean can refuse here.
long ImportPass(sCheck& c) {
    // Must be known before the loop, since the branches for 026 and CurrConv compare with it to
    // find the kind.
    c.national = GetGlobalData()->NatCurrency;
    // Texts that are emptied before the rules run, so no value from an earlier check survives.
    // ConversionTexts writes most of them anew, and OwnAccount decides on DOC.
    static const char* const kEmptied[] = {"040", "ISO",     "ISON", "AmConvS", "CurrConvN",
                                           "N_O", "EX_RULE", "DOC",  "CBU",     "CBU2"};
    for (sInputParam& param : c.q.InputParams) {
        const char* n = param.Name;
        if (!std::strcmp(n, "N_plt")) {
            // The suffix is emptied before it is built, so if N_plt occurs twice the last one
            // decides, even when it is empty.
            c.number = param.Value;
            c.suffix.Empty();
            if (!c.number.IsEmpty())
                c.suffix.Format("\r\n\r\nПлатежное поручение № %s", c.number.GetString());
        } else if (!std::strcmp(n, "DatePlt")) {
            c.datePlt = CheckReadDate(param.Value);
        } else if (!std::strcmp(n, "KursDate")) {
            c.kursDate = CheckReadDate(param.Value);
        } else if (!std::strcmp(n, "SrokPlt")) {
            c.srokPlt = CheckReadDate(param.Value);
        } else if (!std::strcmp(n, "004")) {
            c.amount = CheckReadMoney(param.Value);
        } else if (!std::strcmp(n, "AmConv")) {
            c.convAmount = CheckReadMoney(param.Value);
        } else if (!std::strcmp(n, "026")) {
            // A text without leading digits gives 0, which MissingFields reports as a missing
            // currency.
            c.currency = std::atol(param.Value.GetString());
            if (c.currency == c.national) c.kind = 1;
        } else if (!std::strcmp(n, "CurrConv")) {
            c.convCurrency = std::atol(param.Value.GetString());
            // If both currencies are national, the later of the two parameters in the list decides
            // the kind. MissingFields refuses equal currencies, so such a document gets no further
            // than that step.
            if (c.convCurrency == c.national) c.kind = 0;
        } else if (!std::strcmp(n, "IsOwnAcc")) {
            c.isOwnAcc = std::atol(param.Value.GetString());
        } else if (!std::strcmp(n, "Course")) {
            // A text that is no number gives 0, the same as no rate. MissingFields then asks for a
            // basis of the rate in ABW.
            c.course = std::atof(param.Value.GetString());
        } else if (!std::strcmp(n, "IsStockRate")) {
            c.isStockRate = param.Value == "1";
        } else if (!std::strcmp(n, "IsNBRate")) {
            c.isNBRate = param.Value == "1";
        } else if (!std::strcmp(n, "IsFiz")) {
            // Values other than "0" and "1" are ignored. For bank 1 the parameter is not read at
            // all, so isFiz stays -1 and comes from the bank setting.
            if ((param.Value == "0" || param.Value == "1") && c.bank != 1) c.isFiz = param.Value == "1";
        } else if (!std::strcmp(n, "KorAcc") || !std::strcmp(n, "CorrAcc")) {
            if (!CleanAccount(c, param)) return kRefused;
        } else {
            // Parameters outside the list and the branches above keep their values and are read by
            // name in the later steps.
            for (const char* e : kEmptied)
                if (!std::strcmp(n, e)) param.Value.Empty();
        }
    }
    return kAccepted;
}

// True when every character is of set A or a control character, the blank or
// punctuation up to "1".
bool IsPassNumberText(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        // The cast keeps bytes above 0x7F from turning negative. Such bytes, Cyrillic letters of a
        // single-byte code page among them, are then refused before the set is searched.
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch >= 1 && ch <= 0x31) continue;
        if (ch > 0x7F || !std::strchr(GetAccountSymbolSet(), ch)) return false;
    }
    return true;
}

// Two capital Latin letters and seven digits.
bool IsPassportNumber(const CString& text) {
    // The length is tested first, so the loop never reads past the text. "AB1234567" passes;
    // "ab1234567" and "AB123456" don't.
    if (text.GetLength() != 9) return false;
    for (int i = 0; i < 9; ++i) {
        const char ch = text[i];
        if (i < 2 ? !(ch >= 'A' && ch <= 'Z') : !(ch >= '0' && ch <= '9')) return false;
    }
    return true;
}

// The entrepreneur flag's default: bank setting 9.
void EntrepreneurFlag(sCheck& c) {
    // A flag taken from the query wins; the setting is only the fallback. This runs after
    // ImportPass because adding a parameter inside that loop would invalidate its iterators.
    if (c.isFiz != -1) return;
    // Added empty when absent, since Set writes only to an existing parameter.
    if (!c.p.Has("IsFiz")) c.q.InputParams.emplace_back(0, 0, "IsFiz", CString());
    char setting[256] = {};
    GetBankSetting(9, setting, MainConnection);
    // With an empty setting isFiz stays -1, and the document is not treated as an entrepreneur's.
    if (*setting) {
        c.isFiz = std::atoi(setting);
        c.p.Set("IsFiz", setting);
    }
}

// The entrepreneur's account and identity document (the payer an individual
// entrepreneur).
long EntrepreneurRules(sCheck& c) {
    // Stands before the isFiz test, so with bank 1 and entry 1 it applies to any payer.
    if (c.bank == 1 && c.entry == 1 && !IsAccCheckOn()) {
        c.Box(kEntrepreneurMarkMissing, "Предупреждение", MB_OK | MB_ICONWARNING);
        return kRefused;
    }
    // Bank 13 is left out here; EntrepreneurPurpose has its own rule on passport data for it.
    if (c.isFiz != 1 || c.bank == 13) return kAccepted;
    // Types "3" and "6" need the strict number format and PassIdent at bank 17. The value is taken
    // before the organisation's passport may replace PassT, so it must not be used after that.
    const bool passT36 = c.p.Get("PassT") == "3" || c.p.Get("PassT") == "6";
    // With entry 0, bank 1 apart, the first gap refuses the document and nothing is offered. In
    // all other cases the gaps are collected below and can be filled from the organisation's
    // passport.
    if (c.entry == 0 && c.bank != 1) {
        if (c.p.Get("NameAdr").IsEmpty()) return c.FieldError("NameAdr", 1128);
        // atol gives 0 for a text without digits, so such a type is refused like a missing one.
        if (c.p.Get("PassT").IsEmpty() || std::atol(c.p.Get("PassT").GetString()) <= 0)
            return c.FieldError("PassT", 0);
        for (const char* name : {"PassN", "PassDate", "PassDep"})
            if (c.p.Get(name).IsEmpty()) return c.FieldError(name, 0);
        if (c.bank == 17) {
            const CString number = c.p.Get("PassN");
            if (passT36 && !IsPassportNumber(number)) {
                c.Box("Значение поля \"Паспортные данные ИП, Документ (серия и номер)\"\r\nдолжно быть "
                      "следующего "
                      "формата:\r\n\r\nCCNNNNNNN, где CC - латинские буквы в верхнем регистре, NNNNNNN - 7 "
                      "цифр.",
                      "Проверка", MB_OK | MB_ICONWARNING);
                return kRefused;
            }
            if (!passT36 && !IsPassNumberText(number)) {
                CString text;
                text.Format("Значение поля \"%s\"\r\n%s.", "Паспортные данные ИП, Документ (серия и номер)",
                            "должно состоять только из латинских букв и цифр");
                c.Box(text, "Проверка", MB_OK | MB_ICONWARNING);
                return kRefused;
            }
            if (passT36 && c.p.Get("PassIdent").IsEmpty()) return c.FieldError("PassIdent", 0);
        }
        // This path ends here, without the lookup in directory 480 at the end of the method.
        return kAccepted;
    }
    // Collects one line per gap, so the user sees them all in a single question. An empty list
    // means that nothing is missing.
    CString list;
    auto line = [&](const char* name) { list.AppendFormat(" - %s (%s)\n", Caption(name).GetString(), name); };
    for (const char* name : {"NameAdr", "PassT", "PassN", "PassDate", "PassDep"})
        if (c.p.Get(name).IsEmpty()) line(name);
    if (c.p.Get("PassT") == "3" && c.p.Get("PassIdent").IsEmpty() && c.bank == 1) line("PassIdent");
    // An empty PassN is already in the list from the loop above; leaving it out here keeps it from
    // being listed twice.
    if (c.bank == 17 && !c.p.Get("PassN").IsEmpty()) {
        const CString number = c.p.Get("PassN");
        if (passT36 ? !IsPassportNumber(number) : !IsPassNumberText(number)) line("PassN");
        if (passT36 && c.p.Get("PassIdent").IsEmpty()) line("PassIdent");
    }
    // Missing parameters are added before the offer, because Set would silently drop the
    // passport's values otherwise. This happens with an empty list too, so DOC exists for
    // OwnAccount.
    for (const char* name : {"PassT", "PassN", "PassDate", "PassDep", "PassIdent", "DOC", "NameAdr"})
        if (!c.p.Has(name)) c.q.InputParams.emplace_back(0, 0, name, CString());
    if (!list.IsEmpty()) {
        const CString text =
            CString("Не заданы следующие параметры для ИП:\n") + list +
            "\nЗаполнить адрес плательщика и реквизиты документа, удостоверяющего личность ИП, "
            "данными из паспорта организации?";
        if (c.Box(text, "Проверка параметров", MB_YESNO | MB_ICONWARNING) != IDYES) return kRefused;
        CString address = CString(GetPassport()->Adress).Left(static_cast<int>(MaxLength("NameAdr")));
        MakeUpperCString(address);
        c.p.Set("NameAdr", address);
        // Copies one bank setting into a parameter. It overwrites filled parameters as well, so
        // after a yes the document's details come from one source and not from a mixture. A limit
        // of 0 means no cut, and PassDep is put in capitals.
        auto take = [&](long code, const char* name, long limit) {
            char text[256] = {};
            GetBankSetting(code, text, MainConnection);
            CString v = text;
            if (limit > 0) v = v.Left(static_cast<int>(limit));
            if (!std::strcmp(name, "PassDep")) MakeUpperCString(v);
            c.p.Set(name, v);
        };
        take(16, "PassT", 0);
        take(17, "PassN", 0);
        take(18, "PassDate", 0);
        take(11, "PassDep", MaxLength("PassDep"));
        take(19, "PassIdent", 0);
        // Taken again, since PassT may just have been replaced and passT36 describes the old
        // value.
        const bool type36 = c.p.Get("PassT") == "3" || c.p.Get("PassT") == "6";
        // An empty setting was written as an empty parameter, so the result is tested again.
        // PassIdent counts only for types "3" and "6" at banks 1 and 17.
        if (c.p.Get("PassT").IsEmpty() || c.p.Get("PassN").IsEmpty() || c.p.Get("PassDate").IsEmpty() ||
            c.p.Get("PassDep").IsEmpty() ||
            ((c.bank == 1 || c.bank == 17) && type36 && c.p.Get("PassIdent").IsEmpty())) {
            c.Box("В паспорте организации отсутствуют реквизиты документа, удостоверяющего личность ИП.\n"
                  "Необходимо заполнить данные поля!",
                  "Проверка параметров", MB_OK | MB_ICONWARNING);
            return kRefused;
        }
    }
    // PassT is filled on each path that gets here, either from the document or from the passport,
    // but its code must also exist in directory 480.
    std::vector<sAnalytic> types;
    LoadAnalyticNames(types, 480, MainConnection, 1);
    if (!FindRecordByCode(types, std::atol(c.p.Get("PassT").GetString()))) {
        CString text;
        text.Format(
            "Параметр \"%s\" (%s) заполнен неверно.\r\nУказанное значение не найдено в справочнике 480.\r\n"
            "Документ № %s.",
            Caption("PassT").GetString(), "PassT", c.number.GetString());
        return c.FieldError("PassT", 1129, text);
    }
    return kAccepted;
}

// Stops at the first error. The payer's number, bank and account come first, and the
// entrepreneur's rules run only when these are in order.
long FieldErrors(sCheck& c) {
    CString n = c.number;
    // Only the copy is trimmed: a number of blanks counts as empty, while the messages show the
    // value as entered.
    n.TrimRight();
    if (n.IsEmpty() || n == "0") return c.FieldError("N_plt", 1008);
    // The full stop is refused for every bank, the slash for bank 7 alone. For "12.5" Find gives 2
    // and the message names position 3.
    for (char ch : {'/', '.'}) {
        if (ch == '/' && c.bank != 7) continue;
        const int at = c.number.Find(ch);
        if (at >= 0) {
            CString text;
            text.Format(kString4, Caption("N_plt").GetString(), "N_plt", ch, at + 1, c.number.GetString());
            return c.FieldError("N_plt", 1008, text);
        }
    }
    const CString mfo1 = c.p.Get("MFO1");
    // The account test below compares with this code, so a bank unknown to the directory is
    // refused first.
    if (!CBankDict::GetAnalytic(mfo1.GetString())) {
        CString text;
        text.Format(kString2009, Caption("MFO1").GetString(), "MFO1", mfo1.GetString(), c.suffix.GetString());
        return c.FieldError("MFO1", 0, text);
    }
    const IBAN acc(c.p.Get("Acc").GetString());
    // The tests go from general to narrow: filled, valid in itself, then valid for the bank in
    // MFO1. Only the first failure sets the text, and an empty text means the account passed.
    CString text;
    if (acc.IsEmpty())
        text.Format("Не заполнен счет по дебету (отправителя)!%s", c.suffix.GetString());
    else if (!acc.IsValid(1))
        text.Format("Счет по дебету (отправителя) задан неверно либо неверный контрольный разряд!%s",
                    c.suffix.GetString());
    else if (!acc.IsValid(1, mfo1.GetString()))
        text.Format("Счет по дебету (отправителя) не соответствует выбранному банку!%s",
                    c.suffix.GetString());
    if (!text.IsEmpty()) return c.FieldError("Acc", 0, text);
    return EntrepreneurRules(c);
}

// Does two things: marks DOC, then, for a transfer to the client's own account, writes the client
// as the beneficiary. It must run before MissingFields, which demands the parameters filled here.
long OwnAccount(sCheck& c) {
    if (c.isFiz == 1 && c.p.Has("DOC")) {
        // ImportPass emptied DOC. One filled detail is enough to set it again, and
        // EntrepreneurRules has run by now, so details taken from the passport count too.
        bool any = false;
        for (const char* name : {"PassT", "PassN", "PassIdent", "PassDate", "PassDep"})
            any = any || !c.p.Get(name).IsEmpty();
        c.p.Set("DOC", any ? "DOC" : "");
    }
    // Outside bank 1 with entry 1 and IsOwnAcc set, the beneficiary stays as given.
    if (c.bank != 1 || c.isOwnAcc == 0 || c.entry != 1) return kAccepted;
    const IBAN kor(c.p.Get("KorAcc").GetString());
    long balance = 0, client = 0, key = 0;
    char acc[64] = {};
    std::snprintf(acc, sizeof acc, "%s", c.p.Get("KorAcc").GetString());
    // The order matters: the account is looked up only when it is filled and valid. A client of 0
    // is refused as well, since the account has to be among the client's.
    if (kor.IsEmpty() || !kor.IsValid(1) || !IBAN::SelectIBAN(acc, balance, client, key, MainConnection) ||
        client == 0) {
        c.Box("Номер счета бенефициара (KorAcc) не задан либо задан некорректно.\r\nПри установленном "
              "признаке \"На "
              "свой счет\" (IsOwnAcc=1) необходимо, чтобы данный счет присутствовал в счетах клиента",
              "Предупреждение", MB_OK | MB_ICONWARNING);
        return kRefusedWarning;
    }
    const Passport* passport = GetPassport();
    // The correspondent details are cleared and the beneficiary's bank, name and tax number are
    // overwritten from the organisation's passport. KorAcc itself is kept, having just been found.
    for (const char* name : {"CorrBankCode", "CorrBenBank", "CorrAcc"})
        c.p.Set(name, "");
    c.p.Set("Bank2", passport->BankName);
    // The remainder keeps the last three digits: 123456789 gives 789. A code without a BIC gives
    // null, which is stored as an empty MFO2.
    const char* bic = CBankDict::GetBICbyCode(passport->MFO % 1000);
    c.p.Set("MFO2", bic ? bic : "");
    c.p.Set("KorName", passport->NameFirma);
    c.p.Set("UNNRec", CString(passport->UNN).TrimLeft());
    return kAccepted;
}

// Gathers all gaps into one message instead of stopping at the first. The rules on UNNRec and
// INNRec are the exception: they show their own message and return at once, without the list.
long MissingFields(sCheck& c) {
    CString list;
    auto line = [&](bool cond, const char* text) {
        if (cond) list += text;
    };
    // The zero tests go through CompareAmounts and not through ==, and both results are used again
    // in the sign tests.
    const bool amountZero = CompareAmounts(c.amount.ToDouble(), 0) == 0;
    const bool convZero = CompareAmounts(c.convAmount.ToDouble(), 0) == 0;
    line(c.p.Get("DatePlt").IsEmpty(), " - Дата платежного поручения (параметр DatePlt)\n");
    line(c.p.Get("Bank1").IsEmpty(), " - Наименование банка-плательщика (параметр Bank1)\n");
    // Exactly one of the two amounts must be filled. 004=100 with AmConv=0 adds no line, while
    // none filled and both filled each have a line of their own.
    line(amountZero && convZero, " - Не заполнена ни одна из сумм (параметр 004, AmConv)\n");
    line(!amountZero && !convZero, " - Необходимо заполнить только одну сумму (параметр 004, AmConv)\n");
    // A negative amount is no payment, whichever of the two it is.
    line(c.amount.ToDouble() < 0 && !amountZero, " - Сумма не может быть отрицательной (параметр 004)\n");
    line(c.convAmount.ToDouble() < 0 && !convZero,
         " - Сумма не может быть отрицательной (параметр AmConv)\n");
    line(c.currency < 1, " - Валюта (параметр 026)\n");
    line(c.convCurrency < 1, " - Валюта (параметр CurrConv)\n");
    // Also true when both codes are missing: 0 and 0 give this line in addition to the two above.
    line(c.currency == c.convCurrency,
         " - Неверно заданы валюты (параметры 026 и CurrConv), валюты не могут быть одинаковыми\n");
    // A zero rate is accepted when ABW names a basis for it. The comparison runs on a copy in
    // capitals, so "по курсу биржи" is found through "БИРЖИ" and the parameter keeps its spelling.
    // ConversionTexts has not run yet, so ABW still holds what came with the document.
    if (c.course == 0) {
        CString abw = c.p.Get("ABW");
        MakeUpperCString(abw);
        bool basis = false;
        for (const char* w : {"НАЦБАНКА", "БИРЖИ", "БИРЖЕВОМУ", "ВАЛЮТНОМ РЫНКЕ", "БИРЖЕВЫХ", "БАЗОВОМУ"})
            basis = basis || abw.Find(w) >= 0;
        line(!basis, " - Курс конверсии (параметр Course)\n");
    }
    line(c.course != 0 && (c.isStockRate || c.isNBRate),
         " - Курс конверсии (параметр Course) должен быть нулевым при заданном параметре Курс НБРБ "
         "(IsNBRate=1) или "
         "Курс биржи (IsStockRate=1)\n");
    line(c.p.Get("Name").IsEmpty(), " - Плательщик (параметр Name)\n");
    const CString acc = c.p.Get("Acc");
    line(acc.IsEmpty() || acc == "0000000000000", " - Счет плательщика (параметр Acc)\n");
    line(c.p.Get("Bank2").IsEmpty(), " - Банк получателя (параметр Bank2)\n");
    const CString mfo2 = c.p.Get("MFO2");
    // The code of the beneficiary's bank is demanded only for kind 0.
    line(c.kind == 0 && mfo2.IsEmpty(), " - Код банка бенефициара (параметр MFO2)\n");
    line(c.p.Get("KorName").IsEmpty(), " - Бенефициар (параметр KorName)\n");
    line(c.p.Get("KorAcc").IsEmpty(), " - Счет бенефициара (параметр KorAcc)\n");

    CString unn = c.p.Get("UNNRec");
    // "0" counts as no number. Only the local copy is emptied; the parameter keeps its "0".
    if (unn == "0") unn.Empty();
    // The number is demanded only for a filled, domestic MFO2 and an account whose balance is not
    // in the private list. An empty KorAcc counts as balance 0, which is not in that list.
    if (c.bankByName == 17) {
        const IBAN kor(c.p.Get("KorAcc").GetString());
        if (!mfo2.IsEmpty() && !IsForeignCode(mfo2, nullptr) && unn.IsEmpty() &&
            !IsPrivateBalance(kor.IsEmpty() ? 0 : kor.GetBalance()))
            return c.Error(
                "В случае осуществления платежей по Республике Беларусь необходимо заполнить поле \"УНП "
                "получателя\" (UNNRec)\r\n(за исключением случаев, когда бенефициаром (получателем) является "
                "физическое лицо).",
                1018);
    } else if (c.bank == 13) {
        // For bank 13 the currency decides which tax number is needed: INNRec for 643, UNNRec for
        // any other code.
        if (c.convCurrency == 643 && c.p.Get("INNRec").IsEmpty())
            return c.Error("Не задано значение реквизита \"ИНН получателя\" (INNRec)", 1103);
        if (c.convCurrency != 643 && unn.IsEmpty())
            return c.Error("Не задано значение реквизита \"УНП получателя\" (UNNRec)", 1018);
    }
    // The parameter is optional, so only a filled code is tested, and any result but 1 adds a
    // line.
    const CString plat1 = c.p.Get("Plat1");
    line(!plat1.IsEmpty() && payreq::CheckBudgetPayCode(std::atol(plat1.GetString())) != 1,
         " - Код платежа в бюджет (параметр Plat1)\n");
    line(c.p.Get("NaznText").IsEmpty(), " - Назначение платежа (параметр NaznText)\n");
    if (list.IsEmpty()) return kAccepted;
    c.Box("Не заполнены или неверно заполнены следующие поля: \r\n\r\n" + list + c.suffix, "Внимание!",
          MB_OK | MB_ICONWARNING);
    return kRefusedWarning;
}

long Currencies(sCheck& c) {
    const struct {
        const char* name;
        long code;
    } codes[] = {{"026", c.currency}, {"CurrConv", c.convCurrency}};
    // Both codes must be found in analytic 4 and be open there. MissingFields has already refused
    // codes below 1.
    for (const auto& k : codes) {
        if (k.code <= 0) continue;
        sChoiceAnalytic a;
        a.AnalyticType = 4;
        a.AnalyticCode = k.code;
        if (a.Select(0, MainConnection) != 1 || a.IsOpen == 0) {
            CString text;
            text.Format(kString6, Caption(k.name).GetString(), k.name, static_cast<int>(k.code), 4,
                        c.suffix.GetString());
            return c.Error(text);
        }
    }
    if (IsDenomination(MainConnection) != 1) {
        // Rounding up exceeds the value only when there is a fraction: 12.50 gives 13, which is
        // greater, while 12.00 gives 12, which is not.
        auto fractional = [](const Money& m) { return std::ceil(m.ToDouble()) > m.ToDouble(); };
        CString text;
        if (c.convCurrency == c.national) {
            if (c.convAmount.ToDouble() != 0 && c.convCurrency == 974 && fractional(c.convAmount))
                text.Format(
                    "Значение параметра \"AmConv\" не должно содержать отличную от нуля дробную часть.\r\n"
                    "Платежное поручение № %s",
                    c.number.GetString());
        } else if (c.amount.ToDouble() != 0 && fractional(c.amount)) {
            text.Format("Значение параметра \"004\" не должно содержать отличную от нуля дробную часть.\r\n"
                        "Платежное поручение № %s",
                        c.number.GetString());
        }
        if (!text.IsEmpty()) return c.Error(text);
    }
    return kAccepted;
}

// Passes the checked state to BuildConversionText and spreads the result over the derived
// parameters. It cannot refuse, so the amounts, the currencies and the rate must have passed the
// rules before it runs. Parameters that the query lacks are skipped by Set.
void ConversionTexts(sCheck& c) {
    sConversionInput in;
    in.Amount = c.amount;
    in.ConvAmount = c.convAmount;
    in.Kind = c.kind;
    in.BankNo = c.bank;
    in.Currency = c.currency;
    in.ConvCurrency = c.convCurrency;
    in.Rate = c.course;
    in.NBRate = c.isNBRate != 0;
    in.StockRate = c.isStockRate != 0;
    in.RateDate = c.kursDate;
    sConversionText out;
    BuildConversionText(in, out);
    c.p.Set("040", out.AmountWords);
    c.p.Set("AmConvS", out.ConvAmountWords);
    c.p.Set("ISON", out.CurrencyName);
    c.p.Set("026N", out.CurrencyName);
    c.p.Set("CurrConvN", out.ConvCurrencyName);
    c.p.Set("ISO", out.ISO);
    c.p.Set("N_O", out.KindWord);
    c.p.Set("EX_RULE", out.RatePhrase);
    CString code;
    code.Format("%ld", out.KindCode);
    c.p.Set("K_O", code);
    // A text that came with the document is kept; the built one only fills a gap.
    if (c.p.Get("ABW").IsEmpty()) c.p.Set("ABW", out.Text);
    // For these kinds VO and INNRec matter only with currency 643. There a VO of "0" becomes
    // empty; for other currencies both are cleared. Kind 0 keeps both as they are.
    if (c.kind == 1 || c.kind == 2) {
        if (c.convCurrency == 643) {
            if (c.p.Get("VO") == "0") c.p.Set("VO", "");
        } else {
            c.p.Set("INNRec", "");
            c.p.Set("VO", "");
        }
    }
}

// Both rules depend on the bank: the length for bank 1, the character set for bank 13. Other banks
// pass without a test.
long PurposeRules(sCheck& c) {
    if (c.bank == 1) {
        CString message;
        // Both parts are needed for a refusal: a result of 0 and a message. A 0 with an empty
        // message lets the document pass.
        if (CheckNaznLength(TypeRecord(), c.p.Get("NaznText"), c.p.Get("NaznText1"), c.p.Get("NaznText2"),
                            c.p.Get("NaznTextLat"), message) == 0 &&
            !message.IsEmpty()) {
            c.Box(message, "Внимание!", MB_OK | MB_ICONWARNING);
            return kRefusedWarning;
        }
    }
    if (c.bank == 13) {
        bool russian = false;
        // A statement of its own, because the call also sets russian, which the next line reads.
        const bool foreign = IsForeignCode(c.p.Get("MFO2"), &russian);
        // A domestic or Russian bank gets the Cyrillic set, any other foreign bank the Latin one.
        const char* set = !foreign || russian ? GetCyrSymbolSet() : GetLatinSymbolSet();
        if (FindInvalidSymbol(c.p.Get("NaznText"), set)) {
            if (c.control) *c.control = 1023;
            c.Box("Назначение платежа содержит недопустимые символы!", "Предупреждение",
                  MB_OK | MB_ICONWARNING);
            return kRefusedWarning;
        }
    }
    return kAccepted;
}

long DatesAndCodes(sCheck& c) {
    // A zero date means that SrokPlt was empty or unreadable, and the comparison is skipped.
    if (c.p.Has("SrokPlt") && c.srokPlt.ToLong() != 0) {
        CString text;
        // The allowed range includes both ends: for a document of 01.03 the dates 01.03 to 11.03
        // pass, while 12.03 is refused.
        if (c.srokPlt < c.datePlt)
            text.Format(kString1, Caption("SrokPlt").GetString(), "SrokPlt", Caption("DatePlt").GetString(),
                        "DatePlt", c.number.GetString());
        else if (c.datePlt + 10 < c.srokPlt)
            text.Format(kString2, Caption("SrokPlt").GetString(), "SrokPlt", c.number.GetString());
        if (!text.IsEmpty()) return c.Error(text, 1015);
    }
    // An optional list of digits and commas. For "12;34" the semicolon is at index 2 and is
    // reported as position 3.
    const CString codes = c.p.Get("KodTNVED");
    if (!codes.IsEmpty())
        if (const char ch = FindInvalidSymbol(codes, "0123456789,")) {
            CString text;
            text.Format(kString4, Caption("KodTNVED").GetString(), "KodTNVED", ch, codes.Find(ch) + 1,
                        c.number.GetString());
            // Unlike 0, the -1 is written to *control.
            return c.Error(text, -1);
        }
    // A sale has no payment priority.
    if (c.kind == 0) c.p.Set("OPlt", "");
    // The charges.
    const CString e = c.p.Get("E");
    // The marks are set only when all four parameters exist and E is filled. Exactly one of X, Y
    // and Z then gets the cross, and RAS_PER the matching 1, 2 or 3. OUROUR survives only with
    // OUR, which FinalMarks relies on when it writes OUROURSz.
    if (c.p.Has("X") && c.p.Has("Y") && c.p.Has("Z") && c.p.Has("RAS_PER") && !e.IsEmpty()) {
        if (e == "OUR") {
            c.p.Set("X", "X"), c.p.Set("Y", ""), c.p.Set("Z", ""), c.p.Set("RAS_PER", "1");
        } else if (e == "BEN") {
            c.p.Set("X", ""), c.p.Set("Y", "X"), c.p.Set("Z", ""), c.p.Set("OUROUR", ""),
                c.p.Set("RAS_PER", "2");
        } else if (e == "SHA") {
            c.p.Set("X", ""), c.p.Set("Y", ""), c.p.Set("Z", "X"), c.p.Set("OUROUR", ""),
                c.p.Set("RAS_PER", "3");
        } else {
            CString text;
            text.Format(
                "Значение параметра \"Расходы по переводу\" (E) должно быть:\r\n - OUR - Полностью за счет "
                "плательщика\r\n - BEN - Полностью за счет бенефициара\r\n - SHA - Расходы банка отправителя "
                "за счет плательщика, расходы других банков за счет бенефициара\r\nВам необходимо изменить "
                "формирование значения данного параметра.%s",
                c.suffix.GetString());
            c.Box(text, "Ошибка", MB_OK | MB_ICONERROR);
        }
    }
    // The urgency marks.
    if (c.p.Has("C1") && c.p.Has("C2")) {
        // Both marks are cleared first, so no old cross remains. An empty IsQuick or "0" marks C1,
        // "1" marks C2, and any other value marks neither.
        c.p.Set("C1", "");
        c.p.Set("C2", "");
        const CString quick = c.p.Get("IsQuick");
        if (quick.IsEmpty() || quick == "0") c.p.Set("C1", "X");
        if (quick == "1") c.p.Set("C2", "X");
    }
    // The account for the commission is optional; only a filled one must be valid.
    const CString comm = c.p.Get("AccComm");
    if (!comm.IsEmpty() && !IBAN(comm.GetString()).IsValid(1)) {
        CString text;
        text.Format("Счет списания комиссии задан неверно либо неверный контрольный разряд!%s",
                    c.suffix.GetString());
        return c.Error(text);
    }
    return kAccepted;
}

// Builds three texts in turn: PSPField2 from _Table, PSPField from the deal's number and date, and
// PltDetail from the date and the codes. The first must precede the second, which appends it. Each
// is built only when its parameter exists.
long DealPassports(sCheck& c) {
    if (c.p.Has("PSPField2")) {
        CString field2;
        // The table is a run of key=value items, each closed by a tilde.
        // "DatePP=01.02.2024~NumPP1=12~NumPP2=34~" becomes "01.02.2024 N 12/34". Line breaks are
        // removed first, so they can't end up in a key.
        CString table = c.p.Get("_Table");
        table.Remove('\r');
        table.Remove('\n');
        while (!table.IsEmpty()) {
            const int tilde = table.Find('~');
            if (tilde < 0) break;
            const CString item = table.Left(tilde);
            // The item is cut off before it is examined, so the loop shortens the table on each
            // pass and must end.
            table = table.Mid(tilde + 1);
            const int eq = item.Find('=');
            // An item without an equals sign ends the reading; what was collected so far is kept.
            if (eq < 0) break;
            const CString key = item.Left(eq), value = item.Mid(eq + 1);
            if (key == "DatePP") {
                // The length is tested first, so that day, month and year can be cut from fixed
                // places.
                bool good = value.GetLength() >= 10;
                if (good) {
                    try {
                        // Built only for the exception that a wrong date raises, then dropped. The
                        // text goes into the field as it was entered.
                        Date(static_cast<unsigned char>(std::atoi(value.Mid(0, 2).GetString())),
                             static_cast<unsigned char>(std::atoi(value.Mid(3, 2).GetString())),
                             std::atol(value.Mid(6, 4).GetString()));
                    } catch (...) {
                        good = false;
                    }
                }
                if (!good)
                    return c.Error("Неверный формат даты в списке дат и номеров паспорта сделки (_Table)\n");
                field2 += value;
            } else if (key == "NumPP1") {
                if (!value.IsEmpty()) field2 += " N " + value + "/";
            } else if (key == "NumPP2" || key == "NumPP3") {
                if (!value.IsEmpty()) field2 += value + "; ";
            } else if (key == "SumPP") {
                // The sum is only checked for being readable and not negative; it does not go into
                // PSPField2.
                bool good = true;
                try {
                    good = Money(CString(value).Trim().GetString()).ToDouble() >= 0;
                } catch (...) {
                    good = false;
                }
                if (!good)
                    return c.Error("Неверный формат суммы в списке дат и номеров паспорта сделки (_Table): " +
                                   value);
            }
        }
        // Removes the separator left after the last number.
        if (field2.Right(2) == "; ") field2 = field2.Left(field2.GetLength() - 2);
        c.p.Set("PSPField2", field2);
    }
    if (c.p.Has("PSPField")) {
        CString field;
        const CString pn1 = c.p.Get("PN1"), pn2 = c.p.Get("PN2"), num3 = c.p.Get("PSPNum3");
        CString numberText;
        // The pair PN1 and PN2 is used only when both are filled; otherwise PSPNum3 stands in.
        if (!pn1.IsEmpty() && !pn2.IsEmpty())
            numberText.Format("N %s/%s", pn1.GetString(), pn2.GetString());
        else
            numberText = num3;
        if (!numberText.IsEmpty()) {
            const CString pd = c.p.Get("PSPDate");
            // Set before the date is tried, so a missing or wrong date still leaves the number in
            // the field.
            field = numberText;
            // Six characters are read as day, month and a two-digit year: "150324" gives day 15,
            // month 3 and year 2000 + 24.
            if (pd.GetLength() == 6) {
                try {
                    const Date d(static_cast<unsigned char>(std::atoi(pd.Mid(0, 2).GetString())),
                                 static_cast<unsigned char>(std::atoi(pd.Mid(2, 2).GetString())),
                                 2000L + std::atol(pd.Mid(4, 2).GetString()));
                    field.Format("%s %s", CheckDateText(d).GetString(), numberText.GetString());
                } catch (...) {
                    CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CheckQuery",
                                        "Ошибка при преобразовании параметра в тип Date");
                }
            }
        }
        const CString field2 = c.p.Get("PSPField2");
        if (!field2.IsEmpty()) field += "; " + field2;
        // Replaces everything built so far, the appended PSPField2 included.
        if (c.p.Get("PSPNoReg") == "1") field = "Регистрация сделки не требуется";
        MakeUpperCString(field);
        c.p.Set("PSPField", field);
    }
    if (c.p.Has("PltDetail")) {
        CString detail;
        // The date of execution is named only when it is given and differs from the document's
        // date.
        if (c.srokPlt.ToLong() != 0 && !(c.srokPlt == c.datePlt))
            detail.Format("Дата исполнения %s ", CheckDateText(c.srokPlt).GetString());
        CString codes;
        const CString co = c.p.Get("CO");
        // Five places joined by hyphens, with "x" for each empty one. CO=BY, PCurr=840, an empty
        // PDC, PTC=5 and PCC=12 give "BY-840-x-005-012".
        codes = co.IsEmpty() ? CString("x-") : co + "-";
        for (const char* name : {"PCurr", "PDC", "PTC"}) {
            const CString v = c.p.Get(name);
            const long n = std::atol(v.GetString());
            if (v.IsEmpty() || n <= 0)
                codes += "x-";
            else
                codes.AppendFormat("%03ld-", n);
        }
        const CString pcc = c.p.Get("PCC");
        if (pcc.IsEmpty() || std::atol(pcc.GetString()) <= 0)
            codes += "x";
        else
            codes.AppendFormat("%03ld", std::atol(pcc.GetString()));
        const CString detail2 = c.p.Get("PltDetail2");
        if (!detail2.IsEmpty()) codes += "; " + detail2;
        // Five empty places say nothing and are dropped. With PltDetail2 appended the text no
        // longer matches, so the row of "x" then stays in front of it.
        if (codes == "x-x-x-x-x") codes.Empty();
        detail += codes;
        MakeUpperCString(detail);
        c.p.Set("PltDetail", detail);
    }
    return kAccepted;
}

// The passport data at the start of the purpose of an entrepreneur's sale
// above 100 base values (edition 13).
long EntrepreneurPurpose(sCheck& c) {
    if (c.bank != 13 || c.kind != 0) return kAccepted;
    char setting[256] = {};
    // Reads the bank setting directly and not c.isFiz, so an IsFiz given in the query has no
    // influence on this rule.
    const bool entrepreneur = GetBankSetting(9, setting, MainConnection) == 1 && std::atol(setting) == 1;
    if (!entrepreneur) return kAccepted;
    // AmConv is taken when filled; otherwise the sum is worked out from the rate. A rate of 3.2
    // and an amount of 1000 in 004 give 3200.
    double sum = c.convAmount.ToDouble();
    if (sum == 0) sum = c.course * c.amount.ToDouble();
    sChoiceAnalytic base;
    base.AnalyticType = 1518;
    base.AnalyticCode = 1;
    base.Select(0, MainConnection);
    // The limit itself is still free: with a base value of 40, a sum of 4000 passes and 4000.01
    // needs the passport data.
    if (!(sum > 100 * base.Price)) return kAccepted;
    static const char kFirst[] =
        "ВНИМАНИЕ! В случае платежа, осуществляемого индивидуальным предпринимателем (суммой более 100 БВ), "
        "в "
        "назначении\r\nплатежа должна присутствовать информация о паспортных данных плательщика. Информация "
        "должна "
        "быть\r\nпомещена в начало назначения, начинаться и заканчиваться тегом DOC, иметь длину не более 70 "
        "символов.";
    // A working copy. It is written back only after the block has been dealt with, so a refusal
    // leaves NaznText unchanged.
    CString text = c.p.Get("NaznText");
    int start = 0, length = 0;
    // -1 leads to the offer to insert the block, -2 to the refusal for its length. With any other
    // result the text goes on as it is.
    const int found = FindNaznDocBlock(text, 0, start, length);
    if (found == -1) {
        if (c.Box(CString(kFirst) +
                      "\r\n\r\nХотите добавить паспортные данные в назначение платежа из паспорта "
                      "организации?\r\n",
                  "Предупреждение", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return kRefused;
        CString block;
        if (InsertNaznDocBlock(text, block, start, length) != 1)
            return c.Error(
                CString(kFirst) +
                "\r\n\r\nПлатеж не может быть сохранен (проимпортирован). В паспорте организации не найдена "
                "информация о паспортных\r\nданных плательщика. Заполните необходимую информацию в паспорте "
                "организации!");
        if (block.GetLength() > 70)
            return c.Error(CString(kFirst) +
                           "\r\n\r\nИнформация о паспортных данных плательщика превышает допустимую "
                           "длину. Внесите изменения в паспорт организации.\r\n");
    } else if (found == -2) {
        return c.Error(CString(kFirst) +
                       "\r\n\r\nИнформация о паспортных данных плательщика превышает допустимую "
                       "длину.\r\n");
    }
    const long max = MaxLength("NaznText");
    // Left drops the end of the text, so a block at its start remains. Here the parameter is added
    // if it is absent, while the branch below writes only to an existing one.
    if (max > 0 && text.GetLength() > max) {
        c.Box(
            "Длина назначения платежа превышает допустимую. Назначение платежа будет усечено до разрешенного "
            "значения!",
            "Предупреждение", MB_OK | MB_ICONWARNING);
        text = text.Left(static_cast<int>(max));
        if (!text.IsEmpty()) c.p.SetOrAdd("NaznText", text);
    } else {
        c.p.Set("NaznText", max > 0 ? text.Left(static_cast<int>(max)) : text);
    }
    if (c.p.Has("Name")) {
        CString address = GetPassport()->Adress;
        MakeUpperCString(address);
        CString name = c.p.Get("Name");
        // The address is appended only when the name doesn't contain it in capitals yet, so a
        // repeated check normally doesn't add it twice.
        if (name.Find(address) < 0) {
            name += " " + address;
            const long nameMax = MaxLength("Name");
            if (nameMax > 0) name = name.Left(static_cast<int>(nameMax));
            c.p.Set("Name", name);
        }
    }
    return kAccepted;
}

// Sets the last marks, which depend on results of earlier steps: DatesAndCodes may have emptied
// OUROUR and has tested AccComm.
long FinalMarks(sCheck& c) {
    if (c.bank == 13 && c.p.Has("NaznText1")) {
        CString continuation = c.p.Get("NaznText1");
        // A false result refuses the document without a message from here, and the changed
        // continuation is then not written back.
        if (!ApplyOurOurMark(std::atol(c.p.Get("IsQuick").GetString()) != 0, c.currency, c.convCurrency,
                             c.p.Get("MFO2"), continuation))
            return kRefused;
        c.p.Set("NaznText1", continuation);
    }
    if (c.bank == 7 && c.p.Has("UNN")) {
        char setting[256] = {};
        if (GetBankSetting(12, setting, MainConnection) == 1 && *setting && c.p.Get("UNN") == "0" &&
            std::atol(setting) == 2)
            c.p.Set("UNN", "");
    }
    // "0" marks a foreign bank and "1" a domestic one. With an empty code the flag keeps its
    // value.
    for (const auto& [flag, code] : {std::pair{"IsMFO2", "MFO2"}, std::pair{"IsCorrBank", "CorrBankCode"}}) {
        const CString v = c.p.Get(code);
        if (!v.IsEmpty()) c.p.Set(flag, IsForeignCode(v, nullptr) ? "0" : "1");
    }
    if (c.p.Has("OPOROSz") && c.p.Has("OUROURSz")) {
        c.p.Set("OUROURSz",
                c.p.Has("OUROUR") && std::atol(c.p.Get("OUROUR").GetString()) == 1 ? "OUROUR " : "");
        c.p.Set("OPOROSz", c.p.Has("OPORO") && std::atol(c.p.Get("OPORO").GetString()) == 1 ? " ОПОРО" : "");
    }
    if (c.bank == 17) {
        if (c.p.Has("AccCommCurr")) {
            c.p.Set("AccCommCurrSz", "");
            // Only with entry 0 is the currency tied to the account: without AccComm it is
            // cleared, and with AccComm a code of at least 1 is demanded.
            if (c.entry == 0) {
                if (c.p.Get("AccComm").IsEmpty()) {
                    c.p.Set("AccCommCurr", "");
                    c.p.Set("AccCommCurrSz", "");
                } else if (std::atol(c.p.Get("AccCommCurr").GetString()) < 1) {
                    if (c.control) *c.control = 3;
                    c.Box("Пожалуйста введите код валюты счета для списания комиссии!", "Ошибка",
                          MB_OK | MB_ICONWARNING);
                    return kRefused;
                }
            }
            // Read again, because the branch above may have just emptied it. A code of 840 is
            // shown as "(840)".
            const CString curr = c.p.Get("AccCommCurr");
            if (!curr.IsEmpty() && std::atol(curr.GetString()) > 0)
                c.p.Set("AccCommCurrSz", "(" + curr + ")");
        } else {
            c.p.Set("AccCommCurrSz", "");
        }
    } else {
        c.p.Set("AccCommCurr", "");
        c.p.Set("AccCommCurrSz", "");
    }
    return kAccepted;
}

} // namespace

// Runs the steps in a fixed order and stops at the first that does not return kAccepted, passing
// its code on. Values are written to the query as the steps go, so after a refusal the changes of
// the earlier steps remain in it. The parent window and controlId may be null.
long CheckConversionOrder(sQuery& q, CWnd* parent, int* controlId, int entryFlag) {
    sCheck c(q, parent, controlId, entryFlag);
    // The fixed values of the document.
    c.p.Set("NPI", "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ");
    c.p.Set("CPI", "0401600031");
    CString version;
    version.Format("%ld", ReadIniVersion());
    c.p.Set("Version", version);
    TypeRecord();
    // Both bank numbers must be set before ImportPass, which already tests c.bank for IsFiz.
    c.bank = CheckBankNo();
    c.bankByName = GetBankNoByName(GetGlobalData()->BankName);

    long rc = ImportPass(c);
    if (rc != kAccepted) return rc;
    {
        // Blanks at the end are removed from the query itself, once ImportPass has let the account
        // through.
        const int i = Params(q).Index("CorrAcc");
        if (i >= 0) q.InputParams[static_cast<size_t>(i)].Value.TrimRight();
    }
    EntrepreneurFlag(c);
    if (c.bank == 3 && c.kind == 1) {
        CString text;
        text.Format(
            "Для создания платежного поручения с покупкой воспользуйтесь запросом типа 63.\r\nПлатежное "
            "поручение № %s",
            c.number.GetString());
        return c.Error(text);
    }
    // The date is cleared in the query and in the state, because ConversionTexts takes the rate
    // date from the state.
    if (c.bank == 7 && c.isStockRate && c.kursDate.ToLong() != 0 && c.kind == 0) {
        c.p.Set("KursDate", "");
        c.kursDate = Date(0L);
    }
    // The order carries meaning: OwnAccount fills in the beneficiary that MissingFields then
    // demands, and Currencies relies on codes that MissingFields has found to be filled.
    for (auto step : {FieldErrors, OwnAccount, MissingFields, Currencies})
        if ((rc = step(c)) != kAccepted) return rc;
    ConversionTexts(c);
    // These run after the texts are built. EntrepreneurPurpose may still lengthen the purpose and
    // the name, and FinalMarks reads what DatesAndCodes has left.
    for (auto step : {PurposeRules, DatesAndCodes, DealPassports, EntrepreneurPurpose, FinalMarks})
        if ((rc = step(c)) != kAccepted) return rc;
    // Comes last, on the finished query, and any result but 1 refuses the document.
    return Vistorel(&q, parent, MainConnection) == 1 ? kAccepted : kRefused;
}

long CheckQueryExternal(sQuery& query, CWnd* parent) {
    return RunParamCheckLibrary(kQueryType, query, parent);
}

// Returns 1 to allow the change of state and 0 to refuse it, with the reason in query.Err and no
// message box. Only the change to state 17 at bank 1 is tested.
int PrefStateConversion(sQuery& query, int newState) {
    if (GetBankNoByName(GetPassport()->BankName) != 1 || newState != 17) return 1;
    CString bank, latin;
    // Keeps the last value of a repeated name, the same rule that Params follows.
    for (const sInputParam& p : query.InputParams) {
        if (!std::strcmp(p.Name, "MFO2")) bank = p.Value;
        if (!std::strcmp(p.Name, "NaznTextLat")) latin = p.Value;
    }
    bool russian = false;
    // The Latin purpose is demanded only for a foreign bank that is not Russian; IsForeignCode
    // sets russian before the second operand reads it.
    if (IsForeignCode(bank, &russian) && !russian && latin.IsEmpty()) {
        query.Err.ErrorText =
            "При платеже на банк-нерезидент должен быть заполнен параметр \"Назначение платежа (на "
            "английском)\"(NaznPlatLat).\r\nОткройте документ на редактирование и заполните данное "
            "поле.";
        return 0;
    }
    return 1;
}

} // namespace lindoval
