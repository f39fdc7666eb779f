// CLinkStatic: a static text whose text may hold links written as anchors,
// <a href="target">visible text</a>. It shows the plain text with each link
// underlined in the link colour, lets the user reach the links with the mouse
// and the keyboard, and sends its owner (or parent) a WM_COMMAND with its own
// identifier and window when a link is activated; the owner opens the target.
#pragma once
#include <memory>
#include <vector>

#include "platform/win/afx.h"

class CLinkStatic : public CStatic {
    DECLARE_DYNCREATE(CLinkStatic)
public:
    // One link of the displayed text.
    struct CLink {
        long m_nStart = 0;          // offset in the displayed text
        long m_nIndex = 0;          // position among the links, from 0
        CString m_strText;          // visible text
        CString m_strTarget;        // the text between the anchor's quotes
        std::vector<CRect> m_Rects; // rectangles of its words after the last paint
    };

    CLinkStatic();
    ~CLinkStatic() override;

    // Makes the control (child, visible, tab stop) with the text's links. Answers
    // 0 and makes nothing when the text is empty, the font null, the parent no
    // window, the text has no link or the window cannot be made; otherwise
    // writes the displayed text back into text and answers 1.
    virtual int CreateLinkText(const RECT& rect, CString& text, CFont* font, CWnd* parent, UINT id);

    // The focused link, or null.
    const CLink* GetFocusedLink() const;
    int GetLinkCount() const { return static_cast<int>(m_Links.size()); }
    const CLink* GetLink(int index) const;
    const CString& GetDisplayText() const { return m_strDisplay; }

    void SetBackgroundColor(COLORREF colour);
    void SetTextColor(COLORREF colour);
    void SetLinkColor(COLORREF colour);

    virtual void BeginModalState();
    virtual void EndModalState();

    // The text with every anchor replaced by its visible text; links (when
    // given) receives each anchor's target, visible text and start offset. An
    // anchor without its end tag stays as it is.
    static CString ParseLinks(const CString& text, std::vector<std::unique_ptr<CLink>>* links);

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg void OnPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg LRESULT OnGetDlgCodeMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateUiState(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);

private:
    // Parses text into the links and the displayed text; answers the latter.
    CString SetLinkText(const CString& text);
    // Lays the text out in the client area, recording each link's word
    // rectangles; draws when dc is a paint DC.
    void Layout(CDC* dc, bool draw);
    // The link under a client point, or -1.
    long LinkAt(CPoint client);
    void Activate();
    void BuildUnderlineFont(HFONT font);

    long m_nFocusedLink = -1;
    CFont m_UnderlineFont;
    CString m_strDisplay;
    LPCTSTR m_hHandCursor;
    COLORREF m_crBackground = static_cast<COLORREF>(-1);
    COLORREF m_crText;
    COLORREF m_crLink = RGB(0x00, 0x66, 0xCC);
    std::vector<std::unique_ptr<CLink>> m_Links;
    BOOL m_bSelfCreated = FALSE;
    bool m_bLaidOut = false;
    bool m_bPassText = false;         // the displayed text is being stored as it is
    HFONT m_hUnderlineBase = nullptr; // the font the underlined one was made from

    DECLARE_MESSAGE_MAP()
};

// Opens a link's target with the desktop's opener ($ORN_OPENER, else
// xdg-open), the target as one argument. Only web and mail addresses are
// opened (http, https, ftp, mailto; "www." counts as http): a link's target
// may come from outside, and it must never start a program or open a local
// file. Answers TRUE when the opener started; process (when given) receives
// its handle, which the caller closes.
BOOL OpenLinkTarget(const CString& target, HANDLE* process = nullptr);
// Whether OpenLinkTarget accepts the target.
bool IsOpenableLinkTarget(const CString& target);
