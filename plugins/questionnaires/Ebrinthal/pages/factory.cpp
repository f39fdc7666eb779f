// The pages of each questionnaire kind between the title and attachments
// pages. Until they are built, both kinds show only those two.
#include "plugins/questionnaires/Ebrinthal/parts.h"

namespace ebrinthal {

std::unique_ptr<PageSet> CreateCompanyPages(CCordaviDlg&) {
    return std::make_unique<PageSet>();
}

std::unique_ptr<PageSet> CreateEntrepreneurPages(CCordaviDlg&) {
    return std::make_unique<PageSet>();
}

} // namespace ebrinthal
