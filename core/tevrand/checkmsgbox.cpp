/*
 * Builds a modal message box by hand: the three StdCheckMessageBox functions end in
 * StdCheckMessageBox3, which runs CCheckMessageBoxDialog on an empty template. OnInitDialog
 * creates the controls from top to bottom, measuring each text first, and then fits the window
 * around them. ButtonIds fixes both the row order and what the default-button flags point at.
 * OnCommand, OnCancel and OnTimer each end the box with its answer, which DoModal hands back to
 * the caller. The check box state goes straight to the caller's variable while the box is open.
 */
#include "checkmsgbox.h"

#include <algorithm>

#include "hyperlink.h"
#include "moduleresource.h"
#include "platform/win/gdi/screentext.h"
#include "platform/win/path.h"

#ifndef HH_DISPLAY_TOPIC
#define HH_DISPLAY_TOPIC 0x0000
#endif

namespace {

// The box is built at run time inside an empty template.
const orn::res::Table g_checkBoxResources = [] {
    // The template's size and caption are placeholders: OnInitDialog sets the final size, and sets
    // the title unless it is empty. The string numbers in this table must agree with CaptionString
    // and with the two captions OnInitDialog measures for the button size.
    orn::res::Table t;
    orn::res::DialogTemplate d;
    d.id = IDD_CHECKMESSAGEBOX;
    d.caption = "";
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    d.cx = 100;
    d.cy = 40;
    t.dialogs.push_back(d);
    t.strings = {{1, "OK"}, {2, "Отмена"}, {3, "Повтор"}, {4, "&Да"}, {5, "&Нет"}, {6, "&Помощь"}};
    return t;
}();
// Must stay below the table: objects of one source file are initialised in order of definition,
// and the registrar takes the finished table.
const orn::res::Registrar g_checkBoxRegistrar(g_checkBoxResources);

HINSTANCE TevrandModule() {
    return orn::res::ModuleOfTable(&g_checkBoxResources);
}

// An identifier without a string gives an empty text instead of passing a null pointer to CString.
CString TevrandString(UINT id) {
    const char* s = orn::res::FindStringIn(TevrandModule(), id);
    return s ? CString(s) : CString();
}

// The string of each standard button's caption.
UINT CaptionString(UINT id) {
    switch (id) {
    case IDOK:
        return 1;
    case IDCANCEL:
        return 2;
    case IDRETRY:
        return 3;
    case IDYES:
        return 4;
    case IDNO:
        return 5;
    case IDC_CHECKMESSAGEBOX_HELP:
        return 6;
    default:
        return 0;
    }
}

constexpr int kMargin = 10;
constexpr int kGap = 10;
constexpr int kIconSize = 32;
constexpr int kCheckGlyph = 20;

// Standard icons of the system (LoadIcon's identifiers).
constexpr UINT_PTR kIconError = 32513;
constexpr UINT_PTR kIconQuestion = 32514;
constexpr UINT_PTR kIconWarning = 32515;
constexpr UINT_PTR kIconInformation = 32516;

// The order of the tests matters. The warning flag 0x30 is the error bit 0x10 and the question bit
// 0x20 together, so it must be recognised before either bit alone. 0 means no icon, and the text
// then starts at the left margin.
UINT_PTR IconOf(UINT style) {
    bool error = style & 0x10, question = style & 0x20;
    if (error && question) return kIconWarning; // 0x30
    if (style & 0x40) return kIconInformation;
    if (question) return kIconQuestion;
    if (error) return kIconError;
    return 0;
}

// DT_CALCRECT only computes the rectangle and draws nothing. With wrapWidth 0 the rectangle is
// 32000 wide and has no word breaks, so only line breaks in the text itself start new lines.
// DT_NOPREFIX counts every "&" as a visible character.
CSize ModelMeasure(CDC& dc, const CString& text, int wrapWidth) {
    CRect r(0, 0, wrapWidth > 0 ? wrapWidth : 32000, 0);
    UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wrapWidth > 0 ? DT_WORDBREAK : 0);
    dc.DrawText(text, &r, format);
    return CSize(r.Width(), r.Height());
}

// The size of a text in the DC's font, on one line or wrapped at width, as
// wide as the screen draws it: where its font is wider than the model's, the
// lines are as long as the screen's and wrap where the screen's do.
CSize Measure(CDC& dc, const CString& text, int wrapWidth) {
    const CSize model = ModelMeasure(dc, text, 0);
    LOGFONT lf{};
    CFont* font = dc.GetCurrentFont();
    // Without a font to describe or a width to scale by, the model's measure is the answer. The
    // check on model.cx also keeps the division by it further down from dividing by zero.
    if (!font || !font->GetLogFont(&lf) || model.cx <= 0) return ModelMeasure(dc, text, wrapWidth);
    // The widest line as the screen draws it.
    LONG screen = 0;
    // Walks the text line by line, because the screen width is taken per line. The carriage return
    // of a "\r\n" pair is trimmed so that it adds no width.
    for (int at = 0; at <= text.GetLength();) {
        int end = text.Find('\n', at);
        if (end < 0) end = text.GetLength();
        CString line = text.Mid(at, end - at);
        line.TrimRight("\r");
        screen = std::max(screen, orn::gdi::ScreenTextWidth(lf, line, line.GetLength()));
        at = end + 1;
    }
    if (screen <= model.cx) return ModelMeasure(dc, text, wrapWidth);
    // On one line only the width differs, so the model's height is kept.
    if (wrapWidth <= 0) return CSize(static_cast<int>(screen), model.cy);
    // Wrapped at the width the screen's lines take in the model's measure.
    const int narrower = std::max(1, static_cast<int>(static_cast<long long>(wrapWidth) * model.cx / screen));
    // With a model width of 1000, a screen width of 1250 and a wrap width of 500, the text is
    // wrapped at 500 * 1000 / 1250 = 400. If the widest wrapped line is then 390, the result is
    // 390 * 1250 / 1000 + 1 = 488. The added 1 makes up for the integer division, and the minimum
    // keeps the result within wrapWidth.
    const CSize wrapped = ModelMeasure(dc, text, narrower);
    return CSize(std::min(wrapWidth, static_cast<int>(static_cast<long long>(wrapped.cx) * screen / model.cx) + 1),
                 wrapped.cy);
}

} // namespace

// Only the timer goes through the map; commands are taken by the OnCommand override.
BEGIN_MESSAGE_MAP(CCheckMessageBoxDialog, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CCheckMessageBoxDialog::CCheckMessageBoxDialog(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style,
                                               LPCTSTR checkText, LPCTSTR extraText, int* checkState,
                                               int timeout, LPCTSTR helpTopic)
    : CDialog(IDD_CHECKMESSAGEBOX, owner), m_strText(text), m_nStyle(style), m_strCheck(checkText),
      m_strExtra(extraText), m_pCheckState(checkState), m_nTimeout(timeout), m_strHelpTopic(helpTopic) {
    // A null caption takes the application's title. An empty one is kept as it is, and
    // OnInitDialog then leaves the window text alone.
    m_strCaption = caption ? CString(caption) : orn::ui::AppTitle();
}

// Members are destroyed in reverse order of declaration, so the controls in m_Controls go before
// m_Font, the font they were given.
CCheckMessageBoxDialog::~CCheckMessageBoxDialog() = default;

// The order is part of the behaviour: OnInitDialog uses MB_DEFBUTTON2 and MB_DEFBUTTON3 as indexes
// 1 and 2 into this list. MB_YESNO with MB_HELP and an extra button gives Yes, No, help, extra.
// The list is never empty, which the fallback to its first entry relies on.
std::vector<UINT> CCheckMessageBoxDialog::ButtonIds(UINT style, bool extraButton) {
    std::vector<UINT> ids;
    switch (style & MB_TYPEMASK) {
    case MB_RETRYCANCEL:
        ids = {IDRETRY, IDCANCEL};
        break;
    case MB_YESNOCANCEL:
        ids = {IDYES, IDNO, IDCANCEL};
        break;
    case MB_OKCANCEL:
        ids = {IDOK, IDCANCEL};
        break;
    case MB_YESNO:
        ids = {IDYES, IDNO};
        break;
    default:
        ids = {IDOK};
        break;
    }
    if (style & MB_HELP) ids.push_back(IDC_CHECKMESSAGEBOX_HELP);
    if (extraButton) ids.push_back(IDC_CHECKMESSAGEBOX_EXTRA);
    return ids;
}

// Switches on the same mask as ButtonIds, so a button set added there needs its answer here too;
// otherwise the cancel key would answer IDOK.
int CCheckMessageBoxDialog::CancelAnswer(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

BOOL CCheckMessageBoxDialog::OnInitDialog() {
    CDialog::OnInitDialog();

    NONCLIENTMETRICS metrics;
    metrics.cbSize = sizeof metrics;
    // The structure's size has to be filled in before this call, which uses it to tell the
    // structure's version. When the call fails, the stock dialog font stands in.
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        m_Font.CreateFontIndirect(&metrics.lfMessageFont);
    else
        m_Font.CreateStockObject(DEFAULT_GUI_FONT);
    CFont* font = &m_Font;
    SetFont(font);

    CClientDC dc(this);
    // The texts are measured with the font the controls will use; with the DC's own font the sizes
    // would not fit. The old font goes back in before the DC is released.
    CFont* oldFont = dc.SelectObject(font);

    // Icon.
    int textLeft = kMargin;
    UINT_PTR icon = IconOf(m_nStyle);
    if (icon) {
        auto iconWnd = std::make_unique<CStatic>();
        iconWnd->Create("", WS_CHILD | WS_VISIBLE | SS_ICON,
                        CRect(kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize), this);
        iconWnd->SetIcon(reinterpret_cast<HICON>(icon));
        m_Controls.push_back(std::move(iconWnd));
        textLeft = kMargin + kIconSize + kGap;
    }

    // The text on one line, wrapped at half the work area when that is wider.
    CRect workArea(0, 0, 1024, 768);
    // If the call fails, the preset 1024 by 768 remains and the text wraps at 512.
    SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
    int maxWidth = workArea.Width() / 2;
    CSize textSize = Measure(dc, m_strText, 0);
    if (textSize.cx > maxWidth) textSize = Measure(dc, m_strText, maxWidth);
    CRect textRect(textLeft, kMargin, textLeft + textSize.cx, kMargin + textSize.cy);

    // The text may hold links: a link static shows it as it stands; a plain
    // static gets every "&" doubled so that none becomes a mnemonic.
    CString shown = m_strText;
    auto link = std::make_unique<CLinkStatic>();
    if (link->CreateLinkText(textRect, shown, font, this, IDC_CHECKMESSAGEBOX_TEXT)) {
        link->ModifyStyle(0, SS_NOPREFIX);
        // The links' anchors are gone from the displayed text: measure it again.
        CSize shownSize = Measure(dc, shown, textSize.cx > maxWidth ? maxWidth : 0);
        // Text that was wrapped before is first measured on one line here, and is wrapped again
        // only if it is still too wide without the anchors.
        if (shownSize.cx > maxWidth) shownSize = Measure(dc, shown, maxWidth);
        textRect = CRect(textLeft, kMargin, textLeft + shownSize.cx, kMargin + shownSize.cy);
        link->MoveWindow(&textRect, FALSE);
        // A plain pointer for OpenFocusedLink; m_Controls owns the control. It has to be taken
        // before the move, which empties the unique_ptr.
        m_pLinkText = link.get();
        m_Controls.push_back(std::move(link));
    } else {
        CString doubled = m_strText;
        doubled.Replace("&", "&&");
        auto plain = std::make_unique<CStatic>();
        plain->Create(doubled, WS_CHILD | WS_VISIBLE | SS_LEFT, textRect, this, IDC_CHECKMESSAGEBOX_TEXT);
        plain->SetFont(font, FALSE);
        m_Controls.push_back(std::move(plain));
    }
    int contentRight = textRect.right;
    int contentBottom = std::max(textRect.bottom, icon ? kMargin + kIconSize : 0);

    // The check box under the text.
    if (!m_strCheck.IsEmpty()) {
        CSize checkSize = Measure(dc, m_strCheck, 0);
        // A label more than 60 percent wider than the message is wrapped at two and a half times
        // the message's width. For a message 200 wide, a label of 600 exceeds it by 400, more than
        // 120, and is wrapped at 500.
        if (checkSize.cx - textSize.cx > textSize.cx * 6 / 10)
            checkSize = Measure(dc, m_strCheck, std::max(1, textSize.cx * 5 / 2));
        CRect checkRect(textLeft, contentBottom + kGap, textLeft + checkSize.cx + kCheckGlyph,
                        contentBottom + kGap + std::max(static_cast<int>(checkSize.cy), 16));
        auto check = std::make_unique<CButton>();
        check->Create(m_strCheck,
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE | BS_TOP, checkRect,
                      this, IDC_CHECKMESSAGEBOX_CHECK);
        check->SetFont(font, FALSE);
        if (m_pCheckState && *m_pCheckState > 0) check->SetCheck(BST_CHECKED);
        m_Controls.push_back(std::move(check));
        contentRight = std::max(contentRight, static_cast<int>(checkRect.right));
        contentBottom = checkRect.bottom;
    }

    // The buttons: one size, fitted to the longer of "Повтор" and "Отмена";
    // the extra button comes last, sized to its own text.
    bool extra = !m_strExtra.IsEmpty();
    std::vector<UINT> ids = ButtonIds(m_nStyle, extra);
    CSize word = Measure(dc, TevrandString(3), 0);
    CSize word2 = Measure(dc, TevrandString(2), 0);
    int buttonWidth = std::max(word.cx, word2.cx) + 24;
    int buttonHeight = std::max(word.cy, word2.cy) + 10;
    int extraWidth = extra ? std::max(static_cast<int>(Measure(dc, m_strExtra, 0).cx) + 24, buttonWidth) : 0;
    int rowWidth = 0;
    // The gap is added before every button but the first. Three buttons of 70 make 70 + 80 + 80 =
    // 230, so the client area is at least 250 wide, and the row is centred in it.
    for (UINT id : ids)
        rowWidth += (id == IDC_CHECKMESSAGEBOX_EXTRA ? extraWidth : buttonWidth) + (rowWidth ? kGap : 0);

    int clientWidth = std::max(contentRight + kMargin, rowWidth + 2 * kMargin);
    int rowTop = contentBottom + kGap + 4;
    int x = (clientWidth - rowWidth) / 2;

    // The default button: the second or third when asked for and present, else the first.
    size_t asked = (m_nStyle & MB_DEFMASK) == MB_DEFBUTTON2   ? 1
                   : (m_nStyle & MB_DEFMASK) == MB_DEFBUTTON3 ? 2
                                                              : 0;
    // MB_YESNO with MB_DEFBUTTON3 asks for index 2 of two buttons: Yes becomes the default button,
    // but the time-out answer is 0.
    size_t defaultIndex = asked < ids.size() ? asked : 0;
    m_nDefaultId = ids[defaultIndex];
    m_nTimeoutAnswer = asked < ids.size() ? ids[asked] : 0;

    CWnd* firstButton = nullptr;
    for (size_t i = 0; i < ids.size(); ++i) {
        UINT id = ids[i];
        int width = id == IDC_CHECKMESSAGEBOX_EXTRA ? extraWidth : buttonWidth;
        CString caption = id == IDC_CHECKMESSAGEBOX_EXTRA ? m_strExtra : TevrandString(CaptionString(id));
        auto button = std::make_unique<CButton>();
        DWORD style =
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        // Starts a new group at the first button, so that the arrow keys move within the row and
        // do not reach the check box.
        if (i == 0) style |= WS_GROUP;
        button->Create(caption, style, CRect(x, rowTop, x + width, rowTop + buttonHeight), this, id);
        button->SetFont(font, FALSE);
        if (i == defaultIndex) firstButton = button.get();
        m_Controls.push_back(std::move(button));
        x += width + kGap;
    }
    // The button style only gives the default look; this makes the Enter key send that button's
    // command.
    SetDefID(m_nDefaultId);
    dc.SelectObject(oldFont);

    // The box's size follows its content.
    CRect window(0, 0, clientWidth, rowTop + buttonHeight + kMargin);
    ::AdjustWindowRectEx(&window, GetStyle(), FALSE, GetExStyle());
    // The size must be set before CenterWindow, which centres the window by its current size.
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    if (!m_strCaption.IsEmpty()) SetWindowText(m_strCaption);

    // A time-out of 0 also starts the timer, so the box then answers almost at once.
    if (m_nTimeout >= 0) SetTimer(1, static_cast<UINT>(m_nTimeout), nullptr);
    MessageBeep(MB_ICONASTERISK);

    if (firstButton) {
        GotoDlgCtrl(firstButton);
        // FALSE tells the dialog manager that the focus is already set. With TRUE it would move to
        // the first tab stop, which is the check box when there is one.
        return FALSE;
    }
    return TRUE;
}

// Handles every command itself and never passes one to the base class, so a new control needs its
// own case here. The Escape key arrives as IDCANCEL with code 0, which equals BN_CLICKED, even in
// a box without a cancel button.
BOOL CCheckMessageBoxDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    switch (id) {
    case IDOK:
    case IDRETRY:
    case IDYES:
    case IDNO:
        if (code == BN_CLICKED) EndDialog(static_cast<int>(id));
        return TRUE;
    case IDCANCEL:
        if (code == BN_CLICKED) OnCancel();
        return TRUE;
    case IDC_CHECKMESSAGEBOX_EXTRA:
        if (code == BN_CLICKED) EndDialog(IDEXTRABUTTON);
        return TRUE;
    case IDC_CHECKMESSAGEBOX_HELP:
        if (code == BN_CLICKED) ShowHelp();
        return TRUE;
    case IDC_CHECKMESSAGEBOX_CHECK:
        // Written at the click and not when the box closes, so the caller's variable keeps the new
        // state even if the box is cancelled. The variable must outlive the box.
        if (code == BN_CLICKED && m_pCheckState)
            *m_pCheckState = IsDlgButtonChecked(IDC_CHECKMESSAGEBOX_CHECK) == BST_CHECKED ? 1 : 0;
        return TRUE;
    case IDC_CHECKMESSAGEBOX_TEXT:
        OpenFocusedLink();
        return TRUE;
    default:
        // Abort, Ignore and any other command never end the box.
        return TRUE;
    }
}

// The cancel key and the close box: the box's own "no" answer.
void CCheckMessageBoxDialog::OnCancel() {
    EndDialog(CancelAnswer(m_nStyle));
}

void CCheckMessageBoxDialog::OnOK() {
    EndDialog(IDOK);
}

void CCheckMessageBoxDialog::OnTimer(UINT_PTR id) {
    if (id != 1) return;
    KillTimer(1);
    EndDialog(static_cast<int>(m_nTimeoutAnswer));
}

void CCheckMessageBoxDialog::ShowHelp() {
    CString helpFile;
    if (CWinApp* app = AfxGetApp(); app && app->m_pszHelpFilePath) helpFile = app->m_pszHelpFilePath;
    CString folder;
    // Takes whichever separator comes last. ReverseFind gives -1 when there is none, so a bare
    // file name or no help file at all leads to the program's folder.
    int slash = std::max(helpFile.ReverseFind('\\'), helpFile.ReverseFind('/'));
    folder = slash >= 0 ? helpFile.Left(slash) : orn::path::ProgramFolder();
    orn::ui::CurrentDriver().Help(folder + "\\" + m_strHelpTopic, HH_DISPLAY_TOPIC, 0);
}

void CCheckMessageBoxDialog::OpenFocusedLink() {
    if (!m_pLinkText) return;
    if (const CLinkStatic::CLink* link = m_pLinkText->GetFocusedLink()) {
        // Only web and mail addresses are opened; anything else is refused with a beep.
        if (!OpenLinkTarget(link->m_strTarget)) MessageBeep(MB_ICONHAND);
    }
}

int StdCheckMessageBox3(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style, LPCTSTR checkText,
                        LPCTSTR extraText, int* checkState, int timeout, LPCTSTR helpTopic) {
    // Declared before the box, so it is still in place for the whole of DoModal and goes only
    // after the box has been destroyed.
    CModuleResourceManage resources(TevrandModule());
    CCheckMessageBoxDialog box(owner, text, caption, style, checkText, extraText, checkState, timeout,
                               helpTopic);
    return static_cast<int>(box.DoModal());
}

int StdCheckMessageBox2(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style, LPCTSTR checkText,
                        int* checkState, int timeout, LPCTSTR helpTopic) {
    // The null extra text leaves m_strExtra empty, and OnInitDialog then adds no extra button.
    return StdCheckMessageBox3(owner, text, caption, style, checkText, nullptr, checkState, timeout,
                               helpTopic);
}

int StdCheckMessageBox(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style, LPCTSTR checkText,
                       int* checkState, int timeout) {
    return StdCheckMessageBox3(owner, text, caption, style, checkText, nullptr, checkState, timeout, nullptr);
}
