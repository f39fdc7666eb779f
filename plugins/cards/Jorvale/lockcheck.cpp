#include "lockcheck.h"

#include "cardform.h"
#include "core/ostrevan/globaldata.h"
#include "resource.h"

namespace jorvale {

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long, int* row) {
    if (spare) *spare = -1;
    if (row) *row = 0;
    if (!query) return -11;
    orn::cards::CardCheck check(kQueryType, parent, control,
                                "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.");
    return check.Run(ResourceModule(), [&]() -> long {
        orn::cards::RecordParams params(*query);
        params.Set("Version", "2");
        CString contract[3];
        for (int i = 0; i < 3; ++i)
            contract[i] = params.Text(i == 0 ? "ContractNum1" : i == 1 ? "ContractNum2" : "ContractNum3");
        const CString holder = params.Text("FIOOwner"), rbs = params.Text("RBSNum");
        const CString lockText = params.Text("LockUnlock"), reasonText = params.Text("Reason");
        const long lock = params.Number("LockUnlock"), reason = params.Number("Reason");
        const auto emptyOrZero = [](const CString& s) { return s.IsEmpty() || s == "0"; };
        if (params.Text("CardAcc").IsEmpty()) return check.NotSet("CardAcc", 1002);
        if (emptyOrZero(contract[0])) return check.NotSet("ContractNum1", 1003);
        if (contract[1].IsEmpty()) return check.NotSet("ContractNum2", 1004);
        if (emptyOrZero(contract[2])) return check.NotSet("ContractNum3", 1005);
        if (check.ContractWithoutTilde(contract) != 1) return -11;
        if (holder.IsEmpty()) return check.NotSet("FIOOwner", 1017);
        if (rbs.IsEmpty()) return check.NotSet("RBSNum", 1018);
        if (lockText.IsEmpty() || (lock != 0 && lock != 1)) return check.NotSet("LockUnlock", 1006);
        if (reasonText.IsEmpty() || reason < 0 || reason > 3) return check.NotSet("Reason", 1008);
        if (reason == 3 && params.Text("ReasonOther").IsEmpty()) return check.NotSet("ReasonOther", 1012);
        if ((lock == 0 && (reason == 1 || reason == 2)) || (lock == 1 && reason == 0))
            return check.NotSet("Reason", 1008);
        if (params.DateOf("003").ToLong() == 0) return check.NotSet("003", 1049);
        CString text;
        for (const auto& [name, value] : {std::pair{"ContractNum1", contract[0]}, std::pair{"ContractNum3", contract[2]}}) {
            const int max = check.MaxLength(name);
            if (max >= 0 && value.GetLength() > max) {
                text.Format("Длина параметра %s (%s) превышает допустимую", check.Caption(name).GetString(), name);
                return check.Fail(text);
            }
        }
        orn::cards::CardAccounts accounts;
        if (accounts.Load(orn::cards::CurrencyFilter::Any) != 1)
            return check.Fail("Ошибка загрузки списка счетов для проверки входных параметров клиента.\r\nПопробуйте "
                              "перезапустить программу заново и попробовать ещё раз.");
        IBAN account;
        account.Set(params.Text("CardAcc"));
        if (accounts.Find(account) < 0) {
            text.Format(GetGlobalData()->IbanMode == 1
                            ? "Параметр \"%s\" (%s) не соответствует маске \"BYxxxxxx 30xx xxxxxxxxxxxxx  xxx\" либо "
                              "отсутствует счет в указанной валюте."
                            : "Параметр \"%s\" (%s) не соответствует маске \"30xx xxxxxxxx x\" либо отсутствует "
                              "счет в указанной валюте.",
                        "CardAcc", check.Caption("CardAcc").GetString());
            return check.Fail(text);
        }
        const CString national = orn::cards::NationalIso();
        if (!orn::cards::IsValidRbs(rbs, {"USD", "EUR", "RUB", national.GetString(), "BYR"}))
            return check.Fail(orn::cards::kRbsFormatMessage);

        const CString joined = contract[0] + contract[1] + contract[2];
        params.Set("ContractNumFull", joined);
        if (reason != 3) params.Set("ReasonOther", "");
        if (params.Find("_Table")) {
            orn::cards::PrintCells cells;
            cells.Chars(joined);
            cells.FillTo(check.MaxLength("ContractNumFull"), joined.GetLength());
            if (!rbs.IsEmpty()) {
                cells.Chars(rbs);
                cells.FillTo(check.MaxLength("RBSNum"), rbs.GetLength());
            }
            cells.Mark(lock == 0);
            cells.Mark(lock == 1);
            for (long r = 0; r < 4; ++r)
                cells.Mark(reason == r);
            params.Set("_Table", cells.Text());
        }
        return 1;
    });
}

} // namespace jorvale
