// The acquiring application for points of sale: the working-hours table and
// its texts, the check rule by rule with the control it names, and the
// application as a user works with it from the journal: chosen through New
// with the plug-in loaded by name, typed with its two tables, stored, found,
// opened again with the tables read back, and copied.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../brellischeck.h"
#include "../worktime.h"
#include "core/ostrevan/bankdict.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "plugins/requests/tests/datekeystest.h"
#include "plugins/requests/tests/querytesthelp.h"
#include "sessionstart.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;

std::string Param(const sQuery& q, const char* name) {
    for (const sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) return p.Value.GetString();
    return std::string();
}

void SetValue(sQuery& q, const char* name, const char* value) {
    for (sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) p.Value = value;
}

std::string U8(const CString& text) {
    return Cp1251ToUtf8(text.GetString());
}

TEST(BrellisWorkTime, TextsReadBackAndTheCheckNamesTheFirstIncompleteDay) {
    // Monday 09:00 to 18:00, Saturday 10:00 to 20:00.
    std::vector<brellis::sWorkDay> days(brellis::kWeekDays);
    days[1] = {"0900", "1800"};
    days[6] = {"1000", "2000"};
    const CString text = brellis::WorkTimeToText(days);
    EXPECT_EQ(CString("Time2=09:00~Time3=18:00~Time12=10:00~Time13=20:00~"), text);
    std::vector<brellis::sWorkDay> back;
    EXPECT_TRUE(brellis::WorkTimeFromText(text, back));
    ASSERT_EQ(7u, back.size());
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(days[d].Start, back[d].Start) << d;
        EXPECT_EQ(days[d].End, back[d].End) << d;
    }
    // An end without its start stays the end of its own day.
    EXPECT_TRUE(brellis::WorkTimeFromText("Time3=18:00~", back));
    EXPECT_EQ(CString(""), back[1].Start);
    EXPECT_EQ(CString("1800"), back[1].End);

    const struct {
        const char* text;
        const char* refusal;
    } cases[] = {
        {"", ""},
        {"Time2=09:00~Time3=18:00~", ""},
        {"Time2=09:00~", "Не заполнено окончание часов работы в понедельник"},
        {"Time1=18:00~", "Не заполнено начало часов работы в воскресенье"},
        {"Time4=09:00~Time5=18:00~Time6=09:00~Time11=17:00~", "Не заполнено окончание часов работы в среду"},
        {"Time12=10:00~", "Не заполнено окончание часов работы в субботу"},
        {"Time7=18:00~", "Не заполнено начало часов работы в среду"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U8(c.refusal), U8(brellis::CheckWorkTime(c.text))) << c.text;

    const struct {
        const char* value;
        const char* message;
    } cells[] = {
        {"", ""},
        {"2460", ""},
        {"0000", ""},
        {"2500", "Часы должны быть в диапазоне от 0 до 24, а минуты от 0 до 60."},
        {"1261", "Часы должны быть в диапазоне от 0 до 24, а минуты от 0 до 60."},
        {"1 30", "Время не должно содержать пробелов."},
        {"12", "Время не должно содержать пробелов."},
    };
    for (const auto& c : cells)
        EXPECT_EQ(U8(c.message), U8(brellis::ValidateTimeCell(c.value))) << c.value;
}

class Brellis : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        CBankDict::InitDictionary(MainConnection);
        InstallIbanSetup();
        ui.onMessage([this](const test::MessageRecord&) { return IDOK; });
    }
    // An application that passes.
    sQuery Valid() {
        sQuery q;
        q.QueryType = brellis::kQueryType;
        q.SetParams(requests::TypeParams(brellis::kQueryType));
        const struct {
            const char* name;
            const char* value;
        } values[] = {
            {"Version", "1"},
            {"Date", "01.02.2026"},
            {"FirmName", "Кафе"},
            {"FirmPhone", "+375 172000001"},
            {"FirmAddress", "Минск"},
            {"ClientAddress", "Минск, 1"},
            {"ClientPhone", "+375 172000002"},
            {"RegCertificate", "123"},
            {"ConnFace", "Сидоров"},
            {"ConnPhone", "+375 172000003"},
            {"FirmAge", "5"},
            {"WorkingYears", "3"},
            {"TrPointsCount", "1"},
            {"ActivityType", "2"},
            {"Product", "обеды"},
            {"ExpectedValue", "1000.00"},
            {"MarvoPercent", "50.00"},
            {"BelBanksPercent", "40.00"},
            {"ForeignPercent", "10.00"},
            {"NumFounders", "1"},
            {"FIOOsn", "Иванов"},
            {"PostOsn", "учредитель"},
            {"PaspOsn", "MP1"},
            {"AddrOsn", "Минск, 2"},
            {"FIODir", "Петров"},
            {"PostDir", "директор"},
            {"PaspDir", "MP2"},
            {"AddrDir", "Минск, 3"},
            {"OrgOnCheck", "КАФЕ"},
            {"AddrOnCheck", "МИНСК"},
            {"PhoneOnCheck", "+375 172000001"},
            {"IsOwnPlace", "0"},
            {"WorkersCount", "4"},
            {"SumSquare", "60"},
            {"_TableWorkTime", "Time2=09:00~Time3=18:00~"},
            {"IsOtherTrPoints", "0"},
            {"Balance", "100.00"},
            {"AvgBuyers", "20"},
            {"YearValue", "12000.00"},
            {"IsOwnEquipment", "3"},
            {"EquipOwnPrint", "[ X ]"},
            {"EquipTheirPrint", "[ X ]"},
        };
        for (const auto& v : values)
            SetValue(q, v.name, v.value);
        return q;
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += U8(m.text) + "\n";
        return all;
    }
};

TEST_F(Brellis, TheCheckRefusesRuleByRuleAndNamesTheControl) {
    const char* const notSet = "не задан либо выбрано некорректное значение.";
    const struct {
        std::vector<std::pair<const char*, const char*>> change;
        const char* message; // the refusal's beginning
        int control;
    } cases[] = {
        {{{"Date", ""}}, "Параметр \"Дата\" (Date) ", 1003},
        {{{"FirmPhone", ""}}, "Параметр \"Телефон ОТС\" (FirmPhone) ", 1009},
        {{{"ClientAddress", ""}}, "Параметр \"Юридический адрес\" (ClientAddress) ", 1005},
        {{{"TrPointsCount", ""}}, "Параметр \"Кол-во торговых точек\" (TrPointsCount) ", 1021},
        {{{"ActivityType", "0"}}, "Параметр \"Вид деятельности\" (ActivityType) ", 1103},
        {{{"ExpectedValue", "0.00"}}, "Параметр \"Предполагаемый оборот по одному терминалу в месяц\"", 1027},
        {{{"ForeignPercent", "0.00"}},
         "Параметр \"Предполагаемая доля в оборотах карточек иностранных",
         1030},
        {{{"NumFounders", ""}}, "Параметр \"Количество учредителей\" (NumFounders) ", 1032},
        {{{"NumFounders", "2"}},
         "При выбранном количестве учредителей (2), должна быть указана информация об остальных "
         "лицах.\nКнопка "
         "\"Информация об учредителях ОТС\".\n\nПараметры:\n    \"Учредители - физические лица\" "
         "(FacesInfoPhys)\n"
         "    \"Учредители - юридические лица\" (FacesInfoUr)",
         1096},
        {{{"PostOsn", ""}}, "Параметр \"Должность (основной учредитель)\" (PostOsn) ", 1100},
        {{{"AddrDir", ""}}, "Параметр \"Адрес (руководитель)\" (AddrDir) ", 1100},
        {{{"PhoneOnCheck", ""}}, "Параметр \"Телефон (на чеке)\" (PhoneOnCheck) ", 1064},
        {{{"IsOwnPlace", "-1"}}, "Параметр \"Помещение\" (IsOwnPlace) ", 1079},
        {{{"SumSquare", ""}}, "Параметр \"Общая площадь (м. кв.)\" (SumSquare) ", 1069},
        {{{"_TableWorkTime", "Time2=09:00~"}}, "Не заполнено окончание часов работы в понедельник", 1101},
        {{{"IsOtherTrPoints", "-1"}}, "Параметр \"Есть ли другие торговые точки\" (IsOtherTrPoints) ", 1106},
        {{{"IsOtherTrPoints", "1"}}, "Параметр \"Другие торговые точки\" (OtherTrPoints) ", 1082},
        {{{"AvgBuyers", "0"}}, "Параметр \"Среднедневное количество покупателей\" (AvgBuyers) ", 1087},
        {{{"YearValue", "0.00"}}, "Параметр \"Годовой оборот\" (YearValue) ", 1088},
        // Amounts, shares and turnovers below zero are refused as zero is.
        {{{"ExpectedValue", "-1000.00"}}, "Параметр \"Предполагаемый оборот по одному терминалу в месяц\"", 1027},
        {{{"MarvoPercent", "-50.00"}}, "Параметр \"Предполагаемая доля", 1028},
        {{{"Balance", "-100.00"}}, "Параметр \"", 1086},
        {{{"YearValue", "-12000.00"}}, "Параметр \"Годовой оборот\" (YearValue) ", 1088},
        {{{"YearValue", "-0.01"}}, "Параметр \"Годовой оборот\" (YearValue) ", 1088},
        // The first fault in the order wins.
        {{{"Product", ""}, {"FirmName", ""}},
         "Параметр \"Фирменное (торговое) наименование\" (FirmName) ",
         1006},
    };
    for (const auto& c : cases) {
        sQuery q = Valid();
        for (const auto& [name, value] : c.change)
            SetValue(q, name, value);
        ui.clearMessages();
        int control = -1;
        EXPECT_EQ(-11, brellis::CheckQueryInternal(&q, nullptr, &control)) << U8(c.message);
        ASSERT_EQ(1u, ui.messages().size()) << U8(c.message) << "\n" << Messages();
        const std::string text = U8(ui.messages()[0].text);
        EXPECT_EQ(0u, text.find(U8(c.message))) << text;
        if (std::string(U8(c.message)).rfind(U8("Параметр"), 0) == 0) {
            EXPECT_NE(std::string::npos, text.find(U8(notSet)));
        }
        EXPECT_EQ(CString("Проверка параметров"), ui.messages()[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), ui.messages()[0].icon());
        EXPECT_EQ(c.control, control) << text;
        EXPECT_EQ("3", Param(q, "Version"));
        EXPECT_EQ("3", Param(q, "IsOwnEquipment")) << "emptied only when the check passes";
    }
}

TEST_F(Brellis, APassingCheckEmptiesTheEquipmentValues) {
    const struct {
        std::vector<std::pair<const char*, const char*>> change;
    } cases[] = {
        {{}},
        {{{"NumFounders", "2"}, {"FacesInfoUr", "ООО Учредитель, 100000001, 50%"}}},
        {{{"IsOtherTrPoints", "1"}, {"OtherTrPoints", "ул. Ленина, 5"}}},
        {{{"AvgBuyers", "00"}, {"ExpectedValue", "0.01"}, {"FIOBuh", ""}, {"_TableWorkTime", ""}}},
    };
    for (const auto& c : cases) {
        sQuery q = Valid();
        for (const auto& [name, value] : c.change)
            SetValue(q, name, value);
        int control = -1;
        EXPECT_EQ(1, brellis::CheckQueryInternal(&q, nullptr, &control)) << Messages();
        EXPECT_EQ(-1, control);
        EXPECT_EQ("3", Param(q, "Version"));
        for (const char* name : {"IsOwnEquipment", "EquipOwnPrint", "EquipTheirPrint"})
            EXPECT_EQ("", Param(q, name)) << name;
    }
    EXPECT_TRUE(ui.messages().empty()) << Messages();
    // A query without a version passes and gets none.
    sQuery q = Valid();
    q.InputParams.erase(std::remove_if(q.InputParams.begin(), q.InputParams.end(),
                                       [](const sInputParam& p) { return !std::strcmp(p.Name, "Version"); }),
                        q.InputParams.end());
    int control = -1;
    EXPECT_EQ(1, brellis::CheckQueryInternal(&q, nullptr, &control));
    EXPECT_EQ("", Param(q, "Version"));
}

// Types a row of the key persons: full name, position, passport, address.
void TypePerson(CGXGridCore& grid, ROWCOL row, const char* fio, const char* post, const char* pasp,
                const char* addr) {
    gx::input::Click(grid, row, 1);
    for (const char* text : {fio, post, pasp, addr}) {
        gx::input::Keys(text);
        gx::input::Press(VK_RETURN);
    }
}

std::string GridCell(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
    return grid.GetValueRowCol(row, col).GetString();
}

// The form scrolled, as the user scrolls it, until the control shows.
void Reveal(test::Dialog& d, int id) {
    HWND control = d.item(id);
    if (auto* form = dynamic_cast<CFormView*>(CWnd::FromHandle(::GetParent(control))))
        form->ScrollChildIntoView(control, 7);
    d.pump();
}

void Type(test::Dialog& d, int id, const char* text) {
    Reveal(d, id);
    d.type(id, text);
}

// An amount field keeps "0.00": its text is selected and typed over.
void Retype(test::Dialog& d, int id, const char* text) {
    Reveal(d, id);
    d.retype(id, text);
}

void Tick(test::Dialog& d, int id) {
    Reveal(d, id);
    d.check(id);
}

CGXGridCore& Grid(test::Dialog& d, int id) {
    return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(id)));
}

TEST_F(Brellis, AnApplicationIsTypedStoredFoundOpenedAndCopied) {
    Open(brellis::kQueryType);
    ASSERT_EQ(0u, view()->GetRowCount());
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    std::vector<std::string> refusals;
    ui.onDialog(130, [&](test::Dialog& d) {
        // A new application: one founder, no premises or other points chosen.
        EXPECT_EQ(U8("Заявление на эквайринг (ОТС) - добавление"), U8(d.caption()));
        EXPECT_EQ(CString("1"), d.text(1032));
        EXPECT_EQ(0, d.checked(1079));
        EXPECT_EQ(0, d.checked(1080));
        EXPECT_EQ(0, d.checked(1106));
        EXPECT_FALSE(d.isEnabled(1082));
        EXPECT_EQ(U8("ООО \"Демо\""), U8(d.text(1002)));
        EXPECT_EQ(CString("DEMOBY2X"), d.text(1015));
        EXPECT_EQ(CString("190000020"), d.text(1004));
        EXPECT_FALSE(d.text(1003).IsEmpty());

        Type(d, 1006, "Кафе Уют");
        Type(d, 1009, "172000001");
        Type(d, 1007, "Минск, ул. Центральная, 1");
        Type(d, 1008, "172000002");
        Type(d, 1031, "12345");
        Type(d, 1017, "Сидоров С. С.");
        Type(d, 1018, "172000003");
        Type(d, 1019, "5");
        Type(d, 1020, "3");
        Type(d, 1021, "1");
        Tick(d, 1104);
        Tick(d, 1111);
        Type(d, 1023, "обеды");
        Retype(d, 1027, "1000");
        Retype(d, 1028, "50");
        Retype(d, 1029, "40");
        Retype(d, 1030, "10");
        CGXGridCore& faces = Grid(d, 1100);
        TypePerson(faces, 1, "Иванов И. И.", "учредитель", "MP1234567", "Минск, 2");
        // The founder is also the director; the chief accountant's row is typed after.
        Reveal(d, 1102);
        d.click(1102);
        EXPECT_EQ(U8("Иванов И. И."), U8(faces.GetValueRowCol(2, 1)));
        EXPECT_EQ(U8("учредитель"), U8(faces.GetValueRowCol(2, 2)));
        TypePerson(faces, 3, "Петрова А. А.", "гл. бухгалтер", "MP7654321", "Минск, 4");
        // Enter in the accountant's address went round to the founder's name.
        ROWCOL row = 0, col = 0;
        faces.GetCurrentCell(row, col);
        EXPECT_EQ(1u, row);
        EXPECT_EQ(1u, col);
        Type(d, 1062, "КАФЕ УЮТ");
        Type(d, 1063, "МИНСК");
        Type(d, 1064, "172000001");
        Tick(d, 1080);
        Type(d, 1067, "4");
        Type(d, 1069, "60");
        Tick(d, 1071);
        // Working hours: Monday 09:00 to 18:00, Saturday from 10:00 only at first.
        CGXGridCore& hours = Grid(d, 1101);
        gx::input::Click(hours, 2, 1);
        gx::input::Keys("0900");
        gx::input::Press(VK_RETURN);
        gx::input::Keys("1800");
        gx::input::Press(VK_RETURN);
        gx::input::Click(hours, 7, 1);
        gx::input::Keys("1000");
        gx::input::Press(VK_RETURN);
        Tick(d, 1106);
        EXPECT_TRUE(d.isEnabled(1082));
        Type(d, 1082, "ул. Ленина, 5");
        Tick(d, 1107);
        EXPECT_FALSE(d.isEnabled(1082));
        EXPECT_EQ(CString(""), d.text(1082));
        Retype(d, 1086, "100");
        Type(d, 1087, "20");
        Retype(d, 1088, "12000");

        // Refused: Saturday has no end; the focus goes to the hours.
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        refusals.push_back(U8(ui.messages()[0].text));
        EXPECT_EQ(d.item(1101), ::GetFocus());
        ui.clearMessages();
        gx::input::Click(hours, 7, 2);
        gx::input::Press(VK_HOME);
        gx::input::Keys("2000");
        gx::input::Press(VK_RETURN);
        // Ctrl+Enter in a field stores.
        Reveal(d, 1088);
        d.focus(1088);
        d.press(VK_RETURN, test::Ctrl);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(1u, refusals.size());
    EXPECT_EQ(U8("Не заполнено окончание часов работы в субботу"), refusals[0]);
    // The appendix warning came before storing.
    ASSERT_EQ(1u, ui.messages().size()) << Messages();
    EXPECT_EQ(CString("Печать приложений"), ui.messages()[0].caption);
    EXPECT_EQ(0,
              ui.messages()[0].text.Find("Внимание! В случае отсутствия заключенного договора эквайринга"));

    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(260, stored.type());
    EXPECT_EQ(16, stored.status());
    const struct {
        const char* name;
        const char* value;
    } expected[] = {
        {"Version", "3"},
        {"FirmName", "Кафе Уют"},
        {"FirmPhone", "+375 172000001"},
        {"ActivityType", "66"},
        {"ActivityTypePrint", "Предприятие общественного питания, АЗС"},
        {"ExpectedValue", "1000.00"},
        {"NumFounders", "1"},
        {"FIOOsn", "Иванов И. И."},
        {"PostDir", "учредитель"},
        {"PaspDir", "MP1234567"},
        {"AddrBuh", "Минск, 4"},
        {"IsOwnPlace", "1"},
        {"PlaceOwnPrint", "[ X ]"},
        {"PlaceRentPrint", "[  ]"},
        {"StorePrint", "[ X ]"},
        {"IsOtherTrPoints", "0"},
        {"OtherTrPoints", ""},
        {"OtherPointsPrint0", "[ X ]"},
        {"_TableWorkTime", "Time2=09:00~Time3=18:00~Time12=10:00~Time13=20:00~"},
        {"ClientName", "ООО \"Демо\""},
        {"MFO", "DEMOBY2X"},
        {"EquipOwnPrint", ""},
    };
    for (const auto& e : expected)
        EXPECT_EQ(U8(e.value), U8(stored.param(e.name).c_str())) << e.name;

    // Found in the journal.
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));

    // Opened again: the tables read back as typed; the address of the
    // accountant is changed and Enter in a field moves on without storing.
    ui.clearMessages();
    ui.onDialog(130, [&](test::Dialog& d) {
        EXPECT_EQ(U8("Заявление на эквайринг (ОТС) - редактирование"), U8(d.caption()));
        CGXGridCore& faces = Grid(d, 1100);
        const char* const rows[3][4] = {{"Иванов И. И.", "учредитель", "MP1234567", "Минск, 2"},
                                        {"Иванов И. И.", "учредитель", "MP1234567", "Минск, 2"},
                                        {"Петрова А. А.", "гл. бухгалтер", "MP7654321", "Минск, 4"}};
        for (ROWCOL r = 1; r <= 3; ++r)
            for (ROWCOL c = 1; c <= 4; ++c)
                EXPECT_EQ(U8(rows[r - 1][c - 1]), U8(faces.GetValueRowCol(r, c).GetString())) << r << c;
        CGXGridCore& hours = Grid(d, 1101);
        EXPECT_EQ("0900", GridCell(hours, 2, 1));
        EXPECT_EQ("1800", GridCell(hours, 2, 2));
        EXPECT_EQ("1000", GridCell(hours, 7, 1));
        EXPECT_EQ("2000", GridCell(hours, 7, 2));
        EXPECT_EQ("", GridCell(hours, 1, 1));
        EXPECT_EQ(1, d.checked(1104));
        EXPECT_EQ(1, d.checked(1111));
        EXPECT_EQ(0, d.checked(1103));
        EXPECT_EQ(1, d.checked(1080));
        EXPECT_EQ(1, d.checked(1107));
        EXPECT_FALSE(d.isEnabled(1082));
        Reveal(d, 1006);
        d.retype(1006, "Кафе Уют 2");
        d.focus(1006);
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.item(1009), ::GetFocus()) << ::GetDlgCtrlID(::GetFocus());
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    EXPECT_TRUE(ui.messages().empty()) << "no appendix warning when editing: " << Messages();
    const test::StoredQuery changed = test::lastQuery();
    EXPECT_EQ(stored.id(), changed.id());
    EXPECT_EQ(U8("Кафе Уют 2"), U8(changed.param("FirmName").c_str()));
    EXPECT_EQ(stored.param("_TableWorkTime"), changed.param("_TableWorkTime"));
    EXPECT_EQ(stored.param("AddrBuh"), changed.param("AddrBuh"));

    // Copied: a new application with the same tables.
    ui.clearMessages();
    ui.onDialog(130, [&](test::Dialog& d) {
        EXPECT_EQ(U8("Заявление на эквайринг (ОТС) - копия"), U8(d.caption()));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_COPY, 0);
    WaitLoaded();
    const test::StoredQuery copy = test::lastQuery();
    ASSERT_NE(stored.id(), copy.id());
    EXPECT_EQ(16, copy.status());
    for (const char* name : {"_TableWorkTime", "FIOOsn", "PostDir", "PaspBuh", "AddrBuh", "ActivityType",
                             "FirmName", "IsOwnPlace", "IsOtherTrPoints"})
        EXPECT_EQ(changed.param(name), copy.param(name)) << name;
    EXPECT_EQ(1u, ui.messages().size()) << Messages();
}

TEST_F(Brellis, AStoredApplicationOpensWithItsOwnChoicesAndTheFoundersTextsStayWithinTheirLimit) {
    // No other trade points chosen, a bank by its number, and a founders text
    // as long as the dialog takes.
    const std::string longText(500, 'a');
    const long id = Store(brellis::kQueryType, {{"IsOtherTrPoints", "-1"},
                                                {"IsOwnPlace", "-1"},
                                                {"MFO", "795"},
                                                {"NumFounders", "3"},
                                                {"FacesInfoPhys", longText.c_str()},
                                                {"_TableWorkTime", "Time12=10:00~Time13=20:00~"}});
    Open(brellis::kQueryType);
    ASSERT_EQ(1u, view()->GetRowCount());
    std::string founders;
    ui.onDialog(130, [&](test::Dialog& d) {
        EXPECT_EQ(0, d.checked(1106));
        EXPECT_EQ(0, d.checked(1107));
        EXPECT_EQ(0, d.checked(1079));
        EXPECT_EQ(0, d.checked(1080));
        EXPECT_FALSE(d.isEnabled(1082));
        EXPECT_EQ(CString("DEMOBY2X"), d.text(1015));
        EXPECT_EQ(CString("3"), d.text(1032));
        CGXGridCore& hours = Grid(d, 1101);
        EXPECT_EQ("1000", GridCell(hours, 7, 1));
        // An hour past 24 is refused when the cell is left, and stays to be mended.
        ui.clearMessages();
        gx::input::Click(hours, 2, 1);
        gx::input::Keys("2500");
        gx::input::Press(VK_RETURN);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(U8("Часы должны быть в диапазоне от 0 до 24, а минуты от 0 до 60."),
                  U8(ui.messages()[0].text));
        ROWCOL row = 0, col = 0;
        hours.GetCurrentCell(row, col);
        EXPECT_EQ(2u, row);
        EXPECT_EQ(1u, col);
        EXPECT_EQ("", GridCell(hours, 2, 1));
        ui.onDialog(132, [&](test::Dialog& f) {
            EXPECT_EQ(longText, std::string(f.text(1097).GetString()));
            // The five hundredth character is the last the field takes.
            f.focus(1097);
            f.keys("bb");
            founders = f.text(1097).GetString();
            f.click(IDOK);
            EXPECT_TRUE(f.ended());
        });
        Reveal(d, 1096);
        d.click(1096);
        d.click(IDCANCEL);
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    EXPECT_EQ(500u, founders.size());
    EXPECT_EQ(id, test::lastQuery().id());
    EXPECT_EQ(longText, test::lastQuery().param("FacesInfoPhys")) << "Отмена stores nothing";
}


TEST_F(Brellis, PlusAndMinusMoveTheDateAndEscapeCancels) {
    Open(brellis::kQueryType);
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(130, [&](test::Dialog& d) {
        Reveal(d, 1003);
        requests::ExpectPlusAndMinusMoveTheDate(d, 1003);
        // Escape in the form is the host's: the dialog is cancelled.
        d.press(VK_ESCAPE);
        EXPECT_TRUE(d.ended());
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
}

} // namespace
} // namespace jt
