// The codificator of budget payment signs and the directory of treasury
// client types: record-list directories whose windows the host opens.
#pragma once
#include <vector>

#include "controls/plovent/numedit.h"
#include "dataviewdir.h"
#include "platform/win/afx.h"

struct CBudgetPaymentSignStruct : QN::RecordOf<CBudgetPaymentSignStruct> {
    char m_szIndication[4] = {}; // the sign, up to 3 characters
    char m_szName[256] = {};     // up to 250 characters
    const sDataRecordDesc& GetDescription() const override;
};

struct CTreasuryClientTypeStruct : QN::RecordOf<CTreasuryClientTypeStruct> {
    char m_szCodeLetter[4] = {};
    LONG m_lCodeNumeral = 0;
    char m_szIsBudget[4] = {};
    char m_szName[251] = {};
    const sDataRecordDesc& GetDescription() const override;
};

// The windows as the host's tasks; null when they cannot be made.
CBaseChildFrame* OpenBudgetSignsWindow();
CBaseChildFrame* OpenTreasuryTypesWindow();

// A codes directory of one record kind: its dialog adds a record and edits
// the current one, its procedures store, change and delete it.
template <class Record, class Dialog> class CCodesDirView : public CDataDirView {
public:
    struct sKind {
        const char* className;
        double task;     // the host's task, whose codes give the rights
        double codes[3]; // the codes of add, edit and delete
        UINT menu;
        QN::MenuFilter filter;
        std::vector<int> widths; // of the columns from the first
        const char *select, *insert, *update, *remove;
        // The named parameters of a record; keyOnly: those of its key.
        void (*params)(MarvoSql& sql, Record& r, bool keyOnly);
    };

    void OnInitialUpdate() override;
    CString GetClassNameA() override { return m_kind.className; }
    CDataRecord* NewRecord() override;
    void SetLoadProc(MarvoSql& sql) override;

protected:
    explicit CCodesDirView(const sKind& kind) : CDataDirView(kind.task), m_kind(kind) {}
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();

private:
    const sKind& m_kind;
};

class CBudgetSignEditDlg;
class CTreasuryTypeEditDlg;

class CBudgetPaymentSignView : public CCodesDirView<CBudgetPaymentSignStruct, CBudgetSignEditDlg> {
    DECLARE_DYNCREATE(CBudgetPaymentSignView)
public:
    CBudgetPaymentSignView();

protected:
    DECLARE_MESSAGE_MAP()
};

class CTreasuryClientTypeView : public CCodesDirView<CTreasuryClientTypeStruct, CTreasuryTypeEditDlg> {
    DECLARE_DYNCREATE(CTreasuryClientTypeView)
public:
    CTreasuryClientTypeView();

protected:
    DECLARE_MESSAGE_MAP()
};

class CBudgetSignEditDlg : public CDialog {
public:
    // edit: the sign stays as it is.
    CBudgetSignEditDlg(bool edit, CBudgetPaymentSignStruct& record, CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    bool m_edit;
    CBudgetPaymentSignStruct& m_record;
};

class CTreasuryTypeEditDlg : public CDialog {
public:
    CTreasuryTypeEditDlg(bool edit, CTreasuryClientTypeStruct& record, CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    bool m_edit;
    CTreasuryClientTypeStruct& m_record;
    NumEdit m_numeral;
};
