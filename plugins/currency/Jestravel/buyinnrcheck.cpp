/*
 * Checks one application held as a query record and, on the way, writes derived values back into
 * it. The steps run in a fixed order and the first refusal ends the check, so the user sees one
 * problem at a time and the caller learns which control to focus. Presence of values comes first,
 * then the application type and settlement date, then the dictionaries, and the printed texts
 * last. DealValues reads and writes the record, while DealRefusal carries the message and the
 * control.
 */
#include "buyinnrcheck.h"

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "platform/win/afx.h"
#include "plugins/currency/common/dealcheck.h"
#include "plugins/shared/dealframe/dealhelpers.h"

namespace jestravel {

using namespace currency;

namespace {

// An empty text becomes the zero date, which the check recognises by ToLong() == 0 as not given.
Date ReadDate(const CString& text) {
    return text.IsEmpty() ? Date(0L) : Date(text.GetString(), DATE_DDMMYYYY);
}

// The application type asked for: Yes "на сегодня" (1), No "на завтра" (2).
CString AskType(CWnd* parent, const CString& caption, const CString& number) {
    CString text;
    text.Format("Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\r\nЗаявка № %s",
                caption.GetString(), "NaZavtra", number.GetString());
    text += "\r\n\nВыберите:\t\r\nYes (Да) - тип заявки \"на сегодня\"\t\r\nNo (Нет) - тип заявки \"на завтра\"\r";
    // Any answer but Yes counts as "на завтра". Without a parent the box has no owner window.
    return ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Предупреждение",
                        MB_YESNO | MB_ICONWARNING) == IDYES
               ? "1"
               : "2";
}

} // namespace

// One object shared by the form and the check; callers get a reference to it, not a copy.
sQueryType& BuyInNRQueryType() {
    static sQueryType type;
    EnsureQueryType(type, kQueryType);
    return type;
}

int CheckBuyInNR(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control, int fill) {
    control = -1;
    BuyInNRQueryType();
    DealValues v(query);
    // Emptied before the first check, so a refused record does not keep old texts. TypeZaiavka and
    // PunktN6 are not in this list and change only on success.
    for (const char* name : {"BankBuyer", "BankSpec", "BankSeller", "ValISO", "RateSpell", "AmountSpell"})
        v.Set(name, "");
    v.Set("Version", "2");
    const CString number = v.Text("Num");
    DealRefusal r(BuyInNRQueryType(), number, parent, control, kRefused);

    const Date appDate = ReadDate(v.Text("003"));
    int refused = 0;
    if (!CheckDealHead(v, r, appDate, 1007, number, 1010, {}, refused)) return refused;
    // Account parameter and its control, bank parameter and its control, then the parameter for
    // the bank's text. The same rows serve the presence check and the later dictionary check.
    const DealAccount accounts[] = {{"AccBuyer", 1011, "MFOB", 1004, "BankBuyer"},
                                    {"AccSeller", 1000, "MFOS", 1025, "BankSeller"},
                                    {"AccSpec", 1008, "MFOSP", 1012, "BankSpec"}};
    if (!CheckAccountsGiven(v, r, accounts, refused)) return refused;
    PurchaseAtRate s;
    if (!CheckPurchaseAtRate(v, r, 1014, s, refused)) return refused;
    const long val = s.val;
    const double amount = s.amount;

    long type = v.Long("NaZavtra");
    if (type <= 0) {
        const CString answer = AskType(parent, r.Caption("NaZavtra"), number);
        if (v.Has("NaZavtra")) {
            v.Set("NaZavtra", answer);
            type = v.Long("NaZavtra");
        }
    }
    Date calcDate = ReadDate(v.Text("CalcDate"));
    // Type 1 asks for offset 0 and type 2 for offset 1: an application of Thursday 07.03.2024 with
    // type 2 gets 08.03.2024. If no working day is found the date stays zero and is refused below.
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

    // Has to precede the texts below, which take val to be a currency the dictionary knows.
    if (!CheckBanksAndCurrency(v, r, accounts, val, refused)) return refused;
    const char* iso = CCurrencyDictionary::GetISO(val);

    v.Set("AmountSpell", AmountInWords(amount));
    if (v.Has("RateSpell")) {
        // The rate as stored, the currency's unit scale cut to a whole number.
        const auto* currency = CCurrencyDictionary::GetCurrencyAnalytic(val);
        CString text;
        // The rate 2.123456 for USD gives "2.123456 белорусских рублей за 1 USD".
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
