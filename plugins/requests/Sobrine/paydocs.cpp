/*
 * Turns the "_Table" text into row records and back. The reader takes the text apart item by item,
 * holds the keys to a fixed order and adds a row only when its last item has been read. Reader and
 * writer each ask the connection whether the currency is denominated, which decides how amounts
 * are checked and worded. The sum in words is never kept in a row: the reader drops it and the
 * writer makes it again from the sum.
 */
#include "paydocs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appcheck.h"
#include "checkmsg.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "core/tevrand/stdlog.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "textfuncs.h"

namespace sobrine {

const char* const kColumnTitles[5] = {"Наименование документа", "Номер документа", "Дата документа",
                                      "Сумма документа", "Сумма оплаты"};
// Runs parallel to kColumnTitles: a refusal takes title and key by the same column index, so both
// lists must keep one order.
const char* const kColumnKeys[5] = {"Name1", "NDoc1", "DateDoc1", "Sum1", "Sum2"};

namespace {

// The placeholders have to match what refuse passes to Format: three strings for text 7, one for
// 9, five for 8 and 10. Format cannot check this.
const char* const kTexts[] = {
    // 7
    "Параметр \"%s\" (%s) - содержит неверную форматную строку. Заявление N %s.\r\n\r\nФормат значения "
    "должен "
    "быть:\r\nNpp1=номер_попорядку1~Name1=документ1~NDoc1=номер_докуента1~DateDoc1=дата_документа1~Sum1="
    "сумма_"
    "документа1~SumPr1=сумма_документа_прописью1~      [Npp1=номер_попорядку2~Name1=документ2~NDoc1=номер_"
    "докуента2~DateDoc1=дата_документа2~Sum1=сумма_документа2~SumPr1=сумма_документа_прописью2~...]"
    "\r\n\r\nДля "
    "параметра DateDoc1 формат значения должен быть - DD.MM.YYYY\r\nЗначение параметра SumPr1 формируется "
    "автоматически.",
    // 8
    "Параметр \"%s\" (%s)\r\nсодержит незаполненное значение параметра \"%s\" (%s).\r\nЗаявление N %s.",
    // 9
    "Значение параметра \"Npp1\" должно начинаться с 1 и увеличиваться на 1 для новой строки.\r\nЗаявление N "
    "%s.",
    // 10
    "Параметр \"%s\" (%s)\r\nсодержит некорректное значение параметра \"%s\" (%s).\r\nЗначение не должно "
    "содержать "
    "нулевую дробную часть или она должна отсутствовать\r\nЗаявление N %s.",
};

void Copy(char* field, size_t size, const std::string& value) {
    std::snprintf(field, size, "%s", value.c_str());
}

void LogConversion(const char* type) {
    CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CSobrineDlg::MakeVectorFromStr",
                        (CString("Ошибка при преобразовании параметра в тип ") + type).GetString());
}

} // namespace

// Numbers 7 to 10 count from the first entry of kTexts, so 9 gives kTexts[2]. Number 14 lies
// outside that run and is answered first.
const char* TextOf(UINT id) {
    if (id == kBelowZeroText)
        return "Параметр \"%s\" (%s)\r\nсодержит некорректное значение параметра \"%s\" (%s).\r\nЗначение "
               "должно "
               "быть больше нуля.\r\nЗаявление N %s.";
    return id >= kFormatText && id <= kFractionText ? kTexts[id - kFormatText] : "";
}

void WriteAmount(char (&field)[19], double amount, bool denominated, bool wholeRoubles) {
    char text[64];
    // Decimals are dropped only when both conditions hold. Without the denominated currency 150
    // becomes "150" if wholeRoubles is set, as the reader sets it, and "150.00" if not, as the row
    // dialog calls it.
    std::snprintf(text, sizeof text, wholeRoubles && !denominated ? "%.0f" : "%.02f", amount);
    // Cut to the field's 18 characters, or 15 for whole roubles.
    const size_t n = std::min(std::strlen(text), static_cast<size_t>(denominated ? 18 : 15));
    std::memcpy(field, text, n);
    field[n] = 0;
}

// Each pass cuts one item off the front of rest, splits it at the first "=" and compares its key
// with the expected one. "Npp1=1~" opens a row and makes Name1 the next key; Sum2 closes the row,
// and Npp1 is expected again.
int MakeVectorFromStr(const CString& text, const char* number, PayDocRows& rows, CString& error) {
    const CString caption = orn::appframe::ParamCaption("_Table");
    const auto load = [](UINT id) { return orn::checkmsg::LoadText(id, TextOf(id)); };
    // Picks the arguments the chosen text needs and returns 0, so that a caller can refuse and
    // return in one statement.
    const auto refuse = [&](UINT id, int column = -1) {
        if (id == kOrderText)
            error.Format(load(id), number);
        else if (column >= 0)
            error.Format(load(id), caption.GetString(), "_Table", kColumnTitles[column], kColumnKeys[column],
                         number);
        else
            error.Format(load(id), caption.GetString(), "_Table", number);
        return 0;
    };
    const bool denominated = IsDenomination(MainConnection) == 1;
    enum class Key { Npp1, Name1, NDoc1, DateDoc1, Sum1, SumPr1, Sum2 };
    // Must keep the order of Key, because the index found here is cast straight to it.
    const char* const names[] = {"Npp1", "Name1", "NDoc1", "DateDoc1", "Sum1", "SumPr1", "Sum2"};
    // Reads an amount into a field: kopecks only with the denominated currency;
    // never below zero, and zero only where a table of before the payment sum
    // holds it.
    const auto amount = [&](const std::string& value, char(&field)[19], int column, bool zeroKept) {
        double v = 0;
        try {
            v = Money(value.c_str()).ToDouble();
        } catch (...) {
            LogConversion("Money");
            return refuse(kFormatText);
        }
        // Less than half a kopeck counts as zero. Thus 0.00 is refused for Sum1 but kept for Sum2,
        // while -0.01 is refused for both.
        if (v < 0.005 && !(zeroKept && v > -0.005)) return refuse(kBelowZeroText, column);
        // Rounding up changes only a number with a fraction: 150.50 gives 151 and is refused, 150
        // stays 150 and passes.
        if (!denominated && std::ceil(v) > v) return refuse(kFractionText, column);
        WriteAmount(field, v, denominated, true);
        return 1;
    };
    long counter = 0;
    bool open = false;
    Key expected = Key::Npp1;
    sPayDocRow work;
    std::string rest = text.GetString();
    for (;;) {
        if (rest.empty()) return open ? refuse(kFormatText) : 1;
        const size_t end = rest.find('~');
        if (end == std::string::npos) return refuse(kFormatText);
        const std::string item = rest.substr(0, end);
        rest.erase(0, end + 1);
        const size_t eq = item.find('=');
        if (eq == std::string::npos) {
            // An item without "=" is let through only as the last one with no row open.
            if (rest.empty()) return open ? refuse(kFormatText) : 1;
            return refuse(kFormatText);
        }
        const std::string key = item.substr(0, eq);
        std::string value = item.substr(eq + 1);
        const size_t first = value.find_first_not_of(" \t");
        value.erase(0, first == std::string::npos ? value.size() : first);
        if (key == "Npp1") {
            if (open) return refuse(kFormatText);
            // Counts the rows of this text alone; rows may already hold others, so its size would
            // not do.
            ++counter;
            if (value.empty()) {
                error.Format(load(kEmptyText), caption.GetString(), "_Table", "№ п/п", "Npp1", number);
                return 0;
            }
            if (std::atol(value.c_str()) != counter) return refuse(kOrderText);
            open = true;
            work = sPayDocRow();
            expected = Key::Name1;
            continue;
        }
        int k = -1;
        for (int i = 1; i < 7; ++i)
            if (key == names[i]) k = i;
        if (k < 0) continue; // another key is skipped
        // Also catches a field that comes before any Npp1, since Npp1 is what is expected between
        // rows.
        if (static_cast<Key>(k) != expected) return refuse(kFormatText);
        const Key got = static_cast<Key>(k);
        // Name1 to Sum1 have columns 0 to 3, one below their key index. SumPr1 has no column, so
        // Sum2 with index 6 is given column 4 directly.
        if (got != Key::SumPr1 && value.empty()) return refuse(kEmptyText, got == Key::Sum2 ? 4 : k - 1);
        switch (got) {
        case Key::Name1:
            Copy(work.Name, 129, value.substr(0, 128));
            expected = Key::NDoc1;
            break;
        case Key::NDoc1:
            Copy(work.Number, 17, value.substr(0, 16));
            expected = Key::DateDoc1;
            break;
        case Key::DateDoc1:
            try {
                const Date d(value.c_str(), Date::Format);
                d.ToStr(work.Date, sizeof work.Date, Date::Format);
            } catch (...) {
                LogConversion("Date");
                return refuse(kFormatText);
            }
            expected = Key::Sum1;
            break;
        case Key::Sum1:
            if (!amount(value, work.Sum, 3, false)) return 0;
            expected = Key::SumPr1;
            break;
        case Key::SumPr1: {
            // Tables written before the payment sum existed read with a payment sum of 0.
            const size_t next = rest.find('~');
            if (next == std::string::npos) {
                rest += "Sum2=0.0~";
            } else {
                const std::string following = rest.substr(0, next);
                const size_t feq = following.find('=');
                if (feq == std::string::npos) return refuse(kFormatText);
                // Puts the missing item in front, so that "Npp1=2~..." becomes
                // "Sum2=0.0~Npp1=2~..." and the next pass closes the row in the usual way.
                if (following.substr(0, feq) != "Sum2") rest.insert(0, "Sum2=0.0~");
            }
            expected = Key::Sum2;
            break;
        }
        case Key::Sum2:
            if (!amount(value, work.PaySum, 4, true)) return 0;
            rows.push_back(work);
            open = false;
            expected = Key::Npp1;
            break;
        default:
            break;
        }
    }
}

void MakeStrFromVector(const PayDocRows& rows, CString& text) {
    text.Empty();
    const bool denominated = IsDenomination(MainConnection) == 1;
    long n = 0;
    for (const sPayDocRow& r : rows) {
        double sum = 0;
        try {
            // A sum that cannot be read leaves 0 for the words, while the row still carries its
            // sum text unchanged.
            sum = Money(r.Sum).ToDouble();
        } catch (...) {
        }
        char words[kSumInWordsSize] = {};
        SumInWords(Money(sum), words, denominated ? 933 : 974, nullptr, 0, MainConnection, 1, 1, "");
        CString row;
        // The items must stand in the order the reader expects, or it would refuse the text.
        row.Format("Npp1=%ld~Name1=%s~NDoc1=%s~DateDoc1=%s~Sum1=%s~SumPr1=%s~Sum2=%s~", ++n, r.Name, r.Number,
                   r.Date, r.Sum, words, r.PaySum);
        text += row;
    }
}

} // namespace sobrine
