// A regular client of the currency and conversion payments (analytic type
// 801): the beneficiary's account is the record's name, the other fields its
// contents, laid out as the conversion order or the currency order keeps them.
#pragma once
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

struct sChoiceAnalytic;

enum class eClientLayout {
    Order,      // the rouble payments' type 800 (regularclient.h)
    Conversion, // three texts: "/name/UNP/INN/", "/bank/", "/correspondent/"
    Currency,   // eight fields over the joined texts
};

struct sForeignClient {
    CString Account;
    CString Name;
    CString UNP;
    CString INN;
    CString Bank;
    CString Correspondent;
    CString CorrCode;    // the currency layout only
    CString CorrAccount; // the currency layout only
    CString BankCode;    // the currency layout only
};

// Where a field of the client lies: the client dialog names the fields that
// do not fit by these.
enum eForeignClientField {
    kFcAccount,
    kFcName,
    kFcUNP,
    kFcINN,
    kFcBank,
    kFcCorrespondent,
    kFcCorrCode,
    kFcCorrAccount,
    kFcBankCode,
    kFcFieldCount
};

// Writes the client's fields into the record (type 801; what else the record
// holds stays). Answers the fields that would come back shorter than given,
// in field order: the record must then not be stored.
std::vector<eForeignClientField> LayForeignClient(const sForeignClient& client, eClientLayout layout,
                                                  sChoiceAnalytic& record);
// The client's fields as the record holds them in the layout.
sForeignClient ReadForeignClient(const sChoiceAnalytic& record, eClientLayout layout);

// The answer of StoreForeignClient for a client that does not fit its record.
constexpr long kForeignClientDoesNotFit = -1801;

// Adds (create: the store gives it its code) or changes the client on
// MainConnection with the task 3801; a change starts from the stored record,
// so that what the client's fields do not cover is kept. 1, or the failing
// result; kForeignClientDoesNotFit with unfit filled, and nothing stored,
// when a field would be cut.
long StoreForeignClient(const sForeignClient& client, eClientLayout layout, bool create, long& code,
                        std::vector<eForeignClientField>* unfit = nullptr);

// Tells the user in a box over owner which fields do not fit the client's
// record (unfit, in field order), each named by the form's caption of it.
void TellUnfitClientFields(HWND owner, const std::vector<eForeignClientField>& unfit,
                           const char* const (&labels)[kFcFieldCount]);
