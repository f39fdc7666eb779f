// The records that exist once per process: the settings of the logged-on user
// (GlobalData) and the client organisation (Passport). Modules built apart
// share their layout, so the order and widths of the fields are fixed; every
// text is a zero-terminated CP1251 text of the stated capacity, terminator
// included. Written on the main thread after logon, read everywhere.
#pragma once
#include <iosfwd>

#include "date.h"
#include "platform/win/types.h"

struct GlobalData {
    LONG ModeReport = 0;         // "ModeReport": lists for all officers when not 0
    char OperDateStr[24] = {};   // operational date in the default date layout
    char ProgName[82] = {};      // program name (ProcProgSelect, column 2)
    char BankName[256] = {};     // from the passport
    LONG CurrOfficer = 0;        // logged-on officer (ProcProgSelect, column 1)
    Date OperDate{0L};           // operational date, from the passport
    LONG MFO = 0;                // bank code, from the passport
    LONG DefaultWindow = 1;      // "DefaultWindow"
    LONG IbanMode = 0;           // ProcProgSelect, column 3: 1 = banks by BIC, accounts as IBANs
    LONG ShowBrowser = 0;        // "ShowBrowser"
    LONG HostValues11[7] = {};   // from the host shell
    LONG HostValue18 = -1;       // from the host shell
    LONG HostValue19 = 0;        // from the host shell
    LONG FineReport = 0;         // "FineReport"
    LONG NatCurrency = 0;        // 933 after the denomination, else 974
    LONG NotShowInputFilter = 0; // "NotShowInputFilter"
    LONG IntervalDay = 0;        // "IntervalDay" (0 while NotShowInputFilter is 0)
    LONG Options = 0;            // "Option6"; bit 4 = "PopupTimeEnable"
    LONG HostValue25 = 0;        // from the host shell
    LONG CloseCode = 0;          // 42: the application is about to close
    LONG PrintMarker = 0;        // set to 42 by the journal's print
    LONG BackupMarker = 0;       // set to 42 at the start of a backup
    Date HostDates29[4] = {Date(0L), Date(0L), Date(0L), Date(0L)}; // from the host shell
    char HostText33[256] = {};                                      // from the host shell
    char NatCurrencyISO[26] = {};                                   // "BYN" or "BYR"
    char BankNoText[4] = {};   // a number kept as text (read by the print forms)
    Date HostDate36{0L};       // from the host shell
    LONG HostValue37 = 0;      // from the host shell
    LONG HostValue38 = 1;      // from the host shell
    LONG HostValue39 = 1;      // from the host shell
    LONG ViewerOption = 0;     // the document viewer switches an option on when 0
    LONG HostValues41[4] = {}; // from the host shell
    char HostText45[192] = {}; // from the host shell
    char HostText46[256] = {}; // from the host shell
    char HostText47[256] = {}; // from the host shell
};

// Value of the options bit that "PopupTimeEnable" sets.
constexpr LONG kOptionPopupTime = 4;

struct Passport {
    LONG MFO = 0; // bank code of the client's bank
    char BankName[256] = {};
    char Adress[256] = {};
    char FirstFace[256] = {};  // first signatory
    char SecondFace[256] = {}; // second signatory
    Date CurrDate{0L};         // operational date
    LONG Value7 = 0;
    char Text8[4] = {};
    LONG Values9[27] = {};
    char Text10[4] = {};
    Date Date11{0L};
    LONG UpgradeVersion = 0;
    LONG NumUNN = 0; // numeric taxpayer number
    double ExtrBISLimit = 0;
    LONG Values15[2] = {};
    LONG IsUseRightsQuery = 0;
    LONG Values17[3] = {};
    Date Dates18[4] = {Date(0L), Date(0L), Date(0L), Date(0L)};
    char NameFirma[256] = {}; // the client's name
    char ID[16] = {};
    char CryptDLL[240] = {}; // file name of the crypto module
    char MailPath[200] = {};
    // SECRET: the mail password. Never logged, printed or shown; the printer
    // below masks it. How it is kept at rest is the passport storage's concern.
    char MailPassword[56] = {};
    char UNN[20] = {}; // taxpayer number (UNP)
    char Text25[232] = {};
    LONG Value26 = 0;
};

// The process's records; never null.
GlobalData* GetGlobalData();
Passport* GetPassport();
// Copies every field of the given record into the process's record.
void SetGlobalData(const GlobalData& data);

// The operational date never lags behind the calendar: when the process's
// operational date (GlobalData's, and the passport's that it was copied from)
// is earlier than today on the layer's clock, both become today; a date set
// ahead stays, and so does none at all. true when the date moved. Run at the session's start and when
// a running program passes midnight, on the main thread.
bool CatchUpOperDate();

// A readable dump of the passport for diagnostics and test failures; the mail
// password is always written as "***" (or empty when it is not set).
std::ostream& operator<<(std::ostream& os, const Passport& passport);
void PrintTo(const Passport& passport, std::ostream* os);
