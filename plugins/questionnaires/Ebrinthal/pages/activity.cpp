// "Информация о деятельности предприятия" of a legal entity.
#include <cstdio>
#include <cstring>

#include "core/carbonel/date.h"
#include "pluginlib/colorstatic.h"
#include "pluginlib/paramio.h"
#include "pluginlib/smallcontrols.h"
#include "plugins/questionnaires/common/digitedit.h"
#include "pageids.h"
#include "pages.h"
#include "plugins/questionnaires/Ebrinthal/tables/tables.h"
#include "plugins/questionnaires/Ebrinthal/cordavidlg.h"

namespace ebrinthal {

using quest::FieldKind;

namespace {

// The numbers of the page typed in number edits: their digits and decimals,
// and how they are written.
struct RealField {
    const char* param;
    int id;
    int digits, decimals;
    const char* format;
};
// Each row is used at both ends: the constructor limits the edit by digits and decimals,
// SaveToParams writes the value with format. The two must agree, as 1 does with "%0.1f" and 2 with
// "%0.2f", or digits that were typed are lost on saving.
const RealField kActivityReals[] = {{"CurEarnings", 1153, 3, 1, "%0.1f"},
                                    {"WeightGoods", 1186, 3, 1, "%0.1f"},
                                    {"CurEarnings2", 1175, 3, 1, "%0.1f"},
                                    {"Absorption1", 1199, 9, 2, "%0.2f"},
                                    {"Absorption2", 1201, 9, 2, "%0.2f"}};

// Questions whose "Да" is explained in a text.
struct ExplainedAnswer {
    const char* answer;
    int yes, no, text;
    const char* param;
};
// The field is bound to the yes button, so index 0 means "Да", which is what DetailRules tests.
// The no ID serves only OnCommand, which has to notice that button's click too.
const ExplainedAnswer kActivityAnswers[] = {{"Difficulty", 1187, 1038, 1188, "DifficultyDesc"},
                                            {"Court", 1249, 1113, 1512, "CourtDet"},
                                            {"Lawsuit", 1250, 1039, 1513, "LawsuitDet"},
                                            {"Loans", 1251, 1252, 1514, "LoansDet"}};

// The premises the financing questionnaire asks for and this one does not.
const char* const kPremisesParams[] = {
    "OwnOffice",      "RentOffice",  "AddressOffice", "NumContrOffice", "DateContrOffice", "CostOffice",
    "AreaOffice",     "OwnCommerc",  "RentCommerc",   "AddressCommerc", "NumContrCommerc", "DateContrCommerc",
    "CostCommerc",    "AreaCommerc", "OwnStore",      "RentStore",      "AddressStore",    "NumContrStore",
    "DateContrStore", "CostStore",   "AreaStore"};

} // namespace

// Up to the 20th the previous month does not count yet, so two months are taken off, afterwards
// one. 15 March gives 3 - 2 = 1, 25 March gives 2. A result of zero or less wraps into the year
// before: 10 January gives 1 - 2 = -1, then 11, and 25 January gives 0, then 12. The text is thus
// a number from 1 to 12.
CString DepreciationMonths(const Date& today) {
    int months = today.GetMonth() - (today.GetDay() <= 20 ? 2 : 1);
    if (months <= 0) months += 12;
    CString text;
    text.Format("%d", months);
    return text;
}

// Binds parameter names to control IDs and hands the hosted tables to m_tables. The activities,
// trade and sales tables are not made here but in InitPage, because they are created at once on
// the page's window.
COrganizationActivityView::COrganizationActivityView(CCordaviDlg* dlg)
    : CEbrinthalPage(IDD_ORGACTIVITY, dlg) {
    AddField("EmpQuantityLastYear", 1135, FieldKind::Text, std::make_unique<CDigitEdit>());
    AddField("EmpQuantityCurYear", 1136, FieldKind::Text, std::make_unique<CDigitEdit>());
    for (const RealField& r : kActivityReals) {
        auto edit = std::make_unique<FloatEditM>();
        edit->SetFormat(r.digits, r.decimals);
        AddField(r.param, r.id, FieldKind::Number, std::move(edit));
    }
    AddField("AbsorptionMonth", 1200, FieldKind::Text, std::make_unique<CDigitEdit>());
    // Today's count is only the starting value: stored parameters replace it in ReadFields, a
    // changed trade month count in SetMonthCount.
    Text("AbsorptionMonth") = DepreciationMonths(Date());
    for (const ExplainedAnswer& a : kActivityAnswers) {
        AddField(a.answer, a.yes, FieldKind::Radio, nullptr, -1);
        AddField(a.param, a.text, FieldKind::Text);
    }
    AddField("Comments", 1253, FieldKind::Text);
    m_tables.Host(m_realty, NewRealtyWnd(true), 1365, "_TableRealtyJuridic", "HaveRealtyJuridic", 1363, 1364,
                  FieldKind::YesNoOpen);
    m_tables.Host(m_assets, NewAssetsWnd(), 1177, "_TableAssets", "HaveAssets", 1176, 1074,
                  FieldKind::YesNoSet);
    // The second argument tells the two uses of this table apart: true for suppliers, false for
    // customers.
    m_tables.Host(m_suppliers, NewSupplierCustomerWnd(false, true), 1182, "_TableSupplier");
    m_tables.Host(m_customers, NewSupplierCustomerWnd(false, false), 1189, "_TableCustomer");
    m_tables.HostTaking(m_taking, NewTakingWnd(), 1075, FieldKind::YesNoOpen);
    m_tables.Host(m_sponsorship, NewSponsorShipWnd(), 1203, "_TableSponsorship", "HaveSponsorship", 1179,
                  1076, FieldKind::YesNoSet);
    m_tables.Host(m_bond, NewBondWnd(), 1209, "_TableBond", "HaveBond", 1180, 1077, FieldKind::YesNoSet);
    m_tables.HostBorrowed(m_borrowed, NewBorrowedFundsWnd(0), 0, 1216, "HaveBorrowedFunds", 1181, 1078,
                          FieldKind::YesNoOpen);
    m_tables.Host(m_debt, NewDebtWnd(), 1248, "_TableDebt", "HaveDebt", 1183, 1079, FieldKind::YesNoOpen);
}

COrganizationActivityView::~COrganizationActivityView() = default;

void COrganizationActivityView::InitPage() {
    m_activities = NewMainKindActivitiesWnd();
    m_activities->Create(this, 1137);
    m_trade = NewTradeWnd(this);
    m_trade->CreateWithTitle(this, 1143, Denomination());
    m_sales = NewStructureSaleWnd();
    m_sales->CreateWithTitle(this, 1152, Denomination());
    m_lines.Create(this, NewInfoAssetsWnd(0, this), NewInfoIncomeWnd(0, this));
    m_tables.Create();
    CEbrinthalPage::InitPage();
    Bold({1134});
    SetDlgItemText(1134, "Информация о деятельности предприятия");
    for (int id : {1561, 1562}) {
        auto hint = std::make_unique<CColorStatic>();
        hint->SubclassDlgItem(static_cast<UINT>(id), this);
        hint->SetTextColor(RGB(18, 97, 175));
        // Keep takes over the ownership. A hint left to the local pointer would be destroyed at
        // the end of this turn of the loop, and its colour with it.
        m_tables.Keep(std::move(hint));
    }
    // The month count is computed, so its edit is not open for typing.
    EnableIds({1200}, false);
}

// Windows takes the tab stop from a radio button when its check is cleared. A question without an
// answer would then be out of reach of the Tab key, so the first button of each group gets the
// style back.
void COrganizationActivityView::UpdateControls() {
    for (int id : {1176, 1187, 1249, 1250, 1251})
        if (CWnd* w = GetDlgItem(id)) w->ModifyStyle(0, WS_TABSTOP);
}

void COrganizationActivityView::DoDataExchange(CDataExchange* pDX) {
    CEbrinthalPage::DoDataExchange(pDX);
    m_lines.Exchange(pDX);
    // Only an exchange towards the controls sets the radio buttons, so only then are the tab stops
    // restored.
    if (!pDX->m_bSaveAndValidate) UpdateControls();
}

void COrganizationActivityView::SetMonthCount(const CString& months) {
    m_months = months;
    // The depreciation of this year covers the trade's months (the other
    // values stay as typed: only its edit is set).
    Text("AbsorptionMonth") = months;
    // Before the window exists the field alone is set.
    if (GetSafeHwnd()) SetDlgItemText(1200, months);
}

// The sales table does not exist before InitPage, and a count that comes earlier is dropped here.
void COrganizationActivityView::SetSalesMonthCount(const CString& months) {
    if (!m_sales) return;
    m_sales->SetMonthCount(months);
    if (m_sales->GetSafeHwnd()) m_sales->Redraw();
}

// Fields are read first, then the tables, then the rules that depend on the answers. A table text
// that cannot be read does not stop the load: the messages gather in unread and are thrown
// together at the end, when the page is already usable.
void COrganizationActivityView::LoadFromParams() {
    std::vector<CParam>& params = Owner()->GetParams();
    CString unread; // the tables' texts that could not be read, told once the page is set
    if (Owner()->ReadsParams()) {
        ReadFields();
        // Anything but a "Да" about the property is a "Нет".
        if (Number("HaveAssets") < 0) Number("HaveAssets") = 1;
        // The simplified taxation's questionnaire has no currency share.
        if (GetFormType() == 1) Value("CurEarnings").real = 0;
        quest::LoadTableNoted(*m_activities, m_activitiesSlot, params, unread);
    }
    // Called for a new questionnaire as well, since the month count is needed there too; LoadTrade
    // itself skips the rows when parameters are not read.
    LoadTrade(unread);
    if (Owner()->ReadsParams()) quest::LoadSaleParams(*m_sales, params);
    unread += m_lines.Load(*Owner());
    ShowValues();
    // Has to follow LoadTrade, which sets m_months.
    m_trade->SetMonthCount(m_months);
    m_trade->SetMode(m_lines.noData);
    const CString hosted = m_tables.Load();
    if (!hosted.IsEmpty()) unread += (unread.IsEmpty() ? "" : "\n") + hosted;
    DetailRules();
    if (!unread.IsEmpty()) throw unread;
}

// This year's month count: the months passed on a new or copied
// questionnaire, as stored on an edited one; the trade rows with it.
void COrganizationActivityView::LoadTrade(CString& unread) {
    std::vector<CParam>& params = Owner()->GetParams();
    quest::ReadTradeMonths(params, Owner()->GetMode(), m_months);
    if (Owner()->ReadsParams()) quest::LoadTableNoted(*m_trade, m_tradeSlot, params, unread);
}

// The order matters: WriteFields writes every bound field, and the steps after it overwrite or add
// to the result.
void COrganizationActivityView::SaveToParams() {
    WriteFields();
    std::vector<CParam>& params = Owner()->GetParams();
    CString error, text;
    for (const RealField& r : kActivityReals) {
        // Writes the number again with the page's own format: 12.5 becomes "12.5" under "%0.1f"
        // and "12.50" under "%0.2f".
        text.Format(r.format, Value(r.param).real);
        // A failure leaves the method by exception, so the tables below are not written.
        if (SetParamValue(params, r.param, text, error)) throw error;
    }
    // Runs after WriteFields, so a parameter bound to a field of this page must not be put in this
    // list: its value would be wiped.
    WriteEmpty({std::begin(kPremisesParams), std::end(kPremisesParams)});
    SaveTable(*m_activities, m_activitiesSlot, params);
    SaveTrade();
    quest::SaveSaleParams(*m_sales, params);
    m_lines.Save(*Owner());
    m_tables.Save();
}

void COrganizationActivityView::SaveTrade() {
    quest::SaveTrade(*m_trade, m_tradeSlot.unreadable, Owner()->GetParams(), m_months);
}

// A text explains its answer only while the answer is "Да".
void COrganizationActivityView::DetailRules() {
    // Takes what is typed before the rules change anything; without it ShowValues would put older
    // values back over it.
    TakeControls();
    for (const ExplainedAnswer& a : kActivityAnswers)
        ExplainRule(a.answer, 0, a.param, a.text);
    ShowValues();
}

// Form type 1 is the simplified taxation: it opens the unit buttons and the line tables, closes
// depreciation and the currency share, and hides column 5 of the bonds. Any other value does the
// reverse.
void COrganizationActivityView::SetFormType(int formType) {
    TakeControls();
    const bool simplified = formType == 1;
    EnableIds({1493, 1495}, simplified);
    m_lines.Enable(simplified);
    if (simplified) {
        // The depreciation is cleared, not just locked, so that figures typed under the other form
        // type are not stored. Going back opens the edits but does not restore the figures.
        Value("Absorption1").real = Value("Absorption2").real = 0;
        Text("AbsorptionMonth").Empty();
    }
    EnableIds({1199, 1201}, !simplified);
    EnableIds({1153}, !simplified);
    // The form type can be set before the bond table has a window.
    if (m_bond && m_bond->GetSafeHwnd()) {
        m_bond->HideCols(5, 5, simplified);
        m_bond->Redraw();
    }
    ShowValues();
}

BOOL COrganizationActivityView::OnCommand(WPARAM wParam, LPARAM lParam) {
    HelpButton(wParam);
    // The base handles the command first; the rules then work on the buttons' new state.
    const BOOL handled = CEbrinthalPage::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        m_tables.Clicked(id);
        for (const ExplainedAnswer& a : kActivityAnswers)
            if (id == a.yes || id == a.no) DetailRules();
        if (id == 1493 || id == 1495) {
            // The income's units are the balance's.
            TakeControls();
            m_lines.UnitsChosen();
            ShowValues();
        }
    }
    return handled;
}

// Enter in a table edits it; in a cell being typed into it takes the value.
BOOL COrganizationActivityView::PreTranslateMessage(MSG* msg) {
    // TRUE ends the message here, so Enter does not also reach the base's handling.
    if (EnterInGrid(msg, {1137, 1143, 1152, 1365, 1177, 1182, 1189, 1191, 1198, 1051, 1203, 1209, 1216, 1248},
                    {1051, 1143, 1152, 1191, 1198, 1216}))
        return TRUE;
    return CEbrinthalPage::PreTranslateMessage(msg);
}

} // namespace ebrinthal
