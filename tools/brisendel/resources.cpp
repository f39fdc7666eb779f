// The wizard's pages: one layout for the title, header and status line,
// each step's own controls between them.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "brisendelres.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "wizard.h"

namespace {

using orn::res::DialogTemplate;
using orn::res::Image;

// The wizard's pictures, drawn here in a few flat shapes.
class Picture {
public:
    Picture(UINT id, int w, int h, COLORREF ground)
        : m_image{id, w, h, std::vector<COLORREF>(w * h, ground)} {}
    Picture& Box(int l, int t, int r, int b, COLORREF c) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                Put(x, y, c);
        return *this;
    }
    Picture& Frame(int l, int t, int r, int b, COLORREF c) {
        Box(l, t, r, t + 1, c).Box(l, b - 1, r, b, c);
        return Box(l, t, l + 1, b, c).Box(r - 1, t, r, b, c);
    }
    // A ring (inner > 0) or a disc between the radii around (cx, cy).
    Picture& Ring(int cx, int cy, int outer, int inner, COLORREF c) {
        for (int y = cy - outer; y <= cy + outer; ++y)
            for (int x = cx - outer; x <= cx + outer; ++x) {
                const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (d <= outer * outer && d >= inner * inner) Put(x, y, c);
            }
        return *this;
    }
    // A stroke of the given width from (x0, y0) to (x1, y1).
    Picture& Line(int x0, int y0, int x1, int y1, int width, COLORREF c) {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            const int x = x0 + (x1 - x0) * i / std::max(steps, 1),
                      y = y0 + (y1 - y0) * i / std::max(steps, 1);
            Box(x - width / 2, y - width / 2, x - width / 2 + width, y - width / 2 + width, c);
        }
        return *this;
    }
    Image Done() const { return m_image; }

private:
    void Put(int x, int y, COLORREF c) {
        if (x >= 0 && y >= 0 && x < m_image.width && y < m_image.height)
            m_image.pixels[y * m_image.width + x] = c;
    }
    Image m_image;
};

constexpr COLORREF kArtWhite = RGB(255, 255, 255), kArtNavy = RGB(0, 0, 128), kArtGreen = RGB(0, 128, 0),
                   kArtGrey = RGB(128, 128, 128), kArtYellow = RGB(240, 200, 60), kArtSky = RGB(70, 130, 200),
                   kArtMask = orn::res::kIconMask;

// Header pictures of the five steps, 48 by 48 on white (the page turns white into its face colour).
std::vector<Image> Bitmaps() {
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    return {
        // Step 1: information, a navy "i" in a ring.
        Picture(134, 48, 48, kArtWhite)
            .Ring(24, 24, 20, 16, kArtNavy)
            .Box(22, 13, 27, 18, kArtNavy)
            .Box(22, 21, 27, 36, kArtNavy)
            .Done(),
        // Step 2: the update archive, a box with its strap.
        Picture(136, 48, 48, kArtWhite)
            .Box(8, 14, 40, 40, kArtYellow)
            .Frame(8, 14, 40, 40, kArtGrey)
            .Box(6, 8, 42, 15, kArtYellow)
            .Frame(6, 8, 42, 15, kArtGrey)
            .Box(21, 8, 27, 40, kArtSky)
            .Done(),
        // Step 3: the connection, two screens joined by a cable.
        Picture(140, 48, 48, kArtWhite)
            .Frame(2, 8, 20, 24, kArtGrey)
            .Box(4, 10, 18, 22, kArtSky)
            .Frame(28, 8, 46, 24, kArtGrey)
            .Box(30, 10, 44, 22, kArtSky)
            .Line(11, 24, 11, 34, 2, kArtGrey)
            .Line(37, 24, 37, 34, 2, kArtGrey)
            .Line(11, 34, 37, 34, 2, kArtGrey)
            .Done(),
        // Step 4: the table of accounts, a grid with a header row.
        Picture(144, 48, 48, kArtWhite)
            .Box(6, 8, 42, 14, kArtNavy)
            .Frame(6, 8, 42, 40, kArtGrey)
            .Line(6, 22, 41, 22, 1, kArtGrey)
            .Line(6, 31, 41, 31, 1, kArtGrey)
            .Line(24, 8, 24, 39, 1, kArtGrey)
            .Done(),
        // Step 5: the installation, a green arrow down onto a bar.
        Picture(145, 48, 48, kArtWhite)
            .Box(20, 6, 28, 26, kArtGreen)
            .Line(12, 24, 24, 36, 3, kArtGreen)
            .Line(36, 24, 24, 36, 3, kArtGreen)
            .Box(8, 40, 40, 44, kArtGrey)
            .Done(),
        // The browse button of step 2: a folder.
        Picture(139, 16, 16, face)
            .Box(1, 4, 7, 6, kArtYellow)
            .Box(1, 6, 15, 14, kArtYellow)
            .Frame(1, 6, 15, 14, kArtGrey)
            .Done(),
        // Step 5's mark of a finished stage: a green tick.
        Picture(147, 16, 16, kArtWhite)
            .Line(3, 8, 6, 11, 2, kArtGreen)
            .Line(6, 11, 12, 4, 2, kArtGreen)
            .Done(),
    };
}

// The 24 by 24 icons of the owner-drawn buttons.
std::vector<Image> Icons() {
    return {
        // "Обновить": a green ring with its arrow head.
        Picture(141, 24, 24, kArtMask)
            .Ring(12, 12, 9, 6, kArtGreen)
            .Box(12, 2, 22, 7, kArtMask)
            .Line(14, 1, 18, 5, 2, kArtGreen)
            .Line(18, 5, 14, 9, 2, kArtGreen)
            .Done(),
        // "Связаться с банком": two screens and a cable.
        Picture(142, 24, 24, kArtMask)
            .Frame(1, 3, 10, 11, kArtGrey)
            .Box(2, 4, 9, 10, kArtSky)
            .Frame(14, 3, 23, 11, kArtGrey)
            .Box(15, 4, 22, 10, kArtSky)
            .Line(5, 11, 5, 17, 1, kArtGrey)
            .Line(18, 11, 18, 17, 1, kArtGrey)
            .Line(5, 17, 18, 17, 1, kArtGrey)
            .Done(),
        // "Сформировать запрос": a page with lines.
        Picture(143, 24, 24, kArtMask)
            .Box(5, 2, 19, 22, kArtWhite)
            .Frame(5, 2, 19, 22, kArtGrey)
            .Line(8, 7, 16, 7, 1, kArtNavy)
            .Line(8, 11, 16, 11, 1, kArtNavy)
            .Line(8, 15, 14, 15, 1, kArtNavy)
            .Done(),
        // "Резервное копирование": a disk.
        Picture(149, 24, 24, kArtMask)
            .Box(3, 3, 21, 21, kArtNavy)
            .Box(7, 3, 17, 10, kArtWhite)
            .Box(13, 4, 16, 9, kArtNavy)
            .Box(6, 14, 18, 21, kArtGrey)
            .Done(),
    };
}

DialogTemplate Page(UINT id, short height = 261) {
    DialogTemplate d{
        id,    "Обновление ПО \"Ортана\"", WS_CHILD | WS_CAPTION | DS_CONTROL, "MS Sans Serif", 8, 0, 0, 379,
        height};
    d.items = {
        {IDC_IBAN_TITLE, "Static", "", 0, 10, 8, 300, 12},
        {IDC_IBAN_HEADER, "Static", "", SS_BITMAP | SS_CENTERIMAGE, 320, 4, 50, 30},
        {IDC_IBAN_STATUS, "Static", "", 0, 10, static_cast<short>(height - 34), 359, 28},
    };
    return d;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    DialogTemplate info = Page(IDD_IBAN_INFO);
    // Each paragraph in one label, however many lines it takes.
    const std::pair<const char*, short> texts[] = {
        {"Уважаемый Клиент!\r\n\r\nС 4 июля 2017 года в Республике Беларусь будет осуществлен переход на "
         "международную структуру номера счета IBAN (International Bank Account Number) и новые банковские "
         "идентификационные коды банков BIC (Bank Identifier Code).",
         1},
        {"(Постановление Национального банка Республики Беларусь от 27.07.2015 №440 \"О структуре номера "
         "счета\").",
         1},
        {"В Республике Беларусь номера счетов IBAN имеют структуру 28 буквенно-цифровых разрядов. Ваши "
         "тринадцатизначные номера счетов автоматически перенумерованы в соответствии с международным "
         "стандартом IBAN.",
         1},
        {"Ранее, с помощью запроса №193 \"Получить новые номера банковских счетов\", Вами была получена "
         "таблица соответствия ваших счетов новым счетам (28 разрядов).  С 4 июля 2017 года Банк осуществляет "
         "прием к исполнению расчетных документов с указанием новых номеров счетов IBAN плательщика и "
         "бенефициара и BIC, обслуживающих их банков Республики Беларусь.",
         2},
        // Cancel leaves the wizard and the program goes on without the upgrade.
        {"В связи с этим ПО \"Ортана\" требует комплексного обновления.\r\nДанное обновление является "
         "обязательным: без него программа не сможет корректно отправлять и принимать сообщения из банка. Для "
         "продолжения установки обновления нажмите \"Далее\"",
         1},
    };
    short y = 40;
    for (const auto& [text, slots] : texts) {
        info.items.push_back({0xFFFF, "Static", text, 0, 10, y, 359, static_cast<short>(30 * slots - 2)});
        y += static_cast<short>(30 * slots);
    }
    DialogTemplate archive = Page(IDD_IBAN_ARCHIVE);
    archive.items.insert(
        archive.items.end(),
        {{0xFFFF, "Static", "Файл обновления:", 0, 10, 50, 80, 10},
         {IDC_IBAN_ARCHIVE_PATH, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 10, 62, 330, 12},
         {IDC_IBAN_BROWSE, "Button", "...", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, 344, 61, 25, 14}});
    DialogTemplate connection = Page(IDD_IBAN_CONNECTION);
    connection.items.insert(
        connection.items.end(),
        {{0xFFFF, "Static", "Пользователи, подключенные к системе Клиент-Банк:", 0, 10, 40, 300, 10},
         {IDC_IBAN_USERS, "SysListView32", "", WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 10,
          52, 280, 100},
         {IDC_IBAN_REFRESH, "Button", "Обновить", WS_TABSTOP | BS_OWNERDRAW, 296, 52, 73, 24},
         {IDC_IBAN_BACKUP, "Button", "Резервное копирование", WS_TABSTOP | BS_OWNERDRAW | BS_MULTILINE, 296,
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
         {IDC_IBAN_REQUEST, "Button", "Сформировать запрос", WS_TABSTOP | BS_OWNERDRAW | BS_MULTILINE, 296,
          52, 73, 24},
         {IDC_IBAN_CONTACT, "Button", "Связаться с банком", WS_TABSTOP | BS_OWNERDRAW | BS_MULTILINE, 296, 80,
          73, 24},
         {IDC_IBAN_REFRESH, "Button", "Обновить", BS_OWNERDRAW, 296, 108, 73, 24},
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
    t.bitmaps = Bitmaps();
    t.icons = Icons();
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
