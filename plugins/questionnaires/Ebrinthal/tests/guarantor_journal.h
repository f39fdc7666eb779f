// The journal of the guarantor questionnaire's tests: the window of all
// queries over a register waiting for a company's questionnaire (line 1) and
// an entrepreneur's (line 2), with the dictionaries the pages read.
#pragma once
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "platform/win/codepage.h"
#include "plugins/questionnaires/common/tests/quest_journal.h"
#include "plugins/questionnaires/common/tests/quest_ui.h"
#include "guarantor_ui.h"

namespace jt {

class GuarantorJournal : public QuestJournal {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        WaitingRegister(506, {1, 2});
        AddressDictionaries();
        CBankDict::InitDictionary(&sql);
        CCurrencyDictionary::InitDictionary(&sql);
        OpenAllQueries();
    }
    // New, 506 from the list, the register's line picked.
    void NewQuestionnaire(ROWCOL line) { NewOnLine("506 - Анкета поручителя", false, line); }
    // A company's questionnaire typed whole on line 1 and accepted with OK.
    void NewCompanyQuestionnaire() {
        ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
            quest_test::ChooseWith(d, IDC_FORMTYPE, "Анкета поручителя \"Марвобанк\" ОАО");
            ebrinthal_test::TypeTitle(d, true);
            ebrinthal_test::TypeCompanyPages(d, ui);
            ebrinthal_test::TypeAttached(d, true);
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
            if (!d.ended()) d.click(IDCANCEL);
        });
        NewQuestionnaire(1);
    }
};

} // namespace jt
