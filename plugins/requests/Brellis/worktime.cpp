#include "worktime.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "tabletext.h"

namespace brellis {

namespace {

const char* const kDayNames[kWeekDays] = {" в воскресенье", " в понедельник", " во вторник", " в среду",
                                          " в четверг",     " в пятницу",     " в субботу"};

// The n of "Time<n>" (one or two digits), or -1.
int CellNumber(const std::string& key) {
    if (key.size() < 5 || key.size() > 6 || key.compare(0, 4, "Time") != 0) return -1;
    for (size_t i = 4; i < key.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(key[i]))) return -1;
    const int n = std::atoi(key.c_str() + 4);
    return n < 2 * kWeekDays ? n : -1;
}

bool Digits(const CString& s) {
    for (int i = 0; i < s.GetLength(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

} // namespace

CString WorkTimeToText(const std::vector<sWorkDay>& days) {
    CString text;
    for (int d = 0; d < kWeekDays && d < static_cast<int>(days.size()); ++d) {
        const CString* times[] = {&days[d].Start, &days[d].End};
        for (int half = 0; half < 2; ++half) {
            const CString& t = *times[half];
            if (t.IsEmpty()) continue;
            CString key;
            key.Format("Time%d", 2 * d + half);
            orn::tabletext::AppendCell(text, key, t.Left(2) + ":" + t.Right(2));
        }
    }
    return text;
}

bool WorkTimeFromText(const char* text, std::vector<sWorkDay>& days) {
    days.assign(kWeekDays, sWorkDay());
    const auto result = orn::tabletext::Walk(text, [&](const std::string& key, const std::string& value) {
        const int n = CellNumber(key);
        // HH:MM becomes HHMM.
        const CString time = value.size() == 5
                                 ? CString(value.substr(0, 2).c_str()) + value.substr(3, 2).c_str()
                                 : CString(value.c_str());
        if (n < 0 || time.GetLength() != 4 || !Digits(time)) return true;
        (n % 2 ? days[n / 2].End : days[n / 2].Start) = time;
        return true;
    });
    return result == orn::tabletext::WalkResult::Done;
}

CString CheckWorkTime(const char* text) {
    bool start[kWeekDays] = {}, end[kWeekDays] = {};
    orn::tabletext::Walk(text, [&](const std::string& key, const std::string&) {
        const int n = CellNumber(key);
        if (n >= 0) (n % 2 ? end : start)[n / 2] = true;
        return true;
    });
    for (int d = 0; d < kWeekDays; ++d) {
        if (start[d] && !end[d]) return CString("Не заполнено окончание часов работы") + kDayNames[d];
        if (end[d] && !start[d]) return CString("Не заполнено начало часов работы") + kDayNames[d];
    }
    return CString();
}

CString ValidateTimeCell(const CString& value) {
    CString v = value;
    v.Replace('_', ' ');
    CString trimmed = v;
    trimmed.Trim();
    if (trimmed.IsEmpty()) return CString();
    if (v.GetLength() != 4 || v.Find(' ') >= 0) return "Время не должно содержать пробелов.";
    const int hours = std::atoi(v.Left(2).GetString()), minutes = std::atoi(v.Right(2).GetString());
    if (!Digits(v) || hours > 24 || minutes > 60)
        return "Часы должны быть в диапазоне от 0 до 24, а минуты от 0 до 60.";
    return CString();
}

} // namespace brellis
