#include "buyinnrcheck.h"

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "platform/win/afx.h"
#include "plugins/currency/common/dealcheck.h"
#include "plugins/shared/dealframe/dealhelpers.h"

namespace jestravel {

using namespace currency;

namespace {

Date ReadDate(const CString& text) {
    return text.IsEmpty() ? Date(0L) : Date(text.GetString(), DATE_DDMMYYYY);
}

// The application type asked for: Yes "на сегодня" (1), No "на завтра" (2).
CString AskType(CWnd* parent, const CString& caption, const CString& number) {
    CString text;
    text.Format("Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\r\nЗаявка № %s",
                caption.GetString(), "NaZavtra", number.GetString());
    text += "\r\n\nВыберите:\t\r\nYes (Да) - тип заявки \"на сегодня\"\t\r\nNo (Нет) - тип заявки \"на завтра\"\r";
    return ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Предупреждение",
                        MB_YESNO | MB_ICONWARNING) == IDYES
               ? "1"
               : "2";
}

} // namespace

sQueryType& BuyInNRQueryType() {
    static sQueryType type;
    EnsureQueryType(type, kQueryType);
    return type;
}

int CheckBuyInNR(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control, int fill) {
    control = -1;
    BuyInNRQueryType();
    DealValues v(query);
    for (const char* name : {"BankBuyer", "BankSpec", "BankSeller", "ValISO", "RateSpell", "AmountSpell"})
        v.Set(name, "");
    v.Set("Version", "2");
    const CString number = v.Text("Num");
    DealRefusal r(BuyInNRQueryType(), number, parent, control, kRefused);

    const Date appDate = ReadDate(v.Text("003"));
    if (appDate.ToLong() == 0) return r.NotSet("003", 1007);
    if (number.IsEmpty() || number == "0") return r.NotSet("Num", 1010);
    const struct {
        const char* name;
        int id;
    } texts[] = {{"AppFace1", 1076}, {"Face1", 1077}, {"Face2", 1078}};
    for (const auto& t : texts)
        if (v.Text(t.name).IsEmpty()) return r.NotSet(t.name, t.id);
    const struct {
        const char* account;
        int accountId;
        const char* bank;
        int bankId;
        const char* bankText;
    } accounts[] = {{"AccBuyer", 1011, "MFOB", 1004, "BankBuyer"},
                    {"AccSeller", 1000, "MFOS", 1025, "BankSeller"},
                    {"AccSpec", 1008, "MFOSP", 1012, "BankSpec"}};
    for (const auto& a : accounts) {
        if (v.Text(a.account).IsEmpty()) return r.NotSet(a.account, a.accountId);
        const long bank = v.Long(a.bank);
        if (bank == 0 || bank == -1) return r.NotSet(a.bank, a.bankId);
    }
    if (v.Text("FaceBuyer").IsEmpty()) return r.NotSet("FaceBuyer", 1014);
    if (v.Text("Tel").IsEmpty()) return r.NotSet("Tel", 1056);
    const long val = v.Long("Val");
    if (val == 0 || val == -1) return r.NotSet("Val", 1016);
    const double amount = v.Number("Amount");
    // A negative amount or rate is no purchase: refused as a zero one.
    if (IsZeroAmount(amount) || amount < 0) return r.NotSet("Amount", 1017);
    const double rate = v.Number("Rate");
    if (rate == 0 || rate < 0) return r.NotSet("Rate", 1018);

    long type = v.Long("NaZavtra");
    if (type <= 0) {
        const CString answer = AskType(parent, r.Caption("NaZavtra"), number);
        if (v.Has("NaZavtra")) {
            v.Set("NaZavtra", answer);
            type = v.Long("NaZavtra");
        }
    }
    Date calcDate = ReadDate(v.Text("CalcDate"));
    if (calcDate.ToLong() == 0 && fill && v.Has("CalcDate")) {
        Date next(0L);
        if (GetWorkDay(appDate, type - 1, next) == 1) {
            calcDate = next;
            char text[32] = {};
            calcDate.ToStr(text, sizeof text, DATE_DDMMYYYY);
            v.Set("CalcDate", text);
        }
    }
    if (calcDate.ToLong() == 0) return r.NotSet("CalcDate", 1028);

    for (const auto& a : accounts) {
        if (!CBankDict::GetAnalytic(v.Long(a.bank))) return r.NotInDictionary(a.bank, 3, a.bankId);
        v.Set(a.bankText, BankText(v.Long(a.bank)));
    }
    if (!CCurrencyDictionary::GetCurrencyAnalytic(val)) return r.NotInDictionary("Val", 4, 1016);
    const char* iso = CCurrencyDictionary::GetISO(val);
    v.Set("ValISO", iso ? iso : "");
    for (const auto& a : accounts)
        if (!IsAccountOfBank(v.Text(a.account), v.Long(a.bank))) return r.WrongAccount(a.account, a.bank, a.accountId);

    v.Set("AmountSpell", AmountInWords(amount));
    if (v.Has("RateSpell")) {
        // The rate as stored, the currency's unit scale cut to a whole number.
        const auto* currency = CCurrencyDictionary::GetCurrencyAnalytic(val);
        CString text;
        text.Format("%s белорусских рублей за %d %s", v.Text("Rate").GetString(),
                    static_cast<int>(currency->Quantity), iso ? iso : "");
        v.Set("RateSpell", text);
    }
    v.Set("TypeZaiavka", type == 2 ? "с расчетами \"на завтра\"" : "");
    v.Set("PunktN6", type == 2 ? "Покупатель обязуется в рабочий день, следующий за днем представления заявки,"
                               : "Покупатель обязуется в день представления заявки");
    return 1;
}

} // namespace jestravel
