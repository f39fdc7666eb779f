// The journal of the guarantor questionnaire's tests: the window of all
// queries over a register waiting for a company's questionnaire (line 1) and
// an entrepreneur's (line 2), with the dictionaries the pages read.
#pragma once
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "plugins/questionnaires/common/tests/quest_journal.h"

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
};

} // namespace jt
