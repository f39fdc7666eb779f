// The texts of the pre-acceptance plug-ins' string table (3 to 6 shared by
// both; 1 and 2 are each plug-in's), also the fallbacks of the check.
#pragma once

namespace cardindex {

// A printf format with three strings, the last being the document number. It spells out the list's
// syntax: numbered name=value fields separated by "~", so it has to follow a change of that
// syntax.
inline constexpr const char* kPreAcceptText3 =
    "Параметр \"%s\" (%s) - содержит неверную форматную строку. Заявление N %s.\r\n\r\nФормат значения "
    "должен быть:\r\nNpp1=номер_строки1~Name1=получатель1~Num1=номер_договора1~Date1=дата_договора1~"
    "Rashod1=расходы1~Expense1=доп_информация1~[Npp1=номер_строки2~Name1=получатель2~Num1=номер_договора2~"
    "Date1=дата_договора2~Rashod1=расходы2~Expense1=доп_информация2~...]\r\n\r\nДля параметра Date1 формат "
    "значения должен быть - DD.MM.YYYY\r\nПараметр Rashod1 должен принимать значения - 1, 2, 3.";
// Takes five strings: two pairs of a parameter's title and name, then the document number.
inline constexpr const char* kPreAcceptText4 =
    "Параметр \"%s\" (%s)\r\nсодержит незаполненное значение параметра \"%s\" (%s).\r\nЗаявление N %s.";
// Takes the document number alone.
inline constexpr const char* kPreAcceptText5 =
    "Значение параметра \"Npp1\" должно начинаться с 1 и увеличиваться на 1 для новой строки.\r\nЗаявление N "
    "%s.";
// Takes the recipient's name, then the document number. It ends in a question, so it needs a box
// with an answer to choose.
inline constexpr const char* kPreAcceptText6 =
    "Значение параметра \"Расходы по переводу\" (Rashod1) не может содержать пустое либо 0 значение для "
    "получателя \"%s\". Заявление N %s.\r\nПараметр Rashod1 должен принимать значения - 1, 2 или "
    "3.\r\n\r\nУстановить по умолчанию значение 1 - \"Расходы плательщика\"?";

} // namespace cardindex
