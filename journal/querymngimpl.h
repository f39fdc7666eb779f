// CQueryMng: the query manager behind CIQueryMng. For a query type it reads
// the type's record and definitions, loads the type's plug-in (a module name
// ending in "l") and keeps both until the manager goes; a type without a
// plug-in is entered through the parameter form.
#pragma once
#include <memory>
#include <unordered_map>

#include "entrypoints.h"
#include "querymng.h"
#include "querytype.h"

// One query type in the manager's cache.
struct sInquiry {
    virtual ~sInquiry() = default;
    sQueryType Type;
    HMODULE Module = nullptr;
    PFN_NEWEDITQUERY NewEdit = nullptr;
    PFN_PREFDELQUERY PrefDel = nullptr;
    PFN_POSTDELQUERY PostDel = nullptr;
    PFN_PREFSTATEQUERY PrefState = nullptr;
    PFN_POSTSTATEQUERY PostState = nullptr;
};

class CQueryMng : public CIQueryMng {
    DECLARE_DYNCREATE(CQueryMng)
public:
    CQueryMng();
    ~CQueryMng() override;

    void SetWnd(HWND wnd) override { m_wnd = wnd; }
    int New(CLIENT_SQUERY::sQuery* query, int reserved) override;
    int NewCopy(CLIENT_SQUERY::sQuery* query, CLIENT_SQUERY::sQuery* source, int reserved) override;
    int Modify(CLIENT_SQUERY::sQuery* query, int reserved) override;
    int Delete(CLIENT_SQUERY::sQuery* query, int reserved) override;
    int IsDelQuery(int mode, CLIENT_SQUERY::sQuery* query, int reserved) override;
    void NotifyDeleted(int mode, CLIENT_SQUERY::sQuery* query, int reserved) override;
    int IsChangeState(int mode, CLIENT_SQUERY::sQuery* query, int newState, int reserved) override;
    void NotifyChangeState(int mode, CLIENT_SQUERY::sQuery* query, int state, int reserved) override;
    int SelectQuery(long queryType, Account account, std::vector<long>* result, char* options) override;
    char* GetErrorText() override { return m_error.GetBuffer(); }

    // The cached entry of a type (loaded on first use), or null with the error text set.
    sInquiry* _GetInquiry(long queryType);
    // How many types the manager holds (for the tests of the cache).
    size_t CachedTypes() const { return m_cache.size(); }

private:
    template <class R, class Body> R Guard(const char* operation, R failed, Body body);
    template <class Call>
    int RunEntry(const char* operation, CLIENT_SQUERY::sQuery* query, bool notice, Call call);
    sInquiry* LoadInquiry(long queryType);
    int RunForm(sInquiry* e, int mode, std::vector<CParam>& params, CLIENT_SQUERY::sQuery* query);
    CWnd* Parent() const;

    std::unordered_map<DWORD, std::unique_ptr<sInquiry>> m_cache;
    HWND m_wnd = nullptr;
    CString m_error;
};

// The module instance of the journal (its resources).
HINSTANCE JournalModule();
