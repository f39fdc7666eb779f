// What the guarantor questionnaire's form tests share: a tab page chosen and
// the pages every questionnaire has, filled in as a user does.
#pragma once
#include <gtest/gtest.h>

#include "../resource.h"
#include "plugins/questionnaires/common/tests/quest_ui.h"
#include "testing/scripted_ui.h"

namespace ebrinthal_test {

// The page of the tab, its window known by its id, clicked as a user does.
inline test::Dialog Page(test::Dialog& d, int tab, UINT windowId) {
    return quest_test::Page(d, IDC_PAGES, tab, windowId);
}

inline int TabCount(test::Dialog& d) {
    return static_cast<int>(::SendMessage(d.item(IDC_PAGES), TCM_GETITEMCOUNT, 0, 0));
}

// The title page: the borrower, and for a legal entity goods in turnover
// and another collateral offered.
inline void TypeTitle(test::Dialog& d, bool company) {
    test::Dialog title = Page(d, 0, IDD_STATEMENT);
    title.type(IDC_CREDIT_NAME, "ООО \"Заемщик\"");
    if (!company) return;
    title.click(IDC_BOND_GOODS);
    title.click(IDC_OTHER_PROP);
    title.type(IDC_OTHER_PROP_TEXT, "Поручительство учредителя");
}

// The last page: the person not to be told, on a legal entity's page.
inline void TypeAttached(test::Dialog& d, bool company) {
    test::Dialog attached = Page(d, TabCount(d) - 1, company ? IDW_ATTACHED : IDW_ATTACHED_IP);
    if (company) attached.type(IDC_NOTELL, "Конкурент ООО \"Зима\"");
}

// A legal entity's questionnaire of the ordinary type, as a user fills it.
inline void TypeCompany(test::Dialog& d) {
    quest_test::ChooseWith(d, IDC_FORMTYPE, "Анкета поручителя \"Марвобанк\" ОАО");
    TypeTitle(d, true);
    TypeAttached(d, true);
}

} // namespace ebrinthal_test
