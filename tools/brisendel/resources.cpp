// The wizard's pages: one layout for the title, header and status line,
// each step's own controls between them.
#include "brisendelres.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "wizard.h"

namespace {

using orn::res::DialogTemplate;

DialogTemplate Page(UINT id, short height = 261) {
    DialogTemplate d{
        id,    "Обновление ПО \"Ортана\"", WS_CHILD | WS_CAPTION | DS_CONTROL, "MS Sans Serif", 8, 0, 0, 379,
        height};
    d.items = {
        {IDC_IBAN_TITLE, "Static", "", 0, 10, 8, 300, 12},
        {IDC_IBAN_HEADER, "Static", "", SS_BITMAP, 320, 4, 50, 30},
        {IDC_IBAN_STATUS, "Static", "", 0, 10, static_cast<short>(height - 34), 359, 28},
    };
    return d;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    DialogTemplate info = Page(IDD_IBAN_INFO);
    const char* texts[] = {
        "Уважаемый Клиент!\r\n\r\nС 4 июля 2017 года в Республике Беларусь будет осуществлен переход на "
        "международную структуру номера счета IBAN (International Bank Account Number) и новые банковские "
        "идентификационные коды банков BIC (Bank Identifier Code).",
        "(Постановление Национального банка Республики Беларусь от 27.07.2015 №440 \"О структуре номера "
        "счета\").",
        "В Республике Беларусь номера счетов IBAN имеют структуру 28 буквенно-цифровых разрядов. Ваши "
        "тринадцатизначные номера счетов автоматически перенумерованы в соответствии с международным "
        "стандартом "
        "IBAN.",
        "Ранее, с помощью запроса №193 \"Получить новые номера банковских счетов\", Вами была получена "
        "таблица "
        "соответствия ваших счетов новым счетам (28 разрядов).  С 4 июля 2017 года Банк осуществляет",
        "прием к исполнению расчетных документов с указанием новых номеров счетов IBAN плательщика и "
        "бенефициара "
        "и BIC, обслуживающих их банков Республики Беларусь.",
        "В связи с этим ПО \"Ортана\" требует комплексного обновления.\r\nДанное обновление является "
        "обязательным, и в случае выбора действия \"Отмена\" программа завершит свою работу. Для продолжения "
        "установки обновления нажмите \"Далее\"",
    };
    short y = 40;
    for (const char* text : texts) {
        info.items.push_back({0xFFFF, "Static", text, 0, 10, y, 359, 28});
        y += 30;
    }
    DialogTemplate archive = Page(IDD_IBAN_ARCHIVE);
    archive.items.insert(
        archive.items.end(),
        {{0xFFFF, "Static", "Файл обновления:", 0, 10, 50, 80, 10},
         {IDC_IBAN_ARCHIVE_PATH, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 10, 62, 330, 12},
         {IDC_IBAN_BROWSE, "Button", "...", WS_TABSTOP | BS_PUSHBUTTON, 344, 61, 25, 14}});
    DialogTemplate connection = Page(IDD_IBAN_CONNECTION);
    connection.items.insert(
        connection.items.end(),
        {{0xFFFF, "Static", "Пользователи, подключенные к системе Клиент-Банк:", 0, 10, 40, 300, 10},
         {IDC_IBAN_USERS, "SysListView32", "", WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 10,
          52, 280, 100},
         {IDC_IBAN_REFRESH, "Button", "Обновить", WS_TABSTOP | BS_PUSHBUTTON, 296, 52, 73, 24},
         {IDC_IBAN_BACKUP, "Button", "Резервное копирование", WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 296,
          80, 73, 24},
         {IDC_IBAN_WARNING, "Static",
          "ВНИМАНИЕ!!!\r\nНастоятельно рекомендуем Вам перед установкой данного обновления произвести "
          "резервное "
          "копирование базы данных (нажмите кнопку \"Резервное копирование\")",
          0, 10, 160, 359, 40}});
    DialogTemplate mapping = Page(IDD_IBAN_MAPPING);
    mapping.items.insert(
        mapping.items.end(),
        {{0xFFFF, "Static", "Таблица соответствия счетов*:", 0, 10, 40, 200, 10},
         {IDC_IBAN_MAP, "SysListView32", "", WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 10, 52,
          280, 110},
         {IDC_IBAN_REQUEST, "Button", "Сформировать запрос", WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 296,
          52, 73, 24},
         {IDC_IBAN_CONTACT, "Button", "Связаться с банком", WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 296,
          80, 73, 24},
         {IDC_IBAN_REFRESH, "Button", "Обновить", BS_PUSHBUTTON, 296, 108, 73, 24},
         {0xFFFF, "Static",
          "* Для добавления/обновления счетов в таблице соответствия Вам необходимо  последовательно "
          "выполнить "
          "следующие действия:\r\n\t1) сформировать запрос 193  типа (кнопка \"Сформировать запрос\");",
          0, 10, 168, 359, 24},
         {0xFFFF, "Static",
          "\t2) установить связь с банком для отправки запроса (кнопка \"Связаться с банком\");\r\n\t3) "
          "через "
          "небольшой промежуток времени повторно установить связь с банком для получения\r\n\t    ответа на "
          "запрос "
          "(кнопка \"Связаться с банком\")",
          0, 10, 194, 359, 32}});
    DialogTemplate install = Page(IDD_IBAN_INSTALL);
    install.items.insert(
        install.items.end(),
        {{0xFFFF, "Static",
          "Обращаем Ваше внимание на то, что установка данного обновления является обязательной, и в случае "
          "отказа "
          "от установки дальнейшее использование ПО \"Ортана\" невозможно!\r\n\r\nПроцесс установки "
          "обновления "
          "состоит из двух этапов: ",
          0, 10, 40, 359, 40},
         {0xFFFF, "Static", "1) обновление структуры базы данных;", 0, 20, 84, 200, 10},
         {IDC_IBAN_DONE, "Static", "", SS_BITMAP, 224, 82, 14, 14},
         {0xFFFF, "Static", "2) обновление ядра программы*.", 0, 20, 98, 200, 10},
         {0xFFFF, "Static", "Ход выполнения установки обновления (1-й этап):", 0, 10, 118, 300, 10},
         {IDC_IBAN_PERCENT, "Static", "0%", 0, 330, 118, 39, 10},
         {IDC_IBAN_PROGRESS, "msctls_progress32", "", 0, 10, 130, 359, 12},
         {IDC_IBAN_STAGE, "Static", "Ожидание начала установки обновления...", 0, 10, 146, 280, 10},
         {IDC_IBAN_ELAPSED, "Static", "", 0, 300, 146, 69, 10},
         {0xFFFF, "Static",
          "* после успешного выполнения первого этапа установщик завершит работу программы и приступит к "
          "обновлению ядра программы. ",
          0, 10, 170, 359, 20}});
    t.dialogs = {info, archive, connection, mapping, install};
    t.strings = {
        {1, "Вы действительно хотите отменить обновление?\r\nОтказ от обновление не позволит корректно "
            "отправлять и "
            "принимать сообщения из банка"},
        {2, "В данный момент к системе подключено %d пользователя(ей).\r\nУбедитесь что все пользователи "
            "отключены "
            "от системы и повторите попытку.\r\n\r\nПовторить?"},
    };
    return t;
}();

const orn::res::Registrar g_registrar(g_resources);

} // namespace

HINSTANCE BrisendelModule() {
    return orn::res::ModuleOfTable(&g_resources);
}
