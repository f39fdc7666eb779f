// The entry of a structured address: the dialog "Структурированный адрес"
// on the caller's record, and the choice of its locality from the territory
// dictionary (a filter by type and the start of the name, then the list of
// the territories found).
#pragma once
#include <vector>

#include "address.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"

namespace quest {

constexpr UINT kAddressDialog = 162, kLocalityFilterDialog = 10288, kLocalityListDialog = 10290;

// The filter "Тип населенного пункта": IDOK when a territory was chosen from
// the list it opens; the row is then in Chosen().
class CDialogTypeCity : public CDialog {
public:
    CDialogTypeCity(CWnd* parent, int type, const char* name, int country);
    const sLocalityRow& Chosen() const { return m_chosen; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    long m_type;
    CString m_name;
    int m_country;
    sLocalityRow m_chosen;
};

// The address dialog: changes the record in place (the caller keeps a copy
// and restores it when the answer is not IDOK).
class CStructAddressDlg : public CDialog {
public:
    CStructAddressDlg(sAddress& record, CWnd* parent);
    ~CStructAddressDlg() override;

    // The address goes into a table's text (a row dialog's "Задать..."): OK
    // refuses a typed "~", which would cut the table.
    bool refuseCellEnd = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ApplyResident();
    void Rebuild();
    void ChooseLocality();
    void ClearLocality();

    sAddress& m_record;
    int m_resident = -1;
    long m_country = -1;
    CString m_index, m_typeText, m_locality, m_area, m_region;
    long m_typeStreet = 0;
    CString m_street, m_house, m_housing;
    long m_typeFlat = 0;
    CString m_flat, m_address;
    struct Controls;
    Controls* m_controls;
};

class CRowDlg;
// A row dialog's "Задать...": the address through its dialog; on OK its line
// goes to the dialog's text field, a cancel keeps the address as it was; the
// focus goes on. True when it was confirmed.
bool EditRowAddress(CRowDlg& d, sAddress& address, int textField);

// The templates of the three dialogs, for the resources of the plug-in that
// enters addresses.
std::vector<orn::res::DialogTemplate> AddressDialogTemplates();

} // namespace quest
