/*
 * Computes the notice text and the row colour from the arguments alone, without touching any
 * window or database. The notice takes its decision about the deadline from SendTillOpen. The
 * colour comes from the configured codes first and from a fixed table second.
 */
#include "reestrview.h"

#include <cstdio>
#include <cstdlib>

#include "reestrdoc.h"

namespace lastova {

CString NoticeText(const Date& sendTill, const Date& today) {
    const char* how = "Для создания документов выделите необходимую строку списка и нажмите Enter либо "
                      "воспользуйтесь контекстным меню.";
    CString text;
    // Handled before any formatting because there is no day to print. Only the day is looked at,
    // so a time without a day also gets the notice without a deadline.
    if (sendTill.ToLong() == 0) {
        text.Format("\tУважаемый клиент! Для получения финансирования на выбранных Вами условиях, необходимо "
                    "заполнить указанные ниже документы и отправить их в банк.\r\n\t%s",
                    how);
        return text;
    }
    char date[Date::StrSize] = {};
    sendTill.ToStr(date, Date::GetFormat());
    if (SendTillOpen(sendTill, today))
        text.Format("\tУважаемый клиент! Для получения финансирования на выбранных Вами условиях, необходимо "
                    "заполнить указанные ниже документы и отправить их в банк не позднее %s г.\r\n\t%s",
                    date, how);
    else
        text.Format("\tУважаемый клиент! Срок отправки документов истек %s г. Создание и передача документов "
                    "в банк - не требуется.",
                    date);
    return text;
}

COLORREF StateColor(long state, const std::vector<sChoiceAnalytic>& codes) {
    COLORREF colour = 0;
    // The loop does not stop at a match, so among several fitting codes the last one decides.
    for (const auto& c : codes) {
        if (c.IsOpen != 1 || c.AnalyticCode != state || !c.Measure[0]) continue;
        // Nine digits: red, green and blue, three each.
        char part[4] = {};
        int rgb[3] = {};
        for (int i = 0; i < 3; ++i) {
            // Each pass takes three characters: "255128000" gives 255, 128 and 0. Measure has to
            // hold all nine, since the second and third parts are read at offsets 3 and 6.
            std::snprintf(part, sizeof part, "%.3s", c.Measure + 3 * i);
            rgb[i] = std::atoi(part);
        }
        colour = RGB(rgb[0], rgb[1], rgb[2]);
    }
    // Zero stands both for no match and for black, so a code with "000000000" falls through to the
    // built-in colours, as does a state without a code.
    if (colour != 0) return colour;
    switch (state) {
    case 1:
        return RGB(0, 127, 127);
    case 3:
    case 5:
    case 7:
    case 9:
    case 11:
    case 14:
    case 20:
    case 21:
        return RGB(175, 0, 0);
    case 4:
    case 12:
    case 15:
    case 47:
        return RGB(0, 127, 64);
    case 6:
    case 19:
    case 25:
    case 26:
    case 31:
    case 35:
    case 37:
    case 41:
    case 42:
        return RGB(128, 128, 64);
    case 13:
    case 18:
    case 50:
        return RGB(90, 90, 90);
    case 17:
        return RGB(0, 0, 127);
    case 23:
    case 38:
    case 39:
        return RGB(125, 0, 125);
    case 30:
        return RGB(90, 118, 226);
    default:
        return RGB(0, 0, 0);
    }
}

} // namespace lastova
