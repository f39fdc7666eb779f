#include "resources.h"

#include "platform/win/afx.h"
#include "platform/win/controls/controls.h"
#include "platform/win/resources/resources.h"

namespace {

const orn::res::Table& Table() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        orn::res::DialogTemplate d;
        d.id = kOptionsDialog;
        d.caption = "Параметры криптозащиты";
        d.style = DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
        d.cx = 345;
        d.cy = 262;
        const DWORD button = WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP;
        const DWORD edit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
        const DWORD check = WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP;
        d.items = {
            {0xFFFF, "Static", "", WS_VISIBLE | SS_BITMAP, 4, 4, 32, 32},
            {0xFFFF, "Static", "Настройка параметров криптозащиты от Авест модуля сопряжения Vespiran.",
             WS_VISIBLE, 40, 8, 240, 20},
            {kExportCert, "Button", "Экспорт сертификата в файл", button, 4, 36, 136, 14},
            {kGenerateRequest, "Button", "Генерация запроса на сертификат в файл", button, 144, 36, 196, 14},
            {kImportRequest, "Button", "Импорт запроса на сертификат", button, 4, 52, 136, 14},
            {kImportCert, "Button", "Импорт сертификата из файла", button, 144, 52, 196, 14},
            {kUsbKey, "Button", "Параметры USB-ключа", button, 4, 68, 136, 14},
            {0xFFFF, "Static", "Сохранить локально?", WS_VISIBLE, 200, 86, 80, 8},
            {0xFFFF, "Static", "Лог-файл:", WS_VISIBLE, 4, 96, 200, 8},
            {kLogFile, "Edit", "", edit, 4, 106, 236, 12},
            {kBrowseLog, "Button", "...", button, 242, 106, 16, 12},
            {kLocalLog, "Button", "", check, 264, 106, 12, 12},
            {0xFFFF, "Static", "Папка для сохранения запросов на сертификат:", WS_VISIBLE, 4, 122, 200, 8},
            {kReqFolder, "Edit", "", edit, 4, 132, 236, 12},
            {kBrowseReq, "Button", "...", button, 242, 132, 16, 12},
            {kLocalReq, "Button", "", check, 264, 132, 12, 12},
            {0xFFFF, "Static", "Папка для сохранения сертификатов:", WS_VISIBLE, 4, 148, 200, 8},
            {kCertFolder, "Edit", "", edit, 4, 158, 236, 12},
            {kBrowseCert, "Button", "...", button, 242, 158, 16, 12},
            {kLocalCert, "Button", "", check, 264, 158, 12, 12},
            {0xFFFF, "Static", "Центр сертификации:", WS_VISIBLE, 4, 176, 80, 8},
            {kCa, "ComboBox", "", WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP | WS_VSCROLL, 90, 174,
             150, 60},
            {kLocalCa, "Button", "", check, 264, 174, 12, 12},
            {0xFFFF, "Static", "Путь к каталогу установки криптозащиты Авест", WS_VISIBLE, 4, 190, 200, 8},
            {kCryptoPath, "Edit", "", edit, 4, 200, 236, 12},
            {kBrowsePath, "Button", "...", button, 242, 200, 16, 12},
            {kLocalPath, "Button", "", check, 264, 200, 12, 12},
            {0xFFFF, "Static", "Автоматическое подключение: ID открытого ключа", WS_VISIBLE, 4, 216, 200, 8},
            {kKeyId, "Edit", "", edit, 4, 226, 200, 12},
            {kCurrentKey, "Button", "Текущий", button, 206, 226, 52, 12},
            {kLocalLogin, "Button", "", check, 264, 226, 12, 12},
            {IDOK, "Button", "OK", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 232, 241, 50, 14},
            {IDCANCEL, "Button", "Отмена", button, 288, 241, 50, 14},
        };
        t.dialogs.push_back(d);
        orn::res::DialogTemplate password;
        password.id = kKeyPasswordDialog;
        password.caption = "Пароль ключа";
        password.style = DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
        password.cx = 250;
        password.cy = 84;
        password.items = {
            {kKeyPasswordText, "Static", "", WS_VISIBLE, 8, 8, 234, 32},
            {kKeyPasswordEdit, "Edit", "", edit | ES_PASSWORD, 8, 44, 234, 12},
            {IDOK, "Button", "OK", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 136, 64, 50, 14},
            {IDCANCEL, "Button", "Отмена", button, 192, 64, 50, 14},
        };
        t.dialogs.push_back(password);
        t.strings = {
            {1000, "Полный путь лог-файлу, для сохранения информация об ошибках."},
            {1002, "Папка должна существовать."},
            {1003, "Папка должна существовать."},
            {1004, "Импорт запроса на сертификат в хранилище."},
            {1005, "Экспорт сертификата из хранилища в файл."},
            {1006, "Импорт сертифката из файла в хранилище."},
            {1007, "Генерация запроса на сертификат и запись его в файл."},
            {1008, "Необходимо заполнить поле \"Лог-файл\"."},
            {1009, "Необходимо задать папку для сохранения запросов на сертификат."},
            {1010, "Необходимо задать папку для сохранения сертификатов."},
            {1011, "Путь '%s' не создан. Создать дерево каталогов?"},
            {1012, "Ошибка создания дерева каталогов '%s'.\r\nПроверьте правильность задания каталогов либо "
                   "возможность создания папок в устройстве."},
        };
        orn::res::Image picture;
        picture.id = kOptionsBitmap;
        picture.width = 32;
        picture.height = 32;
        // A key on a blue field.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                bool ring = (x - 10) * (x - 10) + (y - 16) * (y - 16) <= 36 &&
                            (x - 10) * (x - 10) + (y - 16) * (y - 16) >= 9;
                bool shaft = y >= 15 && y <= 17 && x >= 16 && x <= 28;
                bool teeth = (x == 24 || x == 27) && y >= 17 && y <= 21;
                picture.pixels.push_back(ring || shaft || teeth ? RGB(230, 190, 40) : RGB(30, 70, 150));
            }
        t.bitmaps.push_back(picture);
        return t;
    }();
    return table;
}

const orn::res::Registrar g_registrar(Table(), orn::res::Kind::Extension);

} // namespace

HINSTANCE ServiceModule() {
    return orn::res::ModuleOfTable(&Table());
}

CString LoadServiceString(UINT id) {
    const char* text = orn::res::FindStringIn(ServiceModule(), id);
    return text ? CString(text) : CString();
}
