/*
 * Decides whether a transfer request may go on, stopping at the first fault with a message. The
 * header comes first, then the account, then the contract prefix, and last each register row
 * against the card records, so later steps can rely on what earlier ones established. The query is
 * changed on the way: its version and the joined contract number are filled in.
 */
#include "transfercheck.h"

#include "cardform.h"
#include "cardregister.h"
#include "core/ostrevan/globaldata.h"
#include "resource.h"
#include "transfers.h"

namespace firmoth {

// Returns 1 when everything holds, and -11 for a missing query. The row output stays 0 unless a
// transfer has no positive amount; then it holds that row's number counted from 1.
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long, int* row) {
    if (spare) *spare = -1;
    if (row) *row = 0;
    if (!query) return -11;
    orn::cards::CardCheck check(kQueryType, parent, control,
                                "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.");
    return check.Run(ResourceModule(), [&]() -> long {
        orn::cards::RecordParams params(*query);
        params.Set("Version", "2");
        const CString contract[3] = {params.Text("ContractNum1"), params.Text("ContractNum2"),
                                     params.Text("ContractNum3")};
        // "0" counts as not filled in for the two numeric parts of the contract; the middle part
        // only has to be non-empty.
        const auto emptyOrZero = [](const CString& s) { return s.IsEmpty() || s == "0"; };
        if (params.Text("CardAcc").IsEmpty()) return check.NotSet("CardAcc", 1002);
        if (emptyOrZero(contract[0])) return check.NotSet("ContractNum1", 1003);
        if (contract[1].IsEmpty()) return check.NotSet("ContractNum2", 1004);
        if (emptyOrZero(contract[2])) return check.NotSet("ContractNum3", 1005);
        if (params.DateOf("003").ToLong() == 0) return check.NotSet("003", 1049);
        CString text;
        for (const auto& [name, value] :
             {std::pair{"ContractNum1", contract[0]}, std::pair{"ContractNum3", contract[2]}}) {
            const int max = check.MaxLength(name);
            // A negative maximum means that no length limit applies to the parameter.
            if (max >= 0 && value.GetLength() > max) {
                text.Format("Длина параметра %s (%s) превышает допустимую", check.Caption(name).GetString(), name);
                return check.Fail(text);
            }
        }
        orn::cards::CardAccounts accounts;
        if (accounts.Load() != 1)
            return check.Fail("Ошибка загрузки списка счетов для проверки входных параметров клиента.\r\nПопробуйте "
                              "перезапустить программу заново и попробовать ещё раз.");
        IBAN account;
        account.Set(params.Text("CardAcc"));
        const int listed = accounts.Find(account);
        if (listed < 0) {
            text.Format(GetGlobalData()->IbanMode == 1
                            ? "Параметр \"%s\" (%s) не соответствует маске \"BYxxxxxx 30xx xxxxxxxxxxxxx  xxx\" либо "
                              "отсутствует счет в указанной валюте."
                            : "Параметр \"%s\" (%s) не соответствует маске \"30xx xxxxxxxx x\" либо отсутствует "
                              "счет в указанной валют.",
                        "CardAcc", check.Caption("CardAcc").GetString());
            return check.Fail(text);
        }
        // Written into the query before the prefix is tested, so a request refused further down
        // already carries it. "900", "-C-" and "12345" give "900-C-12345".
        const CString joined = contract[0] + contract[1] + contract[2];
        params.Set("ContractNumFull", joined);
        const bool national = accounts[static_cast<size_t>(listed)].IsRub == 1;
        // The first six characters tie the contract to the account: "900-C-" for a national
        // account, "516-C-" for any other.
        if (joined.Left(6) != (national ? "900-C-" : "516-C-"))
            return check.Fail("Номер контракта не соответствует выбранному типу счета.");

        // Loaded once, ahead of the loop, because each row is searched for in the same records.
        std::vector<sFirm> records;
        orn::cards::LoadCardRegister(records);
        TransferRows rows;
        CString error;
        // A register with a format fault is refused as a whole, even if the reader kept some rows
        // from before it.
        if (!TextToTransfers(params.Text("_Table"), rows, error, check.Caption("_Table"))) return check.Fail(error);
        const char* const record =
            "Запись: ФИО и RBS-номер перечесляющего средства-(%s, %s),\nФИО и RBS-номер получающего средства-(%s, "
            "%s).";
        for (size_t i = 0; i < rows.size(); ++i) {
            const sTransferRow& r = rows[i];
            CString which;
            which.Format(record, r.FIO1.GetString(), r.RBS1.GetString(), r.FIO2.GetString(), r.RBS2.GetString());
            // Rows pasted into the grid or imported never passed the row dialog.
            if (orn::cards::NoPositiveAmount(r.Sum.ToDouble())) {
                if (row) *row = static_cast<int>(i) + 1;
                return check.NotSet("_Table", IDC_FIRMOTH_REGISTER, "", "\r\n" + which);
            }
            if (r.RBS1 == r.RBS2)
                return check.Fail("RBS-номер карты, с которой переводят средства не должен совпадать\nс RBS-номером "
                                  "карты, на которую переводят средства.\r\n" +
                                  which);
            bool paying = false, receiving = false;
            for (const sFirm& f : records) {
                // Records of other contracts are skipped, so a card that exists under a different
                // contract counts as absent.
                if (orn::cards::FirmValue(f, "ContractNum") != joined) continue;
                const CString rbs = orn::cards::FirmValue(f, "RBSNum");
                // The two cards usually sit in different records, so each flag keeps its value
                // once set and the search ends when both are found.
                paying = paying || rbs == r.RBS1;
                receiving = receiving || rbs == r.RBS2;
                if (paying && receiving) break;
            }
            if (!paying || !receiving)
                return check.Fail("Номер контракта, к которому привязан RBS-номер, не соответствует номеру контракта "
                                  "клиента.\nЛибо запись с RBS-номером отсутствует.\n" +
                                  which);
        }
        return 1;
    });
}

} // namespace firmoth
