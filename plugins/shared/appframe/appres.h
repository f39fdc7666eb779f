// The dialog template of an application form: an optional title line, the group "Общие" (date,
// account, client), the plug-in's own controls, the group "Руководителю
// банка" (position and name with their two buttons) and OK and "Закрыть".
#pragma once
#include <vector>

#include "platform/win/resources/resources.h"

namespace orn::appframe::layout {

using orn::res::DialogItem;

constexpr WORD kNoId = 0xFFFF;
constexpr short kWidth = 320;

DialogItem Label(const char* text, short x, short y, short cx, short cy = 8, WORD id = kNoId);
DialogItem Group(const char* text, short x, short y, short cx, short cy);
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0);
DialogItem Check(UINT id, const char* text, short x, short y, short cx);
DialogItem Radio(UINT id, const char* text, short x, short y, short cx, bool first);
DialogItem List(UINT id, short x, short y, short cx);
DialogItem Button(UINT id, const char* text, short x, short y, short cx = 50);

struct FormParts {
    UINT id;
    const char* caption;
    bool common = true;    // the group "Общие"
    bool account = true;   // its account row
    bool addressee = true; // the group "Руководителю банка"
    bool unp = false;      // the client's UNP (1037) in "Общие"
    const char* accountLabel = "Текущий (расчетный) счет:";
    const char* dateLabel = "Дата:";
    // A title line above "Общие", centred and sunken; none when null.
    const char* title = nullptr;
    // The plug-in's controls, their y counted from the top of their area.
    std::vector<DialogItem> before = {}; // between "Общие" and the addressee
    short beforeHeight = 0;
    std::vector<DialogItem> after = {}; // below the addressee
    short afterHeight = 0;
};

orn::res::DialogTemplate FormTemplate(const FormParts& parts);

// The group "Пользователь" of the USSD-bank applications: the employee's
// names, position, phones and e-mail; height is its height.
std::vector<DialogItem> EmployeeBlock(short& height);

} // namespace orn::appframe::layout
