#include "gallery.h"

#include "resource.h"

#ifdef ORN_HAVE_PLOVENT
#include "accedit.h"
#include "dateedit.h"
#include "formatedit.h"
#include "numedit.h"
#include "stredit.h"
#endif
#ifdef ORN_HAVE_MIRANDEL
#include "pspnum.h"
#include "restredit.h"
#include "teledit.h"
#endif

GalleryDialog::GalleryDialog(CWnd* parent) : CDialog(IDD_GALLERY, parent) {}

GalleryDialog::~GalleryDialog() {
    if (GetSafeHwnd()) DestroyWindow();
}

template <class T> T* GalleryDialog::Attach(UINT id) {
    auto field = std::make_unique<T>();
    T* made = field.get();
    if (!field->SubclassDlgItem(id, this)) return nullptr;
    m_fields.push_back(std::move(field));
    return made;
}

BOOL GalleryDialog::OnInitDialog() {
    // A field whose library is not part of the build stays a plain edit.
#ifdef ORN_HAVE_PLOVENT
    MoneyEdit* money = Attach<MoneyEdit>(IDC_G_MONEY);
    Attach<NumEdit>(IDC_G_NUMBER);
    Attach<FloatEdit>(IDC_G_FLOAT);
    Attach<AccEdit>(IDC_G_ACCOUNT);
    Attach<AccMaskEdit>(IDC_G_ACCMASK);
    Attach<DateEdit>(IDC_G_DATE);
    Attach<TimeEdit>(IDC_G_TIME);
    Attach<StrEdit>(IDC_G_STRING);
    Attach<NumDogMaskEdit>(IDC_G_CONTRACT);
#endif
#ifdef ORN_HAVE_MIRANDEL
    Attach<TelEdit>(IDC_G_PHONE);
    Attach<PSPNumEdit>(IDC_G_PASSPORT);
    Attach<SWIFTEdit>(IDC_G_SWIFT);
    Attach<NaznStrEdit>(IDC_G_PURPOSE);
#endif
    CDialog::OnInitDialog();
#ifdef ORN_HAVE_PLOVENT
    // An amount shows how the field groups its digits once the user leaves it.
    if (money) money->SetValue(Money(1234567.5));
#endif
    return TRUE;
}
