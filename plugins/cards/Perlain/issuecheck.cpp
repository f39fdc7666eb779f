/*
 * Checks a stored card issue query and fills in what its print form needs. Rules copies the record
 * into Values and then works in stages: required fields, lengths and account, card kind and term,
 * passport data, SMS settings, and last the derived values and print cells. The first broken rule
 * ends the run through CardCheck, so the order of the rules decides which message a record with
 * several faults gets. Parameters are written as the rules run, and a later refusal does not take
 * them back.
 */
#include "issuecheck.h"

#include <cstring>
#include <string>

#include "cardform.h"
#include "cardrules.h"
#include "controls/mirandel/teledit.h"
#include "core/ostrevan/globaldata.h"
#include "resource.h"
#include "textfuncs.h"

namespace perlain {

namespace {

using orn::cards::CardCheck;
using orn::cards::RecordParams;

const char* const kNotSet = "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.";
const char* const kDash = "\nПри отсутствии отчества должно проставляться \"тире\".";
const char* const kPassportChars = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM";
// Includes the blank, because NameSurnameLat is tested whole, both names together.
const char* const kLatinChars = "QWERTYUIOPASDFGHJKLZXCVBNM'- .";
const char* const kRussianOnly =
    "ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁйцукенгшщзхъфывапролджэячсмитьбюё-'";
const char* const kGoldNote =
    "* Visa Business Gold выпускается руководителям юридического лица, срок действия карточки 3 года";

// The letters of a name by the currency: capitals for EUR and USD, a capital
// and small letters for the national currency, as written for RUB.
CString NameCase(const CString& text, long val) {
    // Val 3 and unknown values keep the text as typed. For иванов, Val 0 or 1 gives ИВАНОВ and Val
    // 2 gives Иванов.
    if (val != 0 && val != 1 && val != 2) return text;
    std::string s = text.GetString();
    if (s.empty()) return text;
    if (val == 2) {
        // The whole word goes to small letters first and its first letter to a capital second; the
        // other way round would lose the capital.
        ConvertCaseCyr(s.data(), 0, static_cast<int>(s.size()));
        ConvertCaseCyr(s.data(), 1, 1);
    } else {
        ConvertCaseCyr(s.data(), 1, static_cast<int>(s.size()));
    }
    return s.c_str();
}

// The record's values as read at the start. Numbers that must be chosen start from -1, so that a
// missing one differs from a valid 0; flags and dates start from 0, which stands for not set.
struct Values {
    IBAN account;
    CString contract[3];
    long val = -1, kind = -1, srok = -1, rezident = -1;
    long quick = 0, sms = 0, in = 0, out = 0, all = 0;
    Date birth{0L}, passportDate{0L}, dogDate{0L}, date003{0L};
    CString passportSerNum, passportWhome, ownNum, phoneWork, phoneMobile, dogNum, smsTel;
    CString surname, name, secName, nameLat, mother;
};

long Rules(CLIENT_SQUERY::sQuery& query, CardCheck& check) {
    RecordParams params(query);
    Values v;
    v.account.Set(params.Text("CardAcc"));
    v.contract[0] = params.Text("ContractNum1");
    v.contract[1] = params.Text("ContractNum2");
    v.contract[2] = params.Text("ContractNum3");
    v.val = params.Number("Val", -1);
    v.kind = params.Number("CardType", -1);
    // Kinds 1 and 2 become 6 in the record too, so the kind rules and print cells below work with
    // the same code that the query keeps.
    if (v.kind == 1 || v.kind == 2) {
        v.kind = 6;
        params.Set("CardType", "6");
    }
    v.srok = params.Number("SrokNew", -1);
    v.rezident = params.Number("Rezident", -1);
    v.quick = params.Number("IsQuick");
    v.sms = params.Number("SendSMS");
    v.in = params.Number("IsInBLR");
    v.out = params.Number("IsOutBLR");
    v.all = params.Number("IsAll");
    v.birth = params.DateOf("BirthDate");
    v.passportDate = params.DateOf("PassportDate");
    v.dogDate = params.DateOf("DogDate");
    v.date003 = params.DateOf("003");
    v.passportSerNum = params.Text("PassportSerNum");
    v.passportWhome = params.Text("PassportWhome");
    v.ownNum = params.Text("OwnNum");
    v.phoneWork = params.Text("PhoneWorkNum");
    v.phoneMobile = params.Text("PhoneMobile");
    v.dogNum = params.Text("DogNum");
    v.smsTel = params.Text("SMSTel");
    v.surname = params.Text("FaceSerName");
    v.name = params.Text("FaceName");
    v.secName = params.Text("FaceSecName");
    v.nameLat = params.Text("NameSurnameLat");
    v.mother = params.Text("MotherSurname");
    for (const char* emptied : {"IsEMV", "Limit", "RefID"})
        params.Set(emptied, "");

    // The first and third contract parts treat a lone 0 as missing; the middle part is refused
    // only when empty.
    const auto emptyOrZero = [](const CString& s) { return s.IsEmpty() || s == "0"; };
    if (v.account.IsEmpty()) return check.NotSet("CardAcc", 1002);
    if (emptyOrZero(v.contract[0])) return check.NotSet("ContractNum1", 1003);
    if (v.contract[1].IsEmpty()) return check.NotSet("ContractNum2", 1004);
    if (emptyOrZero(v.contract[2])) return check.NotSet("ContractNum3", 1005);
    if (check.ContractWithoutTilde(v.contract) != 1) return -11;
    // A missing Val was read as -1, so the range test covers it as well. CardType, SrokNew and
    // Rezident rely on the same default.
    if (v.val < 0 || v.val > 3) return check.NotSet("Val", 1033);
    if (v.kind < 0) return check.NotSet("CardType", 1036);
    if (v.srok < 0 || v.srok > 2) return check.NotSet("SrokNew", 1015);
    if (v.surname.IsEmpty()) return check.NotSet("FaceSerName", 1006);
    if (v.name.IsEmpty()) return check.NotSet("FaceName", 1007);
    if (v.secName.IsEmpty()) return check.NotSet("FaceSecName", 1008, kDash);
    if (v.birth.ToLong() == 0) return check.NotSet("BirthDate", 1009);
    if (v.rezident < 0 || v.rezident > 1) return check.NotSet("Rezident", 1017);
    if (v.passportSerNum.IsEmpty()) return check.NotSet("PassportSerNum", 1013);
    if (v.passportWhome.IsEmpty()) return check.NotSet("PassportWhome", 1019);
    if (v.passportDate.ToLong() == 0) return check.NotSet("PassportDate", 1018);
    // The personal number is demanded only when Rezident is 0, and its length and layout are
    // tested further down under the same condition.
    if (v.rezident == 0 && v.ownNum.IsEmpty()) return check.NotSet("OwnNum", 1012);
    // One phone of the two is enough; the loop below validates just those that are filled.
    if (v.phoneWork.IsEmpty() && v.phoneMobile.IsEmpty()) return check.NotSet("Phone", 1022);
    const struct {
        const char* name;
        CString* value;
        int control;
    } phones[] = {{"PhoneWorkNum", &v.phoneWork, 1022}, {"PhoneMobile", &v.phoneMobile, 1023}};
    for (const auto& p : phones) {
        if (p.value->IsEmpty()) continue;
        CString formatted, message, hint;
        // A valid phone is replaced by its formatted version both in Values and in the record; for
        // an invalid one the validator's own message is added to the refusal.
        if (!TelEdit::ValidateValue(*p.value, formatted, message, hint))
            return check.NotSet(p.name, p.control, "", "\r\n\r\n" + message);
        *p.value = formatted;
        params.Set(p.name, formatted);
    }
    if (v.mother.IsEmpty()) return check.NotSet("MotherSurname", 1014);
    if (v.sms == 1 && v.smsTel.IsEmpty()) return check.NotSet("SMSTel", 1029);
    if (v.dogNum.IsEmpty()) return check.NotSet("DogNum", 1025);
    if (v.dogDate.ToLong() == 0) return check.NotSet("DogDate", 1026);
    if (v.date003.ToLong() == 0) return check.NotSet("003", 1049);

    // The list is loaded only once the required fields are in place. Without it the account rule
    // below cannot be decided, so a failed load ends the check.
    orn::cards::CardAccounts accounts;
    if (accounts.Load() != 1)
        return check.Fail("Ошибка загрузки списка счетов для проверки входных параметров клиента.\r\nПопробуйте "
                          "перезапустить программу заново и попробовать ещё раз.");
    CString text;
    const auto tooLong = [&](const char* name, const CString& value) {
        const int max = check.MaxLength(name);
        // A negative maximum means that no limit is applied. With a maximum of 10, ten characters
        // pass and eleven are refused.
        if (max < 0 || value.GetLength() <= max) return false;
        text.Format("Длина параметра %s (%s) превышает допустимую", check.Caption(name).GetString(), name);
        return true;
    };
    if (tooLong("ContractNum1", v.contract[0])) return check.Fail(text);
    if (const CString head = orn::cards::ContractHeadError(v.val, v.contract[0]); !head.IsEmpty())
        return check.Fail(head, 1003);
    if (tooLong("ContractNum3", v.contract[2])) return check.Fail(text, 1005);

    const int listed = accounts.Find(v.account);
    const bool iban = GetGlobalData()->IbanMode == 1;
    // Find gives a negative index for an account that is not listed, and the || keeps that index
    // from being used. In IBAN mode the account's currency must also match Val; otherwise being
    // listed is enough.
    if (listed < 0 ||
        (iban && accounts[static_cast<size_t>(listed)].Curr != orn::cards::CurrencyOfVal(v.val))) {
        text.Format(iban ? "Параметр \"%s\" (%s) не соответствует маске \"BYxxxxxx 30xx xxxxxxxxxxxxx  xxx\" либо "
                           "отсутствует счет в указанной валюте."
                         : "Параметр \"%s\" (%s) не соответствует маске \"30xx xxxxxxxx x\" либо отсутствует счет "
                           "в указанной валют.",
                    "CardAcc", check.Caption("CardAcc").GetString());
        return check.Fail(text, 1002);
    }
    // On refusal the reason comes back in text, which is then shown as it is.
    if (!orn::cards::CardKindAllowed(v.val, v.kind, text)) return check.Fail(text, 1036);
    // Kind 7 goes with SrokNew 2 alone, the pair that the form's ApplyTerm sets.
    if (v.kind == 7 && v.srok != 2)
        return check.Fail("Для вида карты Visa Business Gold указан неверный срок действия.", 1015);
    // Leaves its message in text for the caller to pass to Fail: built from the caption if the
    // parameter is defined, else the ready wording in undefined.
    const auto wrongFormat = [&](const char* name, const char* tail, const char* undefined) {
        if (check.Defined(name))
            text.Format("Неверный формат параметра %s (%s).\r\n%s", check.Caption(name).GetString(), name, tail);
        else
            text = undefined;
    };
    // The set has no small letters and no blank, so ab1234567 is refused while AB1234567 passes.
    if (!orn::cards::OnlyChars(v.passportSerNum, kPassportChars)) {
        wrongFormat("PassportSerNum", "Допускаются цифры и латинские заглавные буквы.",
                    "Неверный формат параметра \"Серия и номер паспорта\".\r\nДопускаются цифры и латинские "
                    "заглавные буквы.");
        return check.Fail(text, 1013);
    }
    if (v.rezident == 0) {
        // Length is settled first, so OwnNumLayout gets exactly 14 characters: 7 N, C, 3 N, 2 C
        // and N.
        if (v.ownNum.GetLength() != 14) {
            text.Format("Параметр %s (%s) должен иметь длину 14 символов", check.Caption("OwnNum").GetString(),
                        "OwnNum");
            return check.Fail(text, 1012);
        }
        if (!orn::cards::OwnNumLayout(v.ownNum)) {
            wrongFormat("OwnNum", "Допустимый формат NNNNNNNCNNNCCN",
                        "Неверный формат параметра Идентификационный номер в паспорте.\r\nДопустимый формат "
                        "NNNNNNNCNNNCCN");
            return check.Fail(text, 1012);
        }
    }
    // Joins captions and names with commas for the SMS messages, each as "caption" (name).
    const auto names = [&](std::initializer_list<const char*> list) {
        CString out;
        for (const char* n : list) {
            CString one;
            one.Format("\"%s\" (%s)", check.Caption(n).GetString(), n);
            out += (out.IsEmpty() ? "" : ", ") + one;
        }
        return out;
    };
    const auto sendSms = [&] {
        CString one;
        one.Format("\"%s\"(%s)", check.Caption("SendSMS").GetString(), "SendSMS");
        return one;
    };
    // The three SMS rules keep the switch and its details in step: switched on it needs at least
    // one destination, switched off it allows neither a number nor a destination.
    if (v.sms == 1 && v.in != 1 && v.out != 1 && v.all != 1)
        return check.Fail("Не заданы параметры " + names({"IsInBLR", "IsOutBLR", "IsAll"}) +
                              ".\r\nНеобходимо выбрать хотя бы один из вариантов рассылки SMS-сообщений.",
                          1044);
    if (v.sms == 0 && !v.smsTel.IsEmpty())
        return check.Fail("Параметр " + names({"SMSTel"}) +
                              " не может быть задан.\r\nНеобходимо установить значение парамета " + sendSms() + ".",
                          1028);
    if (v.sms == 0 && (v.in == 1 || v.out == 1 || v.all == 1))
        return check.Fail("Параметры " + names({"IsInBLR", "IsOutBLR", "IsAll"}) +
                              " не могут быть заданы.\r\nНеобходимо установить значение парамета " + sendSms() +
                              ".",
                          1044);

    // ---- derived values
    const CString contract = v.contract[0] + v.contract[1] + v.contract[2];
    params.Set("ContractNumFull", contract);
    // Cuts the value to its maximum, adjusts the case, writes it and only then tests the letters.
    // An overlong name is therefore shortened and not refused. A parameter that is absent or
    // undefined counts as correct.
    const auto russianName = [&](const char* name, CString& value, bool withCase) -> bool {
        if (!params.Find(name) || !check.Defined(name)) return true;
        const int max = check.MaxLength(name);
        if (max >= 0 && value.GetLength() > max) value = value.Left(max);
        if (withCase) value = NameCase(value, v.val);
        params.Set(name, value);
        if (orn::cards::OnlyChars(value, kRussianOnly)) return true;
        text.Format("Неверный формат параметра %s (%s).\r\nДопускаются только русские буквы.",
                    check.Caption(name).GetString(), name);
        return false;
    };
    // The || stops at the first bad name, whose message is already in text; the names after it
    // stay unconverted.
    if (!russianName("FaceSerName", v.surname, true) || !russianName("FaceName", v.name, true) ||
        !russianName("FaceSecName", v.secName, true))
        return check.Fail(text);
    // Splits a date for printing: the prefix BirthDate fills BirthDateDay, BirthDateMonth and
    // BirthDateYear, but only if the record has all three. The day gets no leading zero, so the
    // fifth is 5 and not 05, and the month is written as a word.
    const auto dateParts = [&](const char* prefix, const Date& date) {
        const CString day = CString(prefix) + "Day", month = CString(prefix) + "Month",
                      year = CString(prefix) + "Year";
        if (!params.Find(day) || !params.Find(month) || !params.Find(year)) return;
        CString number;
        number.Format("%d", date.GetDay());
        params.Set(day, number);
        params.Set(month, orn::cards::MonthWord(date));
        number.Format("%d", static_cast<int>(date.GetYear()));
        params.Set(year, number);
    };
    dateParts("BirthDate", v.birth);
    if (params.Find("NameSurnameLat") && check.Defined("NameSurnameLat")) {
        const int blank = v.nameLat.Find(' ');
        // Exactly one inner blank is accepted. Find gives -1 for none and 0 for a leading one, the
        // last position means a trailing one, and the second Find looks for another. For IVAN
        // PETROV blank is 4, so the halves are IVAN and PETROV.
        if (blank <= 0 || blank == v.nameLat.GetLength() - 1 || v.nameLat.Find(' ', blank + 1) >= 0) {
            text.Format("Параметр %s (%s) должен содержать имя и фамилию, разделённые одним пробелом",
                        check.Caption("NameSurnameLat").GetString(), "NameSurnameLat");
            return check.Fail(text);
        }
        params.Set("NameLat", v.nameLat.Left(blank));
        params.Set("SurnameLat", v.nameLat.Mid(blank + 1));
        if (!orn::cards::OnlyChars(v.nameLat, kLatinChars)) {
            text.Format("В параметре %s (%s) найдены недопустимые символы",
                        check.Caption("NameSurnameLat").GetString(), "NameSurnameLat");
            return check.Fail(text);
        }
    }
    dateParts("PassportDate", v.passportDate);
    // The mother's surname gets the same cut and letter test but keeps its case.
    if (!russianName("MotherSurname", v.mother, false)) return check.Fail(text);

    if (params.Find("_Table")) {
        orn::cards::PrintCells cells;
        // The order of these calls follows no numeric order: the currency marks go by Val 1, 0, 2,
        // 3, and the SMS marks put IsOutBLR before IsInBLR. A change here must be matched by the
        // layout that shows the cells.
        cells.Chars(contract);
        cells.FillTo(check.MaxLength("ContractNumFull"), contract.GetLength());
        cells.Mark(v.quick == 1);
        cells.Mark(v.kind == 0);
        cells.Mark(v.kind == 6);
        cells.Mark(v.kind == 7);
        // The asterisk belongs to the note added further down under the same condition, so the two
        // appear together or not at all.
        cells.Add(v.kind == 7 ? "*" : "");
        cells.Mark(v.kind == 8);
        cells.Mark(v.val == 1);
        cells.Mark(v.val == 0);
        cells.Mark(v.val == 2);
        cells.Mark(v.val == 3);
        // One cell for each term: SrokNew 1 gives unmarked, marked, unmarked.
        for (long s = 0; s < 3; ++s)
            cells.Mark(v.srok == s);
        cells.Chars(v.nameLat);
        cells.FillTo(check.MaxLength("NameSurnameLat"), v.nameLat.GetLength());
        cells.Fixed(v.ownNum, 14);
        cells.Add(v.kind == 7 ? kGoldNote : "");
        for (long flag : {v.sms, v.out, v.in, v.all})
            cells.Mark(flag == 1);
        cells.Add(orn::cards::NationalIso());
        params.Set("_Table", cells.Text());
    }
    // Reached only when no rule has refused the record.
    params.Set("Version", "8");
    return 1;
}

} // namespace

// spare and row get their resting values even without a query; a null query then gives -11 before
// any CardCheck exists, so no message is shown from here.
long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long, int* row) {
    if (spare) *spare = -1;
    if (row) *row = 0;
    if (!query) return -11;
    CardCheck check(kQueryType, parent, control, kNotSet);
    return check.Run(ResourceModule(), [&] { return Rules(*query, check); });
}

} // namespace perlain
