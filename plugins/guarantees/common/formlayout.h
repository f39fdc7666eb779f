// The guarantee forms' templates are laid out top to bottom: each call puts
// its control on the line being filled, and Next moves to the next line.
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/win/controls/controls.h"
#include "platform/win/resources/resources.h"

namespace guarantees {

// Collects the items of a form while y, the top of the current line, moves down it. The control
// methods place an item at y and mostly leave y alone, so several calls can fill one line; Group,
// EndGroup, Multi and Next move it. Template comes last, because it gives the collected items
// away.
struct FormLayout {
    static constexpr WORD kNoId = 0xFFFF;
    std::vector<orn::res::DialogItem> items;
    short y = 6;

    void Label(const char* text, short x, short cx, short cy = 8, WORD id = kNoId) {
        // Lowered by 2 so that a label of height 8 sits in the middle of a 12 high edit on the
        // same line.
        items.push_back({id, "Static", text, 0, x, static_cast<short>(y + 2), cx, cy});
    }
    void Group(const char* text, short lines) {
        // The frame's height is fixed before its contents are laid out, so lines must match the
        // Next calls that follow. For 7 lines the frame is 112 high; the heading's 11 and seven
        // steps of 14 bring y to 109 below its top, and EndGroup to 117, which leaves a gap of 5
        // before the next box.
        items.push_back({kNoId, "Button", text, BS_GROUPBOX, 5, y, 495, static_cast<short>(lines * 14 + 14)});
        y += 11;
    }
    void EndGroup() { y += 8; }
    void Edit(WORD id, short x, short cx, DWORD extra = 0) {
        items.push_back({id, "Edit", "", static_cast<DWORD>(WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra),
                         x, y, cx, 12});
    }
    void Multi(WORD id, short x, short cx, short cy) {
        items.push_back({id, "Edit", "", WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL,
                         x, y, cx, cy});
        // Takes back the 14 that the following Next adds: a field 40 high moves y by 26 here and
        // by 40 in total. A Next must therefore follow on the same line.
        y += cy - 14;
    }
    // WS_GROUP on the first button starts a set in which choosing one button clears the others.
    // The set runs on to the next control with WS_GROUP, so an edit standing between two buttons
    // does not split it, but a new set without first would join the one before.
    void Radio(WORD id, const char* text, short x, short cx, bool first = false, DWORD extra = 0) {
        items.push_back({id, "Button", text,
                         static_cast<DWORD>(WS_TABSTOP | BS_AUTORADIOBUTTON | (first ? WS_GROUP : 0) | extra),
                         x, y, cx, 12});
    }
    void Check(WORD id, const char* text, short x, short cx, DWORD extra = 0) {
        items.push_back(
            {id, "Button", text, static_cast<DWORD>(WS_TABSTOP | BS_AUTOCHECKBOX | extra), x, y, cx, 12});
    }
    void List(WORD id, short x, short cx, DWORD kind = CBS_DROPDOWNLIST) {
        // For a combo box the height of 120 includes the list when dropped down, not just the
        // closed field.
        items.push_back(
            {id, "ComboBox", "", static_cast<DWORD>(WS_TABSTOP | WS_VSCROLL | kind), x, y, cx, 120});
    }
    void Hint(WORD id, short x) {
        items.push_back({id, "Button", "", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, x, y, 10, 10});
    }
    void Next(short dy = 14) { y += dy; }
    // The top of every application form: the note, the draft box and the bank's address.
    void Top(WORD draftId) {
        items.push_back(
            {kNoId, "Static",
             "Для выдачи банковской гарантии либо рассмотрения проекта заявления на выдачу банковской "
             "гарантии просим направить копию контракта и другие необходимые документы через "
             "обслуживающего Вас менеджера.",
             SS_CENTER | WS_BORDER, 5, y, 495, 16});
        Next(20);
        Check(draftId,
              "Документ является ПРОЕКТОМ. Необходима проверка введенных параметров сотрудником банка", 5,
              495);
        Next();
        items.push_back(
            {kNoId, "Static",
             "в \"Марвобанк\" ОАО,\r\nРеспублика Беларусь, 220000,\r\nг. Минск, ул. Банковская, 1", 0, 300, y,
             200, 26});
        // From the initial y of 6, the note ends at 22, the draft box stands at 26 and the address
        // runs from 40 to 66, so the next control starts at 70.
        Next(30);
    }
    // The bank's terms of the carriers' and the customs forms, from the kind
    // of guarantee (its first button firstKind, then 1033 to 1038) to the
    // comments (1084). The bank's terms stay disabled; the way of handing
    // over too when deliveryLocked.
    void Terms(WORD firstKind, bool deliveryLocked) {
        const DWORD off = WS_DISABLED;
        Group("Вид гарантии (по виду обеспечиваемых обязательств)", 7);
        const char* kinds[] = {"платежная",
                               "исполнения договора (контракта)",
                               "тендерная",
                               "возврата авансового платежа",
                               "на гарантийный период",
                               "возврата кредита (займа)",
                               "другой"};
        for (int i = 0; i < 7; ++i) {
            // The first id comes from the caller and the rest are fixed: i = 1 gives 1033 and i =
            // 6 gives 1038. The seven buttons need not have consecutive ids, so code that handles
            // them must not count on from firstKind.
            Radio(i == 0 ? firstKind : static_cast<WORD>(1032 + i), kinds[i], 10, 150, i == 0, off);
            if (i == 6) Edit(1039, 165, 315, off);
            Next();
        }
        EndGroup();
        Group("Вид гарантии (по составу сторон)", 3);
        // The comma operator runs Next after the line's controls have been placed; put before
        // them, it would shift them to the line below.
        Radio(1040, "банковская гарантия \"Марвобанк\" ОАО", 10, 200, true, off), Next();
        Radio(1041, "банковская гарантия", 10, 80, false, off), Edit(1042, 95, 300, off), Next();
        Label("выдаваемая под контр-гарантию \"Марвобанк\" ОАО", 95, 300), Next();
        EndGroup();
        Group("Гарантия является переводной (трансферабельной)", 2);
        Radio(1043, "нет", 10, 40, true, off), Next();
        Radio(1044, "да, цель перевода гарантии -", 10, 120, false, off), Edit(1045, 135, 345, off), Next();
        EndGroup();
        Group("Язык гарантии", 1);
        // Both languages share one line, with a single Next, which is why the group is declared
        // with 1 line.
        Radio(1046, "русский", 10, 60, true, off), Radio(1047, "английский", 80, 60, false, off), Next();
        EndGroup();
        Group("Текст гарантии", 2);
        Radio(1048, "разработанный \"Марвобанк\" ОАО", 10, 200, true, off), Next();
        Radio(1049, "предложенный Бенефициаром", 10, 200, false, off), Next();
        EndGroup();
        Group("Способ передачи гарантии Бенефициару", 8);
        // Applied to the buttons and the edits of this group alone; its hint and its labels stay
        // enabled even when the delivery is locked.
        const DWORD way = deliveryLocked ? WS_DISABLED : 0;
        Hint(1141, 485);
        Radio(1050, "по системе SWIFT через банк Бенефициара", 10, 300, true, way), Next();
        Radio(1051, "по системе SWIFT через", 10, 100, false, way), Edit(1056, 115, 365, way), Next();
        Radio(1052, "по почте по адресу Бенефициара, указанному в настоящем заявлении", 10, 400, false, way),
            Next();
        Radio(1053, "на руки Инструктирующей стороне (Принципалу) для последующей передачи Бенефициару", 10,
              400, false, way),
            Next();
        Radio(1054, "на руки представителю Бенефициара", 10, 150, false, way), Label("ФИО", 165, 20),
            Edit(1057, 190, 290, way), Next();
        // The label has two lines, 16 high and lowered by 2, so it reaches 18 below y; the usual
        // step of 14 would let the next line run into it.
        Label("Документ,\r\nудост. личность", 165, 60, 16), Edit(1058, 230, 250, way), Next(18);
        Radio(1055, "другой способ", 10, 80, false, way), Edit(1059, 95, 385, way), Next();
        EndGroup();
        Group("Комиссии (платы) по гарантии", 8);
        // These two titles have ids of their own, unlike the other labels here, so the form can
        // address them at run time.
        Label("за счет Инструктирующей стороны (Принципала)", 10, 230, 8, 1060);
        Label("за счет Бенефициара", 255, 200, 8, 1061);
        Next();
        const char* commissions[] = {
            "на территории Республики Беларусь",
            "вне территории Республики Беларусь",
            "на территории страны Бенефициара",
            "вне территории страны Бенефициара",
            "комиссии банка-гаранта при выдаче гарантии под контр-гарантию \"Марвобанк\" ОАО",
            "все",
            "другие"};
        for (int i = 0; i < 7; ++i) {
            // The left column takes 1062 to 1068 and the right one 1070 to 1076, with 1069 and
            // 1077 for the texts of "другие". The ranges are full: an eighth caption would give
            // 1062 + 7 = 1069, the id of an edit.
            Check(static_cast<WORD>(1062 + i), commissions[i], 10, i == 6 ? 40 : 230, off);
            Check(static_cast<WORD>(1070 + i), commissions[i], 255, i == 6 ? 40 : 230, off);
            // The comma makes both edits one statement, so the condition covers the right column's
            // edit too.
            if (i == 6) Edit(1069, 55, 185, off), Edit(1077, 300, 185, off);
            Next();
        }
        EndGroup();
        Group("Дополнительные инструкции", 3);
        Hint(1143, 485);
        Multi(1078, 10, 470, 40), Next();
        EndGroup();
        Group("Гарантия подчиняется", 2);
        Check(
            1079,
            "Унифицированным правилам для гарантий по требованию (Публикация Международной Торговой Палаты, "
            "Париж, Франция, №758, редакция 2010г.)",
            10, 470, off);
        Next(20);
        EndGroup();
        Group("Право, применимое к гарантии", 3);
        Radio(1080, "Республики Беларусь", 10, 120, true, off), Next();
        Radio(1081, "страны Бенефициара", 10, 120, false, off), Next();
        Radio(1082, "другое", 10, 50, false, off), Edit(1083, 65, 415, off), Next();
        EndGroup();
        Group("Комментарии клиента/банка для проекта", 3);
        Multi(1084, 10, 480, 40), Next();
        EndGroup();
    }
    // At least as high as its items reach, so that the form scrolls down to the last of them.
    orn::res::DialogTemplate Template(UINT id, short cy) {
        // cy is a minimum: an item at y 600 with height 40 raises it to 647, which keeps a margin
        // of 7. A list counts with its full 120, even though it is closed.
        for (const auto& item : items)
            cy = std::max(cy, static_cast<short>(item.y + item.cy + 7));
        orn::res::DialogTemplate t{id, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 505, cy};
        // Moves the items out, so a second call on the same object would not give the same form; y
        // is not reset either.
        t.items = std::move(items);
        return t;
    }
};

} // namespace guarantees
