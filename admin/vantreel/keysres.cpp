// The key commands' dialogs and texts.
#include "keysres.h"

#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"

namespace {

orn::res::DialogTemplate KeyDialog(UINT id, const char* caption, short cx, short cy) {
    return {id, caption, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0, 0,
            cx, cy};
}

const orn::res::Table g_keyResources = [] {
    orn::res::Table t;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    const DWORD button = WS_TABSTOP | BS_PUSHBUTTON;
    const DWORD ok = WS_TABSTOP | BS_DEFPUSHBUTTON;

    auto gen = KeyDialog(IDD_GEN_KEYS, "Генерация ключей по СТБ 1176.2-99", 230, 95);
    gen.items = {
        {0xFFFF, "Static", "Дата выпуска ключа", 0, 7, 9, 120, 8},
        {IDC_GK_ISSUE, "Edit", "", edit, 140, 7, 80, 12},
        {0xFFFF, "Static", "Дата окончания действия ключа", 0, 7, 27, 120, 8},
        {IDC_GK_EXPIRE, "Edit", "", edit | WS_DISABLED, 140, 25, 80, 12},
        {0xFFFF, "Static", "Имя ключа", 0, 7, 45, 120, 8},
        {IDC_GK_NAME, "Edit", "", edit | ES_UPPERCASE, 140, 43, 80, 12},
        {IDOK, "Button", "OK", ok, 110, 72, 50, 14},
        {IDCANCEL, "Button", "Отмена", button, 170, 72, 50, 14},
    };
    t.dialogs.push_back(gen);

    auto card = KeyDialog(IDD_KEY_CARD, "Карточка открытого ключа", 200, 60);
    card.items = {
        {0xFFFF, "Static", "Имя ключа:", 0, 7, 9, 60, 8},
        {IDC_KC_NAME, "Edit", "", edit, 70, 7, 120, 12},
        {IDOK, "Button", "OK", ok, 80, 38, 50, 14},
        {IDCANCEL, "Button", "Отмена", button, 140, 38, 50, 14},
    };
    t.dialogs.push_back(card);

    auto change = KeyDialog(IDD_CHANGE_PASSWORD, "Смена пароля", 230, 140);
    change.items = {
        {0xFFFF, "Static", "Имя пользователя:", 0, 7, 9, 80, 8},
        {IDC_CP_USER, "Edit", "", edit | ES_READONLY, 95, 7, 125, 12},
        {IDC_CP_OLD_LABEL, "Static", "Старый пароль:", 0, 7, 27, 80, 8},
        {IDC_CP_OLD, "Edit", "", edit | ES_PASSWORD, 95, 25, 125, 12},
        {IDC_CP_NEW_LABEL, "Static", "Новый пароль:", 0, 7, 45, 80, 8},
        {IDC_CP_NEW, "Edit", "", edit | ES_PASSWORD, 95, 43, 125, 12},
        {IDC_CP_CONFIRM_LABEL, "Static", "Подтверждение:", 0, 7, 63, 80, 8},
        {IDC_CP_CONFIRM, "Edit", "", edit | ES_PASSWORD, 95, 61, 125, 12},
        {IDC_CP_USER_BOX, "Button", "Сменить пароль пользователя", WS_TABSTOP | BS_AUTOCHECKBOX, 7, 81, 200,
         10},
        {IDC_CP_CRYPTO_BOX, "Button", "Сменить пароль для криптозащиты", WS_TABSTOP | BS_AUTOCHECKBOX, 7, 95,
         200, 10},
        {IDOK, "Button", "OK", ok, 110, 118, 50, 14},
        {IDCANCEL, "Button", "Отмена", button, 170, 118, 50, 14},
    };
    t.dialogs.push_back(change);

    auto pin = KeyDialog(IDD_PIN_PROMPT, "Введите PIN", 200, 70);
    pin.items = {
        {IDB_PIN_PICTURE, "Static", "", SS_BITMAP, 7, 7, 32, 32},
        {IDC_PP_GROUP, "Button", "PIN", BS_GROUPBOX, 45, 3, 148, 40},
        {IDC_PP_LABEL, "Static", "Введите PIN", 0, 52, 16, 60, 8},
        {IDC_PP_ENTRY, "Edit", "", edit | ES_PASSWORD, 115, 14, 70, 12},
        {IDOK, "Button", "OK", ok, 80, 50, 50, 14},
        {IDCANCEL, "Button", "Отмена", button, 140, 50, 50, 14},
    };
    t.dialogs.push_back(pin);
    t.bitmaps.push_back({IDB_PIN_PICTURE, 32, 32, {}});

    t.strings = {
        {1, "Пароль пользователя изменен успешно!"},
        {2, "Старый пароль не является PIN-кодом к USB-ключу."},
        {3, "Внимание, USB-ключ был извлечен из устройства."},
        {4, "Произошла ошибка при установке нового PIN-кода для USB-устройства."},
        {5, "Не могу сохранить пароль для учетной записи в USB-ключе!\r\nВозможно ключ был извлечен из "
            "устройства либо соответствующая учетная запись отсутствует на ключе.\r\nПопробовать еще раз?"},
        {6, "Введенный пароль подтвержден неверно.\r\nПовторите ввод пароля."},
        {7, "Внимание, старый пароль не является паролем пользователя.\r\nПопробуйте повторить ввод либо "
            "откажитесь от смены."},
        {9, "Произошла ошибка при смене пароля пользователя %s.\r\nВозможно недостаточно прав для смены."},
        {10, "Введенный пароль должен состоять из цифр и длиной не более 8."},
        {11, "Старый PIN-код:"},
        {12, "Новый PIN-код:"},
        {13, "Подтверждение:"},
        {14, "Внимание, был осуществлен трехкратный неверный ввод PIN-кода к USB-устройству.\r\nУстройство "
             "требует разблокировки."},
        {IDS_KEY_WRONG_PIN, "Введен неверный PIN-код.\r\nПроверьте правильность ввода PIN-кода."},
        {IDS_KEY_WRONG_PASSWORD, "Введен неверный пароль.\r\nПроверьте правильность ввода пароля."},
    };
    return t;
}();

const orn::res::Registrar g_keyRegistrar(g_keyResources);

} // namespace
