/*
 * Runs the dialogs that edit an address: the form itself, a filter by locality type and name, and
 * a grid of the territories that match. A chosen locality travels from the grid row through the
 * filter into both the form and the caller's record. Leaving a field rebuilds the address line
 * through a temporary sAddress, and OK checks the fields and writes them back. Some steps change
 * the record before OK, so EditRowAddress keeps a copy to restore when the form is cancelled.
 */
#include "addressdlg.h"

#include "rowdlg.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "controls/mirandel/stdres.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "core/ostrevan/showerror.h"
#include "digitedit.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/mfc/ddx.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/smallcontrols.h"
#include "rowcells.h"
#include "tabletexts.h"
#include "pluginlib/sizefollow.h"
#include "platform/win/profile.h"
#include "core/ostrevan/globaldata.h"
#include "territories.h"
#include "typelist.h"

namespace quest {

namespace {

// The street type and the filter's type list share the number 1543. They sit in different dialogs,
// and GetDlgItem looks only inside its own dialog, so they don't collide.
enum {
    kResidentRadio = 1554,
    kNonResidentRadio = 1555,
    kCountry = 1536,
    kAddressHelp = 1565,
    kLocalityButton = 1537,
    kClearLocality = 1568,
    kIndex = 1542,
    kTypeText = 1538,
    kLocality = 1539,
    kArea = 1540,
    kRegion = 1541,
    kTypeStreet = 1543,
    kStreet = 1552,
    kHouse = 1545,
    kHousing = 1546,
    kTypeFlat = 1486,
    kFlat = 1547,
    kAddressText = 1549,
    kFilterType = 1543,
    kFilterName = 10119,
    kTerritoryGrid = 10151,
};

// Enter walks the fields; only the OK button (or Ctrl, Alt) confirms.
bool ConfirmsHere(CDialog& dlg) {
    CWnd* focus = dlg.GetFocus();
    // The high bit of GetKeyState tells that the key is held down; the low bit is just its toggle
    // state and is masked off.
    const bool modifier = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    if (modifier || (focus && focus->GetDlgCtrlID() == IDOK)) return true;
    // Enter in a field arrives as IDOK because OK is the default button, so here it becomes a step
    // to the next control and the caller must return without closing.
    dlg.NextDlgCtrl();
    return false;
}

// What keeps the territory list's layout and size apart for each organisation:
// its passport's system name and its bank's code.
CString OrganisationKey() {
    const Passport* p = GetPassport();
    CString key;
    // The last three digits of the bank's code are enough here: an ID of "AB" with 123456789 gives
    // "AB:789". Changing this format would orphan the layouts and sizes already saved under the
    // old key.
    key.Format("%s:%d", p->ID, static_cast<int>(p->MFO % 1000));
    return key;
}

// The territories of the filter, one a row under two title rows: the region
// and the district share the title "Дополнительно".
class CWndTypeCityExt : public CBaseGridWnd {
public:
    std::vector<sLocalityRow> rows;
    // A copy, not a pointer into `rows`, so it can be read after the list has closed. It holds a
    // territory once `taken` is true.
    sLocalityRow chosen;
    bool taken = false;

    void Load(long type, const char* name) {
        rows.clear();
        BeginWait1();
        std::vector<std::unique_ptr<sLocalityRow>> read;
        const long rc = LoadTerritories(*MainConnection, type, name, read);
        for (const auto& r : read)
            rows.push_back(*r);
        EndWait1();
        // Shown after the wait state has ended. Rows read before a failure stay in the list and
        // are still drawn.
        if (rc != 1) ShowError(rc);
        Redraw();
    }
    // The territory of a grid row; none on the title rows.
    const sLocalityRow* RowAt(ROWCOL row) const {
        // The lower bound is tested first, so the subtraction can't go below zero. With three
        // territories, rows 2 to 4 give indexes 0 to 2, and row 5 gives index 3, which is refused.
        // The pointer is good until the next Load.
        return row >= kFirstRow && row - kFirstRow < rows.size() ? &rows[row - kFirstRow] : nullptr;
    }
    bool TakeSelection() {
        // A double click or Enter takes the row and then sends IDOK, whose handler calls this
        // again; the second call keeps the first choice without asking for the current cell.
        if (taken) return true;
        ROWCOL row = 0, col = 0;
        if (!GetCurrentCell(row, col)) return false;
        const sLocalityRow* r = RowAt(row);
        if (!r) return false;
        chosen = *r;
        taken = true;
        return true;
    }
    void OnInitialUpdate() override {
        CBaseGridWnd::OnInitialUpdate();
        m_nColCount = 5;
        for (ROWCOL c = 1; c <= 5; ++c)
            SetWidthColumn(c, 10);
        SetDoubleTitleCol(4, 5, 1);
    }
    CString GetClassNameA() override { return OrganisationKey() + "\\CWndTypeCityExt"; }
    char* GetTitleWnd(char* buffer) override {
        std::strcpy(buffer, "Текущие населенные пункты");
        return buffer;
    }
    // This is the index of the last row, counted from the title row 0: three territories give 3 +
    // 2 - 1 = 4, and an empty list gives 1, the two title rows alone.
    ROWCOL GetRowCount() override { return static_cast<ROWCOL>(rows.size()) + kFirstRow - 1; }
    // The region (the list's tenth column) and the district (its eleventh),
    // as the address takes them.
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override {
        CBaseGridWnd::GetTitle(row, col, buffer, style);
        const char* upper[] = {nullptr, "Тип", "Наименование", "Примечание", "Дополнительно"};
        const char* lower[] = {nullptr, nullptr, nullptr, nullptr, "Область", "Район"};
        // The column limits keep the index inside each array and away from its null entries, which
        // strcpy could not copy. A new column needs both arrays and both limits extended.
        if (row == 0 && col >= 1 && col <= 4) std::strcpy(buffer, upper[col]);
        if (row == 1 && col >= 4 && col <= 5) std::strcpy(buffer, lower[col]);
        return buffer;
    }
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override {
        CBaseGridWnd::GetString(row, col, buffer, style);
        const sLocalityRow* r = RowAt(row);
        // Title rows and columns outside 1 to 5 keep what the base class gave; past this test
        // `col` is a valid index into the texts below.
        if (!r || col < 1 || col > 5) return buffer;
        style.SetHorizontalAlignment(DT_LEFT);
        const char* texts[] = {"", GetTypeName(r->AreaType), r->Name, r->Note, r->Area, r->Region};
        // The grid's buffer is taken to hold 1024 characters, and a longer text is cut there.
        std::snprintf(buffer, 1024, "%s", texts[col]);
        return buffer;
    }
    BOOL OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) override {
        // Sent, so the dialog's OnOK runs inside this call. EndDialog merely marks the modal loop
        // to finish, so the grid's window still exists when the call returns.
        if (TakeSelection())
            if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    // Enter on a territory's row chooses it, as a double click does.
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override {
        if (key == VK_RETURN) {
            // Posted, not sent, so this key handler returns before the dialog acts on IDOK.
            if (TakeSelection())
                if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, IDOK, 0);
            // Enter stops here even when no territory was taken, so the base grid doesn't see it.
            return;
        }
        CBaseGridWnd::OnKeyDown(key, repeat, flags);
    }

private:
    static constexpr ROWCOL kFirstRow = 2; // under the two title rows
};

// "Текущие населенные пункты": the list of the filter's territories, as
// large as it was last left for this organisation.
class CDialogTypeCityExt : public CDialog {
public:
    explicit CDialogTypeCityExt(CWnd* parent, long type, const char* name)
        : CDialog(kLocalityListDialog, parent), m_type(type), m_name(name) {}
    // Public because the filter reads `grid.chosen` after DoModal has returned, when the window is
    // gone but this object still lives.
    CWndTypeCityExt grid;

    static CString SizeSection() { return "DialogParameters\\" + OrganisationKey() + "\\CDialogTypeCityExt"; }

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The grid object must be attached to its window before it is initialised and loaded.
        // Without the control there is nothing to choose from, so the dialog ends as cancelled.
        if (!grid.SubclassDlgItem(kTerritoryGrid, this)) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        grid.Initialize();
        grid.OnInitialUpdate();
        grid.Load(m_type, m_name);
        // Each column as wide as its titles and the territories' texts.
        quintarel::FitColumnsToWindow(grid, 0, 200);
        m_follower.Start(this); // the grid and buttons follow the restored size too
        CRect window;
        GetWindowRect(&window);
        // The present size is the default, so a first opening keeps the template's size.
        const int width = static_cast<int>(orn::profile::GetInt(SizeSection(), "Width", window.Width()));
        const int height = static_cast<int>(orn::profile::GetInt(SizeSection(), "Height", window.Height()));
        // Width and height fall back separately: a stored width of 0 with a height of 300 keeps
        // the present width and sets the height to 300.
        if (width > 0 || height > 0)
            SetWindowPos(nullptr, 0, 0, width > 0 ? width : window.Width(),
                         height > 0 ? height : window.Height(), SWP_NOMOVE | SWP_NOZORDER);
        return TRUE;
    }
    void OnOK() override {
        // With no territory row current, OK leaves the list open.
        if (grid.TakeSelection()) EndDialog(IDOK);
    }
    afx_msg void OnSize(UINT type, int cx, int cy) {
        CDialog::OnSize(type, cx, cy);
        m_follower.Follow(this, type, cx, cy,
                          {{IDOK, 2, 2, 0, 0}, {IDCANCEL, 2, 2, 0, 0}, {kTerritoryGrid, 0, 0, 2, 2}});
        // Windows can send WM_SIZE while the dialog is still being created, before OnInitDialog
        // attaches the grid, hence the test of its handle.
        if (grid.GetSafeHwnd()) grid.Invalidate();
    }
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info) {
        // The smallest size, in pixels of the whole window, to which the user can drag the list.
        info->ptMinTrackSize.x = 350;
        info->ptMinTrackSize.y = 150;
    }
    afx_msg void OnDestroy() {
        CDialog::OnDestroy();
        // During WM_DESTROY the window still exists and has its last size. This runs however the
        // list closes, so a cancelled choice keeps the size too.
        CRect window;
        GetWindowRect(&window);
        orn::profile::WriteInt(SizeSection(), "Width", window.Width());
        orn::profile::WriteInt(SizeSection(), "Height", window.Height());
    }
    long m_type;
    CString m_name;
    CSizeFollower m_follower;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDialogTypeCityExt, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
END_MESSAGE_MAP()

} // namespace

// ---------------------------------------------------------------- the filter

CDialogTypeCity::CDialogTypeCity(CWnd* parent, int type, const char* name, int country)
    : CDialog(kLocalityFilterDialog, parent), m_type(type), m_name(name ? name : ""), m_country(country) {}

BOOL CDialogTypeCity::OnInitDialog() {
    CDialog::OnInitDialog();
    SendDlgItemMessage(kFilterName, EM_LIMITTEXT, 150, 0);
    auto* list = static_cast<CComboBox*>(GetDlgItem(kFilterType));
    // The item data carries the type code, so the selection doesn't depend on where the list
    // places an entry; 0 stands for all types.
    list->SetItemData(list->AddString("-- все --"), 0);
    LoadTypeNames();
    // Every code of the range is asked for, and those without a name are skipped. A type outside
    // 700 to 800 is not offered even if the dictionary has it.
    for (int code = 700; code <= 800; ++code) {
        const char* name = GetTypeName(code);
        if (!name || !*name) continue;
        CString item;
        item.Format("(%d) - %s", code, name);
        list->SetItemData(list->AddString(item), static_cast<DWORD_PTR>(code));
    }
    // The base OnInitDialog has already run an exchange, but the type list was empty then; this
    // second one can select the type passed in.
    UpdateData(FALSE);
    return TRUE;
}

void CDialogTypeCity::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kFilterName, m_name);
    auto* list = static_cast<CComboBox*>(GetDlgItem(kFilterType));
    if (!list) return;
    if (pDX->m_bSaveAndValidate) {
        const int i = list->GetCurSel();
        // No selection gives -1, which OnOK turns into 0. A type of 650, for instance, matches no
        // entry, leaves the list unselected and so ends as a search over all types.
        m_type = i < 0 ? -1 : static_cast<long>(list->GetItemData(i));
    } else {
        for (int i = 0; i < list->GetCount(); ++i)
            if (static_cast<long>(list->GetItemData(i)) == m_type) list->SetCurSel(i);
    }
}

void CDialogTypeCity::OnOK() {
    // The test for Enter comes before the exchange, so walking through the fields opens no list.
    if (!ConfirmsHere(*this) || !UpdateData(TRUE)) return;
    if (m_type < 0) m_type = 0;
    CDialogTypeCityExt territories(this, m_type, m_name);
    if (territories.DoModal() == IDOK) {
        // Copied out while the list dialog is still in scope, since it goes with this function.
        m_chosen = territories.grid.chosen;
        EndDialog(IDOK);
    } else {
        EndDialog(IDCANCEL); // closing the list closes the filter too
    }
}

// ---------------------------------------------------------------- the address

struct CStructAddressDlg::Controls {
    // The same analytic type 18 by which sAddress::ResolveNames looks up the country's name.
    AnalyticComboBox country{18};
    CDigitEdit index;
    CTypeLocalityCombo streetType;
    XComboBox flatType;
    StrEdit street, house, housing, flat, address;
};

CStructAddressDlg::CStructAddressDlg(sAddress& record, CWnd* parent)
    : CDialog(kAddressDialog, parent), m_record(record), m_controls(new Controls) {
    m_controls->streetType.SetMode(CTypeLocalityCombo::kStreets);
}

CStructAddressDlg::~CStructAddressDlg() {
    // The controls are allocated in the constructor and belong to this dialog alone.
    delete m_controls;
}

void CStructAddressDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    Controls& c = *m_controls;
    // The exchange runs many times, but the controls are attached once. The country's handle
    // answers for all nine, so a new control must be attached inside this block, ahead of the
    // value exchanges below.
    if (!c.country.GetSafeHwnd()) {
        DDX_Control(pDX, kCountry, c.country);
        DDX_Control(pDX, kIndex, c.index);
        DDX_Control(pDX, kTypeStreet, c.streetType);
        DDX_Control(pDX, kTypeFlat, c.flatType);
        DDX_Control(pDX, kStreet, c.street);
        DDX_Control(pDX, kHouse, c.house);
        DDX_Control(pDX, kHousing, c.housing);
        DDX_Control(pDX, kFlat, c.flat);
        DDX_Control(pDX, kAddressText, c.address);
    }
    // Gives 0 for the resident button, 1 for the non-resident one and -1 when neither is set; the
    // other methods test for these numbers.
    DDX_Radio(pDX, kResidentRadio, m_resident);
    DDX_XCode(pDX, kCountry, m_country);
    DDX_Text(pDX, kIndex, m_index);
    DDX_Text(pDX, kTypeText, m_typeText);
    DDX_Text(pDX, kLocality, m_locality);
    DDX_Text(pDX, kArea, m_area);
    DDX_Text(pDX, kRegion, m_region);
    DDX_XCode(pDX, kTypeStreet, m_typeStreet);
    DDX_Text(pDX, kStreet, m_street);
    DDX_Text(pDX, kHouse, m_house);
    DDX_Text(pDX, kHousing, m_housing);
    DDX_XCode(pDX, kTypeFlat, m_typeFlat);
    DDX_Text(pDX, kFlat, m_flat);
    DDX_Text(pDX, kAddressText, m_address);
    // A resident's country is his own, whatever the list holds.
    if (pDX->m_bSaveAndValidate && m_resident == 0) m_country = sAddress::kResident;
}

BOOL CStructAddressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowHelpPictures(this, kAddressDialog);
    // Loaded at the first opening and shared by later ones, so a dialog must not delete it. If
    // loading fails, the button keeps its "X".
    static HBITMAP eraser = ::LoadBitmap(g_StdResInstance, MAKEINTRESOURCE(IDB_STD_CLEAR));
    if (CWnd* clear = GetDlgItem(kClearLocality); clear && eraser) {
        clear->ModifyStyle(0, BS_BITMAP);
        clear->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(eraser));
    }
    const std::pair<int, int> limits[] = {
        {kIndex, sAddress::kIndexWidth}, {kStreet, sAddress::kStreetWidth},
        {kHouse, sAddress::kHouseWidth}, {kHousing, sAddress::kHousingWidth},
        {kFlat, sAddress::kFlatWidth},   {kAddressText, sAddress::kAddressWidth}};
    // EM_LIMITTEXT holds back typing, not text set by the program, so a composed line longer than
    // 200 characters is still shown whole.
    for (const auto& [id, width] : limits)
        SendDlgItemMessage(id, EM_LIMITTEXT, static_cast<WPARAM>(width), 0);
    XComboBox& flats = m_controls->flatType;
    flats.ResetContent();
    // Code 0 means no premises; OnOK accepts it when the number is empty too.
    flats.SetItemData(flats.AddString(" -- нет --"), 0);
    std::vector<sAnalytic> kinds;
    LoadAnalyticNames(kinds, 452, MainConnection, 1);
    for (const sAnalytic& k : kinds) {
        CString item;
        item.Format("(%ld) - %s", static_cast<long>(k.AnalyticCode), k.Name);
        flats.SetItemData(flats.AddString(item), static_cast<DWORD_PTR>(k.AnalyticCode));
    }
    // The list was filled by hand above, so the combo is marked as loaded.
    flats.m_bLoaded = 1;
    LoadTypeNames();
    // An address without a country opens as a resident's. This changes the caller's record at
    // once, even if the dialog is then cancelled.
    if (m_record.Country <= 0) m_record.Country = sAddress::kResident;
    m_resident = m_record.Country == sAddress::kResident ? 0 : 1;
    m_country = m_record.Country;
    m_index = m_record.Index;
    // The form shows just the name of the locality type. The code has no member here and stays in
    // m_record, where Rebuild picks it up.
    m_typeText = GetTypeName(m_record.TypeLocality);
    m_locality = m_record.Locality;
    m_area = m_record.Area;
    m_region = m_record.Region;
    m_typeStreet = m_record.TypeStreet;
    m_street = m_record.Street;
    m_house = m_record.House;
    m_housing = m_record.Housing;
    m_typeFlat = m_record.TypeFlat;
    m_flat = m_record.Flat;
    // A resident's line is composed anew by Rebuild below; a non-resident's was typed and has to
    // be taken from the record.
    if (m_resident == 1) m_address = m_record.Address;
    // The controls must receive the values before Rebuild, which begins by reading them back; in
    // the other order the empty fields would wipe out the members just set.
    UpdateData(FALSE);
    ApplyResident();
    Rebuild();
    return TRUE;
}

void CStructAddressDlg::ApplyResident() {
    // Anything but 1 counts as resident. The country and the free line are open to a non-resident,
    // the parts to a resident, so the two groups are never enabled together.
    const bool resident = m_resident != 1;
    for (int id : {kCountry, kAddressText})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(!resident);
    for (int id : {kLocalityButton, kIndex, kTypeStreet, kStreet, kHouse, kHousing, kTypeFlat, kFlat})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(resident);
}

void CStructAddressDlg::Rebuild() {
    // Takes in what was just typed. A caller that changed members itself must call
    // UpdateData(FALSE) first, or this line replaces them with the old contents of the controls.
    UpdateData(TRUE);
    // The line is composed in a temporary address, so the caller's record doesn't change while the
    // user is still typing.
    sAddress a;
    a.Country = static_cast<int>(m_country);
    a.Index = m_index;
    a.Locality = m_locality;
    a.Area = m_area;
    a.Region = m_region;
    a.TypeStreet = static_cast<int>(m_typeStreet);
    a.Street = m_street;
    a.House = m_house;
    a.Housing = m_housing;
    a.TypeFlat = static_cast<int>(m_typeFlat);
    a.Flat = m_flat;
    // For a country other than the resident one, ComposeText returns at once and this typed text
    // comes back unchanged.
    a.Address = m_address;
    a.TypeLocality = m_record.TypeLocality;
    a.MakeText(MainConnection);
    m_address = a.Address;
    UpdateData(FALSE);
}

void CStructAddressDlg::ChooseLocality() {
    UpdateData(TRUE);
    // Switching to non-resident sets the country to -1, so this stands for a country not chosen
    // yet.
    if (m_country == -1) {
        MessageBox("Не выбрана страна!\nДля ввода информации о населенном пункте выберите страну", "Внимание",
                   MB_OK | MB_ICONEXCLAMATION);
        NextDlgCtrl();
        return;
    }
    if (::GetKeyState(VK_SHIFT) & 0x8000) return;
    // The filter opens with the type and name of the locality in the record, which makes a
    // repeated choice start from the last one.
    CDialogTypeCity filter(this, m_record.TypeLocality, m_record.Locality, static_cast<int>(m_country));
    if (filter.DoModal() == IDOK) {
        const sLocalityRow& row = filter.Chosen();
        m_typeText = GetTypeName(row.AreaType);
        m_locality = row.Name;
        m_area = row.Area;
        m_region = row.Region;
        // Must come before Rebuild, which takes the type code from the record: without it the new
        // locality would get the short form of the former type. The record is changed here without
        // waiting for OK.
        m_record.SetLocality(row);
        // Puts the new names into the controls, because Rebuild starts by reading them.
        UpdateData(FALSE);
        Rebuild();
    }
    NextDlgCtrl();
}

void CStructAddressDlg::ClearLocality() {
    UpdateData(TRUE);
    // With nothing to clear, no question is asked. The index belongs to the test because it is
    // cleared along with the locality.
    if (m_index.IsEmpty() && m_typeText.IsEmpty() && m_locality.IsEmpty() && m_area.IsEmpty() &&
        m_region.IsEmpty())
        return;
    if (MessageBox("Очистить информацию о выбранном населенном пункте?", "Подтверждение",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_index.Empty(), m_typeText.Empty(), m_locality.Empty(), m_area.Empty(), m_region.Empty();
    // The emptied members go to the controls before Rebuild reads them again.
    UpdateData(FALSE);
    Rebuild();
}

BOOL CStructAddressDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED && id == kLocalityButton) {
        ChooseLocality();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kClearLocality) {
        ClearLocality();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kAddressHelp) {
        ShowFieldHelp(this, kAddressDialog, kAddressHelp);
        return TRUE;
    }
    if (code == BN_CLICKED && id == kResidentRadio) {
        // Brings the new state of the radio buttons into m_resident, on which ApplyResident
        // depends.
        UpdateData(TRUE);
        ApplyResident();
        m_country = sAddress::kResident;
        m_address.Empty();
        // Shows the resident country and the emptied line first; Rebuild then composes the line
        // from the parts.
        UpdateData(FALSE);
        Rebuild();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kNonResidentRadio) {
        UpdateData(TRUE);
        ApplyResident();
        // These fields have no members in the form and are cleared in the record directly. A
        // locality left there would otherwise pass into the address of a non-resident.
        m_record.LocalityID = 0;
        m_record.TypeLocality = 0;
        m_record.TypeLocalityName.Empty();
        // No country is selected, so OnOK refuses until the user picks one.
        m_country = -1;
        m_index.Empty(), m_typeText.Empty(), m_locality.Empty(), m_area.Empty(), m_region.Empty();
        m_typeStreet = 0;
        m_street.Empty(), m_house.Empty(), m_housing.Empty();
        m_typeFlat = 0;
        m_flat.Empty(), m_address.Empty();
        // No Rebuild follows: every part has been emptied, and a non-resident's line is typed by
        // hand.
        UpdateData(FALSE);
        return TRUE;
    }
    // The base class handles the message first, so the controls have reacted before Rebuild reads
    // them.
    const BOOL handled = CDialog::OnCommand(wParam, lParam);
    // Edits and combo boxes send different codes on losing the focus. The line is thus composed
    // when a field is left, not at every keystroke; the address text itself is not among the
    // fields below.
    const bool left = code == EN_KILLFOCUS || code == CBN_KILLFOCUS;
    if (left && (id == kTypeText || id == kLocality || id == kIndex || id == kHouse || id == kHousing ||
                 id == kFlat || id == kStreet || id == kTypeStreet || id == kTypeFlat))
        Rebuild();
    return handled;
}

void CStructAddressDlg::OnOK() {
    // Enter inside a field ends here, before any check, so a half-filled form brings up no
    // warnings.
    if (!ConfirmsHere(*this) || !UpdateData(TRUE)) return;
    // Shows the message and moves the focus to the field at fault; 0 leaves the focus where it
    // was. Each `return refuse(...)` keeps the dialog open with the assignments below not reached.
    auto refuse = [this](const char* text, int focus) {
        MessageBox(text, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* w = focus ? GetDlgItem(focus) : nullptr) w->SetFocus();
    };
    const bool resident = m_resident == 0;
    if (m_resident != 0 && m_resident != 1) return refuse("Выберите резидент/нерезидент РБ", 0);
    // Covers both 0 and the -1 set by switching to non-resident.
    if (m_country <= 0) return refuse("Требуется выбрать страну адреса", kCountry);
    if (resident && m_typeText.IsEmpty()) return refuse("Требуется выбрать населенный пункт", 0);
    // Street name and type go together: a type without a name is refused here, a name without a
    // type by the next check. Both missing is accepted, as for a village without streets.
    if (m_street.IsEmpty() && m_typeStreet != -1 && m_typeStreet != 0)
        return refuse("Введите наименование улицы", kStreet);
    if (!m_street.IsEmpty() && m_typeStreet <= 0) return refuse("Выберите тип улицы", kTypeStreet);
    // The premises type and number are paired in the same way: both or neither.
    if (m_typeFlat <= 0 && !m_flat.IsEmpty()) return refuse("Укажите тип занимаемого помещения", kTypeFlat);
    if (m_typeFlat > 0 && m_flat.IsEmpty()) return refuse("Введите номер занимаемого помещения", kFlat);
    if (!resident && m_address.IsEmpty()) return refuse("Укажите адрес нерезидента", kAddressText);
    // Asked for by callers that put the address into a table row, where '~' is reserved. The first
    // field holding it, in the order listed, is reported and gets the focus.
    if (refuseCellEnd) {
        const std::pair<const CString*, int> typed[] = {
            {&m_index, kIndex},     {&m_locality, kLocality}, {&m_area, kArea},
            {&m_region, kRegion},   {&m_street, kStreet},     {&m_house, kHouse},
            {&m_housing, kHousing}, {&m_flat, kFlat},         {&m_address, kAddressText}};
        for (const auto& [text, id] : typed)
            if (text->Find('~') >= 0) return refuse(SeparatorMessage(), id);
    }
    // Reached when all checks have passed. The locality's ID and type code are not copied, because
    // ChooseLocality wrote them into the record when the locality was chosen.
    m_record.Index = m_index;
    m_record.Country = static_cast<int>(m_country);
    m_record.Locality = m_locality;
    m_record.Area = m_area;
    m_record.Region = m_region;
    m_record.TypeStreet = static_cast<int>(m_typeStreet);
    m_record.Street = m_street;
    m_record.House = m_house;
    m_record.Housing = m_housing;
    m_record.TypeFlat = static_cast<int>(m_typeFlat);
    m_record.Flat = m_flat;
    // A resident's line is not copied, so the caller has to call MakeText on the record after
    // IDOK, as EditRowAddress does.
    if (!resident) m_record.Address = m_address;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- templates

std::vector<orn::res::DialogTemplate> AddressDialogTemplates() {
    const DWORD popup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    const DWORD list = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    // The number of labels and frames, which the code never looks up.
    const WORD no = 0xFFFF;
    orn::res::DialogTemplate address{
        kAddressDialog, "Структурированный адрес", popup, "MS Sans Serif", 8, 0, 0, 345, 235};
    // The order of the items is also the tab order that Enter follows. The two radio buttons must
    // stay together with WS_GROUP on the first, since DDX_Radio counts from it. Locality type,
    // name, region and district are read-only and change through the locality buttons or the
    // switch to non-resident.
    address.items = {
        {kResidentRadio, "Button", "Резидент РБ", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 7, 70, 10},
        {kNonResidentRadio, "Button", "Нерезидент РБ", BS_AUTORADIOBUTTON, 90, 7, 80, 10},
        {no, "Static", "Страна", 0, 10, 24, 40, 8},
        {kCountry, "ComboBox", "", list, 55, 22, 200, 120},
        {kAddressHelp, "Button", "?", WS_TABSTOP, 260, 22, 14, 12},
        {no, "Button", "Населенный пункт               ", BS_GROUPBOX, 5, 40, 335, 62},
        {kLocalityButton, "Button", "...", WS_TABSTOP, 100, 39, 20, 11},
        {kClearLocality, "Button", "X", WS_TABSTOP, 124, 38, 17, 15},
        {no, "Static", "Индекс ", 0, 10, 56, 30, 8},
        {kIndex, "Edit", "", edit, 45, 54, 40, 12},
        {no, "Static", "Тип", 0, 95, 56, 20, 8},
        {kTypeText, "Edit", "", edit | ES_READONLY, 115, 54, 70, 12},
        {no, "Static", "Наименование", 0, 188, 56, 58, 8},
        {kLocality, "Edit", "", edit | ES_READONLY, 247, 54, 88, 12},
        {no, "Static", "Область", 0, 10, 74, 35, 8},
        {kArea, "Edit", "", edit | ES_READONLY, 45, 72, 110, 12},
        {no, "Static", "Район", 0, 165, 74, 30, 8},
        {kRegion, "Edit", "", edit | ES_READONLY, 195, 72, 140, 12},
        {no, "Button", "Улица", BS_GROUPBOX, 5, 106, 335, 48},
        {no, "Static", "Тип", 0, 10, 120, 20, 8},
        {kTypeStreet, "ComboBox", "", list, 30, 118, 90, 120},
        {kStreet, "Edit", "", edit, 125, 118, 210, 12},
        {no, "Static", "Дом", 0, 10, 138, 20, 8},
        {kHouse, "Edit", "", edit, 30, 136, 35, 12},
        {no, "Static", "Корпус", 0, 72, 138, 30, 8},
        {kHousing, "Edit", "", edit, 102, 136, 48, 12},
        {no, "Static", "Помещение", 0, 153, 138, 46, 8},
        {kTypeFlat, "ComboBox", "", list, 200, 136, 73, 120},
        {no, "Static", "№", 0, 276, 138, 10, 8},
        {kFlat, "Edit", "", edit, 287, 136, 48, 12},
        {no, "Static", "Адрес", 0, 10, 162, 40, 8},
        {kAddressText, "Edit", "", WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 10,
         172, 325, 36},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 112, 214, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 177, 214, 55, 14},
    };
    // Positions and sizes are in dialog units. The height of 120 given to a combo box includes its
    // dropped-down list.
    orn::res::DialogTemplate filter{
        kLocalityFilterDialog, "Тип населенного пункта ", popup, "MS Sans Serif", 8, 0, 0, 250, 75};
    filter.items = {
        {no, "Static", "Тип:", 0, 10, 9, 60, 8},
        {kFilterType, "ComboBox", "", list, 72, 7, 170, 120},
        {no, "Static", "Наименование:", 0, 10, 27, 60, 8},
        {kFilterName, "Edit", "", edit, 72, 25, 170, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 72, 52, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 137, 52, 55, 14},
    };
    // The sizing border lets the user resize the list; the saved size and the minimum size in
    // CDialogTypeCityExt depend on it.
    orn::res::DialogTemplate territories{kLocalityListDialog,
                                         "Текущие населенные пункты",
                                         popup | WS_THICKFRAME,
                                         "MS Sans Serif",
                                         8,
                                         0,
                                         0,
                                         360,
                                         200};
    // The grid's window is created by its class name and then attached by its number in
    // OnInitDialog, so both must stay in step with CDialogTypeCityExt.
    territories.items = {
        {kTerritoryGrid, "GXWND", "LimitGrid", WS_TABSTOP | WS_BORDER, 5, 5, 350, 165},
        {IDOK, "Button", "Выбрать", WS_TABSTOP | BS_DEFPUSHBUTTON, 115, 178, 55, 14},
        {IDCANCEL, "Button", "Закрыть", WS_TABSTOP, 180, 178, 55, 14},
    };
    return {address, filter, territories};
}

bool EditRowAddress(CRowDlg& d, sAddress& address, int textField) {
    // Saves what was typed in the row dialog, because UpdateData(FALSE) below writes all its
    // values back to the controls.
    d.UpdateData(TRUE);
    // The form changes the record before OK, for example when a locality is chosen, so cancelling
    // needs this full copy to go back to.
    const sAddress kept = address;
    CStructAddressDlg dlg(address, &d);
    dlg.refuseCellEnd = true;
    const bool confirmed = dlg.DoModal() == IDOK;
    if (confirmed) {
        // Resolves the names and composes a resident's line, which the form left out of the
        // record; a non-resident's typed line passes through unchanged.
        address.MakeText(MainConnection);
        d.Value(textField).text = address.Address;
        d.UpdateData(FALSE);
    } else {
        address = kept;
    }
    // The focus moves on after a cancel as well, and the result tells the caller whether the
    // address was confirmed.
    d.NextDlgCtrl();
    return confirmed;
}

} // namespace quest
