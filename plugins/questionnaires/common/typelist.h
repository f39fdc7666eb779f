// The list of locality or street types (analytic type 89: localities 700 to
// 799, streets 900 to 999) and the exchange of a type code with such a list.
#pragma once
#include "controls/plovent/xcontrols.h"

class CTypeLocalityCombo : public XComboBox {
    DECLARE_DYNCREATE(CTypeLocalityCombo)
public:
    enum Mode { kNone = -1, kLocalities = 0, kStreets = 1 };
    CTypeLocalityCombo();
    ~CTypeLocalityCombo() override;
    // Read on its own connection: the codes of the mode, as "(code) - name".
    void Reload() override;
    // Takes effect at the next reload.
    virtual void SetMode(int mode) { m_Mode = mode; }

private:
    int m_Mode = kNone;
};

// Whether the module's lists show the bare names rather than "(code) -
// name" (the guarantor questionnaire's do); set once, as the module loads.
void SetLocalityTypeNamesBare(bool bare);

// The code of the selected item (-1 for none) on save; on load the list is
// filled once, then the item of the code is selected.
void DDX_TypeCode(CDataExchange* pDX, int id, int& code);
