// The text viewer dialog, its page-format dialog and the searchable text control.
#pragma once
#include "platform/win/afx.h"

class CShowDocument;
class CFindReplaceDialog;

enum : UINT {
    IDD_DOCSHOW = 5030,
    IDD_DOCSHOW_RTF = 5034,
    IDD_DOCSHOW_VIEW = 11001,
    IDD_PAGEFORMAT = 5035,
    IDD_PRINTER_CHOICE = 5040,
    IDC_PRINTER_LIST = 1139,
    IDR_QUICKVIEW_MENU = 5032,
    IDR_DOCSHOW_ACCEL = 5033,
    IDB_PRINT_WINDOWS = 5038,
    IDB_PRINT_FILE = 5039,
    IDC_DS_PRINT = 11004,
    IDC_DS_FONT = 11005,
    IDC_DS_WAY = 1019,
    IDC_DS_PARAMS = 1018,
    IDC_DS_FOLDER = 1020,
    IDC_DS_COPIES = 1016,
    IDC_DS_PART1 = 11008,
    IDC_DS_PART2 = 11009,
    IDC_DS_EDIT1 = 11010,
    IDC_DS_APPLY1 = 11011,
    IDC_DS_EDIT2 = 11012,
    IDC_DS_APPLY2 = 11013,
    IDC_DS_ENABLE = 11014,
    IDC_DS_EXPORT = 11015,
    IDC_DS_TEXT = 7700,
    IDC_PF_MARGIN = 1017,
    IDC_PF_LINES = 11011,
    ID_DS_FIND = 57636,
    ID_DS_REPEAT = 57640,
};

// The text control: the document's plain text, no wrapping, searchable.
class CDocShowEdit : public CEdit {
public:
    CDocShowEdit();
    BOOL CreateText(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual void OnFindNext(LPCTSTR text, BOOL down, BOOL matchCase, BOOL wholeWord);
    virtual BOOL FindText();
    virtual long FindAndSelect(long from, long to);
    virtual void TextNotFound();
    virtual void AdjustDialogPosition(CDialog* dlg);
    // The proposed search text: the selection, else the last searched text.
    CString ProposedFindText() const;
    // The open find dialog, or null.
    CFindReplaceDialog* FindDialog() const { return m_pFindDlg; }

    int m_bFirstSearch = 1;
    long m_lInitialSearchPos = 0;
    CString m_strFind;
    int m_bCase = 0, m_bWord = 0, m_bNext = 0;

protected:
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnFind();
    afx_msg void OnRepeat();
    afx_msg LRESULT OnFindReplaceCmd(WPARAM, LPARAM lParam);
    afx_msg void OnDestroy();
    CFindReplaceDialog* m_pFindDlg = nullptr;
    DECLARE_MESSAGE_MAP()
};

class CPageFormatDlg : public CDialog {
public:
    explicit CPageFormatDlg(CWnd* parent = nullptr);
    int m_nMargin = 15;
    int m_nLines = 2;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The controls and behaviour the text viewer dialog and the document view share.
class CDocShowPanel {
public:
    explicit CDocShowPanel(CWnd& host, CShowDocument* doc, const char* section);
    virtual ~CDocShowPanel();
    CDocShowPanel(const CDocShowPanel&) = delete;
    CDocShowPanel& operator=(const CDocShowPanel&) = delete;

    void Exchange(CDataExchange* pDX);
    // The controls the host's template leaves to code: the copies limit, the
    // text control, the print ways, and the part and edit fields the form has.
    void InitControls();
    void CreateText();
    void ApplyPrintWay();
    void LoadFonts();
    void ApplyFont();
    void OnPrint(bool dialogRules);
    void OnFont();
    void OnApply(int which);
    void OnEnableEdit();
    void OnParams();
    void OnExport(bool proposeId);
    void Layout();
    void SavePlacement(const char* key);
    // The placement the user left (false when none is stored or it is incomplete).
    bool LoadPlacement(const char* key);
    // The window as wide as the document's longest line and as tall as its
    // lines, as the screen draws them, within the work area; never smaller
    // than it is, and in the work area's middle when centred.
    void PlaceForText(bool centre);

    CWnd& m_host;
    CShowDocument* m_pDoc;
    CString m_section;
    CDocShowEdit m_text;
    int m_nSize = 8;
    CHARFORMAT m_cf;
    LOGFONT m_lf;
    int m_bPart1 = 1, m_bPart2 = 1;
    CString m_strText;
    CString m_strEdit1, m_strEdit2;
    int m_nCopies = 0;
    int m_nPrintWay = 1;
    // The images of "Параметры": Windows printing and printing to a file.
    HBITMAP m_bmpWindows = nullptr;
    HBITMAP m_bmpFile = nullptr;
    CString FormSection() const;
};

class CDocShowDlg : public CDialog {
public:
    CDocShowDlg(CWnd* parent, CShowDocument* doc);
    ~CDocShowDlg() override;
    CDocShowPanel m_panel;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnPrint() { m_panel.OnPrint(true); }
    afx_msg void OnFont() { m_panel.OnFont(); }
    afx_msg void OnApply1() { m_panel.OnApply(1); }
    afx_msg void OnApply2() { m_panel.OnApply(2); }
    afx_msg void OnEnable() { m_panel.OnEnableEdit(); }
    afx_msg void OnExport() { m_panel.OnExport(true); }
    afx_msg void OnParams() { m_panel.OnParams(); }
    afx_msg void OnWay();
    DECLARE_MESSAGE_MAP()
};
