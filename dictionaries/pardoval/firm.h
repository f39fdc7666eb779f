// A record of a user dictionary (sFirm, exported whole) and its database
// class CDtConstFirm, created by name through Pardoval's ClassInfo and used
// through CIDtFirm. Dictionaries are the analytic codes of type 562, records
// those of type 564 (relation 1: 562 and the dictionary type); the extended
// parameter values belong to Wolvane's CDtExtParam.
#pragma once
#include <vector>

#include "core/tevrand/extparam.h"
#include "staff.h"
#include "platform/win/object.h"

class MarvoSql;
class CIDtStdExtParam;

class PARDOVAL_API sFirm {
public:
    sFirm();
    sFirm(const sFirm& other);
    sFirm& operator=(const sFirm& other);
    virtual ~sFirm();

    // ID, DictType, Name and the parameters' values in order.
    bool operator==(const sFirm& other) const;
    bool operator!=(const sFirm& other) const { return !(*this == other); }
    // The first parameter whose identifier equals the text byte for byte, or null.
    sExtParam* GetExtParamByID(const char* id);

    long ID = 0;
    long DictType = 0;
    CString Name;
    std::vector<sExtParam> ExtParams;
};

// Analytic types and task numbers of the user dictionaries.
constexpr long kDictTypesAnalytic = 562;
constexpr long kDictRecordsAnalytic = 564;
constexpr double kDictRecordsTask = 3564;
// The bank's mail parameters, which the bank pushes and the mail exchange
// alone takes over: a record of this dictionary is no user's to see or edit.
constexpr long kBankMailParamsDict = 22;
// The answer when a record with parameter values cannot reach Wolvane.
constexpr long kExtParamsUnavailable = -1;

class PARDOVAL_API CIDtFirm : public CObject {
    DECLARE_DYNAMIC(CIDtFirm)
public:
    virtual long Insert(sFirm* record) = 0;
    virtual long Update(sFirm* record) = 0;
    virtual long Delete(sFirm* record) = 0;
    virtual long GetList(std::vector<sFirm>& list, long dictType, int withValues) = 0;
    virtual long GetFirm(long id, sFirm* record, int withValues) = 0;
    virtual void SetConnect(MarvoSql* connection) = 0;
};

class PARDOVAL_API CDtConstFirm : public CIDtFirm {
    DECLARE_DYNCREATE(CDtConstFirm)
public:
    CDtConstFirm() = default;
    ~CDtConstFirm() override;
    CDtConstFirm(const CDtConstFirm&) = delete;
    CDtConstFirm& operator=(const CDtConstFirm&) = delete;

    // The record and its parameter values in one transaction: a failed code,
    // record or value leaves nothing behind and is answered.
    long Insert(sFirm* record) override;
    long Update(sFirm* record) override;
    long Delete(sFirm* record) override;
    long GetList(std::vector<sFirm>& list, long dictType, int withValues) override;
    long GetFirm(long id, sFirm* record, int withValues) override;
    void SetConnect(MarvoSql* connection) override;

    MarvoSql* Connection();

private:
    // Stores every parameter value of the record (its ObjID set to the record).
    long SaveValues(sFirm& record, bool empty);
    long Store(sFirm& record, bool insert);
    void Release();

    MarvoSql* m_sql = nullptr;
    bool m_borrowed = false;
};

// Records of dictionary type 8 with an "Active" parameter get "Y" when today
// lies in "DateS".."DateE" (an empty end is open), else "N"; in memory only.
void DeriveActivity(sFirm& record);
