/*
 * Holds the fixed line lists of the balance and income tables, turns their amounts into the stored
 * text and back, and works out the totals. MakeInfoLines fills a vector from one of four lists,
 * chosen by table and variant; MakeVectorFromInfoStr then puts stored sums on the lines of the
 * same number, and the Calc functions compute the totals by position. Amounts are kept as text in
 * the rows, with an empty text for zero. The position of a line in its list ties everything
 * together, so the lists, their index sets and the totals have to change together.
 */
#include "infolines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quest {

namespace infolines {

// The fixed part of one line: its number, its balance code and its caption. Both num and bal are
// empty for a section heading.
struct Line {
    const char* num;
    const char* bal;
    const char* caption;
};

// Code refers to these lines by array position, which is not the printed number: the headings take
// positions too, so number 8 stands at position 9. The line numbers mentioned in captions are
// plain text and steer no calculation.
const Line kAssets0[] = {
    {"", "", "I. Долгосрочные активы"},
    {"1", "110", "Основные средства"},
    {"2", "120", "Нематериальные активы"},
    {"3", "140", "Вложения в долгосрочные активы"},
    {"4", "150", "Долгосрочные финансовые вложения (свыше 12 мес.)"},
    {"5", "170", "Долгосрочная дебиторская задолженность (свыше 12 мес.)"},
    {"6", "180", "Прочие долгосрочные активы"},
    {"7", "190", "ИТОГО по разделу I (сумма строк 2-7)"},
    {"", "", "II. Краткосрочные активы"},
    {"8", "211",
     "Запасы : сырье, материалы, полуфабрикаты, незавершенное производство, иные аналогичные активы)"},
    {"9", "214", "Готовая продукция и товары"},
    {"10", "215", "Товары отгруженные "},
    {"11", "230", "Расходы будущих периодов"},
    {"12", "250", "Краткосрочная дебиторская задолженность (менее 12 мес.)"},
    {"13", "260", "Краткосрочные финансовые вложения (менее 12 мес.)"},
    {"14", "270", "Денежные средства и их эквиваленты"},
    {"15", "280", "Прочие краткосрочные активы"},
    {"16", "290", "ИТОГО по разделу II (сумма строк 10-17)"},
    {"17", "300", "ИТОГО (сумма строк 8+18)"},
    {"", "", "III. Собственный капитал"},
    {"18", "410", "Уставный капитал"},
    {"19", "420", "Неоплаченная часть уставного капитала"},
    {"20", "450", "Иной капитал (резервный, добавочный)"},
    {"21", "470", "Чистый доход (убыток)"},
    {"22", "480", "Целевое финансирование "},
    {"23", "490", "ИТОГО по разделу III (сумма строк 21-22+23+24+25)"},
    {"", "", "IV. Долгосрочные обязательства"},
    {"24", "510", "Долгосрочные кредиты и займы (свыше 12 мес.)"},
    {"25", "520", "Долгосрочные обязательства по лизинговым  платежам"},
    {"26", "560", "Прочие долгосрочные обязательства"},
    {"27", "590", "ИТОГО по разделу IV (сумма строк 28-30)"},
    {"", "", "V. Краткосрочные обязательства"},
    {"28", "610", "Краткосрочные кредиты и займы (менее 12 мес.)"},
    {"29", "620",
     "Краткосрочная  часть долгосрочных обязательств (приходящаяся к погашению в течение 12 месяцев после "
     "отчетной даты)"},
    {"30", "630", "Краткосрочная кредиторская задолженность, в т.ч.:"},
    {"30.1", "631", " - поставщикам, подрядчикам, исполнителям"},
    {"30.2", "632", " - по авансам полученным"},
    {"31", "670", "Прочие  краткосрочные обязательства"},
    {"32", "690", "Итого по разделу V (сумма строк 33-35,38)"},
    {"33", "700", "ИТОГО (сумма строк 26+31+39)"},
};

// These lines have no balance codes. The two headings, at positions 0 and 15, have no number
// either.
const Line kAssets1[] = {
    {"", "", "Имущество"},
    {"01", "", "Основные средства и незавершенные кап. вложения, в том числе"},
    {"011", "",
     "Недвижимое и движимое имущество, используемое в бизнесе (здания, сооружения оборудование, автомобили)"},
    {"012", "", "Имущество полученное в лизинг"},
    {"013", "",
     "Вложения в незавершенные кап. Вложения (сумма вложенных средств в различные объекты не сданные в "
     "эксплуатацию, кроме жилого фонда)"},
    {"02", "", "Оборотные средства"},
    {"021", "", "Запасы сырья и материалов (для производителей)"},
    {"022", "", "Незавершенное производство (для производителей)"},
    {"023", "", "Товары (готовая продукция)"},
    {"024", "", "Товары для перепродажи"},
    {"025", "", "Товары принятые по договорам комиссии"},
    {"026", "", "Дебиторская задолженность"},
    {"027", "", "Денежные средства на р/с"},
    {"028", "", "Денежные средства в кассе"},
    {"03", "", "ИТОГО (стр.01 + стр.02)"},
    {"", "", "Источники финансирования"},
    {"04", "", "Собственные накопления"},
    {"05", "", "Привлеченные краткосрочные средства, в том числе:"},
    {"051", "", "Кредиторская задолженность (товары, полученные  с отсрочкой платежа)"},
    {"052", "", "Кредиторская задолженность по договорам комиссии"},
    {"054", "",
     "Кредиты банков (небанковских финансовых организаций) краткосрочные (на финансирование оборотных "
     "средств)"},
    {"055", "", "Займы  (на финансирование оборотных средств)"},
    {"06", "", "Привлеченные долгосрочные средства, в том числе:"},
    {"061", "",
     "Кредиты банков (небанковских финансовых организаций) долгосрочные (на финансирование основных "
     "средств)"},
    {"062", "", "Кредиторская задолженность по лизинговым платежам"},
    {"063", "", "Займы (на финансирование основных средств)"},
    {"07", "", "Прочие источники"},
    {"08", "", "ИТОГО (стр.04+стр.05+стр.06+стр.07)"},
};

// No headings here: position 0 is already a line with amounts.
const Line kIncome0[] = {
    {"01", "", "Выручка за отчетный период"},
    {"011", "", "Налоги с выручки (кроме налогов от дохода): НДС, акцизы, экологический налог и т.д."},
    {"012", "010", "Выручка за минусом налогов с выручки (стр.01-стр.011)"},
    {"013", "120", "Прочие поступления (не от основной деятельности)"},
    {"02", "", "Расходы всего, в том числе:"},
    {"021", "020", "приобретение сырья, материалов, товаров для реализации"},
    {"022", "020", "заработная плата и обязательные платежи по з/п (ФСЗН)"},
    {"023", "020", "арендные и другие платежи по эксплуатации (коммунальные, почтовые, телефонные, и т.д.)"},
    {"024", "020", "% по кредитам, лизинговая ставка"},
    {"03", "150", "Доход (убыток) (стр.012+стр.013-стр.02)"},
    {"04", "160", "Налоги от дохода"},
    {"05", "210", "Чистый доход (убыток) остающийся в распоряжении (стр.03-стр.04)"},
};

const Line kIncome1[] = {
    {"01", "",
     "Выручка за отчетный период всего за вычетом НДС, налога по упрощенной системе налогообложения, в том "
     "числе:"},
    {"011", "", "От реализации товаров (работ, услуг)"},
    {"012", "", "Прочие поступления ИП (от не основной деятельности)"},
    {"013", "", "Доля валютной выручки,%"},
    {"02", "", "Расходы всего, в том числе:"},
    {"021", "", "приобретение сырья, материалов, товаров"},
    {"022", "", "заработная плата и обязательные платежи по з/п"},
    {"023", "", "арендные и другие платежи по эксплуатации (коммунальные, почтовые, телефонные, и т.д.)"},
    {"024", "", "% по кредитам, лизинговая ставка"},
    {"025", "", "Налоги (кроме налогов из выручки и доходов)"},
    {"03", "", "Доход (стр.01-стр.02)"},
    {"04", "", "Налоги от дохода (подоходный налог, единый налог)"},
    {"05", "", "Чистый доход остающийся в распоряжении ИП (стр.03-стр.04)"},
};

struct List {
    const Line* lines;
    size_t count;
    std::initializer_list<size_t> fixed;  // sections and totals
    std::initializer_list<size_t> shaded; // on grey
    std::initializer_list<size_t> bold;
};

const List& ListOf(InfoTable table, int variant) {
    // Must stay static: the arrays behind the initializer_list members last as long as the object
    // they initialise, and references to it are handed out.
    static const List lists[4] = {
        {kAssets0,
         std::size(kAssets0),
         {0, 7, 8, 17, 18, 19, 25, 26, 30, 31, 34, 38, 39},
         {0, 7, 8, 17, 18, 19, 25, 26, 30, 31, 34, 38, 39},
         {0, 7, 8, 17, 18, 19, 25, 26, 30, 31, 38, 39}},
        {kAssets1, std::size(kAssets1), {0, 1, 5, 14, 15, 17, 22, 27}, {0, 1, 5, 14, 15, 17, 22, 27}, {}},
        {kIncome0, std::size(kIncome0), {2, 4, 9, 11}, {2, 4, 9, 11}, {0, 4, 9, 11}},
        {kIncome1, std::size(kIncome1), {0, 4, 10, 12}, {0, 4, 10, 12}, {}},
    };
    // Balance lists come first, then income; any variant other than 0 takes the second of its
    // pair. Income with variant 1 gives 2 + 1 = 3, kIncome1.
    return lists[(table == InfoTable::Income ? 2 : 0) + (variant == 0 ? 0 : 1)];
}

bool In(std::initializer_list<size_t> set, size_t i) {
    for (size_t k : set)
        if (k == i) return true;
    return false;
}

// An empty amount counts as 0, and so does a text that does not begin with a number.
double Amount(const char* text) {
    return text[0] ? std::atof(text) : 0.0;
}

// The two amounts of line `to` from the lines named: each added, or taken
// away where its index is marked negative.
void Total(Rows<sInfoRow>& lines, size_t to, std::initializer_list<int> from) {
    double s1 = 0, s2 = 0;
    for (int f : from) {
        const sInfoRow& r = *lines[static_cast<size_t>(f < 0 ? -f : f)];
        const double sign = f < 0 ? -1 : 1;
        s1 += sign * Amount(r.Sum1);
        s2 += sign * Amount(r.Sum2);
    }
    // Written after the loop, as text: a total of zero becomes an empty amount, and a total built
    // on this one reads the rounded text.
    SetInfoAmount(lines[to]->Sum1, s1);
    SetInfoAmount(lines[to]->Sum2, s2);
}

// Refuses a value that does not fit and leaves the field untouched, where snprintf would cut it. A
// field of 20 characters takes up to 19, the last place being for the terminator.
template <size_t N> ValueRead Keep(char (&to)[N], const std::string& value) {
    if (value.size() > N - 1) return ValueRead::TooLong;
    std::memcpy(to, value.c_str(), value.size() + 1);
    return ValueRead::Stored;
}

const char* const kKeyList = "Sum1=Сумма 1~Sum2=Сумма 2~...";

} // namespace infolines

void MakeInfoLines(InfoTable table, int variant, Rows<sInfoRow>& lines) {
    const infolines::List& list = infolines::ListOf(table, variant);
    // Starting from an empty vector makes the result exactly as long as the list, which is how
    // MakeVectorFromInfoStr recognises a prepared table.
    lines.clear();
    for (size_t i = 0; i < list.count; ++i) {
        auto row = std::make_unique<sInfoRow>();
        std::snprintf(row->NumRow, sizeof row->NumRow, "%s", list.lines[i].num);
        std::snprintf(row->Bal, sizeof row->Bal, "%s", list.lines[i].bal);
        std::snprintf(row->Caption, sizeof row->Caption, "%s", list.lines[i].caption);
        lines.push_back(std::move(row));
    }
}

size_t InfoLineCount(InfoTable table, int variant) {
    return infolines::ListOf(table, variant).count;
}

bool IsInfoLineEditable(InfoTable table, int variant, size_t index) {
    // A position past the end of the list is not editable, so the range is tested before the set.
    return index < infolines::ListOf(table, variant).count &&
           !infolines::In(infolines::ListOf(table, variant).fixed, index);
}

bool IsInfoLineShaded(InfoTable table, int variant, size_t index) {
    return infolines::In(infolines::ListOf(table, variant).shaded, index);
}

bool IsInfoLineBold(InfoTable table, int variant, size_t index) {
    return infolines::In(infolines::ListOf(table, variant).bold, index);
}

void SetInfoAmount(char (&to)[20], double value, int decimals) {
    // Treats anything within a millionth of zero as no amount, which also hides the tiny
    // remainders of adding and subtracting doubles. The test looks at the value before rounding.
    if (std::fabs(value) > 1e-6)
        std::snprintf(to, sizeof to, "%.*f", decimals, value);
    else
        to[0] = 0;
}

// Writes each line as four cells, for example NumRow=1~Bal=110~Sum1=5~Sum2=7~. The caption is left
// out, since MakeInfoLines supplies it from the list.
void MakeStrFromInfoVector(const Rows<sInfoRow>& lines, int noData, CString& text) {
    text.Empty();
    for (const auto& r : lines) {
        text += CString("NumRow=") + r->NumRow + "~Bal=" + r->Bal + "~Sum1=" + r->Sum1 + "~Sum2=";
        // With no data for the year the value is dropped but the key stays, because the reader
        // closes a line on Sum2.
        if (noData != 1) text += r->Sum2;
        text += "~";
    }
}

bool MakeVectorFromInfoStr(InfoTable table, int variant, Rows<sInfoRow>& lines, const char* text,
                           const TableParam& param, CString& error) {
    sInfoRow work;
    // Cells read so far in the current line: NumRow makes it 1, Bal 2, Sum1 3, and Sum2 closes the
    // line and sets it back to 0. A key other than these four is passed over.
    int position = 0;
    bool failed = false;
    const size_t full = InfoLineCount(table, variant);
    const int walked = WalkCells(text, [&](const std::string& key, const std::string& value) {
        ValueRead got = ValueRead::Stored;
        const char* caption = "";
        if (key == "NumRow") {
            got = infolines::Keep(work.NumRow, value), caption = "NumRow", ++position;
        } else if (key == "Bal") {
            got = infolines::Keep(work.Bal, value), caption = "Bal", ++position;
        } else if (key == "Sum1") {
            // Sum1 may open a line that has sums alone (0) or follow both NumRow and Bal (2).
            // After just one of them the position is 1, and the text is refused.
            if (position != 0 && position != 2) got = ValueRead::Bad;
            if (got == ValueRead::Stored)
                got = infolines::Keep(work.Sum1, value), caption = "Сумма 1", ++position;
        } else if (key == "Sum2") {
            got = infolines::Keep(work.Sum2, value), caption = "Сумма 2";
            if (got == ValueRead::Stored) {
                // A vector prepared by MakeInfoLines keeps its lines and takes the sums. A shorter
                // one, such as an empty vector, gets the line appended as read, without a caption.
                if (lines.size() == full) {
                    // The full list: the sums go to the lines of the same number.
                    for (size_t i = 0; i < lines.size(); ++i) {
                        sInfoRow& line = *lines[i];
                        // The search goes on after a match, so lines sharing a number all take the
                        // sums. A stored number that is not in the list changes nothing.
                        if (std::strcmp(line.NumRow, work.NumRow) != 0) continue;
                        // The organisation's five balance headings all have an empty number and
                        // would match any stored line without one; their amounts are kept empty.
                        const bool section = table == InfoTable::Assets && variant == 0 && !line.NumRow[0];
                        std::snprintf(line.Sum1, sizeof line.Sum1, "%s", section ? "" : work.Sum1);
                        std::snprintf(line.Sum2, sizeof line.Sum2, "%s", section ? "" : work.Sum2);
                    }
                } else {
                    lines.push_back(std::make_unique<sInfoRow>(work));
                }
                position = 0;
            }
        }
        if (got == ValueRead::Stored) return true;
        // The lengths in the message are written out here, while Keep takes its limits from the
        // sizes of the fields; a change to a field's size has to be made in both places.
        error = got == ValueRead::TooLong ? TooLongError(param, caption, key.c_str(),
                                                         key == "NumRow" ? 15
                                                         : key == "Bal"  ? 255
                                                                         : 19)
                                          : FormatError(param, infolines::kKeyList);
        failed = true;
        return false;
    });
    // The callback has already set the precise error, which the general format error below must
    // not replace. Lines closed before the failure keep the sums they were given.
    if (failed) return false;
    // A line whose closing amount never came is a format error.
    if (walked != 1 || position != 0) {
        error = FormatError(param, infolines::kKeyList);
        return false;
    }
    return true;
}

void CalcInfoTotals(Rows<sInfoRow>& l, int variant) {
    // A shorter list is left without totals, as the fixed positions below could lie past its end.
    // The size says nothing about the kind of table, so the caller must pass balance lines.
    if (l.size() < InfoLineCount(InfoTable::Assets, variant)) return;
    if (variant == 0) {
        infolines::Total(l, 7, {1, 2, 3, 4, 5, 6});
        infolines::Total(l, 17, {9, 10, 11, 12, 13, 14, 15, 16});
        // Order matters: this adds the two section totals just written, and the lines they sum are
        // not named again.
        infolines::Total(l, 18, {7, 17});
        // The unpaid part of the capital at 21 is taken away: 100 - 30 + 10 + 20 + 5 gives 105.
        infolines::Total(l, 25, {20, -21, 22, 23, 24});
        infolines::Total(l, 30, {27, 28, 29});
        infolines::Total(l, 34, {35, 36});
        infolines::Total(l, 38, {32, 33, 34, 37});
        infolines::Total(l, 39, {25, 30, 38});
    } else {
        infolines::Total(l, 1, {2, 3, 4});
        infolines::Total(l, 5, {6, 7, 8, 9, 10, 11, 12, 13});
        infolines::Total(l, 17, {18, 19, 20, 21});
        infolines::Total(l, 14, {1, 5});
        infolines::Total(l, 22, {23, 24, 25});
        infolines::Total(l, 27, {16, 17, 22, 26});
    }
}

void CalcIncomeTotals(Rows<sInfoRow>& l, int variant) {
    // Checks the length alone: a balance list is long enough to pass, so the caller must pass
    // income lines.
    if (l.size() < InfoLineCount(InfoTable::Income, variant)) return;
    if (variant == 0) {
        infolines::Total(l, 2, {0, -1});
        infolines::Total(l, 4, {5, 6, 7, 8});
        infolines::Total(l, 9, {2, 3, -4});
        infolines::Total(l, 11, {9, -10});
    } else {
        infolines::Total(l, 0, {1, 2});
        infolines::Total(l, 4, {5, 6, 7, 8, 9});
        infolines::Total(l, 10, {0, -4});
        infolines::Total(l, 12, {10, -11});
    }
}

// Empties the total lines along with the entered ones; numbers, balance codes and captions remain.
void ClearInfoSums(Rows<sInfoRow>& lines) {
    for (auto& r : lines)
        r->Sum1[0] = r->Sum2[0] = 0;
}

// Leaves the first amounts and their totals as they are, and the second column's totals go with
// its amounts, so nothing needs recalculating.
void ClearSecondSums(Rows<sInfoRow>& lines) {
    for (auto& r : lines)
        r->Sum2[0] = 0;
}

// Prints the amount with commas between the thousands: -1234567.5 with two decimals becomes
// -1,234,567.50. The result is cut to the buffer, and a buffer of size 0 is not touched.
void FormatAmount(double value, int decimals, char* buffer, size_t size) {
    if (size == 0) return;
    char plain[64] = {};
    std::snprintf(plain, sizeof plain, "%.*f", decimals, value);
    // The sign is set aside before the digits are counted; counted as a digit it would turn -123
    // into -,123.
    const char* digits = plain[0] == '-' ? plain + 1 : plain;
    const char* point = std::strchr(digits, '.');
    // With no decimals there is no point, and the whole text is the integer part.
    const size_t whole = point ? static_cast<size_t>(point - digits) : std::strlen(digits);
    std::string out = plain[0] == '-' ? "-" : "";
    for (size_t i = 0; i < whole; ++i) {
        // A comma goes in where the digits left are a multiple of three: of the 7 digits in
        // 1234567 that is before the second (6 left) and the fifth (3 left). The test on i keeps
        // 123 from starting with one.
        if (i > 0 && (whole - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    if (point) out += point;
    std::snprintf(buffer, size, "%s", out.c_str());
}

} // namespace quest
