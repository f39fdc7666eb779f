// An employee of the staff dictionary and the sortable array of such items,
// exported whole so that document plug-ins build and read employee lists and
// exchange them with the staff dictionary.
#pragma once
#include <memory>

#include "core/carbonel/money.h"
#include "interfaces.h"
#include "platform/win/collections.h"

#define PARDOVAL_API __attribute__((visibility("default")))

class PARDOVAL_API CStaff : public CICompareClass {
    DECLARE_DYNAMIC(CStaff)
public:
    CStaff();
    CStaff(const CStaff& other);
    CStaff& operator=(const CStaff& other);
    ~CStaff() override;

    void SetName(const char* name);
    void SetAccount(const char* account);
    void SetAccountType(const char* type);

    // Columns: 0 name, 1 account type, 2 account, 3 amount.
    int Compare(int column, CICompareClass* other) override;
    // Columns 0 to 2 copy at most size bytes, padded with zeros and without a
    // terminator when the text has size characters or more.
    int GetData(int column, char* buffer, int size) override;
    int GetData(int column, Money* value) override;

    // An absent text reads as an empty one.
    const char* Name() const { return m_name ? m_name.get() : ""; }
    const char* Account() const { return m_account ? m_account.get() : ""; }
    const char* AccountType() const { return m_accountType ? m_accountType.get() : ""; }
    const Money& Amount() const { return m_amount; }

private:
    const char* Text(int column) const;

    std::unique_ptr<char[]> m_name;
    std::unique_ptr<char[]> m_account;
    Money m_amount;
    std::unique_ptr<char[]> m_accountType;
};

// Items held by value; Sort orders a range by a column, direction 0 ascending
// and 1 descending, first and last both included.
class PARDOVAL_API CCompareArray : public CArray<CStaff, CStaff&> {
public:
    virtual void Sort(int column, int direction, int first, int last);
};
