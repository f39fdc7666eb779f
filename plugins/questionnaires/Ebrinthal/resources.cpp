/*
 * Builds the plug-in's dialog templates in code and registers them as one resource table. The page
 * functions place their controls from top to bottom through a PageLayout, moving down with Line,
 * and return the finished page under its dialog id. The table is assembled once, during static
 * initialisation: first the dialogs made here, then those of the tables, pages and check parts,
 * and last the fund dialog if it is still absent. ResourceModule finds the module handle by the
 * address of that same table.
 */
#include "platform/win/resources/resources.h"

#include <algorithm>

#include "parts.h"
#include "plugins/questionnaires/common/fundwnd.h"
#include "plugins/questionnaires/common/pagelayout.h"
#include "plugins/questionnaires/common/typelist.h"
#include "resource.h"
#include "plugins/questionnaires/common/maindialog.h"

namespace ebrinthal {

namespace {

using orn::res::DialogTemplate;
using quest::PageLayout;

DialogTemplate MainDialog() {
    DialogTemplate t = quest::MainDialogTemplate(IDD_EBRINTHAL_DIALOG, "", 512, 272);
    // Positions are x, y, width, height. The combo box height of 100 covers its opened list, so
    // the list overlaps the tab control only while it is dropped down. The tab control ends at 22
    // + 212 = 234, just above the foot.
    t.items = {
        {IDC_FORMTYPE_LABEL, "Static", "Тип анкеты поручителя:", 0, 5, 7, 85, 8},
        {IDC_FORMTYPE, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 92, 5, 415, 100},
        {IDC_PAGES, "SysTabControl32", "", WS_TABSTOP, 5, 22, 502, 212},
    };
    // Has to follow the assignment to t.items, which replaces the whole list and would drop a foot
    // added earlier.
    quest::AddFrameFoot(t.items, 238, 166, 252);
    return t;
}

DialogTemplate Statement() {
    PageLayout l;
    l.Title(IDC_TITLE_HEADING, "", 40);
    l.Group("Просим принять поручительство в качестве обеспечения по кредиту:");
    l.Memo(IDC_CREDIT_NAME, 15, 450, 30);
    // This line has an id because CStatementView subclasses it to set its colour and bold type.
    l.Text("(Наименование юр. лица или Ф.И.О. индивидуального предпринимателя - кредитополучателя)", 15, 450,
           8, IDC_BORROWER_HINT, SS_CENTER),
        l.Line(12);
    l.EndGroup();
    // The top is saved here because the height of the collateral frame is known only once its last
    // control is placed.
    const short top = l.y();
    l.Line(11);
    l.Check(IDC_BOND_GOODS, "Залог товаров в обороте", 15, 300), l.Line();
    l.Check(IDC_BOND_ASSET, "Залог имущества (основных средств)", 15, 300), l.Line();
    l.Check(IDC_BOND_REALTY, "Залог недвижимости (ипотека)", 15, 300), l.Line();
    l.Check(IDC_BOND_AUTO, "Залог автотранспорта", 15, 300), l.Line();
    l.Check(IDC_GARANT_DEPOSIT, "Гарантийный депозит денег", 15, 300), l.Line();
    // The box has no caption; the memo beside it, starting at 30 just right of the box's end at 15
    // + 12 = 27, takes the description. CStatementView enables the memo only while the box is
    // ticked.
    l.Check(IDC_OTHER_PROP, "", 15, 12), l.Memo(IDC_OTHER_PROP_TEXT, 30, 435, 24);
    // The frame is added by hand, not with Group, so that it carries an id by which the page can
    // hide it for an entrepreneur. Its height is the distance covered since top, plus 4 units of
    // margin.
    l.Add({IDC_COLLATERAL_GROUP, "Button", "Предлагаемое обеспечение:", BS_GROUPBOX, 5, top,
           PageLayout::kWidth - 10, static_cast<short>(l.y() - top + 4)});
    l.Line(8);
    return l.Page(IDD_STATEMENT);
}

// The tail of the legal entity's pages: the confidentiality statement, the
// persons not to be told, the responsibility and the fill date.
void AttachedTail(PageLayout& l) {
    // Numbering goes on from item 1, which Attached and AttachedSimple write before calling this.
    l.Text("2. Документы по обеспечению.", 10, 460), l.Line(12);
    l.Text("3. Документы об исполнительных органах:", 10, 460), l.Line(12);
    l.Text("- решение (протокол) об избрании (назначении) руководителя;", 20, 450), l.Line(11);
    l.Text("- приказ о вступлении в должность руководителя;", 20, 450), l.Line(11);
    l.Text("- приказ о назначении главного бухгалтера.", 20, 450), l.Line(12);
    l.Text("4. Иные документы по запросу банка.", 10, 460), l.Line(12);
    // Ids 1260 to 1262 in this function mark the lines that both legal entity pages set in bold by
    // number in InitPage. AttachedIP uses the same numbers for other lines, so they have meaning
    // only within one dialog.
    l.Text("Предприятия, не имеющие счетов в \"Марвобанк\" ОАО, дополнительно предоставляют:", 10, 460, 8,
           1260),
        l.Line(12);
    l.Text("5. Копии учредительных документов:", 10, 460), l.Line(12);
    l.Text("- устав (учредительный договор);", 20, 450), l.Line(11);
    l.Text("- свидетельство о государственной регистрации;", 20, 450), l.Line(11);
    l.Text("- карточка с образцами подписей;", 20, 450), l.Line(11);
    l.Text("- документы о полномочиях лиц, подписывающих договор поручительства.", 20, 450), l.Line(14);
    l.Text(
        "К СВЕДЕНИЮ ЗАЯВИТЕЛЯ\nБанк обязуется сохранять конфиденциальность сведений, полученных от "
        "поручителя. Поручитель дает согласие на проверку банком представленных сведений. Если поручитель не "
        "желает, чтобы кто-либо был осведомлен о настоящей анкете, следует указать имя (наименование) "
        "указанного лица и причину нежелания:",
        10, 460, 32, 1261),
        l.Line(36);
    l.Memo(IDC_NOTELL, 10, 460, 30);
    l.Text("Подтверждаем, что знаем предусмотренную законодательством Республики Беларусь ответственность за "
           "предоставление заведомо ложных документов и сведений.",
           10, 460, 16, 1262),
        l.Line(20);
    l.Text("Дата заполнения анкеты:", 10, 100), l.Edit(IDC_FILL_DATE, 115, 60), l.Line();
}

// One filing period: its heading, the heading's id and the documents it asks for. In AttachedIP
// documents is null, and that function loops over the titles itself instead of calling Periods.
struct Period {
    WORD id;
    const char* title;
    const char* documents;
};

// Each period takes 11 + 19 = 30 units, the second part being a 16-unit text block with a gap of
// 3. Four periods need 120 units, five need 150.
void Periods(PageLayout& l, std::initializer_list<Period> periods) {
    for (const Period& p : periods) {
        l.Text(p.title, 15, 450, 8, p.id), l.Line(11);
        l.Text(p.documents, 25, 440, 16), l.Line(19);
    }
}

// The four periods cover the year without a gap, so a boundary moved in one has to be moved in its
// neighbour. The last one has id 1264 because AttachedTail takes 1260 to 1262 on the same dialog.
DialogTemplate Attached() {
    PageLayout l;
    l.Text("К анкете прилагается:", 10, 300, 8, 1256), l.Line(12);
    l.Text("1. Бухгалтерская отчётность:", 10, 300), l.Line(12);
    Periods(
        l,
        {{1257, "- При обращении с 1 января по 31 марта:",
          "бухгалтерский баланс и отчет о прибылях и убытках за прошлый год и за 9 месяцев прошлого года"},
         {1258, "- При обращении с 1 апреля по 31 июля:",
          "бухгалтерский баланс и отчет о прибылях и убытках за прошлый год и за 1 квартал текущего года"},
         {1259, "- При обращении с 1 августа по 31 октября:",
          "бухгалтерский баланс и отчет о прибылях и убытках за прошлый год и за 1 полугодие текущего года"},
         {1264, "- При обращении с 1 ноября по 31 декабря:",
          "бухгалтерский баланс и отчет о прибылях и убытках за прошлый год и за 9 месяцев текущего "
          "года"}});
    AttachedTail(l);
    return l.Page(IDD_ATTACHED);
}

// Differs from Attached in item 1 only. It has a fifth period, with id 1579, which makes the page
// 30 units longer and which its InitPage has to name among the bold lines.
DialogTemplate AttachedSimple() {
    PageLayout l;
    l.Text("К анкете прилагается:", 10, 300, 8, 1256), l.Line(12);
    l.Text("1. Финансовые документы:", 10, 300), l.Line(12);
    Periods(l, {{1257, "- При обращении с 1 января по 31 января:",
                 "налоговые декларации по налогу при упрощенной системе за 3 квартала прошлого года"},
                {1258, "- При обращении с 1 февраля по 30 июня:",
                 "налоговые декларации по налогу при упрощенной системе за прошлый год"},
                {1259, "- При обращении с 1 июля по 31 июля:",
                 "налоговые декларации за прошлый год и за 1 квартал текущего года"},
                {1264, "- При обращении с 1 авуста  по 31 октября:",
                 "налоговые декларации за прошлый год и за 1 полугодие текущего года"},
                {1579, "- При обращении с 1 ноября по 31 декабря:",
                 "налоговые декларации за прошлый год и за 9 месяцев текущего года"}});
    AttachedTail(l);
    return l.Page(IDD_ATTACHED_SIMPLE);
}

// Does without AttachedTail, so there is no IDC_NOTELL control here; the matching page class
// passes noTell as false for that reason. The ids from 1259 on are the eleven lines that
// CAttachedToStatementIPView colours, so a line added or renumbered here needs the same change in
// its list.
DialogTemplate AttachedIP() {
    PageLayout l;
    l.Text("К анкете прилагаются:", 10, 300, 8, 1257), l.Line(12);
    l.Text("1. Копия свидетельства о государственной регистрации индивидуального предпринимателя;", 10, 460),
        l.Line(12);
    l.Text("2. Копия паспорта поручителя;", 10, 460), l.Line(12);
    l.Text("3. Финансовые документы - налоговые декларации:", 10, 460), l.Line(12);
    l.Text("(в случае применения упрощенной системы налогообложения или уплаты подоходного налога):", 15, 450,
           8, 1259),
        l.Line(12);
    const Period first[] = {{1260, "- При обращении с 1 января по 31 января:", nullptr},
                            {1261, "- При обращении с 1 февраля по 30 июня:", nullptr},
                            {1262, "- При обращении с 1 июля по 31 июля:", nullptr},
                            {1264, "- При обращении с 1 августа по 31 октября:", nullptr},
                            {1579, "- При обращении с 1 ноября по 31 декабря:", nullptr}};
    // The comma keeps both calls inside the loop. With a semicolon Line would run once, after the
    // loop, and the headings would be placed on top of each other.
    for (const Period& p : first)
        l.Text(p.title, 25, 440, 8, p.id), l.Line(11);
    l.Text("(в случае уплаты единого налога):", 15, 450, 8, 1580), l.Line(12);
    const Period second[] = {{1581, "- При обращении с 1 января по 28 февраля:", nullptr},
                             {1582, "- При обращении с 1 марта по 31 июля:", nullptr},
                             {1583, "- При обращении с 1 августа по 31 октября:", nullptr},
                             {1584, "- При обращении с 1 ноября по 31 декабря:", nullptr}};
    for (const Period& p : second)
        l.Text(p.title, 25, 440, 8, p.id), l.Line(11);
    l.Text("Банк вправе запросить дополнительные документы.", 10, 460), l.Line(14);
    l.Text("Дата заполнения анкеты:", 10, 100), l.Edit(IDC_FILL_DATE, 115, 60), l.Line();
    return l.Page(IDD_ATTACHED_IP);
}

// The lambda runs during static initialisation, whose order between source files is not fixed. The
// Add functions called from it therefore must not rely on globals of other files that need a
// constructor to run first.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {MainDialog(), Statement(), Attached(), AttachedSimple(), AttachedIP()};
    t.icons = {{IDI_EBRINTHAL, 32, 32, {}}};
    // The parts add their dialogs before the search below, which sees only what is already in the
    // table.
    AddTableResources(t);
    AddPageResources(t);
    AddCheckResources(t);
    // The founders' row dialog of the general data page's charter fund table,
    // unless a part brought it.
    if (std::none_of(t.dialogs.begin(), t.dialogs.end(),
                     [](const DialogTemplate& d) { return d.id == quest::kFundDialog; }))
        t.dialogs.push_back(quest::FundDialogTemplate());
    return t;
}();

// Stays below g_resources: objects in one file are initialised in the order of their definitions,
// and the registrar needs the finished table.
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

// The locality and street types are listed by their names alone.
const bool g_bareTypeNames = (SetLocalityTypeNamesBare(true), true);

} // namespace

// The table is looked up by address, so this has to name g_resources itself; a copy with equal
// contents would be a different table.
HINSTANCE ResourceModule() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace ebrinthal
