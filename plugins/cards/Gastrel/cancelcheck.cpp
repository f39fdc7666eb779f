#include "cancelcheck.h"

#include <cmath>
#include <string>

#include "cardform.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "documents.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "resource.h"
#include "textfuncs.h"

namespace gastrel {

namespace {

using orn::cards::CardCheck;
using orn::cards::RecordParams;

double AmountOf(RecordParams& params, const char* name) {
    const CString text = params.Text(name);
    if (text.IsEmpty()) return 0;
    try {
        return Money(text.GetString()).ToDouble();
    } catch (const MoneyStrError&) {
        return 0;
    }
}

CString Words(double amount, const CString& iso) {
    char words[kSumInWordsSize] = {};
    SumInWords(Money(amount), words, 0, iso, 0, MainConnection, 0, 0, "");
    std::string s = words;
    ConvertCaseCyr(s.data(), 1, static_cast<int>(s.size()));
    return s.c_str();
}

long Rules(CLIENT_SQUERY::sQuery& query, CardCheck& check) {
    RecordParams params(query);
    params.Set("Version", "2");
    const bool denomination = IsDenomination(MainConnection) != 0;
    const CString contract[3] = {params.Text("ContractNum1"), params.Text("ContractNum2"),
                                 params.Text("ContractNum3")};
    const CString iso = params.Text("ISO"), backIso = params.Text("BackISO"), rbs = params.Text("RBSNum");
    const double amount = AmountOf(params, "Amount"), back = AmountOf(params, "BackAmount");
    const auto emptyOrZero = [](const CString& s) { return s.IsEmpty() || s == "0"; };
    if (params.Text("CardAcc").IsEmpty()) return check.NotSet("CardAcc", 1002);
    if (emptyOrZero(contract[0])) return check.NotSet("ContractNum1", 1003);
    if (contract[1].IsEmpty()) return check.NotSet("ContractNum2", 1004);
    if (emptyOrZero(contract[2])) return check.NotSet("ContractNum3", 1005);
    if (check.ContractWithoutTilde(contract) != 1) return -11;
    if (params.Text("FIOOwner").IsEmpty()) return check.NotSet("FIOOwner", 1017);
    if (rbs.IsEmpty()) return check.NotSet("RBSNum", 1018);
    if (iso.IsEmpty()) return check.NotSet("ISO", 1025);
    if (orn::cards::NoPositiveAmount(amount)) return check.NotSet("Amount", 1092);
    if (params.DateOf("OperDate").ToLong() == 0) return check.NotSet("OperDate", 1006);
    if (params.Text("OperPlace").IsEmpty()) return check.NotSet("OperPlace", 1007);
    if (params.Text("DescSituation").IsEmpty()) return check.NotSet("DescSituation", 1008);
    if (orn::cards::NoPositiveAmount(back)) return check.NotSet("BackAmount", 1009);
    if (backIso.IsEmpty()) return check.NotSet("BackISO", 1027);
    if (params.DateOf("003").ToLong() == 0) return check.NotSet("003", 1049);
    if (denomination && iso == "BYR") return check.NotSet("ISO", 1025);
    if (denomination && backIso == "BYR") return check.NotSet("BackISO", 1027);
    CString text;
    for (const auto& [name, value] :
         {std::pair{"ContractNum1", contract[0]}, std::pair{"ContractNum3", contract[2]}}) {
        const int max = check.MaxLength(name);
        if (max >= 0 && value.GetLength() > max) {
            text.Format("Длина параметра %s (%s) превышает допустимую", check.Caption(name).GetString(), name);
            return check.Fail(text);
        }
    }
    {
        orn::cards::CardAccounts accounts;
        if (accounts.Load(orn::cards::CurrencyFilter::NoRouble) != 1)
            return check.Fail("Ошибка загрузки списка счетов для проверки входных параметров клиента.\r\n"
                              "Попробуйте перезапустить программу заново и попробовать ещё раз.");
        IBAN account;
        account.Set(params.Text("CardAcc"));
        const int listed = accounts.Find(account);
        const bool iban = GetGlobalData()->IbanMode == 1;
        const sChoiceAnalytic* currency = CCurrencyDictionary::GetCurrencyAnalytic(iso.GetString());
        if (listed < 0 || (iban && (!currency || accounts[static_cast<size_t>(listed)].Curr != currency->AnalyticCode))) {
            text.Format(iban ? "Параметр \"%s\" (%s) не соответствует маске \"BYxxxxxx 30xx xxxxxxxxxxxxx  xxx\" либо "
                               "отсутствует счет в указанной валюте."
                             : "Параметр \"%s\" (%s) не соответствует маске \"30xx xxxxxxxx x\" либо отсутствует "
                               "счет в указанной валют.",
                        "CardAcc", check.Caption("CardAcc").GetString());
            return check.Fail(text);
        }
    }
    if (!orn::cards::IsValidRbs(rbs, {"USD", "EUR", "RUB", "BYR", "BYN"})) return check.Fail(orn::cards::kRbsFormatMessage);
    const auto fraction = [](double v) { return v - std::floor(v) > 0; };
    if (iso == "BYR" && fraction(amount)) {
        text.Format("Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.", "Amount",
                    check.Caption("Amount").GetString());
        return check.Fail(text);
    }
    if (backIso == "BYR" && fraction(back)) {
        text.Format("Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.", "BackAmount",
                    check.Caption("BackAmount").GetString());
        return check.Fail(text);
    }
    {
        Documents documents;
        CString error;
        if (!TextToDocuments(params.Text("_Table"), documents, error, check.Caption("_Table")))
            return check.Fail(error);
    }

    const CString joined = contract[0] + contract[1] + contract[2];
    params.Set("ContractNumFull", joined);
    if (params.Find("ABW")) params.Set("ABW", Words(amount, iso));
    if (params.Find("BackABW")) params.Set("BackABW", Words(back, backIso));
    if (params.Find("_Table1")) {
        orn::cards::PrintCells cells;
        cells.Chars(joined);
        cells.FillTo(check.MaxLength("ContractNumFull"), joined.GetLength());
        cells.Chars(rbs);
        cells.FillTo(check.MaxLength("RBSNum"), rbs.GetLength());
        params.Set("_Table1", cells.Text());
    }
    return 1;
}

} // namespace

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long, int* row) {
    if (spare) *spare = -1;
    if (row) *row = 0;
    if (!query) return -11;
    CardCheck check(kQueryType, parent, control,
                    "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.");
    return check.Run(ResourceModule(), [&] { return Rules(*query, check); });
}

} // namespace gastrel
