// How the parts of the guarantor questionnaire meet: what each adds to the
// plug-in's resource table (the table is built once, in resources.cpp), the
// pages of each questionnaire kind that the main dialog shows between its
// title and attachments pages.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/win/resources/resources.h"
// The check (the dialog's OK and CheckQuery share it) and the query type's record.
#include "plugins/questionnaires/Ebrinthal/check/check.h"

namespace ebrinthal {

class CCordaviDlg;
class CGuarantorPage;

// Kinds of questionnaire the register line asks for.
enum { kKindCompany = 1, kKindEntrepreneur = 2 };

void AddTableResources(orn::res::Table& table); // tables/resources.cpp
void AddPageResources(orn::res::Table& table);  // pages/resources.cpp
void AddCheckResources(orn::res::Table& table); // check/resources.cpp

// One tab of pages/: the page object (the dialog creates its window, which
// then owns it), its template and caption, and the edits whose length the
// parameters' formats limit (parameter name, control id).
struct PageTab {
    CGuarantorPage* page;
    UINT templateId;
    const char* caption;
    std::vector<std::pair<const char*, int>> limits;
};

// The pages of one questionnaire kind, in tab order (tab 1 on), loaded and
// saved in that order.
class PageSet {
public:
    virtual ~PageSet() = default;
    std::vector<PageTab> tabs;
    // Every page's window exists (the founders' table learns of the key persons).
    virtual void Created() {}
    // The questionnaire type changed (0 ordinary, 1 simplified taxation, -1 none).
    virtual void FormTypeChanged(int formType) { (void)formType; }
};

// pages/factory.cpp: kind 1 (general data, key persons, contact persons,
// activity) and kind 2 (the entrepreneur).
std::unique_ptr<PageSet> CreateCompanyPages(CCordaviDlg& dlg);
std::unique_ptr<PageSet> CreateEntrepreneurPages(CCordaviDlg& dlg);

} // namespace ebrinthal
