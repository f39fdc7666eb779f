#include "periodtable.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "analyticchoice.h"
#include "appcheck.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/clock.h"

namespace ranvold {

namespace {

CString Lowered(const char* text) {
    CString copy = text;
    copy.MakeLower();
    return copy;
}

} // namespace

int UtcYear() {
    SYSTEMTIME now{};
    ::GetSystemTime(&now);
    return now.wYear;
}

int sPeriodRow::Check(CString& error) {
    std::vector<sAnalytic> months;
    LoadAnalyticNames(months, 920, MainConnection, 1);
    bool found = false, agrees = false;
    const CString wanted = Lowered(Month);
    for (const sAnalytic& m : months) {
        if (Lowered(m.Name) != wanted) continue;
        Month = m.Name;
        found = true;
        agrees = MonthN == m.AnalyticCode;
        break;
    }
    if (Month.IsEmpty()) {
        error.Format("В записи nPP=%ld не задан параметр \"Месяц\" (Month).", nPP);
        return -1;
    }
    if (MonthN == 0) {
        error.Format("В записи nPP=%ld не задан параметр \"Месяц (цифровое знач.)\" (MonthN).", nPP);
        return -1;
    }
    if (!found) {
        error.Format("В записи nPP=%ld для параметра \"Месяц\" (Month=%s) задано некорректное значение.", nPP,
                     Month.GetString());
        return -1;
    }
    if (!agrees) {
        error.Format(
            "В записи nPP=%ld параметры \"Месяц\" (Month=%s) и \"Месяц (цифровое знач.)\" (MonthN=%d) "
            "имеют различные цифровые значения.",
            nPP, Month.GetString(), MonthN);
        return -1;
    }
    if (Year.IsEmpty()) {
        error.Format("В записи nPP=%ld не задан параметр \"Год\" (Year).", nPP);
        return -2;
    }
    const int y = UtcYear();
    const long year = std::atol(Year);
    if (year < y - 10 || year > y + 10) {
        error.Format(
            "В записи nPP=%ld параметр \"Год\" (Year=%s) имеет некорректное значение. Значение должно "
            "находиться в диапазоне от %d до %d.",
            nPP, Year.GetString(), y - 10, y + 10);
        return -2;
    }
    return 1;
}

int ParsePeriodTable(const char* text, PeriodRows* rows, CString& error) {
    if (!text || !*text || !rows) return 0;
    error.Empty();
    rows->clear();
    enum class Key { None, Month, MonthN, Year, Amount };
    sPeriodRow pending;
    bool begun = false, complete = false;
    Key expected = Key::None;
    // A complete row is checked before it joins the rows; a failed check
    // takes every row back.
    const auto keep = [&]() {
        if (pending.Check(error) != 1) {
            rows->clear();
            return false;
        }
        rows->push_back(pending);
        begun = complete = false;
        return true;
    };
    // The end of the text: a row begun there and cut short before its year
    // is a broken table, never a month dropped without a word.
    const auto finish = [&]() {
        if (begun && !complete) return 0;
        if (complete && !keep()) return 0;
        return rows->empty() ? 0 : 1;
    };
    std::string rest = text;
    for (;;) {
        if (rest.empty()) return finish();
        const size_t end = rest.find('~');
        if (end == std::string::npos) return 0;
        const std::string pair = rest.substr(0, end);
        rest.erase(0, end + 1);
        const size_t eq = pair.find('=');
        if (eq == std::string::npos) {
            if (rest.empty()) return finish();
            return 0;
        }
        const std::string key = pair.substr(0, eq);
        std::string value = pair.substr(eq + 1);
        value.erase(0, value.find_first_not_of(" \t\r\n") == std::string::npos
                           ? value.size()
                           : value.find_first_not_of(" \t\r\n"));
        if (key == "nPP") {
            // So is a row cut short by the next one.
            if (begun && !complete) return 0;
            if (complete && !keep()) return 0;
            pending = sPeriodRow();
            begun = true;
            pending.nPP = std::strtol(value.c_str(), nullptr, 10);
            expected = Key::Month;
        } else if (key == "Month") {
            if (expected != Key::Month) return 0;
            pending.Month = value.c_str();
            expected = Key::MonthN;
        } else if (key == "MonthN") {
            if (expected != Key::MonthN) return 0;
            pending.MonthN = static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
            expected = Key::Year;
        } else if (key == "Year") {
            if (expected != Key::Year) return 0;
            pending.Year = value.c_str();
            complete = true;
            expected = Key::Amount;
        } else if (key == "Amount") {
            if (expected != Key::Amount) return 0;
            // Read and dropped: a row's amount is always zero.
            try {
                Money read(value.c_str());
                (void)read;
            } catch (...) {
            }
        }
        if (complete && rest.find("Amount") == std::string::npos && !keep()) return 0;
    }
}

int FormatPeriodTable(const PeriodRows* rows, CString& text) {
    if (!rows || rows->empty()) return 0;
    try {
        text.Empty();
        for (const sPeriodRow& r : *rows) {
            CString row;
            row.Format("nPP=%ld~Month=%s~MonthN=%d~Year=%s~Amount=", r.nPP, r.Month.GetString(), r.MonthN,
                       r.Year.GetString());
            if (orn::appframe::CompareWithZero(r.Amount.ToDouble()) > 0) {
                CString amount;
                amount.Format("%.2f", r.Amount.ToDouble());
                row += amount;
            }
            text += row + "~";
        }
        return 1;
    } catch (...) {
        text.Empty();
        return 0;
    }
}

int FormatPeriodList(const PeriodRows* rows, CString& text) {
    if (!rows || rows->empty()) return 0;
    text.Empty();
    for (const sPeriodRow& r : *rows)
        if (!r.Month.IsEmpty() && !r.Year.IsEmpty()) text += r.Month + ", " + r.Year + "; ";
    text.TrimRight();
    if (!text.IsEmpty()) text = text.Left(text.GetLength() - 1);
    return 1;
}

} // namespace ranvold
