// The client's card register in the firm dictionaries (records of kind 7:
// holder "FIO", "RBSNum", "ContractNum", "Cur", "NumCard"): the selection
// window of Pardoval, the list of the records, and the contract parts the
// last request of a type left in "TXT\CacheData.ini".
#pragma once
#include <vector>

#include "classloader.h"
#include "dictionaries/pardoval/firm.h"
#include "platform/win/cstring.h"

class CWnd;

namespace orn::cards {

constexpr long kCardRecordKind = 7;

// The firm dictionaries' windows, loaded from "Pardoval.dll" by name. A
// failure is kept as a text and not shown: the pickers then do nothing.
class FirmPicker {
public:
    FirmPicker();
    bool Loaded() const;
    const CString& ErrorText() const { return m_forms.GetErrorText(); }
    // The selection of a record of the user dictionary with the title, its
    // five buttons switched off and, when columns is given, only those columns;
    // an empty dictionary name gives the buttons alone; without a dictionary
    // every record of kind 7, with no options.
    // A filter ("Name=value~", shown columns only) lists the records that hold
    // those values at first. True when the user chose one (copied into record).
    bool Pick(CWnd* owner, const char* dictionary, const char* title, const char* columns, sFirm& record,
              const char* filter = nullptr);

private:
    CClassLoader m_forms;
};

// The record's value of the name; a later value of the same name wins.
CString FirmValue(const sFirm& record, const char* name);
// Every record of kind 7 with its values, through Pardoval's CDtConstFirm;
// false when the module or class cannot be had, the loader's text then in
// loaderError when given (empty when the list itself failed).
bool LoadCardRegister(std::vector<sFirm>& records, CString* loaderError = nullptr);
// LoadCardRegister for a form's start: the loader's text shown in a box
// "Ошибка" when the data class cannot be had.
bool LoadCardRegisterShown(CWnd* owner, std::vector<sFirm>& records);

// Splits a contract number: characters 1-3, 4-6 and the rest.
void SplitContract(const CString& contract, CString parts[3]);
// The contract parts of the last stored request of the section ("QUERY_245_PRI"...).
void LoadCachedContract(const char* section, CString parts[3]);
void SaveCachedContract(const char* section, const CString parts[3]);

} // namespace orn::cards
