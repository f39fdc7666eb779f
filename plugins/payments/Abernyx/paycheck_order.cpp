#include "paycheck_order.h"
#include "entrepreneur.h"
#include "taxlink.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyticchoice.h"
#include "analyticselect.h"
#include "classloader.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/checkmsgbox.h"
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "paycheck.h"
#include "pluginlib/profilelook.h"
#include "plugins/payments/common/paycommon.h"
#include "querytype.h"
#include "squery.h"
#include "textfuncs.h"
#include "outside/vistorel/vistorel.h"
#include "platform/win/ini.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/profile.h"
#include "platform/win/ui/driver.h"

using CLIENT_SQUERY::sQuery;

namespace abernyx {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

// The process-wide description of query type 9, loaded once.
sQueryType& QueryTypeRecord() {
    static sQueryType type;
    return type;
}

CString Caption(const char* name) {
    const sQueryTypeParam* p = QueryTypeRecord().FindParamByName(name);
    return p ? CString(p->NameParam) : CString();
}

// A parameter's name against the names the check knows: by length first,
// then by its characters, as the check compares every name with many.
struct NameIs {
    std::string_view text;
    template <size_t N> bool operator==(const char (&word)[N]) const {
        return text.size() == N - 1 && std::memcmp(text.data(), word, N - 1) == 0;
    }
};

long Number(const CString& text) {
    return std::strtol(text.GetString(), nullptr, 10);
}

int CompareDates(const Date& a, const Date& b) {
    if (a.ToLong() != b.ToLong()) return a.ToLong() < b.ToLong() ? -1 : 1;
    if (a.TimeToLong() != b.TimeToLong()) return a.TimeToLong() < b.TimeToLong() ? -1 : 1;
    return 0;
}

bool IsEmptyDate(const Date& d) {
    return d.ToLong() == 0;
}

void LogConversion(const char* place, const char* text) {
    CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), place, text);
}

// Reads a date in layout 3; a text that cannot be read is logged and leaves
// the date as it was.
void ReadDate(const CString& text, Date& date) {
    if (text.IsEmpty()) {
        date = Date(0L);
        return;
    }
    try {
        date = Date(text.GetString(), DATE_DDMMYYYY);
    } catch (...) {
        LogConversion("CheckQuery", "Ошибка при преобразовании параметра в тип Date");
    }
}

bool AnalyticSwitchOn(long code, int* foundOut = nullptr, BYTE* openOut = nullptr) {
    sChoiceAnalytic a;
    a.AnalyticType = 571;
    a.AnalyticCode = code;
    long rc = a.Select(0, MainConnection);
    if (foundOut) *foundOut = rc == 1;
    if (openOut) *openOut = a.IsOpen;
    return rc == 1 && a.IsOpen;
}

// The treasury directory's name for a budget payee: 1 the same, 2 another
// name (message and name out), 3 not in the directory, or a negative result.
long CheckTreasuryPayee(const CString& bic, CString account, const CString& unp, CString& name,
                        CString& message) {
    account.Trim();
    if (account.GetLength() < 5) return 1;
    IBAN acc(account.GetString());
    int kind = GetBudgetAccountKind(acc);
    CString found;
    long r = QueryTaxBenefName(acc, 933, bic.GetString(), unp.GetString(), found);
    if (r < 0) {
        ShowError(r);
        return r;
    }
    if (r == 0) {
        message = kind == 1
                      ? "Счет, УНП или банк бенефициара не соответствует справочнику счетов казначейства"
                      : "Счет, УНП или банк бенефициара не соответствует справочнику счетов по учету средств "
                        "местных бюджетов";
        return 3;
    }
    if (GetBankNo() != 8 && found.CompareNoCase(name) != 0) {
        message.Format(
            "Наименование получателя не совпадает со значением из справочника %s.\r\n\r\nЗначение из "
            "справочника: %s",
            kind == 2 ? "\"Справочник счетов по учету средств местных бюджетов\""
                      : "Справочник УНП клиентов казначейства",
            found.GetString());
        name = found;
        return 2;
    }
    name = found;
    return 1;
}

// One run of the check over one query.
class Check {
public:
    Check(sQuery& q, CWnd* parent, long& focusControl, long& focusPage, long formQueryType, long fromExport)
        : q(q), parent(parent), focusControl(focusControl), focusPage(focusPage),
          formQueryType(formQueryType), fromExport(fromExport) {}

    long Run();

private:
    // Entries are held by position: appending may move the list, positions stay.
    sInputParam& P(size_t i) { return q.InputParams[i]; }
    bool Has(size_t i) const { return i != kNone; }
    CString Val(size_t i) const { return i == kNone ? CString() : q.InputParams[i].Value; }
    void SetVal(size_t i, const CString& v) {
        if (i != kNone) q.InputParams[i].Value = v;
    }
    size_t Find(const char* name) const {
        for (size_t i = 0; i < q.InputParams.size(); ++i)
            if (std::strcmp(q.InputParams[i].Name, name) == 0) return i;
        return kNone;
    }
    size_t Append(const char* name) {
        sInputParam p;
        p.SetName(name);
        q.InputParams.push_back(p);
        return q.InputParams.size() - 1;
    }
    size_t FindOrAppend(const char* name) {
        size_t i = Find(name);
        return i == kNone ? Append(name) : i;
    }
    HWND Owner() const { return parent ? parent->GetSafeHwnd() : nullptr; }
    long Refuse(const CString& text, UINT icon = MB_ICONERROR, const char* title = "Ошибка") {
        ::MessageBox(Owner(), text, title, MB_OK | icon);
        return CHECK_REFUSED;
    }
    void FocusChild(int id) {
        if (!parent) return;
        if (CWnd* child = parent->GetDlgItem(id)) child->SetFocus();
    }
    CString Msg2011(const char* name) {
        CString t;
        t.Format(
            "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение. Платежное поручение № %s.",
            name, Caption(name).GetString(), docNumber.GetString());
        return t;
    }
    CString Suffixed(const char* format) {
        CString t;
        t.Format(format, suffix.GetString());
        return t;
    }

    void Normalise();
    long Read();
    long Group1();
    long Group2();
    long Group3();
    long Group4();
    long Group5();
    long Continued();
    long Final();
    long EntrepreneurData(bool fromSetting9);
    long PurposeEntrepreneurData();
    long ConfirmPaymentTerm();
    int CheckEntrepreneurIdentity(CString& message, int ask);

    sQuery& q;
    CWnd* parent;
    long& focusControl;
    long& focusPage;
    long formQueryType;
    long fromExport;

    int edition = 0;
    int editionByName = 0;
    long ownerBank = 1;
    CString suffix;
    CString docNumber;

    Date docDate{0L}, termDate{0L}, denomDate{0L};
    // Setting 27 as GetBankSetting gives it, read with the sequence's code
    // while the user has not been asked anything since.
    bool denomSettingRead = false;
    char denomSetting[256] = {};
    bool termStepReached = false;
    CString denomText;
    IBAN payerAcc, payeeAcc;
    CString payerAccText, payeeAccText;
    long quick = 0, mode247 = 0, paymentType = 0, salaryMonth = -1, isFiz = -1, pspCurr = 0;
    double pspSum = 0;
    CString payerUnp, payerBic, payerBankCode, payeeBic, payeeBankCode, purpose, purpose1, purpose2,
        amountText, iso, payeeName, payeeUnp, nrBank, nrAcc, budgetCode, secondCode, charges, sequence,
        pspNoReg, pn1, pn2, pspNum3, pspDate, co, pCurr, pdc, ptc, pcc, commAcc, fioFL, accFL, passT, passN,
        passIdent, passDep, passDate;
    double amount = 0;
    bool nonResident = false;
    int budgetKind = 0;

    size_t rName = kNone, rBank2 = kNone, rNazn = kNone, rNazn1 = kNone, rNaznCode = kNone, rPlat1 = kNone,
           rX = kNone, rY = kNone, rZ = kNone, rRas = kNone, rSrok = kNone, rMonth = kNone, rPspField = kNone,
           rPltDetail = kNone, rRefPayTax = kNone, rRefSalary = kNone, rDopParam = kNone, rOverDraft = kNone,
           rIsFiz = kNone, rDoc = kNone, rPassT = kNone, rPassN = kNone, rPassIdent = kNone, rPassDep = kNone,
           rNameAdr = kNone, rPassDate = kNone, rCpi = kNone;
};

// The form's version, asked for every order checked.
orn::plug::KeptProfileInt& FormVersion() {
    static orn::plug::KeptProfileInt version("OPTIONS", "Version", 1);
    return version;
}

void Check::Normalise() {
    // The version is read from the profile for an order that carries one.
    std::optional<CString> version;
    for (sInputParam& p : q.InputParams) {
        const NameIs n{p.Name};
        if (n == "NPI")
            p.Value = "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ";
        else if (n == "CPI")
            p.Value = "0401600036";
        else if (n == "ISO") {
            if (p.Value.IsEmpty()) p.Value.Format("%d", static_cast<int>(GetGlobalData()->NatCurrency));
        } else if (n == "ISON")
            p.Value = "БЕЛОРУССКИЙ РУБЛЬ";
        else if (n == "Version") {
            if (!version)
                version.emplace(
                    std::to_string(FormVersion().Get(GetProgramFolder() + "/INI/Abernyx.ini")).c_str());
            p.Value = *version;
        } else if (n == "PN1" || n == "PN2" || n == "PSPDate") {
            if (edition == 2) p.Value.Empty();
        }
    }
}

long Check::Read() {
    auto refuseQuick = [&](const char* name) {
        CString t;
        t.Format("Значение параметра '%s' (%s) должно содержать одно из значений: 0 или 1.%s", name,
                 Caption(name).GetString(), suffix.GetString());
        return Refuse(t);
    };
    for (size_t i = 0; i < q.InputParams.size(); ++i) {
        sInputParam& p = q.InputParams[i];
        const NameIs n{p.Name};
        CString& v = p.Value;
        if (n == "DatePlt")
            ReadDate(v, docDate);
        else if (n == "UNN")
            payerUnp = v;
        else if (n == "PayerIDNumber" || n == "P_PayerIDNumber" || n == "BenIDNumber" || n == "P_BenIDNumber")
            ; // carried as typed
        else if (n == "Acc") {
            payerAccText = v;
            payerAcc = IBAN(v.GetString());
        } else if (n == "Name")
            rName = i;
        else if (n == "MFO1" || n == "MFO2") {
            CString& bic = n == "MFO1" ? payerBic : payeeBic;
            CString& code = n == "MFO1" ? payerBankCode : payeeBankCode;
            bic = v;
            if (long c = CBankDict::GetCodebyBIC(v.GetString())) code = std::to_string(c).c_str();
        } else if (n == "Bank2")
            rBank2 = i;
        else if (n == "NaznText") {
            purpose += v;
            rNazn = i;
        } else if (n == "NaznText1") {
            purpose1 = v;
            rNazn1 = i;
        } else if (n == "NaznText2")
            purpose2 = v;
        else if (n == "IsQuick") {
            if (v != "0" && v != "1") return refuseQuick("IsQuick");
            quick = Number(v);
        } else if (n == "Processing247") {
            if (v.IsEmpty())
                mode247 = 0;
            else if (v != "0" && v != "1")
                return refuseQuick("Processing247");
            else
                mode247 = Number(v);
        } else if (n == "004")
            amountText += v;
        else if (n == "ISO")
            iso = v;
        else if (n == "KorName") {
            payeeName = v;
            ValidateSymbols(v);
            CString t = payeeName;
            t.Trim();
            if (t.IsEmpty()) return Refuse(Suffixed("Не заполнено наименование получателя!%s"));
        } else if (n == "UNNRec")
            payeeUnp = v == "0" ? CString() : v;
        else if (n == "NameBankNR")
            ValidateSymbols(v);
        else if (n == "NaznCode")
            rNaznCode = i;
        else if (n == "KorAcc") {
            payeeAccText = v;
            payeeAcc = IBAN(v.GetString());
        } else if (n == "BankNR") {
            v = StripToLatinUpperDigits(v.GetString());
            nrBank = v;
        } else if (n == "AccNR")
            nrAcc = v;
        else if (n == "UNN2") {
            if (!v.IsEmpty() && v != "0" && !CheckUNN(v.GetString(), MainConnection))
                return Refuse(Suffixed("Неверный УНП за кого платят!%s"));
        } else if (n == "N_plt") {
            if (!IsNonZeroText(v.GetString()))
                return Refuse("Номер платежной инструкции не может состоять целиком из символов 0!");
            docNumber = v;
            if (!v.IsEmpty()) suffix.Format("\r\n\r\nПлатежное поручение № %s", v.GetString());
        } else if (n == "Plat1") {
            budgetCode = v;
            rPlat1 = i;
        } else if (n == "CodeR")
            secondCode = v;
        else if (n == "E")
            charges = v;
        else if (n == "X")
            rX = i;
        else if (n == "Y")
            rY = i;
        else if (n == "Z")
            rZ = i;
        else if (n == "RAS_PER")
            rRas = i;
        else if (n == "SrokPlt") {
            ReadDate(v, termDate);
            rSrok = i;
        } else if (n == "OchPlat") {
            if (!v.IsEmpty()) {
                CString padded = CString("0") + v;
                v = padded.Right(2);
            }
            sequence = v;
        } else if (n == "MonthZP") {
            rMonth = i;
            if (!v.IsEmpty()) salaryMonth = Number(v);
        } else if (n == "PSPNoReg")
            pspNoReg = v;
        else if (n == "PN1")
            pn1 = v;
        else if (n == "PN2")
            pn2 = v;
        else if (n == "PSPNum3")
            pspNum3 = v;
        else if (n == "PSPDate")
            pspDate = v;
        else if (n == "PS_Sum") {
            try {
                pspSum = v.IsEmpty() ? 0.0 : Money(v.GetString()).ToDouble();
            } catch (...) {
                pspSum = 0;
                LogConversion("CheckQuery", "Ошибка при преобразовании параметра в тип Money");
            }
        } else if (n == "PSPCurr")
            pspCurr = Number(v);
        else if (n == "PSPField")
            rPspField = i;
        else if (n == "CO")
            co = v;
        else if (n == "PCurr")
            pCurr = v;
        else if (n == "PDC")
            pdc = v;
        else if (n == "PTC")
            ptc = v;
        else if (n == "PCC")
            pcc = v;
        else if (n == "PltDetail")
            rPltDetail = i;
        else if (n == "AccComm")
            commAcc = v;
        else if (n == "RefPayTaxID")
            rRefPayTax = i;
        else if (n == "RefSalaryID")
            rRefSalary = i;
        else if (n == "DopParam")
            rDopParam = i;
        else if (n == "PaymentType")
            paymentType = v.IsEmpty() ? -1 : Number(v);
        else if (n == "FioFL")
            fioFL = v;
        else if (n == "AccFL")
            accFL = v;
        else if (n == "OverDraft")
            rOverDraft = i;
        else if (n == "IsFiz") {
            rIsFiz = i;
            if (edition != 1 && edition != 8 && edition != 14) isFiz = Number(v);
        } else if (n == "DOC") {
            rDoc = i;
            v.Empty();
        } else if (n == "PassT") {
            passT = v;
            rPassT = i;
        } else if (n == "PassN" || n == "PassIdent" || n == "PassDep" || n == "NameAdr") {
            MakeUpperText(v);
            if (n == "PassN") passN = v, rPassN = i;
            if (n == "PassIdent") passIdent = v, rPassIdent = i;
            if (n == "PassDep") passDep = v, rPassDep = i;
            if (n == "NameAdr") rNameAdr = i;
        } else if (n == "PassDate") {
            passDate = v;
            rPassDate = i;
        } else if (n == "CBU" || n == "CBU2")
            v.Empty();
        else if (n == "CPI")
            rCpi = i;
    }
    if (isFiz == -1 && Has(rIsFiz)) {
        char setting[256] = {};
        GetBankSetting(9, setting, MainConnection);
        if (*setting) {
            isFiz = std::atol(setting);
            SetVal(rIsFiz, setting);
        }
    }
    return CHECK_ACCEPTED;
}

long Check::Group1() {
    if (int pos = docNumber.Find('.'); pos >= 0) {
        CString t;
        t.Format(
            "Параметр \"%s\" (%s) содержит недопустимый символ '%c' (позиция %d) .\r\nНомер документа N %s.",
            Caption("N_plt").GetString(), "N_plt", '.', pos + 1, docNumber.GetString());
        focusControl = 1008;
        return Refuse(t);
    }
    if (edition == 7 && CompareDates(docDate, Date()) > 0) {
        Refuse(Suffixed("Дата платежного поручения не должна превышать значения текущей даты!%s"));
        FocusChild(1011);
        return CHECK_REFUSED;
    }
    if (edition == 8) {
        Date today{0L};
        SetCurrentDate(today);
        if (today.ToLong() - docDate.ToLong() > 10) {
            Refuse(
                Suffixed("Значение параметра \"Дата документа\" (DatePlt) не может быть позднее 10 дней.%s"));
            FocusChild(1011);
            return CHECK_REFUSED;
        }
    }
    if (edition == 7 && paymentType != 0 && paymentType != 1) {
        Refuse(Msg2011("PaymentType"));
        FocusChild(1117);
        return CHECK_REFUSED;
    }
    if (payerAcc.IsEmpty()) return Refuse(Suffixed("Не заполнен счет по дебету (отправителя)!%s"));
    if (!payerAcc.IsValid(1))
        return Refuse(
            Suffixed("Счет по дебету (отправителя) задан неверно либо неверный контрольный разряд!%s"));
    if (!payerAcc.IsOfBank(payerBic.GetString()))
        return Refuse(Suffixed("Счет по дебету (отправителя) не соответствует выбранному банку!%s"));
    if (payeeAcc.IsEmpty()) return Refuse(Suffixed("Не заполнен счет по кредиту (получателя)!%s"));
    if (!payeeAcc.IsValid(1))
        return Refuse(
            Suffixed("Счет по кредиту (получателя) задан неверно либо неверный контрольный разряд!%s"));
    if (!payeeAcc.IsOfBank(payeeBic.GetString()))
        return Refuse(Suffixed("Счет по кредиту (получателя) не соответствует выбранному банку!%s"));
    long national = GetGlobalData()->NatCurrency;
    const CString nat(std::to_string(national).c_str());
    if (iso != nat) {
        CString t;
        t.Format("Значение параметра '%s' (%s) должно быть %d.%s", "ISO", Caption("ISO").GetString(),
                 static_cast<int>(national), suffix.GetString());
        return Refuse(t);
    }
    long balance = payeeAcc.GetBalance();
    nonResident = balance == 1702 || balance == 1722 || Number(payeeBankCode) % 1000 == 111;
    return CHECK_ACCEPTED;
}

long Check::Group2() {
    long balance = payeeAcc.GetBalance();
    auto in = [](long b, std::initializer_list<long> list) {
        for (long x : list)
            if (x == b) return true;
        return false;
    };
    if (payeeUnp.IsEmpty()) {
        if (edition == 8 && !nonResident &&
            !in(balance, {3014, 3023, 3104, 3114, 3124, 3134, 3154, 3164, 3174, 3404, 3414, 3424}))
            return Refuse(Suffixed("При данном балансовом счете по кредиту необходимо обязательно ввести УНП "
                                   "получателя.%s"));
        if (edition == 1 && !nonResident &&
            in(balance, {3011, 3012, 3013, 3015, 3021, 3600, 3602, 3603, 3630, 3632, 3640, 3641, 3642}))
            return Refuse(Suffixed("При данном балансовом счете по кредиту необходимо обязательно ввести УНП "
                                   "получателя (UNNRec).%s"));
        if (edition == 7 && in(balance, {3600, 3601, 3602})) {
            focusControl = 1018;
            return Refuse(Suffixed("При данном балансовом счете по кредиту необходимо обязательно ввести УНП "
                                   "получателя (UNNRec).%s"));
        }
        if (edition == 13 && sequence == "13") {
            focusControl = 1018;
            return Refuse(
                Suffixed("При данной очередности платежа необходимо ввести УНП получателя (UNNRec).%s"));
        }
    }
    double amount = 0;
    bool amountRead = true;
    try {
        amount = amountText.IsEmpty() ? 0.0 : Money(amountText.GetString()).ToDouble();
    } catch (...) {
        amountRead = false;
    }
    // No payment moves a negative sum, and an amount that cannot be read is no amount.
    if (!amountRead || !IsPayableAmount(amount)) {
        focusControl = 1009;
        return Refuse(Suffixed("Необходимо заполнить поле Сумма.%s"), MB_ICONWARNING, "Предупреждение");
    }
    this->amount = amount;
    if (Has(rNaznCode)) {
        const long code = CalcNaznCode(quick, amount, payeeAcc, Number(payeeBankCode) % 1000, ownerBank);
        CString t;
        if (code) t = std::to_string(code).c_str();
        SetVal(rNaznCode, t);
    }
    if (edition == 7 && paymentType == 1) {
        if (fioFL.IsEmpty()) {
            Refuse(Msg2011("FioFL"));
            FocusChild(1119);
            return CHECK_REFUSED;
        }
        if (accFL.IsEmpty()) {
            Refuse(Msg2011("AccFL"));
            FocusChild(1120);
            return CHECK_REFUSED;
        }
    }
    CString text = purpose;
    ValidateSymbols(text);
    text.Trim();
    if (text.IsEmpty())
        return Refuse(Suffixed("Назначение платежа должно быть и недолжно состоять из одних пробелов!%s"));
    if (nonResident) {
        bool exempt = editionByName == 3 && balance == 1702;
        if (nrBank.IsEmpty() && !exempt)
            return Refuse(
                Suffixed("В платежах на нерезидента необходимо заполнить поле 'Код банка получателя'!%s"));
        if (!IsLatinUpperDigits(nrBank.GetString())) {
            CString t;
            t.Format("Значение параметра '%s' (\"%s\") содержит недопустимые символы.\r\nДопустимыми "
                     "символами для "
                     "этого поля являются:\r\n\tA...Z - прописные латинские символы;\r\n\t0...9 - цифры.%s",
                     "BankNR", Caption("BankNR").GetString(), suffix.GetString());
            return Refuse(t);
        }
        if (nrAcc.IsEmpty() && !exempt)
            return Refuse(
                Suffixed("В платежах на нерезидента необходимо заполнить поле 'Счет получателя'!%s"));
        if (editionByName == 7 && charges == "BEN") {
            CString t;
            t.Format(
                "При платеже на нерезидента значение параметра \"%s\" (%s) должно содержать значение OUR или "
                "SHA.%s",
                Caption("E").GetString(), "E", suffix.GetString());
            return Refuse(t);
        }
    }
    return CHECK_ACCEPTED;
}

long Check::Group3() {
    for (int side = 0; side < 2; ++side) {
        const CString& bic = side ? payeeBic : payerBic;
        if (!CBankDict::GetAnalytic(bic.GetString())) {
            const char* name = side ? "MFO2" : "MFO1";
            CString t;
            t.Format("Значение параметра \"%s\"(%s) %s не найдено в справочнике банков.%s",
                     Caption(name).GetString(), name, bic.GetString(), suffix.GetString());
            return Refuse(t);
        }
    }
    if (edition == 8 && Has(rBank2))
        if (const sBankAnalytic* bank = CBankDict::GetAnalytic(payeeBic.GetString()))
            SetVal(rBank2, bank->AnalyticName);
    // Switch 3, the sequence's code and the denomination date (setting 27) in one read.
    sCodeState codes[3];
    codes[0].AnalyticType = 571, codes[0].AnalyticCode = 3;
    codes[1].AnalyticType = 900, codes[1].AnalyticCode = Number(sequence);
    codes[2].AnalyticType = 810, codes[2].AnalyticCode = 27;
    const long read = MainConnection ? ReadClientCodes(*MainConnection, codes, 3) : -1;
    auto stored = [&](const sCodeState& c) { return read == 1 && c.Found; };
    if (stored(codes[2]) && codes[2].IsOpen == 1)
        std::snprintf(denomSetting, 252, "%s", codes[2].AnalyticName);
    denomSettingRead = true;
    if (!(stored(codes[0]) && codes[0].IsOpen)) {
        if (sequence.GetLength() != 2) {
            CString t;
            t.Format(
                "Длина значения параметра \"Очередность платежа\" (OchPlat) не соответствует ограничению в 2 "
                "символа.\r\nЗначение должно быть в диапазоне %s-%s.%s",
                "01", "50", suffix.GetString());
            return Refuse(t);
        }
        if (sequence[0] < '0' || sequence[0] > '9' || sequence[1] < '0' || sequence[1] > '9') {
            CString t;
            t.Format("Параметр \"Очередность платежа\" (OchPlat) не содержит 2 цифровых символа.\r\nЗначение "
                     "должно "
                     "быть в диапазоне %s-%s.%s",
                     "01", "50", suffix.GetString());
            return Refuse(t);
        }
        if (!MainConnection || !stored(codes[1])) {
            CString t;
            t.Format("Параметр \"Очередность платежа\" (OchPlat) заполнен неверно.\r\nУказанное значение не "
                     "найдено в "
                     "справочнике %d.%s",
                     900, suffix.GetString());
            return Refuse(t);
        }
    }
    if (sequence == "04" && (salaryMonth < 1 || salaryMonth > 12) && edition == 7 && fromExport == 1) {
        denomSettingRead = false; // the user may take his time: the setting is read when it is needed
        int answer =
            ::MessageBox(Owner(),
                         "Параметр \"Месяц выплаты з/п для оч.платежа 04\" (MonthZP) не заполнен или "
                         "заполнен неверно.\nЗаполнить параметр?",
                         "Сообщение", MB_YESNO | MB_ICONWARNING);
        if (answer == IDYES) {
            CClassLoader loader;
            if (loader.LoadClass("CAnalyticSelectVal", "_yrvolin.dll") != 1) {
                ::MessageBox(Owner(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
                return CHECK_REFUSED;
            }
            auto* chooser = loader.Get<CIAnalyticSelectVal>();
            sAnalytic month;
            if (chooser && chooser->SelectValue(920, &month, parent, MainConnection, 0) == 1 && Has(rMonth)) {
                CString t;
                t.Format("%ld", static_cast<long>(month.AnalyticCode));
                SetVal(rMonth, t);
            }
        }
    }
    return CHECK_ACCEPTED;
}

long Check::Group4() {
    budgetKind = GetBudgetAccountKind(payeeAcc);
    paymentType = budgetKind;
    auto notForNonBudget = [&] {
        CString t;
        t.Format("Параметр '%s' (%s) для не налоговых платежей не должен быть заполнен и должен "
                 "отсутствовать в файле "
                 "импорта.%s",
                 "Plat1", Caption("Plat1").GetString(), suffix.GetString());
        return Refuse(t);
    };
    bool plat1Filled = Has(rPlat1) && !Val(rPlat1).IsEmpty();
    if (budgetKind == 0 && ownerBank == 2 && plat1Filled && !AnalyticSwitchOn(11)) return notForNonBudget();
    if (budgetKind == 3 && ownerBank == 2 && plat1Filled) return notForNonBudget();
    if (budgetKind != 1 && budgetKind != 2) return CHECK_ACCEPTED;

    CString code = budgetCode;
    if (code.IsEmpty() || code == "0") code = secondCode;
    if (code.IsEmpty() || code == "0")
        return Refuse(Suffixed("В налоговом платеже не указан код платежа в бюджет.%s"));
    const long codeChecked = CheckBudgetPayCode(Number(code));
    if (codeChecked == -10)
        return Refuse(Suffixed("Неверный КОД ПЛАТЕЖА В БЮДЖЕТ!\n\nДля справки выберите пункт меню "
                               "\"Задачи\\Справочники\\Коды платежей в бюджет\"%s"));
    // A code that could not be looked up is not a known code (the failure was shown).
    if (codeChecked != 1) return CHECK_REFUSED;
    if (!AnalyticSwitchOn(18)) return CHECK_ACCEPTED;
    // The treasury directory and the code against the account.
    int found25 = 0;
    BYTE open25 = 0;
    AnalyticSwitchOn(25, &found25, &open25);
    bool switch25 = !found25 || open25 == 1;
    CString name = payeeName, message;
    long r = CheckTreasuryPayee(payeeBic, payeeAccText, payeeUnp, name, message);
    if (r == 3) {
        ::MessageBox(Owner(), message, "Предупреждение", MB_OK | MB_ICONWARNING);
        return CHECK_DECLINED;
    }
    if (r == 2 && !message.IsEmpty()) {
        if (switch25) {
            denomSettingRead = false;
            CString t = message + "\r\n\r\nЗаменить значением из справочника?";
            if (::MessageBox(Owner(), t, "Внимание", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
                return CHECK_DECLINED;
            if (formQueryType == kQueryType && parent)
                if (CWnd* c = parent->GetDlgItem(1013)) c->SetWindowText(name);
            for (sInputParam& p : q.InputParams)
                if (!std::strcmp(p.Name, "KorName")) p.Value = name;
        }
    } else if (r != 1)
        return r;
    long balance = payeeAcc.GetBalance();
    char stored[IBAN::TextSize + 1] = {};
    payeeAcc.Get(stored, sizeof stored, IBAN_STORED);
    char client[3] = {};
    if (std::strlen(stored) >= 14) client[0] = stored[12], client[1] = stored[13];
    CString plat1 = Val(rPlat1);
    if (MarvoSql* sql = MainConnection) {
        sql->SetProcCmd("CheckIbanBudgetPayCodes");
        sql->SetParam("@Vardimon", plat1.GetString(), CS_INPUTVALUE);
        sql->SetParam("@AccBalance", &balance, CS_INPUTVALUE);
        sql->SetParam("@AccClient", client, CS_INPUTVALUE);
        if (sql->ExecProc() != 1) {
            ::MessageBox(Owner(),
                         budgetKind == 1
                             ? "Код платежа в бюджет не соответствует признаку уплаты платежей в бюджет "
                               "для данного типа клиента казначейства"
                             : "Код платежа в бюджет не соответствует справочнику кодов платежей с "
                               "признаком уплаты в местный бюджет",
                         "Предупреждение", MB_OK | MB_ICONWARNING);
            focusControl = 1025;
            return CHECK_REFUSED;
        }
    }
    return CHECK_ACCEPTED;
}

long Check::Group5() {
    if (Has(rX) && Has(rY) && Has(rZ) && Has(rRas) && !charges.IsEmpty()) {
        const char* marks[3][4] = {{"X", "", "", "1"}, {"", "X", "", "2"}, {"", "", "X", "3"}};
        int row = charges == "OUR" ? 0 : charges == "BEN" ? 1 : charges == "SHA" ? 2 : -1;
        if (row < 0)
            return Refuse(Suffixed(
                "Значение параметра \"Расходы по переводу\" (E) должно быть:\r\n - OUR - Полностью за счет "
                "плательщика\r\n - BEN - Полностью за счет бенефициара\r\n - SHA - Расходы банка отправителя "
                "за счет "
                "плательщика, расходы других банков за счет бенефициара\r\nВам необходимо изменить "
                "формирование "
                "значения данного параметра.%s"));
        SetVal(rX, marks[row][0]);
        SetVal(rY, marks[row][1]);
        SetVal(rZ, marks[row][2]);
        SetVal(rRas, marks[row][3]);
    }
    if (!Has(rSrok)) return CHECK_ACCEPTED;
    if (editionByName == 1 || editionByName == 12 || editionByName == 15 || editionByName == 20) {
        SetVal(rSrok, "");
        termDate = Date(0L);
    }
    if (IsEmptyDate(termDate)) return CHECK_ACCEPTED;
    if (CompareDates(termDate, docDate) < 0) {
        CString t;
        t.Format("Дата в параметре \"%s\" (%s) не должна быть меньше, чем в параметре \"%s\" (%s).",
                 Caption("SrokPlt").GetString(), "SrokPlt", Caption("DatePlt").GetString(), "DatePlt");
        return Refuse(t);
    }
    Date limit = docDate;
    limit = docDate.ToLong() + 10;
    limit.ResetTime(docDate.TimeToLong());
    if (CompareDates(termDate, limit) > 0) {
        CString t;
        t.Format("Дата в параметре \"%s\" (%s) не должна превосходить 10 дней от даты платежа.",
                 Caption("SrokPlt").GetString(), "SrokPlt");
        return Refuse(t);
    }
    char setting[256] = {};
    if (denomSettingRead)
        std::memcpy(setting, denomSetting, sizeof setting);
    else
        GetBankSetting(27, setting, MainConnection);
    denomText = setting;
    if (*setting) {
        try {
            denomDate = Date(setting, DATE_DDMMYYYY);
        } catch (...) {
            denomDate = Date(0L);
            LogConversion("CheckQuery: dDenomDate = Date(szTmpBuff, ddmmyy);",
                          "Ошибка при преобразовании параметра в тип Date");
        }
    }
    termStepReached = true;
    return CHECK_ACCEPTED;
}

// Edition 7 asks whether a payment term is meant; the user may have the
// answer repeated for every document from then on.
long Check::ConfirmPaymentTerm() {
    const CString section = CString("DialogParameters\\") + GetPassport()->ID + "\\CRubPlatDialog";
    int notAsk = static_cast<int>(orn::profile::GetInt(section, "IsNotAskSrokPlt", 0));
    const long empty = orn::profile::GetInt(section, "EmptyStokPlt", 0);
    if (notAsk == 0) {
        CString text;
        text.Format("Внимание! Заполнен реквизит \"%s\" (%s) значением '%s'.\r\n\r\nВы действительно хотите "
                    "сохранить данное значение?%s",
                    Caption("SrokPlt").GetString(), "SrokPlt", Val(rSrok).GetString(), suffix.GetString());
        const int answer = StdCheckMessageBox(parent, text, "Предупреждение", MB_YESNOCANCEL | MB_ICONWARNING,
                                              "Применить выбор для всех документов", &notAsk, -1);
        if (answer != IDYES && answer != IDNO) return CHECK_REFUSED;
        if (answer == IDNO) {
            SetVal(rSrok, "");
            termDate = Date(0L);
        }
        orn::profile::WriteInt(section, "IsNotAskSrokPlt", notAsk);
        orn::profile::WriteInt(section, "EmptyStokPlt", answer == IDNO ? 1 : 0);
    } else if (empty == 1) {
        SetVal(rSrok, "");
        termDate = Date(0L);
    }
    return CHECK_ACCEPTED;
}

long Check::Continued() {
    if (termStepReached) {
        if (!IsEmptyDate(denomDate) && CompareDates(docDate, denomDate) < 0 &&
            CompareDates(termDate, denomDate) >= 0) {
            CString t;
            t.Format("Дата в параметре \"%s\" (%s) не должна быть равна либо превосходить дату проведения "
                     "деноминации %s.",
                     Caption("SrokPlt").GetString(), "SrokPlt", denomText.GetString());
            return Refuse(t);
        }
        if (editionByName == 7 && ConfirmPaymentTerm() != CHECK_ACCEPTED) return CHECK_REFUSED;
    }
    if (!commAcc.IsEmpty() && !IBAN(commAcc.GetString()).IsValid(1))
        return Refuse(Suffixed("Счет списания комиссии задан неверно либо неверный контрольный разряд!%s"));
    if (Has(rPspField)) {
        CString value, number;
        if ((!pn1.IsEmpty() && !pn2.IsEmpty()) || !pspNum3.IsEmpty()) {
            if (!pn1.IsEmpty() && !pn2.IsEmpty())
                number.Format("N %s/%s", pn1.GetString(), pn2.GetString());
            else
                number = pspNum3;
        }
        if (!number.IsEmpty()) {
            value = number;
            if (pspDate.GetLength() == 6) {
                try {
                    Date d(static_cast<unsigned char>(std::atoi(pspDate.Mid(0, 2).GetString())),
                           static_cast<unsigned char>(std::atoi(pspDate.Mid(2, 2).GetString())),
                           2000 + std::atol(pspDate.Mid(4, 2).GetString()));
                    char buf[Date::StrSize];
                    value.Format("%s %s", number.GetString(), d.ToStr(buf, Date::GetFormat()));
                } catch (...) {
                    LogConversion("CheckQuery", "Ошибка при преобразовании параметра в тип Date");
                }
            }
            if (CompareAmounts(pspSum, 0.0) != 0) {
                CString t;
                t.Format(" - %.2lf", pspSum);
                value += t;
            }
            if (pspCurr != -1 && pspCurr != 0) {
                sCurrISOCode iso;
                if (iso.Select(pspCurr) != 1) iso.ISO[0] = '\0';
                value += " ";
                value += iso.ISO;
            }
        }
        if (pspNoReg == "1") {
            value = "Регистрация сделки не требуется";
            MakeUpperText(value);
        }
        SetVal(rPspField, value);
    }
    if (edition == 15) {
        if (!Has(rOverDraft)) return Refuse(Msg2011("OverDraft"));
    } else
        SetVal(rOverDraft, "");
    if (Has(rPltDetail)) {
        if (edition == 15 && co.IsEmpty() && pCurr.IsEmpty() && pdc.IsEmpty() && ptc.IsEmpty() && pcc != "0")
            SetVal(rPltDetail, "");
        else {
            CString head;
            if (!IsEmptyDate(termDate) && termDate.ToLong() != docDate.ToLong()) {
                char buf[Date::StrSize];
                head.Format("%s %s ", Caption("SrokPlt").GetString(), termDate.ToStr(buf, DATE_DDMMYYYY));
            }
            auto part = [](const CString& v, bool pad) {
                if (v.IsEmpty()) return CString("x");
                if (!pad || v.GetLength() >= 3) return v;
                CString t = CString("000") + v;
                return t.Right(3);
            };
            CString code = part(co, false) + "-" + part(pCurr, false) + "-" + part(pdc, true) + "-" +
                           part(ptc, true) + "-" + part(pcc, true);
            CString value = code == "x-x-x-x-x" ? head : head + code;
            MakeUpperText(value);
            SetVal(rPltDetail, value);
        }
    }
    if (!passT.IsEmpty()) {
        std::vector<sAnalytic> types;
        LoadAnalyticNames(types, 480, MainConnection, 1);
        if (!FindRecordByCode(types, Number(passT)))
            return Refuse(Suffixed("Параметр \"Тип документа, удостоверяющего личность\" (PassT) заполнен "
                                   "неверно.\r\nУказанное значение не найдено в справочнике 480.%s"));
    }
    if (Has(rCpi) &&
        (nonResident || !Val(rPltDetail).IsEmpty() || !Val(rPspField).IsEmpty() || !commAcc.IsEmpty()))
        SetVal(rCpi, "0401600031");
    // Imported orders carry no link to a salary list of this installation.
    if (Has(rRefSalary) && formQueryType == 0) SetVal(rRefSalary, "");
    bool salaryLink = !Val(rRefSalary).IsEmpty();
    if (Has(rDopParam)) {
        if (formQueryType == 0) {
            CString v = Val(rDopParam);
            int eq = v.Find('=');
            long n = Number(eq >= 0 ? v.Mid(eq + 1) : v);
            if (n > 0 && editionByName == 2) {
                CString all = Val(rNazn) + Val(rNazn1);
                all = n < all.GetLength() ? all.Mid(n) : CString();
                if (Has(rNazn)) SetVal(rNazn, all.Left(140));
                if (Has(rNazn1)) SetVal(rNazn1, all.GetLength() > 140 ? all.Mid(140, 96) : CString());
            }
            SetVal(rDopParam, "");
        } else if (!salaryLink)
            SetVal(rDopParam, "");
    }
    // Salary payments to 3812/3819 in edition 7 go with a tax payment certificate.
    const long payeeBalance = payeeAcc.GetBalance();
    if (parent && editionByName == 7 && (payeeBalance == 3812 || payeeBalance == 3819) && !salaryLink) {
        int underForm = 0;
        parent->SendMessage(WM_PAYORDER_FORM, reinterpret_cast<WPARAM>(&underForm), 0);
        rRefPayTax = FindOrAppend("RefPayTaxID");
        if (Val(rRefPayTax).IsEmpty()) {
            const char* question =
                underForm
                    ? "Создан запрос на зачисление денежных средств на счета 3812 или 3819.\r\nЕсли это "
                      "платеж на "
                      "перечисление заработной платы, Вам необходимо отправить в банк справку об уплате "
                      "налогов.\r\n\r\nЖелаете сформировать (прикрепить ранее созданную) справку об уплате "
                      "налогов "
                      "(запрос N 173)?"
                    : "ВНИМАНИЕ! Был проимпортирован платеж на зачисление денежных средств на счета 3812 или "
                      "3819.\r\nЕсли это платеж на перечисление заработной платы, Вам необходимо отправить в "
                      "банк "
                      "справку об уплате налогов (тип 173).\r\n\r\nТакже, если это платеж на зачисление "
                      "средств "
                      "ОДНОМУ сотруднику или НЕСКОЛЬКИМ сотрудникам, Вам необходимо\r\nсформировать список "
                      "на "
                      "зачисление денежных средств (тип 61).\r\n\r\nЖелаете сформировать (прикрепить ранее "
                      "созданную) справку об уплате налогов (запрос N 173)?";
            if (::MessageBox(Owner(), question, "Подтверждение", MB_YESNO | MB_ICONQUESTION) == IDYES) {
                char payer[IBAN::PrintSize] = {}, date[Date::StrSize] = {};
                payerAcc.Get(payer, sizeof payer, 0);
                docDate.ToStr(date, sizeof date, DATE_DDMMYYYY);
                CString ref = Val(rRefPayTax);
                SelectTaxCertificate(parent, payer, date, ref);
                SetVal(rRefPayTax, ref);
            }
        }
    }
    return CHECK_ACCEPTED;
}

// The entrepreneur's identity document in the order's parameters: 1 complete,
// -1 the user declined to fill it from the passport, -2 refused (shown).
int Check::CheckEntrepreneurIdentity(CString& message, int ask) {
    CString list;
    bool missing = false;
    const int e = editionByName;
    if (Has(rPassT)) {
        std::vector<sAnalytic> types;
        LoadAnalyticNames(types, 480, MainConnection, 1);
        if (!FindRecordByCode(types, Number(Val(rPassT)))) {
            list += "- " + Caption("PassT") + " (PassT)\n";
            missing = true;
        }
    }
    auto required = [&](size_t r, const char* line) {
        if (!Has(r)) return;
        CString v = Val(r);
        v.TrimLeft();
        SetVal(r, v);
        if (v.IsEmpty()) {
            list += line;
            missing = true;
        }
    };
    required(rPassN, "- Серия и номер документа (PassN)\r\n");
    if (Has(rPassDate)) {
        Date d{0L};
        try {
            if (!Val(rPassDate).IsEmpty()) d = Date(Val(rPassDate).GetString(), DATE_DDMMYYYY);
        } catch (...) {
            d = Date(0L); // an unreadable date counts as missing
        }
        if (d.ToLong() == 0) {
            list += "- Дата выдачи документа (PassDate)\r\n";
            missing = true;
        }
    }
    required(rPassDep, "- Орган, выдавший документ (PassDep)\r\n");
    const long passType = Number(Val(rPassT));
    if (e == 8 ||
        ((e == 1 || e == 17) && Has(rPassT) && !Val(rPassT).IsEmpty() && (passType == 3 || passType == 6)))
        required(rPassIdent, "- Идентификационный (личный) номер (PassIdent)\r\n");
    if (missing && ask) {
        CString q;
        q.Format(
            e == 1 || e == 17
                ? "В случае платежа, осуществляемого индивидуальным предпринимателем\r\nв платеже должна "
                  "присутствовать информация о паспортных данных плательщика.\r\nНе заданы следующие "
                  "параметры "
                  "для ИП:\r\n%s\r\nЗаполнить реквизиты документа, удостоверяющиего личность ИП, данными из "
                  "паспорта организации?"
                : "В случае платежа, осуществляемого индивидуальным предпринимателем (суммой равной или "
                  "более "
                  "100 БВ)\r\nв платеже должна присутствовать информация о паспортных данных "
                  "плательщика.\r\nНе "
                  "заданы следующие параметры для ИП:\r\n%s\r\nЗаполнить реквизиты документа, "
                  "удостоверяющиего личность ИП, данными из паспорта организации?",
            list.GetString());
        if (::MessageBox(Owner(), q, "Проверка параметров", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            message = list;
            return -1;
        }
        auto fill = [&](size_t r, long code, bool upper, int cut) {
            if (!Has(r)) return;
            char setting[256] = {};
            GetBankSetting(code, setting, MainConnection);
            CString v = setting;
            if (upper) MakeUpperText(v);
            if (cut > 0) v = v.Left(cut);
            SetVal(r, v);
        };
        fill(rPassT, 16, false, 0);
        fill(rPassN, 17, true, 0);
        fill(rPassDate, 18, false, 0);
        fill(rPassDep, 11, true, 28);
        fill(rPassIdent, 19, true, 0);
        return CheckEntrepreneurIdentity(message, 0);
    }
    if (e == 17 && !Val(rPassT).IsEmpty() && !Val(rPassN).IsEmpty()) {
        const std::string n = Val(rPassN).GetString();
        bool ok;
        if (passType == 3 || passType == 6) {
            ok = n.size() == 9 && n[0] >= 'A' && n[0] <= 'Z' && n[1] >= 'A' && n[1] <= 'Z';
            for (size_t i = 2; ok && i < n.size(); ++i)
                ok = n[i] >= '0' && n[i] <= '9';
            if (!ok) {
                message =
                    "Значение поля \"Паспортные данные ИП, Документ (серия и номер)\"\r\nдолжно быть "
                    "следующего формата:\r\n\r\nCCNNNNNNN, где CC - латинские буквы в верхнем регистре, "
                    "NNNNNNN - 7 цифр.";
                ::MessageBox(Owner(), message, "Проверка параметров", MB_OK | MB_ICONWARNING);
                return -2;
            }
        } else {
            for (unsigned char ch : n)
                if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch <= 0x31)) {
                    ::MessageBox(
                        Owner(),
                        "Значение поля \"Паспортные данные ИП, Документ (серия и номер)\"\r\nсодержит "
                        "недопустимые символы.",
                        "Проверка параметров", MB_OK | MB_ICONWARNING);
                    return -2;
                }
        }
    }
    if (missing) {
        CString t;
        t.Format(
            "В паспорте организации отсутствуют реквизиты документа, удостоверяющего личность ИП:\r\n%s\r\n"
            "Необходимо заполнить данные поля!",
            list.GetString());
        ::MessageBox(Owner(), t, "Проверка параметров", MB_OK | MB_ICONWARNING);
        message = list;
        return -2;
    }
    return 1;
}

// The entrepreneur's identity data made complete in the parameters (the
// edition 1 rule with the entrepreneur mark, and the large payments of others).
long Check::EntrepreneurData(bool fromSetting9) {
    for (const char* name : {"PassT", "PassN", "PassDate", "PassDep", "PassIdent", "IsFiz", "DOC"}) {
        if (Find(name) != kNone) continue;
        size_t i = Append(name);
        if (!fromSetting9 && !std::strcmp(name, "IsFiz")) SetVal(i, "1");
    }
    rPassT = Find("PassT"), rPassN = Find("PassN"), rPassDate = Find("PassDate"), rPassDep = Find("PassDep");
    rPassIdent = Find("PassIdent"), rIsFiz = Find("IsFiz"), rDoc = Find("DOC");
    for (size_t r : {rPassN, rPassIdent, rPassDep}) {
        CString v = Val(r);
        MakeUpperText(v);
        SetVal(r, v);
    }
    SetVal(rDoc, "");
    if (fromSetting9) {
        SetVal(rIsFiz, "1");
        isFiz = 1;
    } else
        isFiz = Number(Val(rIsFiz));
    CString message;
    if (CheckEntrepreneurIdentity(message, 1) != 1) {
        focusControl = 1178;
        focusPage = 0;
        return CHECK_REFUSED;
    }
    passT = Val(rPassT), passN = Val(rPassN), passDate = Val(rPassDate), passDep = Val(rPassDep);
    passIdent = Val(rPassIdent);
    SetVal(rDoc, "DOC");
    if (fromSetting9) {
        rNameAdr = FindOrAppend("NameAdr");
        if (Val(rNameAdr).IsEmpty()) {
            CString adr = GetPassport()->Adress;
            MakeUpperText(adr);
            long limit = 0;
            for (const sQueryTypeParam& p : QueryTypeRecord().Params)
                if (!std::strcmp(p.IdParam, "NameAdr")) limit = GetParamMaxLength(p.Type);
            SetVal(rNameAdr, limit > 0 ? adr.Left(limit) : adr);
        }
    }
    return CHECK_ACCEPTED;
}

// The first three lines of a question, each with its line end.
CString FirstThreeLines(const char* text) {
    const char* p = text;
    for (int i = 0; i < 3 && p; ++i) {
        p = std::strstr(p, "\r\n");
        if (p) p += 2;
    }
    return p ? CString(text, static_cast<int>(p - text)) : CString(text);
}

// Editions 12 and 13: a large payment from an entrepreneur's account carries
// the entrepreneur's data at the head of its purpose.
long Check::PurposeEntrepreneurData() {
    const long balance = payerAcc.IsEmpty() ? 0 : payerAcc.GetBalance();
    const double base = GetChoiceAnalytic(1518, 1, 0, MainConnection).Price;
    if ((balance != 3013 && balance != 3413 && balance != 3014) || CompareAmounts(amount, 100 * base) <= 0)
        return CHECK_ACCEPTED;
    static const char kAskNumber[] =
        "ВНИМАНИЕ! В случае платежа, осуществляемого индивидуальным предпринимателем (суммой более 100 БВ), "
        "в "
        "начале текста\r\nназначения платежа должен присутствовать идентификационный (личный) номер "
        "плательщика.\r\n\r\nХотите добавить идентификационный (личный) номер плательщика в назначение "
        "платежа из паспорта организации?\r\n";
    static const char kAskDoc[] =
        "ВНИМАНИЕ! В случае платежа, осуществляемого индивидуальным предпринимателем (суммой более 100 БВ), "
        "в "
        "назначении\r\nплатежа должна присутствовать информация о паспортных данных плательщика. Информация "
        "должна быть\r\nпомещена в начало назначения, начинаться и заканчиваться тегом DOC, иметь длину не "
        "более 70 символов.\r\n\r\nХотите добавить паспортные данные в назначение платежа из паспорта "
        "организации?\r\n";
    CString text = purpose + purpose1;
    const char* question = nullptr;
    int start = 0, length = 0;
    if (edition == 13) {
        char setting16[256] = {};
        GetBankSetting(16, setting16, MainConnection);
        if (std::atol(setting16) == 3 && StartsWithPersonalNumber(text) == -1) question = kAskNumber;
    } else {
        const int found = FindDocBlock(text, start, length);
        if (found == -2)
            return Refuse(FirstThreeLines(kAskDoc) +
                          "Информация о паспортных данных плательщика превышает допустимую длину.\r\n");
        if (found == -1) question = kAskDoc;
    }
    if (question) {
        if (::MessageBox(Owner(), question, "Предупреждение", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return CHECK_REFUSED;
        CString block;
        if (PutOrganisationBlock(text, block, -1, 0, edition == 13 ? 1 : 0) == -1)
            return Refuse(FirstThreeLines(question) +
                          (edition == 13
                               ? "Платеж не может быть сохранен (проимпортирован). В паспорте организации не "
                                 "найдена информация о идентификационном\r\nномере плательщика. Заполните "
                                 "необходимую информацию в паспорте организации!"
                               : "Платеж не может быть сохранен (проимпортирован). В паспорте организации не "
                                 "найдена информация о паспортных\r\nданных плательщика. Заполните "
                                 "необходимую информацию в паспорте организации!"));
        if (edition == 12 && FindDocBlock(text, start, length) == -2)
            return Refuse(FirstThreeLines(question) +
                          "Информация о паспортных данных плательщика превышает допустимую длину. Внесите "
                          "изменения в паспорт организации.\r\n");
    }
    long first = 0, second = 0;
    ReadPurposeLineLengths(first, second);
    if (text.GetLength() > first + second) {
        ::MessageBox(Owner(),
                     "Длина назначения платежа превышает допустимую. Назначение платежа будет усечено до "
                     "разрешенного значения!",
                     "Предупреждение", MB_OK | MB_ICONWARNING);
        text = text.Left(first + second);
        if (!text.IsEmpty()) {
            rNazn = FindOrAppend("NaznText");
            SetVal(rNazn, text.Left(first));
            rNazn1 = FindOrAppend("NaznText1");
            SetVal(rNazn1, text.Mid(first, second));
        }
    } else {
        if (Has(rNazn)) SetVal(rNazn, text.Left(first));
        rNazn1 = FindOrAppend("NaznText1");
        SetVal(rNazn1, text.GetLength() > first ? text.Mid(first, second) : CString());
    }
    purpose = Val(rNazn);
    purpose1 = Val(rNazn1);
    return CHECK_ACCEPTED;
}

long Check::Final() {
    if ((edition == 12 || edition == 13) && PurposeEntrepreneurData() != CHECK_ACCEPTED) return CHECK_REFUSED;
    if (edition == 1) {
        if (fromExport == 1 && !IsAccCheckOn())
            return Refuse(kEntrepreneurMarkMissing, MB_ICONWARNING, "Предупреждение");
        if (fromExport == 0 && mode247 != 0) {
            CString t =
                "Уважаемый клиент!\r\nВы выбрали параметр для проведения платежей в режиме 24/7.\r\nВаши "
                "платежи в адрес клиентов ЗАО \"Тармс Банк\" будут проведены в\r\nавтоматическом режиме в "
                "течение 15 минут в любое время дня и\r\nночи, а также в выходные и праздничные "
                "дни.\r\nПодробная информация о работе системы доступна на сайте банка\r\nи в контакт центре "
                "по тел.";
            t += " 150\r\n\r\nПродолжить сохранение?";
            if (::MessageBox(Owner(), t, "Предупреждение", MB_YESNO | MB_ICONWARNING) != IDYES)
                return CHECK_REFUSED;
        }
    }
    if (edition == 15 && Has(rName)) {
        CString name = GetPassport()->NameFirma;
        MakeUpperText(name);
        SetVal(rName, name);
    }
    if ((edition == 8 || edition == 14) && Has(rNameAdr)) SetVal(rNameAdr, "");
    if (edition == 3 || edition == 6 || edition == 8 || edition == 14 || (edition >= 18 && edition <= 21)) {
        char setting9[256] = {};
        GetBankSetting(9, setting9, MainConnection);
        if (isFiz == -1 && *setting9) isFiz = std::atol(setting9);
        const double base = GetChoiceAnalytic(1518, 1, 0, MainConnection).Price;
        if (isFiz == 1 && base != 0 && CompareAmounts(amount, 100 * base) >= 0 &&
            EntrepreneurData(false) != CHECK_ACCEPTED)
            return CHECK_REFUSED;
    }
    if (isFiz == 1 && Has(rDoc)) {
        if (passT.IsEmpty() && passN.IsEmpty() && passIdent.IsEmpty() && passDate.IsEmpty() &&
            passDep.IsEmpty()) {
            SetVal(rDoc, "");
            SetVal(rIsFiz, "");
        } else
            SetVal(rDoc, "DOC");
    }
    // The identification numbers the user typed (edition 17's form) are kept as typed.
    if ((edition == 3 || edition == 6) && AnalyticSwitchOn(18)) {
        CString bic = payeeBic, unp = payeeUnp, name;
        if (QueryBenefName(payeeAcc, GetGlobalData()->NatCurrency, bic, unp, name) != 0) {
            const CString directory = GetBudgetAccountKind(payeeAcc) == 1
                                          ? "справочнике УНП клиентов казначейства"
                                          : "справочнике счетов по учету средств местных бюджетов";
            auto warn = [&](const CString& text) { return Refuse(text, MB_ICONERROR, "Предупреждение"); };
            if (name.IsEmpty())
                return warn("Информация по бенефициару указана неверно. Счет не найден в " + directory + ".");
            CString list;
            if (bic != payeeBic) list += "\"Банк получателя\", ";
            if (unp != payeeUnp) list += "\"УНП получателя\", ";
            if (!list.IsEmpty())
                return warn("Счет получателя найден в " + directory + ". Значения полей " +
                            list.Left(list.GetLength() - 2) + " отличны от данных справочника.");
            if (Val(rPlat1).IsEmpty())
                return warn("Счет получателя найден в " + directory +
                            ". Поле \"Код платежа в бюджет\" обязательно для заполнения.");
            long balance = payeeAcc.GetBalance();
            char stored[IBAN::TextSize + 1] = {};
            payeeAcc.Get(stored, sizeof stored, IBAN_STORED);
            char client[3] = {};
            if (std::strlen(stored) >= 14) client[0] = stored[12], client[1] = stored[13];
            MarvoSql* sql = MainConnection;
            sql->SetProcCmd("CheckIbanBudgetPayCodes");
            sql->SetParam("@Vardimon", Val(rPlat1).GetString(), CS_INPUTVALUE);
            sql->SetParam("@AccBalance", &balance, CS_INPUTVALUE);
            sql->SetParam("@AccClient", client, CS_INPUTVALUE);
            if (sql->ExecProc() != 1)
                return warn("Код платежа в бюджет не соответствует справочнику \"Коды платежей в бюджет\".");
        }
    }
    if (Vistorel(&q, parent, MainConnection) != 1) return CHECK_REFUSED;
    return CHECK_ACCEPTED;
}

long Check::Run() {
    edition = GetBankNo();
    editionByName = GetBankNoByName(GetPassport()->BankName);
    ownerBank = GetOwnerBankKind();
    Normalise();
    if (GetPayCheckRun() == 0) return CHECK_ACCEPTED;
    sQueryType& type = QueryTypeRecord();
    if (type.Params.empty()) {
        type.QueryType = kQueryType;
        type.Load(MainConnection);
        type.QueryType = kQueryType;
        type.LoadParams(0, MainConnection, 1);
    }
    long rc = Read();
    for (auto step : {&Check::Group1, &Check::Group2, &Check::Group3, &Check::Group4, &Check::Group5,
                      &Check::Continued, &Check::Final}) {
        if (rc != CHECK_ACCEPTED) return rc;
        rc = (this->*step)();
    }
    return rc;
}

} // namespace

bool IsBankInBis(long bankCode) {
    if (bankCode == 0 || bankCode == -1) return true;
    sChoiceAnalytic bank;
    bank.AnalyticType = 3;
    bank.AnalyticCode = bankCode % 1000;
    bool found = false;
    const long rc = bank.Select(0, MainConnection, &found);
    if (rc != 1) {
        ShowError(rc);
        return false;
    }
    return found && bank.RelationAnCode1 != 0;
}

long ClassifyUrgentPayment(double amount, const IBAN& payee, long bankCode) {
    if (CompareAmounts(amount, GetPassport()->ExtrBISLimit) < 0) return -3;
    if (!IsBankInBis(bankCode)) return -2;
    const int kind = payee.IsEmpty() ? 0 : GetBudgetAccountKind(payee);
    return kind == 1 || kind == 2 ? 1 : -1;
}

long CalcNaznCode(long, double amount, const IBAN& payee, long bankCode, long ownerBankKind) {
    if (ownerBankKind == 2) {
        const int kind = payee.IsEmpty() ? 0 : GetBudgetAccountKind(payee);
        return kind == 1 || kind == 2 ? 503 : 509;
    }
    switch (ClassifyUrgentPayment(amount, payee, bankCode)) {
    case 1:
        return 503;
    case -1:
        return 509;
    default:
        return 0;
    }
}

long CheckBudgetPayCode(long code) {
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05ld", code % 100000);
    long chapter = (digits[1] - '0') * 10 + (digits[2] - '0');
    long article = (digits[3] - '0') * 10 + (digits[4] - '0');
    sql->SetProcCmd("CheckBudgetPayCodes");
    sql->SetParam("@Chapter", &chapter, CS_INPUTVALUE);
    sql->SetParam("@Article", &article, CS_INPUTVALUE);
    const long rc = sql->ExecProc();
    if (rc != 1 && rc != -10) ShowError(rc);
    return rc;
}

void KeepCallersLinkAndPurpose(const sQuery& caller, sQuery& checked) {
    // The caller's first parameter of each name kept, found in one pass.
    enum { kSalary, kPurpose, kPurpose1, kDop, kKept };
    auto kept = [](const char* name) -> int {
        const NameIs n{name};
        if (n == "RefSalaryID") return kSalary;
        if (n == "NaznText") return kPurpose;
        if (n == "NaznText1") return kPurpose1;
        if (n == "DopParam") return kDop;
        return -1;
    };
    const sInputParam* had[kKept] = {};
    for (const auto& p : caller.InputParams)
        if (const int k = kept(p.Name); k >= 0 && !had[k]) had[k] = &p;
    bool keep[kKept] = {true, false, false, had[kDop] != nullptr};
    if (const sInputParam* dop = had[kDop]) {
        const int eq = dop->Value.Find('=');
        keep[kPurpose] = keep[kPurpose1] = Number(eq >= 0 ? dop->Value.Mid(eq + 1) : dop->Value) > 0;
    }
    for (auto& p : checked.InputParams)
        if (const int k = kept(p.Name); k >= 0 && keep[k] && had[k]) p.Value = had[k]->Value;
}

long CheckQueryInternal(sQuery* query, CWnd* parent, long& focusControl, long& focusPage, long formQueryType,
                        long fromExport) {
    if (!query) return CHECK_REFUSED;
    Check check(*query, parent, focusControl, focusPage, formQueryType, fromExport);
    return check.Run();
}

} // namespace abernyx
