/*
 * Validates an application record of type 255 and, once it passes, fills in the values for the
 * print form. CheckQueryInternal prepares the environment (error reporting through CardCheck, the
 * module's resources, the wait cursor) and runs Rules under Guard. Rules reads the record through
 * RecordParams, returns at the first rule that fails, and uses CheckCardAccount to learn the
 * account's currency, on which the contract number rules depend. The record is an output as well
 * as an input: print fields are emptied before the checks and phones are rewritten during them, so
 * a rejected record may already differ from the one passed in.
 */
#include "reissuecheck.h"

#include <cstring>
#include <string>

#include "cardform.h"
#include "checkmsg.h"
#include "controls/mirandel/teledit.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "waitcursor.h"
#include "resource.h"

namespace calvenor {

namespace {

using orn::cards::CardCheck;
using orn::cards::RecordParams;

// Both letter cases plus the hyphen and the apostrophe, with no digits and no space. The hyphen
// matters beyond double names: a lone "-" in FaceSecName is neither empty nor outside this list,
// which is how a holder without a patronymic gets through.
const char* const kRussianOnly =
    "АБВГДЕЁЖЗИКЛМНОПРСТУФХЦЧЩШЭЮЯЫЪЬЙйцукенгшщзхъфывапролджэячсмитьбюё-'";
const char* const kLatinChars = "QWERTYUIOPASDFGHJKLZXCVBNM'- ";
const char* const kLatinFound =
    "В значении параметра \"%s\"(%s) найден латинский символ.\r\nЗначение должно быть заполнено символами русского "
    "алфавита.";
// Added to the messages about FaceSecName alone; the other two name fields pass an empty string in
// its place.
const char* const kDash = "\nПри отсутствии отчества должно проставляться \"тире\".";

// The card account: an account of balance 30xx listed among the client's;
// the currency the national one or 840. A well-formed account the client
// does not hold is named, and held sets the focus to its list.
bool CheckCardAccount(const CString& text, long& currency, CString& message, bool& notHeld) {
    notHeld = false;
    IBAN account;
    account.Set(text);
    if (account.IsEmpty() || !account.IsValid(0)) {
        message = "Не корректное значение карт-счета";
        return false;
    }
    // Integer division keeps the leading digits of a four-digit balance: 3014 / 100 is 30 and goes
    // on, 3114 / 100 is 31 and is refused. The range let through is therefore 3000 to 3099.
    if (account.GetBalance() / 100 != 30) {
        message = "Маска счета не соответвует 300x xxxxxxxx x";
        return false;
    }
    orn::cards::CardAccounts accounts;
    const long rc = accounts.Load(orn::cards::CurrencyFilter::Any);
    // Anything but 1 counts as a failed load. The buffer starts zeroed, so without a
    // MainConnection the message is simply empty and the account is still refused.
    if (rc != 1) {
        char buffer[kErrorTextSize] = {};
        if (MainConnection) GetErrorMessage(rc, buffer, *MainConnection);
        message = buffer;
        return false;
    }
    const int listed = accounts.Find(account);
    // Finding nothing is the one failure that raises notHeld. The caller turns that flag into
    // control 1002, while the other failures here come back with no control to go to.
    if (listed < 0) {
        message.Format("Карт-счет %s отсутствует в списке счетов клиента.", text.GetString());
        notHeld = true;
        return false;
    }
    // There are just two outcomes: an account whose IsRub is 1 gives the national currency, and
    // any other listed account gives 840, whatever foreign currency it is kept in.
    currency = accounts[static_cast<size_t>(listed)].IsRub == 1 ? orn::cards::NationalCurrency() : 840;
    return true;
}

// An absent parameter yields a default-constructed Date, the same value that later prints as
// ReqDate. The zero-date tests in Rules therefore do not fire for a parameter the record lacks,
// only for one that is present and reads as zero.
Date DateOrToday(RecordParams& params, const char* name) {
    if (!params.Find(name)) return Date();
    return params.DateOf(name);
}

// Returns 1 when the record passes, otherwise -11 or the result of the CardCheck call that
// reported the problem. The order of the tests decides which message the user sees first: presence
// of fields, then phones and SMS, then the account, and last the formats, some of which need the
// account's currency. Locals are read before anything is emptied, so later steps work on the
// values as they arrived.
long Rules(CLIENT_SQUERY::sQuery& query, CardCheck& check) {
    RecordParams params(query);
    const auto text = [&](const char* name) { return params.Text(name); };
    const CString card = text("CardAcc"), contract[3] = {text("ContractNum1"), text("ContractNum2"),
                                                         text("ContractNum3")};
    const CString rbs = text("RBSNum"), surname = text("FaceSerName"), name = text("FaceName"),
                  secName = text("FaceSecName"), nationality = text("Nationality"), latin = text("NameSurnameLat"),
                  passport = text("PassportSerNum"), whom = text("PassportWhome"), ownNum = text("OwnNum"),
                  dogNum = text("DogNum"), smsTel = text("SMSTel");
    CString work = text("PhoneWorkNum"), mobile = text("PhoneMobile");
    const long reason = params.Number("Reason", -1), pin = params.Number("PIN", -1), quick = params.Number("IsQuick"),
               sms = params.Number("SendSMS");
    long smsInOut = params.Number("SMSInOut", -1);
    // An empty text is turned into -1 explicitly, so that it cannot be taken for 0, which is a
    // valid answer with stricter rules for OwnNum.
    const long rezident = text("Rezident").IsEmpty() ? -1 : params.Number("Rezident", -1);
    const Date passportDate = DateOrToday(params, "PassportDate"), dogDate = DateOrToday(params, "DogDate"),
               birth = DateOrToday(params, "BirthDate");
    // Clears what an earlier run or another form may have left in the record. The Day, Month and
    // Year fields are filled again near the end, after the last check, so a record that fails
    // keeps them empty.
    for (const char* emptied : {"AddInfo", "RefID", "Limit", "CardTypeName", "SrokNew", "ReasonLostDate",
                                "ReasonOther", "ReasonLostCountry", "ReasonLostCountryCod", "IsEMV", "SMSOutBLR",
                                "Transfer", "PassportDateDay", "PassportDateMonth", "PassportDateYear",
                                "BirthDateDay", "BirthDateMonth", "BirthDateYear"})
        params.Set(emptied, "");
    if (work == "0") params.Set("PhoneWorkNum", "");
    if (mobile == "0") params.Set("PhoneMobile", "");

    // For the account and the outer contract parts "0" counts as not filled in. The middle part,
    // ContractNum2, only has to be non-empty.
    const auto emptyOrZero = [](const CString& s) { return s.IsEmpty() || s == "0"; };
    if (emptyOrZero(card)) return check.NotSet("CardAcc", 1002);
    if (emptyOrZero(contract[0])) return check.NotSet("ContractNum1", 1003);
    if (contract[1].IsEmpty()) return check.NotSet("ContractNum2", 1004);
    if (emptyOrZero(contract[2])) return check.NotSet("ContractNum3", 1005);
    if (check.ContractWithoutTilde(contract) != 1) return -11;
    if (rbs.IsEmpty()) return check.NotSet("RBSNum", 1006);
    const struct {
        const char* name;
        const CString& value;
        int control;
    } names[] = {{"FaceSerName", surname, 1007}, {"FaceName", name, 1027}, {"FaceSecName", secName, 1028}};
    for (const auto& n : names) {
        const char* extra = !std::strcmp(n.name, "FaceSecName") ? kDash : "";
        if (n.value.IsEmpty()) return check.NotSet(n.name, n.control, extra);
        if (!orn::cards::OnlyChars(n.value, kRussianOnly)) {
            CString message;
            // The extra text is joined to the pattern before Format runs, so it becomes part of
            // the format string and must not contain a percent sign.
            message.Format((CString(kLatinFound) + extra).GetString(), check.Caption(n.name).GetString(), n.name);
            return check.Fail(message, n.control);
        }
    }
    if (reason < 1 || reason > 4) return check.NotSet("Reason", 1047);
    // The term is tested only in records that have the CardSrok parameter; without it the form
    // prints with neither term marked.
    if (params.Find("CardSrok")) {
        const CString term = text("CardSrok");
        if (term != "1" && term != "2") return check.NotSet("CardSrok", 1051);
    }
    if (pin != 1 && pin != 2) return check.NotSet("PIN", 1053);
    if (nationality.IsEmpty()) return check.NotSet("Nationality", 1024);
    if (rezident != 0 && rezident != 1) return check.NotSet("Rezident", 1029);
    if (latin.IsEmpty()) return check.NotSet("NameSurnameLat", 1016);
    if (passport.IsEmpty()) return check.NotSet("PassportSerNum", 1017);
    if (passportDate.ToLong() == 0) return check.NotSet("PassportDate", 1018);
    if (whom.IsEmpty()) return check.NotSet("PassportWhome", 1019);
    // OwnNum is required only when Rezident is 0; its length and layout are tested further down
    // under the same condition.
    if (rezident == 0 && ownNum.IsEmpty()) return check.NotSet("OwnNum", 1020);
    if (birth.ToLong() == 0) return check.NotSet("BirthDate", 1032);
    if (work.IsEmpty() && mobile.IsEmpty()) return check.NotSet("Phone", 1022);
    // A text loaded from resources has to keep three %s in this order, because Format below passes
    // the caption, the parameter name and the word used in place of a document number.
    const CString phonePattern = orn::checkmsg::LoadText(
        20006, "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\r\nДокумент № %s.");
    const struct {
        const char* name;
        CString* value;
        int control;
    } phones[] = {{"PhoneWorkNum", &work, 1022}, {"PhoneMobile", &mobile, 1023}};
    // An empty or "0" number is skipped, since one phone is enough. A number that passes is
    // written back in the form ValidateValue produced, so the record holds the formatted text even
    // if a later rule fails.
    for (const auto& p : phones) {
        if (p.value->IsEmpty() || *p.value == "0") continue;
        CString formatted, message, hint;
        if (!TelEdit::ValidateValue(*p.value, formatted, message, hint)) {
            CString t;
            t.Format(phonePattern, check.Caption(p.name).GetString(), p.name, "отсутствует");
            return check.Fail(t + "\r\n\r\n" + message, p.control);
        }
        params.Set(p.name, formatted);
    }
    // With SMS off, a choice left over from before must not survive: -1 goes into the record, and
    // into the local so that none of the three SMSInOut cells is marked later.
    if (sms == 0) {
        smsInOut = -1;
        params.Set("SMSInOut", "-1");
    }
    if (sms == 1) {
        if (smsTel.IsEmpty()) return check.NotSet("SMSTel", 1034);
        if (smsInOut <= 0) {
            CString t;
            t.Format("Не заданы параметры \"%s\" (%s),\"%s\" (%s), \"%s\" (%s).\r\n Необходимо выбрать хотя бы один "
                     "из вариантов рассылки SMS-сообщений.",
                     check.Caption("SMSInBLR").GetString(), "SMSInBLR", check.Caption("SMSOutBLR").GetString(),
                     "SMSOutBLR", check.Caption("SMSInOut").GetString(), "SMSInOut");
            return check.Fail(t, 1039);
        }
    }
    // With SMS on, this catches values above 3; zero and below were already reported by the more
    // detailed message above.
    if (sms != 0 && (smsInOut < 1 || smsInOut > 3)) return check.NotSet("SMSInOut", 1039);
    if (dogNum.IsEmpty()) return check.NotSet("DogNum", 1025);
    if (dogDate.ToLong() == 0) return check.NotSet("DogDate", 1026);

    long currency = 0;
    CString message;
    bool notHeld = false;
    // This has to come before the contract rules, which compare against the currency it returns.
    // Control 1002 is passed only for a well-formed account that is missing from the client's
    // list.
    if (!CheckCardAccount(card, currency, message, notHeld)) return check.Fail(message, notHeld ? 1002 : -1);
    CString t;
    if (check.Defined("ContractNum1")) {
        const int max = check.MaxLength("ContractNum1");
        // A negative maximum means there is no limit to apply, so the length test is skipped.
        if (max >= 0 && contract[0].GetLength() > max) {
            t.Format("Длина параметра %s (%s) превышает допустимую", check.Caption("ContractNum1").GetString(),
                     "ContractNum1");
            return check.Fail(t);
        }
        // The whole first part is compared, not a prefix: "900" passes for a national currency
        // account, "9001" does not. Accounts in other currencies arrive here as 840 and need
        // exactly "516".
        if (currency == orn::cards::NationalCurrency() && contract[0] != "900")
            return check.Fail("Номер контракта в белорусских рублях должен начинаться на 900", 1003);
        if (currency == 840 && contract[0] != "516")
            return check.Fail("Номер контракта в валюте EUR или USD должен начинаться на 516", 1003);
    }
    if (check.Defined("ContractNum3")) {
        const int max = check.MaxLength("ContractNum3");
        if (max >= 0 && contract[2].GetLength() > max) {
            t.Format("Длина параметра %s (%s) превышает допустимую", check.Caption("ContractNum3").GetString(),
                     "ContractNum3");
            return check.Fail(t);
        }
    }
    const CString national = orn::cards::NationalIso();
    if (!orn::cards::IsValidRbs(rbs, {"USD", "EUR", "RUB", national.GetString(), "BYR"}))
        return check.Fail(orn::cards::kRbsFormatMessage);
    if (check.Defined("NameSurnameLat") && !orn::cards::OnlyChars(latin, kLatinChars)) {
        t.Format("В параметре %s (%s) найдены недопустимые символы", check.Caption("NameSurnameLat").GetString(),
                 "NameSurnameLat");
        return check.Fail(t);
    }
    if (rezident == 0) {
        // The length is tested only if OwnNum is defined, but the layout below is tested in either
        // case. Seven digits, a letter, three digits, two letters and a digit make 14 characters,
        // as in 1234567A123BC4.
        if (check.Defined("OwnNum") && ownNum.GetLength() != 14) {
            t.Format("Параметр %s (%s) должен иметь длину 14 символов", check.Caption("OwnNum").GetString(),
                     "OwnNum");
            return check.Fail(t, 1020);
        }
        if (!orn::cards::OwnNumLayout(ownNum)) {
            if (check.Defined("OwnNum"))
                t.Format("Неверный формат параметра %s (%s).\r\nДопустимый формат NNNNNNNCNNNCCN",
                         check.Caption("OwnNum").GetString(), "OwnNum");
            else
                t = "Неверный формат параметра Идентификационный номер в паспорте.\r\nДопустимый формат "
                    "NNNNNNNCNNNCCN";
            return check.Fail(t, 1020);
        }
    }

    // ---- the print values
    const Passport* pass = GetPassport();
    // From here on nothing can reject the record. The joined number has no separators of its own:
    // "900", "-C-" and "123" give "900-C-123".
    const CString joined = contract[0] + contract[1] + contract[2];
    params.Set("ClientName", pass->NameFirma);
    params.Set("UNN", pass->UNN);
    params.Set("ContractNumFull", joined);
    params.Set("FIOOwner", surname + " " + name + " " + secName);
    char today[32] = {};
    Date().ToStr(today, sizeof today, DATE_DDMMYYYY);
    params.Set("ReqDate", today);
    // Splits a date into three parameters, and does so only if the record has all three, so a
    // partial set stays empty. The day has no leading zero: the 5th prints as "5", and the month
    // is written as a word.
    const auto parts = [&](const char* prefix, const Date& date) {
        const CString day = CString(prefix) + "Day", month = CString(prefix) + "Month",
                      year = CString(prefix) + "Year";
        if (!params.Find(day) || !params.Find(month) || !params.Find(year)) return;
        CString v;
        v.Format("%d", date.GetDay());
        params.Set(day, v);
        params.Set(month, orn::cards::MonthWord(date));
        v.Format("%d", static_cast<int>(date.GetYear()));
        params.Set(year, v);
    };
    parts("PassportDate", passportDate);
    parts("BirthDate", birth);
    // The cells are positional: their order here must match the boxes of the printed form, so a
    // cell added or dropped shifts whatever follows. A choice takes one cell per option, with the
    // chosen one marked; reason 2 gives unmarked, marked, unmarked, unmarked. FillTo pads the
    // contract and the Latin name up to their maximum length, so the cells after them keep their
    // place.
    if (params.Find("_Table")) {
        orn::cards::PrintCells cells;
        cells.Chars(joined);
        cells.FillTo(check.MaxLength("ContractNumFull"), joined.GetLength());
        cells.Chars(rbs);
        for (long i = 1; i <= 4; ++i)
            cells.Mark(reason == i);
        const long term = params.Find("CardSrok") ? params.Number("CardSrok") : 0;
        for (long i = 1; i <= 2; ++i)
            cells.Mark(term == i);
        for (long i = 1; i <= 2; ++i)
            cells.Mark(pin == i);
        cells.Chars(latin);
        cells.FillTo(check.MaxLength("NameSurnameLat"), latin.GetLength());
        cells.Fixed(ownNum, 14);
        cells.Mark(sms == 1);
        for (long i = 1; i <= 3; ++i)
            cells.Mark(smsInOut == i);
        cells.Mark(sms == 0);
        cells.Mark(quick == 1);
        params.Set("_Table", cells.Text());
    }
    params.Set("Version", "9");
    return 1;
}

} // namespace

// The outputs get their neutral values before the null test, so a caller can read spare and row
// even after -11. A null query returns the same -11 that is handed to Guard as its failure result.
// The pointer control is shared with CardCheck, which is how a failed rule can tell the caller
// where to put the focus.
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long, int* row) {
    if (spare) *spare = -1;
    if (row) *row = 0;
    if (!query) return -11;
    CardCheck check(kQueryType, parent, control,
                    "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.");
    // Must stay alive until Rules returns, because the phone message is loaded from resources
    // while the rules run.
    CModuleResourceManage switcher(ResourceModule());
    orn::plug::WaitCursor wait;
    if (control) *control = -1;
    return orn::checkmsg::Guard("CReqCorpCardDlg::CheckQueryInternal", -11,
                                [&] { return static_cast<int>(Rules(*query, check)); });
}

} // namespace calvenor
