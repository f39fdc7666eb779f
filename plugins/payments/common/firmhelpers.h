// What the currency forms share around the firm dictionaries of Pardoval and
// the payer of a new order: whether a bank code is a foreign one, the choice
// of a bank or a counterparty from the firm dictionary, adding a
// counterparty to it, the next order number and the payer's requisites.
// Free functions: the form passes what they need.
#pragma once
#include <string>
#include <vector>

class Account;
class CIFirmForms2;
class CWnd;
class MarvoSql;
struct Passport;

// The BICs of the banks of the bank dictionary, in the order "OrnBanksSelect"
// lists them (a bank without a BIC is left out); what IsForeignBankCode
// compares with. The procedure's failure is shown and leaves the list as read.
std::vector<std::string> LoadBankCodes(MarvoSql& sql);

// A code is foreign when it is not empty and is not the exact BIC of a bank
// of the dictionary (a national bank's numeric code is foreign too). The
// flag, when given, is set for a foreign code of nine characters beginning
// "04" (a Russian bank's BIC) and cleared otherwise.
bool IsForeignBankCode(const std::vector<std::string>& bankCodes, const char* bankCode, bool* isRussianBic);

// The firm dictionary's choice of a bank (firm kind 4) with the parent as the
// owner of its dialogs; 1 with the record's "BankName", "BIC", "Acc", "City"
// and "SWIFT" (right-trimmed; a field the record lacks gives an empty text),
// 2 when nothing was chosen or there is no dictionary.
int SelectBankFromFirmDictionary(CIFirmForms2* forms, CWnd* parent, std::string& name, std::string& bic,
                                 std::string& acc, std::string& city, std::string& swift);
// The same for a counterparty (firm kind 3): "Name", "Address", "City",
// "Acc", "MFO" and "UNP".
int SelectClientFromFirmDictionary(CIFirmForms2* forms, CWnd* parent, std::string& name, std::string& address,
                                   std::string& city, std::string& acc, std::string& mfo, std::string& unp);
// A new counterparty's record sheet prefilled with "Name", "Acc", "MFO" and
// "UNP" in that order (a null argument is left out); 1 when the dictionary
// stored it, 2 otherwise (also without a dictionary).
int AddClientToFirmDictionary(CIFirmForms2* forms, CWnd* parent, const char* name, const char* acc,
                              const char* bankCode, const char* unp);

// The last number of the query type ("GetNPlt") plus one, written "%.0lf";
// a failure is shown and numbering starts from "1".
std::string GetNextOrderNumber(MarvoSql& sql, long queryType);

// The client code of the account ("OrnAccountSelect" with @IsBYB 0; the last
// row counts, 0 when none); answers the procedure's result.
long LoadAccountClientCode(MarvoSql& sql, const Account& account, long* clientCode);

// The payer of a client code: "OrnClientSelect" (the last row counts) for a
// code other than 0, else the passport's name, UNP and address. The UNP is
// "0" and the others empty until something is read. Answers the
// connection's result (1 for the passport). The texts are as stored: the
// forms upper-case the name where they show it.
long LoadPayerRequisites(MarvoSql& sql, long clientCode, const Passport& passport, std::string& name,
                         std::string& unp, std::string& address);
