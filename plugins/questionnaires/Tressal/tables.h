// The questionnaire's tables: each one's text format (the kit's reader and
// writer over its keys), its grid and its row dialog.
#pragma once
#include <functional>
#include <memory>

#include "platform/win/resources/resources.h"
#include "pluginlib/tablerows.h"
#include "plugins/questionnaires/common/partners.h"
#include "plugins/questionnaires/common/tablewnd.h"

class MarvoSql;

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

// "_TableFund": the founders, participants and shareholders with their shares.
struct sFundRow {
    int TypeFund = -1; // 0 legal person, 1 natural person, 2 the other shareholders
    CString Funder, FirstFund, SecondFund, PatronymicFund, CountryVal;
    int CountryCode = -1;
    double Percent = 0;
    CString PersonalFund, UNNFund;
};

constexpr UINT kFundDialog = 136;

// The row of the other shareholders, by its name.
bool IsOthersRow(const CString& name);
// The founder's name as the table shows it: a natural person's names.
CString FundName(const sFundRow& row);
// mode 0 loading: the row's inner fields in any order, any of them missing;
// 1 checking: every field before the share, the type one of the three.
const quest::TableSpec<sFundRow>& FundSpec(int mode = 0);
// The share rules of the whole table: 1 passes, 0 fails with the text.
int CheckFundShares(const std::vector<const sFundRow*>& founders, CString& error);

class CFundWnd : public quest::CTableWnd<sFundRow> {
public:
    CFundWnd();
    // The row numbers' column is narrow.
    BOOL Create(CWnd* page, UINT id) override;
};
bool EditFund(sFundRow& row, int mode, CWnd* parent);
orn::res::DialogTemplate FundDialogTemplate();

// "_TableSponsorship": sureties the client has given for others.
struct sSponsorShipRow {
    sSponsorShipRow() = default;
    sSponsorShipRow(const sSponsorShipRow&) = default;
    sSponsorShipRow& operator=(const sSponsorShipRow&) = default;
    virtual ~sSponsorShipRow() = default;
    char NameBank[24] = {};
    Money AmountSponsorship;
    char NameSponsorship[24] = {};
    int PeriodYear = 0;
    char Currency[4] = {}; // the currency's letter code, written after the amount
};

constexpr UINT kSponsorShipDialog = 148;

const quest::TableSpec<sSponsorShipRow>& SponsorShipSpec();
class CSponsorShipWnd : public quest::CTableWnd<sSponsorShipRow> {
public:
    CSponsorShipWnd();
};
bool EditSponsorShip(sSponsorShipRow& row, int mode, CWnd* parent);
// The currency (analytic type 4) whose letter code is the row's, compared
// ignoring case; -1 when none is.
long SponsorCurrencyCode(const char* letters, MarvoSql* connection);

// "_TableCardIndex": unpaid documents in the card indexes of other banks.
struct sCardIndexRow {
    sCardIndexRow() = default;
    sCardIndexRow(const sCardIndexRow&) = default;
    sCardIndexRow& operator=(const sCardIndexRow&) = default;
    virtual ~sCardIndexRow() = default;
    char NameBankCard[24] = {};
    Money AmountAllCard, Amount1Card, Amount2Card;
    Date Date1Card{0L}, Date2Card{0L};
};

constexpr UINT kCardIndexDialog = 149;

const quest::TableSpec<sCardIndexRow>& CardIndexSpec();
class CCardIndexWnd : public quest::CTableWnd<sCardIndexRow> {
public:
    CCardIndexWnd();
    // The sums under one heading over three title rows: the total, and each
    // group's name over its amount and date.
    BOOL Create(CWnd* page, UINT id) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
};
bool EditCardIndex(sCardIndexRow& row, int mode, CWnd* parent);

// "_TableContactFace": the organisation's contact persons for the bank.
struct sContactFaceRow {
    sContactFaceRow() = default;
    sContactFaceRow(const sContactFaceRow&) = default;
    sContactFaceRow& operator=(const sContactFaceRow&) = default;
    virtual ~sContactFaceRow() = default;
    int TypeCF = 2; // 0 the head, 1 the chief accountant, 2 another person
    char FioCF[45] = {};
    char PositionCF[31] = {};
    char Tel1CF[20] = {};
    char Tel2CF[20] = {};
    char MobTel1CF[20] = {};
    char MobTel2CF[20] = {};
    int MobOp1CF = -1, MobOp2CF = -1;
    char FaxCF[20] = {};
    char EmailCF[30] = {};
    int Question1CF = 0, Question2CF = 0, Question3CF = 0;
};

constexpr UINT kContactFaceDialog = 161;

// The print line of a person's phones and of the questions he handles.
CString MakeContactsText(const sContactFaceRow& row);
CString MakeQuestionsText(const sContactFaceRow& row);

const quest::TableSpec<sContactFaceRow>& ContactFaceSpec();

class CContactFaceWnd : public quest::CTableWnd<sContactFaceRow> {
public:
    CContactFaceWnd();
    // The first five rows are high enough for a person's phones.
    BOOL Create(CWnd* page, UINT id) override;
    // The head's (type 0) or the chief accountant's (1) data as the page holds
    // them, put into the row: name, position, phones and operators.
    std::function<void(int type, sContactFaceRow& row)> fillFromPerson;
};
bool EditContactFace(sContactFaceRow& row, int mode, CWnd* parent);
orn::res::DialogTemplate ContactFaceDialogTemplate();

// Fills the row's telephones from a person's three numbers with their
// operator codes (4 a city line): the first two city lines, the first two mobiles.
void FillContactPhones(sContactFaceRow& row, const CString tels[3], const int opers[3]);
// Fills a row of the head (type 0) or the chief accountant (1) from that
// person's values, read by parameter name: text (a name, a position, a
// number) and code (an operator, -1 for none).
void FillContactFromPerson(sContactFaceRow& row, int type, const std::function<CString(const char*)>& text,
                           const std::function<int(const char*)>& code);

// The row dialogs' templates, for the plug-in's resources.
std::vector<orn::res::DialogTemplate> TableDialogTemplates();

constexpr UINT kTakingDialog = 138;
// The edits of the six sums in the receipts' dialog.
constexpr int kTakingSums[6] = {1054, 1055, 1056, 1057, 1058, 1059};
// The receipts to the accounts in other banks, their months stored as "YearTaking1"...
std::unique_ptr<quest::CTakingWnd> MakeTakingWnd();
// The months of a new questionnaire: the six whole months before the form
// date's month, the earliest first.
void PresetTakingMonths(quest::CTakingWnd& wnd, const Date& formDate);
// The receipts check: the table read, its rows while the answer is "Да", each
// sum's month stored. False when refused, with the message (empty when the
// reader gave none).
bool CheckTaking(const char* text, const CString& caption, long haveTaking, const CString (&months)[6],
                 CString& message);

// A table of a page, as the page reads and writes it.
struct TableBinding {
    std::unique_ptr<quest::CTableWndBase> wnd;
    std::function<bool(const char* text, const quest::TableParam&, CString& error)> load;
    std::function<bool(CString& text, CString* badKey)> save;
};
// The table of that parameter; an empty binding when there is none yet.
TableBinding MakeTable(const char* param);

} // namespace tressal
