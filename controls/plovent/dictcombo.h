// Drop-down lists of the local dictionaries: cash accounts, analytic codes,
// banks, currencies, document types and bank officers. Each fills itself in
// Reload with the dictionary code as the item data, so that DDX_XCode and its
// aliases exchange codes with them; the bank list keeps one cache per process.
// CFindComboBox is a list with a search field opened by Ctrl+F.
#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "account.h"
#include "outside.h"
#include "xcontrols.h"

// The kind of cash accounts an AccComboBox lists (see AccComboBox::Reload).
typedef int CRubCurMode;

class AccComboBox : public XComboBox {
    DECLARE_DYNCREATE(AccComboBox)
public:
    AccComboBox();
    ~AccComboBox() override;
    void Reload() override;
    void SetMode(CRubCurMode mode) { m_Mode = mode; }
    void Reset(CRubCurMode mode);
    CRubCurMode GetMode() const { return m_Mode; }

protected:
    CRubCurMode m_Mode = 0;
    int m_nLoadedMode = 6;
    DECLARE_MESSAGE_MAP()
};

void DDX_AccCash(CDataExchange* pDX, int id, Account& value);

class AnalyticComboBox : public XComboBox {
    DECLARE_DYNCREATE(AnalyticComboBox)
public:
    AnalyticComboBox();
    explicit AnalyticComboBox(int analyticType);
    ~AnalyticComboBox() override;
    void SetAnalyticType(int type) { m_nAnalyticType = type; }
    int GetAnalyticType() const { return m_nAnalyticType; }
    void Reload() override;

protected:
    // The codes of the type: through Sudrevan when it is loaded, else from
    // the database, one item " code - name" each.
    void FillCodes();
    int m_nAnalyticType = 0;
    DECLARE_MESSAGE_MAP()
};

class AnalyticComboBoxEx : public AnalyticComboBox {
    DECLARE_DYNCREATE(AnalyticComboBoxEx)
public:
    AnalyticComboBoxEx();
    ~AnalyticComboBoxEx() override;
    void Reload() override;
    // The item data of the all-items entry.
    long m_lAllData = -2;

protected:
    DECLARE_MESSAGE_MAP()
};

class AnTuneComboBox : public AnalyticComboBox {
    DECLARE_DYNCREATE(AnTuneComboBox)
public:
    AnTuneComboBox();
    ~AnTuneComboBox() override;
    virtual void SetTuneRelation(const char* text, long relation);
    virtual void SetTuneAsString(const char* text1, const char* text2);
    // Repeats the last tuning: by relation when one is stored, else by the texts.
    virtual void MakeTune();

protected:
    // The list emptied down to its first item.
    void Restart();
    char m_szTune1[255] = {};
    char m_szTune2[257] = {};
    long m_lRelation = 0;
    DECLARE_MESSAGE_MAP()
};

class BankComboBox : public XComboBox {
    DECLARE_DYNCREATE(BankComboBox)
public:
    struct sBankItem {
        long code = 0;
        char BIC[52] = {};
        char Name[256] = {};
    };

    BankComboBox();
    BankComboBox(long isOpen, long useCode);
    ~BankComboBox() override;
    void SetProperties(long isOpen, long useCode) { m_lIsOpen = isOpen, m_lUseCode = useCode; }
    long GetPropertyIsOpen() const { return m_lIsOpen; }
    long GetPropertyUseCode() const { return m_lUseCode; }
    long GetBankCode();
    CString GetBankBic();
    CString GetBankName();
    // Whether a bank was found and selected.
    int SetBankCode(long code);
    int SetBankBic(const CString& bic);
    int SetBankName(const CString& name);
    void Reload() override;
    // Fills the process-wide bank cache anew.
    static void ForceLoad(long isOpen, long code);

    static std::vector<sBankItem> m_vBankInfo;
    static std::mutex m_crBankInfo;

protected:
    sBankItem GetBankItem();
    // The index selected, or -1 when no bank matches.
    int SetBankItem(long code, const char* bic, const char* name);

private:
    static bool IsEmptyGlobalDataList();
    long m_lIsOpen = 1;
    long m_lUseCode = 0;
    std::vector<sBankItem> m_vItems;
    DECLARE_MESSAGE_MAP()
};

void DDX_BankCode(CDataExchange* pDX, int id, long& value);
void DDX_BankBic(CDataExchange* pDX, int id, CString& value);
void DDX_BankName(CDataExchange* pDX, int id, CString& value);

class CurrComboBox : public XComboBox {
    DECLARE_DYNCREATE(CurrComboBox)
public:
    CurrComboBox();
    ~CurrComboBox() override;
    void Reload() override;

protected:
    DECLARE_MESSAGE_MAP()
};

class CurrFilterComboBox : public XComboBox {
    DECLARE_DYNCREATE(CurrFilterComboBox)
public:
    CurrFilterComboBox();
    ~CurrFilterComboBox() override;
    void Reload() override;
    virtual void SetAccount(const Account& account) { m_Account = account; }
    virtual void TuneForAccount(const Account& account);
    const Account& GetLoadedAccount() const { return m_LoadedAccount; }
    const Account& GetFilterAccount() const { return m_Account; }

protected:
    Account m_Account;
    Account m_LoadedAccount;
    DECLARE_MESSAGE_MAP()
};

void DDX_CurrFilterCode(CDataExchange* pDX, int id, long& value);

struct sDocTypeItem {
    long Id = 0;
    char Name[256] = {};
    long DocType = 0;
    char ShortCode[20] = {};
};

class DocTypeComboBox : public XComboBox {
    DECLARE_DYNCREATE(DocTypeComboBox)
public:
    DocTypeComboBox();
    ~DocTypeComboBox() override;
    void Reload() override;
    // Keeps only the types the forms of the operation type take.
    void TuneForOperType(long operType);

protected:
    void AddItem(const sDocTypeItem& item);
    std::vector<sDocTypeItem> m_vCache;
    DECLARE_MESSAGE_MAP()
};

struct COfficerCBRec {
    long Code = 0;
    char Name[256] = {};
};

class COfficerComboBox : public XComboBox {
    DECLARE_DYNCREATE(COfficerComboBox)
public:
    COfficerComboBox();
    ~COfficerComboBox() override;
    void Reload() override;
    // Fills the shared officer list; answers the procedure's return value.
    long InitOfficersList();
    long InitOfficersList(long prizn);

    long m_nPrizn = 3;
    static std::vector<COfficerCBRec> GOfficersList;

protected:
    DECLARE_MESSAGE_MAP()
};

// A list whose owner fills it, with a search field: Ctrl+F opens it, Enter
// moves the matching items to the top.
class CFindComboBox : public XComboBox {
    DECLARE_DYNCREATE(CFindComboBox)
public:
    CFindComboBox();
    ~CFindComboBox() override;
    void MoveString(int from, int to);
    BOOL PreTranslateMessage(MSG* msg) override;
    bool IsSearching() const { return m_bSearch != 0; }
    const CString& GetSearchText() const { return m_strSearch; }
    CEdit* GetSearchEdit() const { return m_pEdit.get(); }

protected:
    afx_msg BOOL OnSelchange();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    void StartSearch();
    void EndSearch();
    void ApplySearch();

    CString m_strSearch;
    std::unique_ptr<CEdit> m_pEdit;
    CBrush m_brSilver;
    int m_bSearch = 0;
    DECLARE_MESSAGE_MAP()
};
