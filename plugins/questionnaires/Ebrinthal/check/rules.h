// The rules of the whole-document check, in their order: the first that fails
// names the message, the control and the tab. The rules of the title page
// (rules.cpp), of an entrepreneur's questionnaire (rules_entrepreneur.cpp)
// and of a legal entity's (rules_company.cpp).
#pragma once
#include <initializer_list>

#include "catalogue.h"
#include "plugins/questionnaires/common/borrowedfunds.h"
#include "plugins/questionnaires/common/founders.h"
#include "plugins/questionnaires/common/infolines.h"
#include "plugins/questionnaires/common/tabletexts.h"

namespace ebrinthal {

CString Caption(const char* name);

// A refusal: the text shown (empty: nothing shown), the control and the tab
// (-1: the dialog itself) that hold the value.
struct Refusal {
    CString text;
    int ctrl = -1;
    int page = -1;
};

// "Параметр "<caption>" не задан либо выбрано некорректное значение."
CString NotSetText(const char* name);

class Rules {
public:
    Rules(Values& values, int kind) : v(values), m_kind(kind) {}

    // True when a rule refused; the refusal says why.
    bool Refused();
    Refusal refusal;

private:
    Values& v;
    int m_kind;
    int m_page = -1;

    // The failures: a parameter not set, a text.
    bool Param(const char* name, int ctrl);
    bool Say(const CString& text, int ctrl);
    bool Empty(const char* name) const { return v.Empty(name); }
    long N(const char* name) const { return v.Number(name); }
    bool Mail(const char* name, int ctrl);

    // Reads a table into fresh rows: refused with the reader's text.
    template <class Row>
    bool Read(const quest::TableSpec<Row>& spec, const char* name, quest::Rows<Row>& rows, int ctrl) {
        CString error;
        if (quest::ReadTable(spec, rows, v.Text(name), {name, Caption(name)}, error)) return false;
        return Say(error, ctrl);
    }

    // An address: its block complete, then each locality and street with its
    // type and each type with its name.
    struct AddressRule {
        const char *country, *typeLocality, *locality, *typeStreet, *street, *address;
        int block, typeLocalityCtrl, localityCtrl, typeStreetCtrl, streetCtrl;
        // The block is incomplete without a country of 1 or more (else only -1 is none).
        bool countryFromOne = true;
        // A name left empty with its type is refused only while this box is clear.
        const char* same = nullptr;
    };
    bool Address(const AddressRule& a, const char* incomplete);
    // The premises: a number with its type, a type with its number.
    bool Premises(const char* typeFlat, const char* flat, int flatCtrl, int typeFlatCtrl);
    // Years and months as months; a part below 1 counts 0.
    long Months(const char* years, const char* months) const;
    // A repayment in a year column needs the year's four digits.
    bool RepaymentYears(const quest::Rows<quest::sBorrowedFundsRow>& rows, const char* yearStem, int ctrl);
    struct Question {
        const char *answer, *detail;
        int ctrl, detailCtrl;
    };
    // Each question answered, and explained where the answer is "Да" (0).
    bool Questions(std::initializer_list<Question> questions);
    bool Partners(int variant, int ctrl);
    bool MainActivities();
    bool Borrowed(int variant, int ctrl, int answerCtrl, const char* none);
    bool Debts();
    // The balance and income lines: read in the kind's layout, this year's
    // values or "Нет данных", those values taken out of the stored table when
    // there are no data.
    bool ReadLines(quest::InfoTable table, const char* name, quest::Rows<quest::sInfoRow>& lines, int ctrl);
    bool CurrentPeriod(quest::Rows<quest::sInfoRow>& lines, const char* name, const char* title, int ctrl,
                       bool previousToo);
    bool ReportDates(int ctrl);

    bool Title();
    bool Entrepreneur();
    bool EntrepreneurPerson();
    bool EntrepreneurProperty();
    bool EntrepreneurActivity();
    bool EntrepreneurLines();
    bool Company();
    bool Enterprise();
    bool KeyPerson(bool director);
    bool Founders();
    bool Contacts();
    bool ContactPerson(int n);
    bool Activity();
    bool Trade();
    bool CompanyLines();

    quest::Rows<quest::sFundRow> m_founders;
};

} // namespace ebrinthal
