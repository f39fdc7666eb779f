// An edit field whose text follows a mask of input positions (digit, letter,
// letter or digit, any character) and literals the user cannot change. Empty
// input positions show a prompt character.
#pragma once
#include "maskedit_model.h"
#include "xcontrols.h"

// The validation notification a masked edit sends its parent on losing the
// focus; the parent may clear valid, skip the default check or move the caret.
#define MEN_VALIDATE 0x8181
struct NM_MASKEDIT {
    NMHDR hdr;
    int bValid = 1;
    int bRunDefaultValidation = 1;
    int nCaretPos = 0;
};

class CMaskedEdit : public XEdit {
    DECLARE_DYNAMIC(CMaskedEdit)
public:
    explicit CMaskedEdit(const char* mask = nullptr);
    ~CMaskedEdit() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetMask(const char* mask);
    CString GetMask() const { return m_mask.GetMask(); }
    CString ShowMask() const { return m_mask.ShowMask(); }
    CString GetInputData() const;
    CString GetInputData(const char* text) const;
    int SetInputData(const char* text, int start = 0, int allowPrompt = TRUE);
    char GetPromptSymbol() const { return m_mask.Prompt(); }
    void SetPromptSymbol(char prompt);
    void EmptyData(int keepMask = FALSE);
    int IsInputEmpty() const;
    int GetInsertMode() const { return m_bInsertMode; }
    void SetInsertMode(int on) { m_bInsertMode = on; }
    int GetAutoTab() const { return m_bAutoTab; }
    void SetAutoTab(int on) { m_bAutoTab = on; }
    int RPtoLP(int pos) const { return m_mask.RPtoLP(pos); }
    int LPtoRP(int number) const { return m_mask.LPtoRP(number); }

    virtual void ValidationError();
    virtual int OnValidate() { return TRUE; }

protected:
    int IsInputData(int pos) const;
    void DeleteContents();
    int DeleteRange(int start, int end) { return m_mask.DeleteRange(start, end); }
    int InsertAt(int pos, char ch) { return m_mask.InsertAt(pos, ch); }
    int SetAt(int pos, char ch) { return m_mask.SetAt(pos, ch); }
    int GetNextInputLocation(int pos) const { return m_mask.NextInput(pos); }
    int GetPreviousInputLocation(int pos) const { return m_mask.PreviousInput(pos); }
    int GetEmptyInputLocation(int pos) const { return m_mask.NextEmpty(pos); }
    void Update(int pos);
    void UpdateInsertionPointForward(int pos);
    void UpdateInsertionPointBackward(int pos);
    int NotifyParent(unsigned code);
    void PreSubclassWindow() override;

    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg BOOL OnKillfocus();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg LRESULT OnCut(WPARAM, LPARAM);
    afx_msg LRESULT OnClear(WPARAM wParam, LPARAM lParam) { return OnCut(wParam, lParam); }
    afx_msg LRESULT OnCopy(WPARAM, LPARAM);
    afx_msg LRESULT OnPaste(WPARAM, LPARAM);
    afx_msg LRESULT OnSetText(WPARAM, LPARAM);

    orn::plovent::MaskModel m_mask;
    int m_bInsertMode = TRUE;
    int m_bAutoTab = FALSE;
    int m_nUpdateDepth = 0;
    int m_bChangeNotify = TRUE;

    DECLARE_MESSAGE_MAP()
};
