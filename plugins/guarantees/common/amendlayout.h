// The pieces of the amendment forms' template 130: every control but a
// radio button that continues its group starts a group of its own, so that
// a group's buttons are counted up to the next control.
#pragma once
#include <vector>

#include "platform/win/resources/resources.h"

namespace guarantees::layout {

using orn::res::DialogItem;

constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kTab = WS_TABSTOP | WS_GROUP;

inline DialogItem Label(const char* text, short x, short y, short cx, short cy = 8, WORD id = kNoId) {
    return {id, "Static", text, static_cast<DWORD>(WS_GROUP), x, y, cx, cy};
}
inline DialogItem Frame(const char* text, short x, short y, short cx, short cy) {
    return {kNoId, "Button", text, static_cast<DWORD>(BS_GROUPBOX | WS_GROUP), x, y, cx, cy};
}
inline DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0) {
    return {id, "Edit", "", static_cast<DWORD>(kTab | WS_BORDER | ES_AUTOHSCROLL | extra), x, y, cx, 12};
}
inline DialogItem Memo(UINT id, short x, short y, short cx, short cy, bool readOnly = false) {
    return {id, "Edit", "",
            static_cast<DWORD>(kTab | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL |
                               (readOnly ? ES_READONLY : 0u)),
            x, y, cx, cy};
}
inline DialogItem Check(UINT id, const char* text, short x, short y, short cx, short cy = 10) {
    return {id, "Button", text, static_cast<DWORD>(kTab | BS_AUTOCHECKBOX | (cy > 10 ? BS_MULTILINE : 0u)), x, y, cx, cy};
}
inline DialogItem Radio(UINT id, const char* text, short x, short y, short cx, bool first, short cy = 10) {
    return {id, "Button", text,
            static_cast<DWORD>(BS_AUTORADIOBUTTON | (first ? kTab : 0u) | (cy > 10 ? BS_MULTILINE : 0u)), x, y, cx,
            cy};
}
inline DialogItem List(UINT id, short x, short y, short cx) {
    return {id, "ComboBox", "", static_cast<DWORD>(kTab | WS_VSCROLL | CBS_DROPDOWNLIST), x, y, cx, 120};
}
inline DialogItem Combo(UINT id, short x, short y, short cx) {
    return {id, "ComboBox", "", static_cast<DWORD>(kTab | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL), x, y, cx, 80};
}
inline DialogItem Hint(UINT id, short x, short y) {
    return {id, "Button", "?", static_cast<DWORD>(kTab | BS_PUSHBUTTON), x, y, 14, 13};
}
inline DialogItem Disabled(DialogItem item) {
    item.style |= WS_DISABLED;
    return item;
}

} // namespace guarantees::layout

namespace guarantees::layout {

constexpr short kLeft = 7, kRight = 255, kHalf = 243, kFull = 490;

// The notice, the draft mark and the addressee at the top; the y below them.
inline short Heading(std::vector<DialogItem>& i, short addresseeWidth = kHalf) {
    i.push_back(Label("Для внесения изменений в банковскую гарантию либо рассмотрения проекта заявления на "
                      "изменение условий банковской гарантии, просим направить необходимые документы через "
                      "облуживающего Вас менеджера.",
                      kLeft, 4, kFull, 18));
    i.push_back(Check(1000, "Документ является ПРОЕКТОМ. Необходима проверка введенных параметров сотрудником банка",
                      kLeft, 26, kFull));
    i.push_back(Label("в \"Марвобанк\" ОАО,\nг. Минск, ул. Примерная, 1\n220000, Республика Беларусь", kLeft, 40,
                      addresseeWidth, 26));
    return 40;
}

// The other conditions: "прежние" and "новые" with their texts, "не
// требуется" alone in its group. The y below the box.
inline short Conditions(std::vector<DialogItem>& i, short y, int oldBox, int oldText, int newBox, int newText,
                        int none) {
    i.push_back(Frame("Изменение других условий", kLeft, y, kFull, 78));
    i.push_back(Check(static_cast<UINT>(oldBox), "прежние", kLeft + 6, short(y + 14), 50));
    i.push_back(Memo(static_cast<UINT>(oldText), kLeft + 60, short(y + 12), 424, 22));
    i.push_back(Check(static_cast<UINT>(newBox), "новые", kLeft + 6, short(y + 40), 50));
    i.push_back(Memo(static_cast<UINT>(newText), kLeft + 60, short(y + 38), 424, 22));
    i.push_back(Radio(static_cast<UINT>(none), "не требуется", kLeft + 6, short(y + 64), 80, true));
    return short(y + 82);
}

// The delivery of the amendment: six options from firstRadio on, the SWIFT
// bank's, the representative's and the other way's texts.
inline short Delivery(std::vector<DialogItem>& i, short y, int firstRadio, int swift, int fio, int doc, int other,
                      int hint, bool locked) {
    auto lock = [locked](DialogItem item) { return locked ? Disabled(item) : item; };
    const short b = short(y + 12);
    const UINT r = static_cast<UINT>(firstRadio);
    i.push_back(Frame("Способ передачи изменения в гарантию Бенефициару", kLeft, y, kFull, 118));
    i.push_back(Hint(static_cast<UINT>(hint), kLeft + 470, short(y - 2)));
    i.push_back(lock(Radio(r, "по системе SWIFT через банк Бенефициара", kLeft + 6, b, 300, true)));
    i.push_back(lock(Radio(r + 1, "по системе SWIFT через", kLeft + 6, short(b + 14), 100, false)));
    i.push_back(lock(Radio(r + 2, "по почте по адресу Бенефициара, указанному в настоящем заявлении", kLeft + 6,
                           short(b + 28), 300, false)));
    i.push_back(lock(Radio(r + 3, "на руки Инструктирующей стороне (Принципалу) для последующей передачи Бенефициару",
                           kLeft + 6, short(b + 42), 340, false)));
    i.push_back(lock(Radio(r + 4, "на руки представителю Бенефициара", kLeft + 6, short(b + 56), 150, false)));
    i.push_back(lock(Radio(r + 5, "другой способ", kLeft + 6, short(b + 90), 70, false)));
    i.push_back(lock(Edit(static_cast<UINT>(swift), kLeft + 110, short(b + 13), 374)));
    i.push_back(Label("ФИО", kLeft + 160, short(b + 57), 20));
    i.push_back(lock(Edit(static_cast<UINT>(fio), kLeft + 184, short(b + 55), 300)));
    i.push_back(Label("Документ,\nудост. личность", kLeft + 110, short(b + 70), 70, 16));
    i.push_back(lock(Edit(static_cast<UINT>(doc), kLeft + 184, short(b + 72), 300)));
    i.push_back(lock(Edit(static_cast<UINT>(other), kLeft + 80, short(b + 89), 404)));
    return short(y + 122);
}

// The commissions: the principal's and the beneficiary's seven options, each
// "другие" with its text, under the bold titles.
inline short Commissions(std::vector<DialogItem>& i, short y, int prncplFirst, int prncplOther, int benefFirst,
                         int benefOther, int prncplTitle, int benefTitle, bool locked) {
    auto lock = [locked](DialogItem item) { return locked ? Disabled(item) : item; };
    static const char* const captions[] = {
        "на территории Республики Беларусь", "вне территории Республики Беларусь",
        "на территории страны Бенефициара", "вне территории страны Бенефициара",
        "комиссии банка-гаранта при изменении гарантии, выданной под контр-гарантию \"Марвобанк\" ОАО", "все",
        "другие"};
    i.push_back(Frame("Комиссии (платы), связанные с изменением в гарантию", kLeft, y, kFull, 134));
    i.push_back(Label("за счет Инструктирующей стороны (Принципала)", kLeft + 6, short(y + 12), 236, 8,
                      static_cast<WORD>(prncplTitle)));
    i.push_back(Label("за счет Бенефициара", kRight, short(y + 12), 236, 8, static_cast<WORD>(benefTitle)));
    for (int column = 0; column < 2; ++column) {
        const short x = column ? kRight : short(kLeft + 6);
        short row = short(y + 24);
        for (int k = 0; k < 7; ++k) {
            const short h = k == 4 ? 18 : 10;
            i.push_back(lock(Check(static_cast<UINT>((column ? benefFirst : prncplFirst) + k), captions[k], x, row,
                                   k == 6 ? 40 : 236, h)));
            if (k == 6)
                i.push_back(lock(Edit(static_cast<UINT>(column ? benefOther : prncplOther), short(x + 44),
                                      short(row - 1), 190)));
            row = short(row + h + 4);
        }
    }
    return short(y + 138);
}

// The guarantee's number (1013) and date of issue (1016) in a box at x, y.
inline void GuarantyNumber(std::vector<DialogItem>& i, short x, short y) {
    i.insert(i.end(), {Frame("Номер и дата выдачи гарантии", x, y, kHalf, 50),
                       Label("№ гарантии:", short(x + 6), short(y + 14), 60),
                       Edit(1013, short(x + 70), short(y + 12), kHalf - 76),
                       Label("Дата выдачи:", short(x + 6), short(y + 32), 60), Edit(1016, short(x + 70), short(y + 30), 60)});
}

// The guarantee's amount before the amendment in a box at x, y: the currency
// (1030), the figures (1031) with their hint (1124) and the words (1032).
inline void GuarantyAmount(std::vector<DialogItem>& i, short x, short y) {
    i.insert(i.end(), {Frame("Сумма и валюта гарантии (до внесения изменений)", x, y, kHalf, 80),
                       Label("Цифрами:", short(x + 6), short(y + 14), 40),
                       Disabled(List(1030, short(x + 50), short(y + 12), 70)),
                       Edit(1031, short(x + 126), short(y + 12), 90, ES_RIGHT),
                       Hint(1124, short(x + kHalf - 20), short(y + 11)),
                       Label("Прописью:", short(x + 6), short(y + 32), 40),
                       Memo(1032, short(x + 50), short(y + 30), kHalf - 56, 44, true)});
}

// The change of the validity in a box at x, y, locked: "прежняя" (1020) and
// "не требуется" (1021), the old and the new date, with the hint 1125.
inline void ExpiryChange(std::vector<DialogItem>& i, short x, short y, int oldDate, int newDate) {
    i.insert(i.end(), {Frame("Изменение срока действия гарантии", x, y, kHalf, 60),
                       Hint(1125, short(x + kHalf - 20), short(y - 2)),
                       Disabled(Radio(1020, "прежняя - ", short(x + 6), short(y + 14), 50, true)),
                       Disabled(Radio(1021, "не  требуется", short(x + 6), short(y + 44), 80, false)),
                       Disabled(Edit(static_cast<UINT>(oldDate), short(x + 60), short(y + 13), 60)),
                       Label("включительно,", short(x + 124), short(y + 15), 60),
                       Label("новая - ", short(x + 18), short(y + 29), 40),
                       Disabled(Edit(static_cast<UINT>(newDate), short(x + 60), short(y + 27), 60)),
                       Label("включительно", short(x + 124), short(y + 29), 60)});
}

// The change of a period across the form at y, cy high, with the hint 1126:
// "прежний период" with its two dates, "не требуется" noneDy below the box's
// top, and the new period from the old start (locked) to its end.
inline void PeriodChange(std::vector<DialogItem>& i, const char* title, short y, short cy, int oldRadio,
                         int noneRadio, short noneDy, const int (&dates)[4]) {
    const short row = short(y + 13), text = short(y + 15);
    auto date = [&](int k, short x) { return Edit(static_cast<UINT>(dates[k]), short(kLeft + x), row, 60); };
    i.insert(i.end(), {Frame(title, kLeft, y, kFull, cy), Hint(1126, kLeft + 470, short(y - 2)),
                       Radio(static_cast<UINT>(oldRadio), "прежний период", kLeft + 6, short(y + 14), 70, true),
                       Radio(static_cast<UINT>(noneRadio), "не требуется", kLeft + 6, short(y + noneDy), 80, false),
                       Label("с", kLeft + 80, text, 8), date(0, 90), Label("по", kLeft + 154, text, 12), date(1, 168),
                       Label("новый период с", kLeft + 240, text, 60), Disabled(date(2, 302)),
                       Label("по", kLeft + 366, text, 12), date(3, 380)});
}

// The comments of a draft; the y below the box.
inline short Comments(std::vector<DialogItem>& i, short y, int id) {
    i.push_back(Frame("Комментарии клиента/банка для проекта", kLeft, y, kFull, 44));
    i.push_back(Memo(static_cast<UINT>(id), kLeft + 6, short(y + 12), 478, 28));
    return short(y + 48);
}

} // namespace guarantees::layout
