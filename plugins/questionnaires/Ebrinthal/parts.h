// How the parts of the guarantor questionnaire meet: what each adds to the
// plug-in's resource table (the table is built once, in resources.cpp), the
// pages of each questionnaire kind that the main dialog shows between its
// title and attachments pages, and the whole-document check.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/win/resources/resources.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"

class CWnd;

namespace ebrinthal {

class CCordaviDlg;
class CGuarantorPage;

constexpr long kQueryType = 506;
// Kinds of questionnaire the register line asks for.
enum { kKindCompany = 1, kKindEntrepreneur = 2 };

void AddTableResources(orn::res::Table& table); // tables/resources.cpp
void AddPageResources(orn::res::Table& table);  // pages/resources.cpp
void AddCheckResources(orn::res::Table& table); // check/resources.cpp

// The module's record of query type 506 and its parameter definitions
// (querytype.cpp); every dialog loads it afresh.
sQueryType& QueryTypeRecord();
void LoadQueryType();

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

// check/: the check of the dialog's OK (doChecks 0 for a draft) and of
// CheckQuery. 1 accepted, its print values written into the query; -11
// refused after the reason was shown; ctrlId and page then name the control
// and the tab that hold the refused value (page -1: the dialog itself).
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* window, int* ctrlId, int* page, int doChecks);

} // namespace ebrinthal
