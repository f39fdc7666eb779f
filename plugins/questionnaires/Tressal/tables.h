// The questionnaire's tables: each one's text format (the kit's reader and
// writer over its keys), its grid and its row dialog.
#pragma once
#include <functional>
#include <memory>

#include "platform/win/resources/resources.h"
#include "pluginlib/tablerows.h"
#include "plugins/questionnaires/common/tablewnd.h"

namespace tressal {

constexpr UINT kOverdraftDialog = 150;

const quest::TableSpec<sOverdraftRow>& OverdraftSpec();

// Overdue debts in other banks and leasing companies (grid 1191).
class COverdraftWnd : public quest::CTableWnd<sOverdraftRow> {
public:
    COverdraftWnd();
};
// The row dialog: OK writes the row only when every value passed.
bool EditOverdraft(sOverdraftRow& row, int mode, CWnd* parent);
orn::res::DialogTemplate OverdraftDialogTemplate();

constexpr UINT kOrganizDialog = 139, kLicenseDialog = 142;

// variant 0: the head's (keys ending in "D"), 1: the chief accountant's ("R").
const quest::TableSpec<sOrganizRow>& OrganizSpec(int variant);
class COrganizWnd : public quest::CTableWnd<sOrganizRow> {
public:
    explicit COrganizWnd(int variant);
};
bool EditOrganiz(sOrganizRow& row, int mode, CWnd* parent);

const quest::TableSpec<sLicenseRow>& LicenseSpec();
class CLicenseWnd : public quest::CTableWnd<sLicenseRow> {
public:
    CLicenseWnd();
};
bool EditLicense(sLicenseRow& row, int mode, CWnd* parent);

// The row dialogs' templates, for the plug-in's resources.
std::vector<orn::res::DialogTemplate> TableDialogTemplates();

// A table of a page, as the page reads and writes it.
struct TableBinding {
    std::unique_ptr<quest::CTableWndBase> wnd;
    std::function<bool(const char* text, const quest::TableParam&, CString& error)> load;
    std::function<bool(CString& text, CString* badKey)> save;
};
// The table of that parameter; an empty binding when there is none yet.
TableBinding MakeTable(const char* param);

} // namespace tressal
