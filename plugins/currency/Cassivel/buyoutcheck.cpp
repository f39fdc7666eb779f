/*
 * Decides whether an application to buy currency may go on, and completes its printed values.
 * CheckBuyOut works on the named values of one query record: it blanks the print values, checks
 * head, accounts, sums, document list and goods code, then looks codes up in the dictionaries and
 * matches accounts with banks. The first failure returns at once through the refusal object, which
 * holds the number, parent window and control to focus. Names, words and formatted amounts are
 * filled in at the end, after the last check has passed.
 */
#include "buyoutcheck.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "basisdocs.h"
#include "checkmsg.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/ibanfunc.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "plugins/currency/common/dealcheck.h"
#include "plugins/shared/dealframe/dealhelpers.h"

namespace cassivel {

namespace {

using CLIENT_SQUERY::sQuery;
using namespace currency;

// Takes the width out of the parameter's type text: "C(80)" gives 80, as atoi stops at the
// bracket. An unknown parameter or another type gives 0.
int ParamWidth(const char* name) {
    const sQueryTypeParam* p = BuyOutQueryType().FindParamByName(name);
    if (!p) return 0;
    const char* f = p->Type;
    return (f[0] == 'C' || f[0] == 'N') && f[1] == '(' ? std::atoi(f + 2) : 0;
}

} // namespace

sQueryType& BuyOutQueryType() {
    static sQueryType type;
    EnsureQueryType(type, kQueryType);
    return type;
}

int CheckBuyOut(sQuery& query, CWnd* parent, int& control, const GoodsDialogs& goods) {
    control = -1;
    // Called for its effect alone: the definitions are loaded before the query's values are used.
    BuyOutQueryType();
    DealValues v(query);
    // What the bank's copy carries in every application of this form.
    v.Set("Version", "5");
    // Blanked before the checks, so that a refused application does not keep print values from an
    // earlier run.
    for (const char* name : {"MFOS", "BankSeller", "BasisNum", "BasisDate", "BasisBuyer", "BankBuyer", "BankSpec",
                             "BankBackSale", "ValISO", "RateSpell", "AmountSpell", "DopInfoPr", "SessionPr"})
        v.Set(name, "");

    const CString number = v.Text("Num");
    DealRefusal r(BuyOutQueryType(), number, parent, control, kRefused);
    auto Caption = [&](const char* name) { return r.Caption(name); };

    Date appDate(0L);
    {
        // An empty date stays Date(0L) and is left for CheckDealHead to judge.
        const CString t = v.Text("003");
        if (!t.IsEmpty()) appDate = Date(t.GetString(), DATE_DDMMYYYY);
    }
    int refused = 0;
    if (!CheckDealHead(v, r, appDate, 3, number, 1010, {}, refused)) return refused;
    // Each row ties an account and its control to the bank code, that code's control and the print
    // value for the bank.
    const DealAccount accounts[] = {{"AccBuyer", 1011, "MFOB", 1003, "BankBuyer"},
                                    {"AccSpec", 1006, "MFOSP", 1007, "BankSpec"}};
    if (!CheckAccountsGiven(v, r, accounts, refused)) return refused;
    const long mfob = v.Long("MFOB");
    const long mfosp = v.Long("MFOSP");
    PurchaseSums s;
    if (!CheckPurchaseSums(v, r, true, s, refused)) return refused;
    const long val = s.val;
    double amount = s.amount;
    double amount2 = s.amount2;
    const double rate = s.rate;
    const double perc = s.perc;
    if (v.Text("AccBackSale").IsEmpty()) return r.NotSet("AccBackSale", 1025);
    const long mfobk = v.Long("MFOBK");
    // Past this point mfobk is at least 1.
    if (mfobk < 1) return r.NotSet("MFOBK", 1026);
    if (v.Text("Target").IsEmpty()) return r.NotSet("Target", 1029);
    std::vector<sBasisDocRow> rows;
    CString tableError;
    const CString table = v.Text("_Table");
    // An empty table is refused without parsing. The parser's own reason is not shown; the user
    // gets one general text with the application number.
    if (table.IsEmpty() || ParseBasisDocTable(table, rows, tableError) != 1) {
        CString text;
        text.Format("Список документов (параметр _Table) не заполнен или имеет некорректные значения.\r\nЗаявка № %s",
                    number.GetString());
        return r.Refuse(text, 1038);
    }
    const double docs = SumBasisDocs(rows).ToDouble();
    // The documents may add up to either amount. With amounts of 100 and 320, totals of 100 and
    // 320 pass and 420 is refused.
    if (!SameAmount(docs, amount) && !SameAmount(docs, amount2)) {
        CString text;
        text.Format("Сумма покупаемой иностранной валюты не совпадает с общей суммой в списке документов, "
                    "обосновывающих покупку иностранной валюты.\r\nЗаявка № %s",
                    number.GetString());
        return r.Refuse(text, 1038);
    }
    // A missing goods code is no refusal. Answering No, or leaving the dialog without a choice,
    // keeps it empty and the check goes on.
    if (v.Text("KodTNVED").IsEmpty()) {
        CString question;
        question.Format("Значение \"%s\" (%s) не выбрано. Заявка № %s.\r\nВыбрать данное значение из справочника?",
                        Caption("KodTNVED").GetString(), "KodTNVED", number.GetString());
        if (::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, question, "Предупреждение",
                         MB_YESNO | MB_ICONWARNING) == IDYES) {
            CString code;
            if (goods.chooseCode && goods.chooseCode(parent, code)) {
                // The code is stored before the name is asked for, so cancelling the name dialog
                // keeps the code; if the name is still empty, the check below then refuses.
                v.Set("KodTNVED", code);
                CString name;
                if (v.Has("KodTNVEDName") && goods.enterName &&
                    goods.enterName(parent, code, ParamWidth("KodTNVEDName"), name))
                    v.Set("KodTNVEDName", name);
            }
        }
    }
    // Read again, because the dialog above may have set it.
    const CString goodsCode = v.Text("KodTNVED");
    if (!goodsCode.IsEmpty() && v.Text("KodTNVEDName").IsEmpty()) return r.NotSet("KodTNVEDName", 1030);
    if (!CBankDict::GetAnalytic(mfob)) return r.NotInDictionary("MFOB", 3, 1003);
    if (!CBankDict::GetAnalytic(mfosp)) return r.NotInDictionary("MFOSP", 3, 1007);
    if (mfobk > 0 && !CBankDict::GetAnalytic(mfobk)) return r.NotInDictionary("MFOBK", 3, 1026);
    if (!CCurrencyDictionary::GetCurrencyAnalytic(val)) return r.NotInDictionary("Val", 4, 1016);
    // Only codes of up to five characters other than "0" are looked up: "0412" is searched as 412,
    // while an eight-digit code passes without a lookup.
    if (!goodsCode.IsEmpty() && goodsCode != "0" && goodsCode.GetLength() <= 5) {
        sChoiceAnalytic code;
        code.AnalyticType = 75;
        code.AnalyticCode = std::atol(goodsCode);
        bool found = false;
        // A failed query and a code not found are refused alike.
        if (code.Select(0, MainConnection, &found) != 1 || !found) return r.NotInDictionary("KodTNVED", 75, 1080);
    }
    if (!IsAccountOfBank(v.Text("AccBuyer"), mfob)) return r.WrongAccount("AccBuyer", "MFOB", 1011);
    if (!IsAccountOfBank(v.Text("AccSpec"), mfosp)) return r.WrongAccount("AccSpec", "MFOSP", 1006);
    if (!v.Text("AccBackSale").IsEmpty() && mfobk > 0 && !IsAccountOfBank(v.Text("AccBackSale"), mfobk))
        return r.WrongAccount("AccBackSale", "MFOBK", 1025);

    // Print values.
    v.Set("BankBuyer", BankText(mfob));
    v.Set("BankSpec", BankText(mfosp));
    if (mfobk > 0) v.Set("BankBackSale", BankText(mfobk));
    const char* iso = CCurrencyDictionary::GetISO(val);
    v.Set("ValISO", iso ? iso : "");
    // The same flag by which the form shows BYN or BYR; it goes to the rate in words and the
    // purchase amounts.
    const bool denominated = IsDenomination(MainConnection) != 0;
    // Without an ISO code the rate keeps its text and RateSpell stays blank.
    if (v.Has("Rate") && v.Has("RateSpell") && iso) {
        v.Set("Rate", FormatMinDecimals(rate, 4));
        v.Set("RateSpell", RateInWords(rate, val, denominated));
    }
    FillPurchaseAmounts(v, val, amount, amount2, rate, perc, denominated);
    v.Set("AmountSpell", AmountInWords(amount));
    v.Set("DopInfoPr", AdditionalInfoText(v.Text("DopInfo"), v.Text("OchPlat")));
    v.Set("Session", "0");
    v.Set("SessionPr", "основная");
    return 1;
}

} // namespace cassivel
