/*
 * Joins the budget details of a transfer to Russia into the text of field 77B, reads such a text
 * back and judges it. N7GroupOf ties the pieces together: building and checking both ask it what
 * N7 must hold for a basis code, while parsing goes by the shape of N7 alone. Reading rests on
 * GetTagValue, which ends a part at the next slash, so a part holding a slash comes back cut. The
 * code tables are built on first use and handed out by reference, and no other state is kept
 * between calls.
 */
#include "swift77b.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "swiftcheck.h"

namespace swift {

const std::vector<sCodeItem>& PayerStatusCodes() {
    // The first entry, "000", is not an S code: IsBudgetStatus is false for it, so BuildField77B
    // returns an empty text and CheckField77B accepts an empty one.
    static const std::vector<sCodeItem> codes = {
        {0, "000", "000 - Не использовать"},
        {0, "S01", "S01 - Налогоплательщик"},
        {0, "S02", "S02 - Налоговый агент"},
        {0, "S04", "S04 - Налоговый орган"},
        {0, "S05", "S05 - Служба судебных приставов Министерства юстиции РФ"},
        {0, "S06", "S06 - Участник внешнеэкономической деятельности"},
        {0, "S07", "S07 - Таможенный орган"},
        {0, "S08", "S08 - Плательщик иных обязательных платежей"},
    };
    return codes;
}

const std::vector<sCodeItem>& TaxPayTypeCodes() {
    static const std::vector<sCodeItem> codes = {
        {0, "0", "0 - отсутствует"},
        {0, "NS", "NS - уплата налога или сборов"},
        {0, "PL", "PL - уплата платежа"},
        {0, "GP", "GP - уплата пошлины"},
        {0, "VZ", "VZ - уплата взноса"},
        {0, "AV", "AV - уплата аванса или предоплата (втом числе декадные платежи)"},
        {0, "PE", "PE - уплата пени"},
        {0, "PC", "PC - уплата процентов"},
        {0, "SA", "SA - налоговые санкции, установленные Налоговым кодексом РФ"},
        {0, "AQ", "AQ - административные штрафы"},
        {0, "IQ", "IQ - иные штрафы"},
        {0, "QT", "QT - уплата штрафа"},
        {0, "ZD", "ZD - уплата в счет погашения задолженности"},
        {0, "TP", "TP - текущий платеж"},
    };
    return codes;
}

const std::vector<sCodeItem>& TaxBasisCodes() {
    // A code added here also needs a group in N7GroupOf, or a place among the codes CheckField77B
    // passes early ("0", "BF", "AP"). Otherwise the check refuses it with focus 7709 although the
    // list offers it.
    static const std::vector<sCodeItem> codes = {
        {0, "0", "0 - отсутствует"},
        {0, "TP", "TP - платежи текущего года"},
        {0, "ZD", "ZD - добровольное погашение задолженности по истекшим налоговым периодам при отсутствии "
                  "требования от налоговых органов"},
        {0, "BF", "BF - текущие платежи физических лиц - клиентов банка (владельцев счета), уплачиваемые со своего "
                  "банковского счета"},
        {0, "TR", "TR - погашение задолженности по требованию по уплате налогов от налогового органа"},
        {0, "RS", "RS - погашение рассроченной задолженности"},
        {0, "OT", "OT - погашение отсроченной задолженности"},
        {0, "RT", "RT - погашение реструктурируемой задолженности"},
        {0, "VU", "VU - погашение отсроченной задолженности в связи с введением внешнего управления"},
        {0, "PR", "PR - погашение задолженности, приостановленной к взысканию"},
        {0, "AP", "AP - погашение задолженности по акту проверки"},
        {0, "AR", "AR - погашение задолженности по исполнительному документу"},
        {0, "DE", "DE - таможенная декларация"},
        {0, "PO", "PO - таможенный приходный ордер"},
        {0, "KV", "KV - постановление-квитанция (при уплате штрафа)"},
        {0, "KT", "KT - форма корректировки таможенной стоимости и таможенных платежей"},
        {0, "ID", "ID - исполнительный документ"},
        {0, "IP", "IP - инкассовое поручение"},
        {0, "TU", "TU - требование об уплате таможенных платежей"},
        {0, "BD", "BD - документы бухгалтерских служб таможенных органов"},
        {0, "IN", "IN - документ инкассации"},
        {0, "KP", "KP - соглашение о взаимодействии при уплате крупными плательщиками суммарных платежей в "
                  "централизованном порядке"},
    };
    return codes;
}

const std::vector<sCodeItem>& PeriodKindCodes() {
    // These codes become the first two characters of N7 and are the keys PeriodNumbers
    // understands. "KV" and "PL" also occur in the other tables with different meanings, so a code
    // can be read only together with its table.
    static const std::vector<sCodeItem> codes = {
        {0, "0", "0 - отсутствует"},
        {0, "D1", "D1 - платеж за первую декаду месяца"},
        {0, "D2", "D2 - платеж за вторую декаду месяца"},
        {0, "D3", "D3 - платеж за третью декаду месяца"},
        {0, "MS", "MS - месячные платежи"},
        {0, "KV", "KV - квартальные платежи"},
        {0, "PL", "PL - полугодовые платежи"},
        {0, "GD", "GD - годовые платежи"},
    };
    return codes;
}

// Number is what goes into PeriodNumber: kind "KV" with number 3 and year 2005 is written as
// "KV.03.2005". A null or unknown kind, "0" included, offers an empty list.
std::vector<sCodeItem> PeriodNumbers(const char* kind) {
    const CString k = kind ? kind : "";
    if (k == "D1" || k == "D2" || k == "D3" || k == "MS")
        return {{1, "", "01 - Январь"},   {2, "", "02 - Февраль"}, {3, "", "03 - Март"},     {4, "", "04 - Апрель"},
                {5, "", "05 - Май"},      {6, "", "06 - Июнь"},    {7, "", "07 - Июль"},     {8, "", "08 - Август"},
                {9, "", "09 - Сентябрь"}, {10, "", "10 - Октябрь"}, {11, "", "11 - Ноябрь"}, {12, "", "12 - Декабрь"}};
    if (k == "KV")
        return {{1, "", "01 - I Квартал"}, {2, "", "02 - II Квартал"}, {3, "", "03 - III Квартал"},
                {4, "", "04 - IV Квартал"}};
    if (k == "PL") return {{1, "", "01 - Первое полугодие"}, {2, "", "02 - Второе полугодие"}};
    // The year's only number is 0, which agrees with the fixed "GD.00." of BuildField77B and with
    // CheckField77B, which asks no number of this kind.
    if (k == "GD") return {{0, "", "00 - Годовой"}};
    return {};
}

// The match is exact, so blanks or small letters around a code lead to None, as do null, "0", "BF"
// and "AP".
N7Group N7GroupOf(const char* basis) {
    const CString b = basis ? basis : "";
    if (b == "TP" || b == "ZD") return N7Group::Period;
    for (const char* d : {"TR", "RS", "OT", "RT", "VU", "PR"})
        if (b == d) return N7Group::Date;
    for (const char* c : {"AR", "DE", "PO", "KV", "KT", "ID", "IP", "TU", "BD", "IN", "KP"})
        if (b == c) return N7Group::Customs;
    return N7Group::None;
}

// "S01" passes; "000", an empty status and "S1" do not. The two characters after the S are not
// looked at.
bool IsBudgetStatus(const CString& status) {
    return status.GetLength() == 3 && status[0] == 'S';
}

// An empty text counts as all digits. The rules for optional details rely on this, since they ask
// it of fields that may be left blank.
bool IsAllDigits(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// The tag is given with both its slashes, so that "/N1/" could not match inside "/N10/". From
// "/N10/TP/N4/182\r\n/N5/45" the tag "/N4/" yields "182": the cut at the slash of "/N5/" leaves CR
// and LF behind, and the trim takes them off.
CString GetTagValue(const CString& text, const char* tag) {
    const int at = text.Find(tag);
    if (at < 0) return CString();
    CString value = text.Mid(at + static_cast<int>(std::strlen(tag)));
    if (const int slash = value.Find('/'); slash >= 0) value = value.Left(slash);
    return value.Trim(" \t\r\n");
}

namespace {

// An empty part is written as "0", so that no tag stands without a value; a longer one keeps its
// first width characters.
CString Part(const CString& value, int width) {
    return value.IsEmpty() ? CString("0") : value.Left(width);
}

// A date in the process-wide layout; the empty date for a text that is no
// date (the caller decides what that means).
Date DateInDefaultLayout(const CString& text, bool* bad = nullptr) {
    if (bad) *bad = false;
    try {
        return Date(text, Date::Format);
    } catch (...) {
        if (bad) *bad = true;
        return Date(0L);
    }
}

// Both "MS.03.2005" and "15.03.2005" have this shape, and the callers tell them apart by whether
// the first character is a letter. Anything else in N7 is taken as a customs code.
bool HasPeriodShape(const CString& n7) {
    return n7.GetLength() == 10 && n7[2] == '.' && n7[5] == '.';
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

CString BuildField77B(const CString& payerStatus, const sField77B& p) {
    if (!IsBudgetStatus(payerStatus)) return CString();
    const CString kind = Part(p.PeriodKind, 2);
    // Negative numbers become 0, because a minus sign would widen the fields and spoil the
    // ten-character shape that HasPeriodShape looks for.
    const long number = p.PeriodNumber < 0 ? 0 : p.PeriodNumber, year = p.PeriodYear < 0 ? 0 : p.PeriodYear;
    // The "0" stays when the group has nothing to say: period kind "0", a date that prints as an
    // empty text, an empty customs code or a basis without a group.
    CString n7 = "0";
    switch (N7GroupOf(p.TaxBasis)) {
    case N7Group::Period:
        // The year kind ignores PeriodNumber and prints 00, giving "GD.00.2005"; the others print
        // theirs, as in "MS.03.2005".
        if (kind == "GD")
            n7.Format("GD.00.%04ld", year);
        else if (kind != "0")
            n7.Format("%s.%02ld.%04ld", kind.GetString(), number, year);
        break;
    case N7Group::Date: {
        char text[Date::StrSize] = {};
        p.PeriodDate.ToStr(text, Date::Format);
        if (*text) n7 = text;
        break;
    }
    case N7Group::Customs:
        // Unlike the parts that pass through Part, the customs code goes in at its full length.
        if (!p.CustomsCode.IsEmpty()) n7 = p.CustomsCode;
        break;
    case N7Group::None:
        break;
    }
    // The layout with points keeps slashes out of N9, so GetTagValue can read it whole. An empty
    // date is written as "0", which ParamTextToDate reads back as the empty date.
    const CString n9 = p.TaxDocDate.ToLong() > 0 ? DateToParamText(p.TaxDocDate).Left(10) : CString("0");
    CString text;
    text.Format("/N10/%s/N4/%s\r\n/N5/%s/N6/%s/N7/%s\r\n/N8/%s/N9/%s", Part(p.TaxPayType, 2).GetString(),
                Part(p.KBK, 20).GetString(), Part(p.OKATO, 11).GetString(), Part(p.TaxBasis, 2).GetString(),
                n7.GetString(), Part(p.TaxDocNumber, 15).GetString(), n9.GetString());
    return text;
}

// Parts are found by tag, so their order in the text does not matter. An absent tag gives an empty
// part, while one stored as "0" comes back as "0" and not as empty.
sField77B ParseField77B(const CString& text) {
    sField77B p;
    p.KBK = GetTagValue(text, "/N4/");
    p.TaxPayType = GetTagValue(text, "/N10/");
    const CString n7 = GetTagValue(text, "/N7/");
    p.TaxBasis = GetTagValue(text, "/N6/");
    p.OKATO = GetTagValue(text, "/N5/");
    CString n9 = GetTagValue(text, "/N9/");
    try {
        // For "15/03/2005" GetTagValue returns just "15". Its month and year read as 0, which
        // ParamTextToDate rejects in either order, and that is what leads to the gathering below.
        p.TaxDocDate = ParamTextToDate(Edition::Dunstaval, n9);
    } catch (...) {
        // An N9 written with "/" (15/03/2005) is cut at its first "/": the
        // pieces after the tag are gathered again with points.
        CString second = n9;
        const int at = text.Find("/N9/");
        CString rest = at >= 0 ? text.Mid(at + 4) : CString();
        // With "15/03/2005" pos starts at 2, on the first slash. The piece "03" makes second
        // "15.03" and moves pos to 5, then "2005" makes it "15.03.2005". At ten characters the
        // loop stops; it also stops at an empty piece or where no slash follows.
        int pos = n9.GetLength();
        while (n9.GetLength() < 10 && pos < rest.GetLength() && rest[pos] == '/') {
            CString piece = rest.Mid(pos + 1);
            if (const int slash = piece.Find('/'); slash >= 0) piece = piece.Left(slash);
            piece.Trim(" \t\r\n");
            if (piece.IsEmpty()) break;
            n9 += "/" + piece;
            second += "." + piece;
            pos += 1 + piece.GetLength();
        }
        try {
            p.TaxDocDate = ParamTextToDate(Edition::Dunstaval, second);
        } catch (...) {
            p.TaxDocDate = Date(0L);
        }
    }
    p.TaxDocNumber = GetTagValue(text, "/N8/");
    if (HasPeriodShape(n7)) {
        // "MS.03.2005" is split by position into kind "MS", number 3 and year 2005. With a leading
        // digit the same shape is read as a date, and one that cannot be read silently becomes the
        // empty date.
        if (IsLetter(n7[0])) {
            p.PeriodKind = n7.Left(2);
            p.PeriodNumber = std::atol(n7.Mid(3, 2));
            p.PeriodYear = std::atol(n7.Mid(6, 4));
        } else {
            p.PeriodDate = DateInDefaultLayout(n7);
        }
    } else {
        // This also takes the plain "0", so after parsing a CustomsCode of "0" can mean that N7
        // held nothing, whatever the basis is.
        p.CustomsCode = n7;
    }
    return p;
}

// The status counts only while the text is empty; a text that is there is checked whatever the
// status says.
Field77BRefusal CheckField77B(const CString& payerStatus, const CString& text) {
    Field77BRefusal r;
    if (IsBudgetStatus(payerStatus) && text.IsEmpty()) {
        r.message = "Если Вы указали ненулевой код типа операции (поле 26T), обязательно введите поле 77B "
                    "(обязательная отчетность)!";
        r.focus = 7701;
        r.result = kRefused;
        return r;
    }
    if (text.IsEmpty()) return r;
    const CString basis = GetTagValue(text, "/N6/"), n7 = GetTagValue(text, "/N7/");
    // These three bases make no demand on N7, so they pass with the default result 1 before N7 is
    // looked at.
    if (basis == "0" || basis == "BF" || basis == "AP") return r;
    CString kind, code;
    long number = 0, year = 0;
    Date date(0L);
    bool badDate = false;
    if (HasPeriodShape(n7)) {
        if (IsLetter(n7[0])) {
            kind = n7.Left(2);
            number = std::atol(n7.Mid(3, 2));
            year = std::atol(n7.Mid(6, 4));
        } else {
            date = DateInDefaultLayout(n7, &badDate);
        }
    } else {
        code = n7;
    }
    // From here each early return refuses with -1; the 1 is set again only after the switch has
    // let the text through.
    r.result = -1;
    // A date of the date's shape that is no calendar date is refused here,
    // not thrown out of the check.
    if (badDate) {
        r.message.Format("Неверная дата в налоговом периоде (в поле 77B): %s!", n7.GetString());
        r.focus = 7712;
        return r;
    }
    switch (N7GroupOf(basis)) {
    case N7Group::Period:
        // The year kind is written with number 00 and is let through without one. Basis "TP" with
        // N7 "0" has neither kind nor number and is refused here.
        if (kind != "GD" && number <= 0) {
            r.message = "Необходимо указать налоговый период (в поле 77B)!";
            r.focus = 7710;
            return r;
        }
        if (year <= 0) {
            r.message = "Необходимо ввести год в налоговом периоде (в поле 77B)!";
            r.focus = 7711;
            return r;
        }
        break;
    case N7Group::Date:
        // A period such as "MS.03.2005" under a date basis leaves date at 0 and is refused as
        // well.
        if (date.ToLong() <= 0) {
            r.message = "Необходимо ввести дату в налоговом периоде (в поле 77B)!";
            r.focus = 7712;
            return r;
        }
        break;
    case N7Group::Customs:
        // A customs value shaped like a date was read into date and not into code, so a filled
        // date is accepted in place of the code.
        if ((code.IsEmpty() || code == "0") && date.ToLong() <= 0) {
            r.message = "Необходимо ввести код таможенного органа (N7 в поле 77B)!";
            r.focus = 7712;
            return r;
        }
        break;
    // Reached by an empty or unknown basis; "0", "BF" and "AP" have already returned above.
    case N7Group::None:
        r.message = "Неверное значение налогового периода (в поле 77B) - должно быть одно из { 0, TP, ZD, AR, AP, "
                    "TR, RS, OT, RT, VU, PR, DE, PO, KV, KT, ID, IP, TU, BD, IN, KP}";
        r.focus = 7709;
        return r;
    }
    r.result = 1;
    return r;
}

} // namespace swift
