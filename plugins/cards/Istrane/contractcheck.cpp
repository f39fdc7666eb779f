/*
 * Validates a card contract application and fills the parameters used for printing it.
 * CheckQueryInternal presets its output arguments and runs Rules through CardCheck, which carries
 * the reporting of refusals. Rules stops at the first refusal and goes from missing values to
 * phone formats, the account list, character sets and value ranges. It writes into the query on
 * the way: phones are stored formatted before the later checks, while the print cells, the joined
 * phone line and the version follow the last refusal. A result of 1 means accepted.
 */
#include "contractcheck.h"

#include "cardform.h"
#include "checkmsg.h"
#include "controls/mirandel/teledit.h"
#include "core/ostrevan/globaldata.h"
#include "resource.h"

namespace istrane {

namespace {

using orn::cards::CardCheck;
using orn::cards::RecordParams;

// Capitals, digits and some punctuation, so a lower-case letter is refused. The form gives its
// edit the same set; if the two differ, the form can accept text that this check refuses.
const char* const kShortNameChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-?: ().,'\"+{}АБВГДЕЁЖЗИКЛМНОПРСТУФХЦЧЩШЭЮЯЫЪЬЙ";
const char* const kLatinNameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789- ";

long Rules(CLIENT_SQUERY::sQuery& query, CardCheck& check) {
    RecordParams params(query);
    const long type = query.QueryType;
    const auto number = [&](const char* name) { return params.Number(name, -1); };
    // -1 stands for a missing number and keeps it apart from 0, which is a valid choice in
    // Rezident, ShemaZach, Val and CardType.
    const long cardVal = number("CardVal"), rezident = number("Rezident"), scheme = number("ShemaZach"),
               val = number("Val"), kind = number("CardType");
    // Derived values are emptied first, so a query refused further down does not keep print text
    // from an earlier check.
    params.Set("Limit", "");
    params.Set("RefID", "");
    params.Set("_Table", "");
    params.Set("TelFaxPr", "");
    const auto dateOrToday = [&](const char* name) {
        // An absent date becomes a default Date, which the form uses as the current day. The zero
        // tests below are for a date that is present but reads as zero.
        if (!params.Find(name)) return Date();
        return params.DateOf(name);
    };
    const Date dogDate = dateOrToday("DogDate"), date003 = dateOrToday("003");
    const CString shortName = params.Text("ClientShortName"), latinName = params.Text("ClientShortNameLat");
    if (params.Text("CardAcc").IsEmpty()) return check.NotSet("CardAcc", 1002);
    if (cardVal == -1) return check.NotSet("CardVal", 1002);
    if (params.Text("DogNum").IsEmpty()) return check.NotSet("DogNum", 1025);
    if (dogDate.ToLong() == 0) return check.NotSet("DogDate", 1026);
    if (shortName.IsEmpty()) return check.NotSet("ClientShortName", 1027);
    if (latinName.IsEmpty()) return check.NotSet("ClientShortNameLat", 1028);
    if (rezident < 0) return check.NotSet("Rezident", 1029);
    if (scheme < 0) return check.NotSet("ShemaZach", 1031);
    if (val < 0) return check.NotSet("Val", 1033);
    // For type 253 kind may stay -1; it is not looked at again.
    if (type == kOldQueryType && kind < 0) return check.NotSet("CardType", 1036);
    if (params.Text("UrAddress").IsEmpty()) return check.NotSet("UrAddress", 1044);
    if (params.Text("FaceSerName").IsEmpty()) return check.NotSet("FaceSerName", 1045);
    if (params.Text("FaceName").IsEmpty()) return check.NotSet("FaceName", 1046);
    if (params.Text("FaceSecName").IsEmpty()) return check.NotSet("FaceSecName", 1047);
    CString work = params.Text("PhoneWorkNum"), fax = params.Text("FaxNum"), mobile = params.Text("PhoneMobile");
    // A fax number alone is not enough: it does not count here, although it is formatted and
    // printed later.
    if (work.IsEmpty() && mobile.IsEmpty())
        return check.Fail("Не задан ни один из контактных номеров телефонов (рабочий, мобильный).", 1022);
    const struct {
        const char* name;
        CString* value;
        int control;
    } phones[] = {{"PhoneWorkNum", &work, 1022}, {"FaxNum", &fax, 1024}, {"PhoneMobile", &mobile, 1023}};
    // Each entry points at the local copy, so the formatted number reaches both the query and the
    // line joined at the end.
    for (const auto& p : phones) {
        if (p.value->IsEmpty()) continue;
        CString formatted, message, hint;
        if (!TelEdit::ValidateValue(*p.value, formatted, message, hint))
            return check.NotSet(p.name, p.control, "", "\r\n\r\n" + message);
        *p.value = formatted;
        params.Set(p.name, formatted);
    }
    if (date003.ToLong() == 0) return check.NotSet("003", 1049);

    // The list is loaded afresh and not taken from the form, so the check does not depend on a
    // form being open. Without the list the account cannot be compared, so a failed load is a
    // refusal.
    orn::cards::CardAccounts accounts;
    if (accounts.Load(orn::cards::CurrencyFilter::CardCurrencies, type) != 1)
        return check.Fail("Ошибка загрузки списка счетов для проверки входных параметров клиента.\r\nПопробуйте "
                          "перезапустить программу заново и попробовать ещё раз.");
    IBAN account;
    account.Set(params.Text("CardAcc"));
    const bool iban = GetGlobalData()->IbanMode == 1;
    bool listed = false;
    // Number and IsRub must match, and in IBAN mode the currency too. Val has not been
    // range-checked yet: 7 is looked up as 0 here, and if an account matches, the range test
    // further down refuses it.
    for (size_t i = 0; i < accounts.size() && !listed; ++i)
        listed = accounts[i].Iban == account && accounts[i].IsRub == cardVal &&
                 (!iban || accounts[i].Curr == orn::cards::CurrencyOfVal(val >= 0 && val <= 3 ? val : 0));
    CString text;
    if (!listed) {
        text.Format(iban ? "Параметр \"%s\" (%s) не соответствует маске \"BYxxxxxx 30xx xxxxxxxxxxxxx  xxx\" либо "
                           "отсутствует счет в указанной валюте."
                         : "Параметр \"%s\" (%s) не соответствует маске \"30xx xxxxxxxx x\" либо отсутствует счет в "
                           "указанной валюте.",
                    "CardAcc", check.Caption("CardAcc").GetString());
        return check.Fail(text, 1002);
    }
    // Returns true once the refusal has been reported, so the caller has only to return -11.
    const auto badChars = [&](const char* name, const CString& value, const char* allowed, int control) {
        if (orn::cards::OnlyChars(value, allowed)) return false;
        text.Format("Параметр \"%s\" (%s) содержит недопустимый символ либо строчную букву.\r\n\r\nДопустимый набор: "
                    "%s.",
                    check.Caption(name).GetString(), name, allowed);
        check.Fail(text, control);
        return true;
    };
    if (badChars("ClientShortName", shortName, kShortNameChars, 1027)) return -11;
    if (badChars("ClientShortNameLat", latinName, kLatinNameChars, 1028)) return -11;
    const auto values = [&](const char* name, const CString& list, int control) {
        text.Format("Параметр \"%s\" (%s) должен содержать значения%s.", check.Caption(name).GetString(), name,
                    list.GetString());
        return check.Fail(text, control);
    };
    if (rezident != 0 && rezident != 1) return values("Rezident", ": 0 - Резидент или 1 - Нерезидент", 1029);
    if (scheme != 0 && scheme != 1) return values("ShemaZach", ": 0 - Индивидуальный баланс или 1 - Общий доступ", 1031);
    if (val < 0 || val > 3) {
        CString list;
        list.Format(": 0 - EUR, 1 - USD, 2 - %s или 3 - RUB", orn::cards::NationalIso().GetString());
        return values("Val", list, 1033);
    }
    if (type == kOldQueryType) {
        // The allowed kinds depend on the currency: 3 to 5 for Val 0, 0 to 2 for Val 1, 2 to 4 for
        // Val 2. Val 1 with CardType 3 is refused. ApplyCardKinds in the form holds the same
        // ranges as a table, and the two must agree.
        if (val == 0 && (kind < 3 || kind > 5))
            return values("CardType", ": 3 - Mastercard, 4 - Mastercard АКБ или 5 - Maestro", 1039);
        if (val == 1 && (kind < 0 || kind > 2))
            return values("CardType", ": 0 - Visa Electron, 1 - Visa Classic или 2 - Visa Gold", 1036);
        if (val == 2 && (kind < 2 || kind > 4))
            return values("CardType", ": 2 - Visa Gold, 3 - Mastercard или 4 - Mastercard АКБ", 1036);
    }
    const CString email = params.Text("Email");
    if (!email.IsEmpty() && email.Find('@') < 0) {
        text.Format("Параметр \"%s\" (%s) должен иметь формат: имя_пользователя@имя_домена.",
                    check.Caption("Email").GetString(), "Email");
        return check.Fail(text, 1048);
    }

    if (params.Find("_Table")) {
        orn::cards::PrintCells cells;
        // The order of these calls fixes each cell's place. Residency 0, scheme 1 and Val 2 give
        // the marks set, clear, clear, set, clear, clear, set, clear. Type 241 adds six kind marks
        // before the national currency code.
        cells.Fixed(shortName, 32);
        cells.Fixed(latinName, 20);
        cells.Mark(rezident == 0);
        cells.Mark(rezident == 1);
        cells.Mark(scheme == 0);
        cells.Mark(scheme == 1);
        for (long v = 0; v < 4; ++v)
            cells.Mark(val == v);
        if (type == kOldQueryType)
            for (long k = 0; k < 6; ++k)
                cells.Mark(kind == k);
        cells.Add(orn::cards::NationalIso());
        params.Set("_Table", cells.Text());
    }
    CString telFax = work;
    // The slash goes in only between two numbers: work A and fax B give A/B, a fax alone gives B.
    // The mobile number is not part of this line.
    if (!fax.IsEmpty()) telFax += (telFax.IsEmpty() ? "" : "/") + fax;
    params.Set("TelFaxPr", telFax);
    params.Set("Version", "4");
    return 1;
}

} // namespace

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long, int* row) {
    // The outputs are set before the null test, so the caller gets defined values even without a
    // query.
    if (spare) *spare = -1;
    if (row) *row = 0;
    if (!query) return -11;
    const CString notSet = orn::checkmsg::LoadText(
        20006, "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\r\nДокумент № %s.");
    // A type other than 241 counts as 253 here, while Rules reads the query's own type.
    CardCheck check(query->QueryType == kOldQueryType ? kOldQueryType : kQueryType, parent, control, notSet);
    return check.Run(ResourceModule(), [&] { return Rules(*query, check); });
}

} // namespace istrane
