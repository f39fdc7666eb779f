// The command-bar kit: the ribbon along the top of a main frame. The ribbon
// bar is a child window of the frame holding a tab control; each tab owns one
// page, each group of a tab a captioned frame on that page, and each control of
// a group a real window on the page (push button, edit, combo box, label, or a
// window of the caller's such as a date picker), so that keys and clicks reach
// them as any field's. A button sends its command to the frame (which routes
// it to its active child first); an edit's loss of focus and a combo box's
// choice reach the frame as notifications carrying the control. Enabled
// states come from the update handlers of the commands, asked through the
// frame's routing when a tab shows, after a control acted, and on idle.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/win/afx.h"

enum XTPControlType {
    xtpControlError,
    xtpControlButton,
    xtpControlPopup,
    xtpControlButtonPopup,
    xtpControlSplitButtonPopup,
    xtpControlComboBox,
    xtpControlEdit,
    xtpControlCustom,
    xtpControlLabel,
};

// A combo box control's choice, as the frame's notification code.
#define CBN_XTP_EXECUTE 100
// An edit control that lost the focus (the edit's own code, EN_KILLFOCUS).
#define XTP_FN_KILLFOCUS 0x0200

class CXTPControl;
class CXTPRibbonGroup;
class CXTPRibbonTab;
class CXTPRibbonBar;
class CXTPCommandBars;

// The notification a control sends to the frame: idFrom is the control's id.
struct NMXTPCONTROL {
    NMHDR hdr;
    CXTPControl* pControl = nullptr;
};

// Routes a control's notification to a handler void fn(NMHDR*, LRESULT*).
#define ON_XTP_EXECUTE(id, memberFxn) ON_NOTIFY(CBN_XTP_EXECUTE, id, memberFxn)

class CXTPControl : public CCmdTarget {
    DECLARE_DYNCREATE(CXTPControl)
public:
    CXTPControl();
    ~CXTPControl() override;

    virtual XTPControlType GetType() const { return m_type; }
    int GetID() const { return m_id; }
    void SetID(int id);
    CString GetCaption() const { return m_caption; }
    void SetCaption(LPCTSTR caption);
    CString GetTooltip() const { return m_tooltip; }
    // A button without a caption shows its tooltip.
    void SetTooltip(LPCTSTR text);
    CString GetDescription() const { return m_description; }
    void SetDescription(LPCTSTR text) { m_description = text ? text : ""; }
    CString GetPrompt() const { return m_prompt; }
    void SetPrompt(LPCTSTR text) { m_prompt = text ? text : ""; }
    int GetWidth() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    BOOL GetBeginGroup() const { return m_beginGroup; }
    void SetBeginGroup(BOOL begin) { m_beginGroup = begin; }
    BOOL GetEnabled() const { return m_enabled; }
    void SetEnabled(BOOL enabled);
    BOOL GetChecked() const { return m_checked; }
    void SetChecked(BOOL checked) { m_checked = checked; }
    CXTPRibbonGroup* GetParent() const { return m_parent; }
    // The control's window on its tab's page (null before the control joins a group).
    CWnd* GetWindow() const { return m_window; }
    // Whether the control's window has the keyboard focus.
    BOOL HasFocus() const;

    // A copy of this control of the same run-time class, not yet in a group.
    virtual CXTPControl* Clone(BOOL recursive);
    virtual void Copy(CXTPControl* from, BOOL recursive);

    // The control whose state an update handler is asked for (null for another source).
    static CXTPControl* FromUI(CCmdUI* ui);

    // ---- the kit's own side ----
    // Makes the control's window on the page at the rectangle.
    virtual BOOL CreateWindowOn(CWnd* page, const CRect& rect);
    // The height the control takes in its group's column.
    virtual int GetHeight() const { return 22; }
    // The window reported a notification code (BN_CLICKED, EN_KILLFOCUS, CBN_SELCHANGE...).
    virtual void OnWindowNotify(UINT code);
    // Tells the frame of the command bars: a command, or a notification with this control.
    void Execute();
    void NotifySite(UINT code);
    void SetParentGroup(CXTPRibbonGroup* group) { m_parent = group; }
    CXTPCommandBars* GetCommandBars() const;

protected:
    XTPControlType m_type = xtpControlButton;
    int m_id = 0;
    CString m_caption, m_tooltip, m_description, m_prompt;
    int m_width = 0;
    BOOL m_beginGroup = FALSE;
    BOOL m_enabled = TRUE;
    BOOL m_checked = FALSE;
    CXTPRibbonGroup* m_parent = nullptr;
    CWnd* m_window = nullptr; // owned through m_own unless the caller's (custom)
    std::unique_ptr<CWnd> m_own;
};

class CXTPControlButton : public CXTPControl {
    DECLARE_DYNCREATE(CXTPControlButton)
public:
    CXTPControlButton();
    BOOL CreateWindowOn(CWnd* page, const CRect& rect) override;
    void OnWindowNotify(UINT code) override;
};

class CXTPControlLabel : public CXTPControl {
    DECLARE_DYNCREATE(CXTPControlLabel)
public:
    CXTPControlLabel();
    BOOL CreateWindowOn(CWnd* page, const CRect& rect) override;
};

class CXTPControlEdit : public CXTPControl {
    DECLARE_DYNCREATE(CXTPControlEdit)
public:
    CXTPControlEdit();
    CString GetEditText() const;
    void SetEditText(const CString& text);
    BOOL CreateWindowOn(CWnd* page, const CRect& rect) override;
    void OnWindowNotify(UINT code) override;
    void Copy(CXTPControl* from, BOOL recursive) override;
    // The field lost the focus: the frame hears it (XTP_FN_KILLFOCUS).
    virtual void OnKillFocus();

protected:
    CString m_text; // before the window exists
};

class CXTPControlComboBox : public CXTPControl {
    DECLARE_DYNCREATE(CXTPControlComboBox)
public:
    CXTPControlComboBox();
    int AddString(LPCTSTR text);
    int GetCount() const;
    void ResetContent();
    int GetCurSel() const;
    void SetCurSel(int index);
    DWORD_PTR GetItemData(int index) const;
    void SetItemData(int index, DWORD_PTR data);
    CString GetLBText(int index) const;
    int GetDropDownWidth() const { return m_dropWidth; }
    void SetDropDownWidth(int width) { m_dropWidth = width; }
    BOOL CreateWindowOn(CWnd* page, const CRect& rect) override;
    void OnWindowNotify(UINT code) override;
    void Copy(CXTPControl* from, BOOL recursive) override;
    CComboBox* GetComboBox() const;

protected:
    struct Item {
        CString text;
        DWORD_PTR data = 0;
    };
    std::vector<Item> m_items; // before the window exists
    int m_dropWidth = 0;
};

// A window of the caller's (a date picker...) placed in a group; the caller owns it.
class CXTPControlCustom : public CXTPControl {
    DECLARE_DYNCREATE(CXTPControlCustom)
public:
    CXTPControlCustom();
    static CXTPControlCustom* CreateControlCustom(CWnd* window);
    void SetControl(CWnd* window);
    CWnd* GetControl() const { return m_window; }
    BOOL CreateWindowOn(CWnd* page, const CRect& rect) override;
    int GetHeight() const override;
};

// The kit's date picker: the window model's own.
class CXTDateTimeCtrl : public CDateTimeCtrl {
    DECLARE_DYNAMIC(CXTDateTimeCtrl)
};

// A captioned frame of controls on a tab's page.
class CXTPRibbonGroup : public CCmdTarget {
public:
    CXTPRibbonGroup(CXTPRibbonTab* tab, const CString& caption);
    ~CXTPRibbonGroup() override;

    CString GetCaption() const { return m_caption; }
    CXTPRibbonTab* GetParentTab() const { return m_tab; }
    // A new control of the kind with the command id, added last.
    CXTPControl* Add(XTPControlType type, int id);
    // Adds the caller's control (the group owns it from now on).
    CXTPControl* Add(CXTPControl* control, int id);
    int GetCount() const { return static_cast<int>(m_controls.size()); }
    CXTPControl* GetAt(int index) const;
    CXTPControl* FindControl(int id) const;
    // Layout switches of the group: centred controls, controls in one row.
    void SetControlsCentering(BOOL on) { m_centering = on; }
    void SetControlsGrouping(BOOL on) { m_grouping = on; }
    BOOL GetControlsCentering() const { return m_centering; }
    BOOL GetControlsGrouping() const { return m_grouping; }
    // The small button at the frame's corner and its command.
    void ShowOptionButton(BOOL show);
    CXTPControl* GetControlGroupOption() { return &m_option; }
    CButton* GetFrame() { return &m_frame; }

    // Places the group's frame and controls from x on; answers its width.
    int Layout(int x);

private:
    CXTPRibbonTab* m_tab;
    CString m_caption;
    CButton m_frame;
    std::vector<std::unique_ptr<CXTPControl>> m_controls;
    CXTPControlButton m_option;
    BOOL m_showOption = FALSE;
    BOOL m_centering = FALSE;
    BOOL m_grouping = FALSE;
};

// The page of a tab: its groups' windows live on it, and it hands their
// notifications to the controls.
class CXTPRibbonPage : public CWnd {
public:
    explicit CXTPRibbonPage(CXTPRibbonTab* tab) : m_tab(tab) {}
    CXTPRibbonTab* GetTab() const { return m_tab; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CXTPRibbonTab* m_tab;
};

class CXTPRibbonTab : public CCmdTarget {
public:
    CXTPRibbonTab(CXTPRibbonBar* bar, const CString& caption, DWORD_PTR id);
    ~CXTPRibbonTab() override;

    CString GetCaption() const { return m_caption; }
    DWORD_PTR GetID() const { return m_id; }
    CXTPRibbonBar* GetRibbonBar() const { return m_bar; }
    CXTPRibbonGroup* AddGroup(LPCTSTR caption);
    int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
    CXTPRibbonGroup* GetGroup(int index) const;
    // The first control of the tab with the command id.
    CXTPControl* FindControl(int id) const;
    int GetIndex() const;
    BOOL IsVisible() const { return m_visible; }
    void SetVisible(BOOL visible);
    BOOL IsSelected() const;
    void Select();
    CWnd* GetPage() { return &m_page; }

    // Places the groups on the page again.
    void Layout();
    void ForEachControl(const std::function<void(CXTPControl&)>& fn) const;

private:
    CXTPRibbonBar* m_bar;
    CString m_caption;
    DWORD_PTR m_id;
    BOOL m_visible = TRUE;
    CXTPRibbonPage m_page;
    std::vector<std::unique_ptr<CXTPRibbonGroup>> m_groups;
};

// The ribbon: a tab strip of the visible tabs over the selected tab's page.
class CXTPRibbonBar : public CWnd {
public:
    explicit CXTPRibbonBar(CXTPCommandBars* bars);
    ~CXTPRibbonBar() override;

    CXTPCommandBars* GetCommandBars() const { return m_bars; }
    CXTPRibbonTab* AddTab(LPCTSTR caption) { return InsertTab(GetTabCount(), caption, 0); }
    CXTPRibbonTab* InsertTab(int index, LPCTSTR caption, DWORD_PTR id);
    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    CXTPRibbonTab* GetTab(int index) const;
    CXTPRibbonTab* FindTab(DWORD_PTR id) const;
    void RemoveTab(int index);
    CXTPRibbonTab* GetSelectedTab() const { return m_selected; }
    void SetSelectedTab(CXTPRibbonTab* tab);
    CTabCtrl& GetTabCtrl() { return m_strip; }
    // The bar's height in the frame.
    int GetHeight() const;

    // The tab strip follows the tabs' visibility and the selection.
    void SyncStrip();
    BOOL CreateBar(CWnd* site);
    // The controls' states are asked for once the messages waiting now are
    // handled (a window that is being activated is the active one by then).
    void RequestUpdate();

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnUpdateRequest(WPARAM, LPARAM);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void LayoutPages();
    CXTPCommandBars* m_bars;
    CTabCtrl m_strip;
    std::vector<std::unique_ptr<CXTPRibbonTab>> m_tabs;
    CXTPRibbonTab* m_selected = nullptr;
    bool m_updatePending = false;
};

// The icons of commands: each image cut into icons of one size, left to right.
class CXTPImageManager {
public:
    // Gives the commands (in order) the icons of the image; a command named again keeps its last icon.
    BOOL SetIcons(UINT imageId, const UINT* commands, int count, CSize size);
    BOOL HasIcon(UINT command) const { return m_icons.count(command) != 0; }
    // The image and the position of the command's icon in it.
    struct Icon {
        UINT image = 0;
        int index = 0;
        CSize size;
    };
    Icon GetIcon(UINT command) const;

private:
    std::map<UINT, Icon> m_icons;
};

// The look of the bars: one, recorded for the frames that ask for it.
class CXTPPaintManager {
public:
    CString GetTheme() const { return "Office2007"; }
};

// The command bars of a frame (its site): the ribbon, the icons and the look.
class CXTPCommandBars : public CCmdTarget {
public:
    explicit CXTPCommandBars(CFrameWnd* site);
    ~CXTPCommandBars() override;

    CFrameWnd* GetSite() const { return m_site; }
    // Makes the ribbon as a child of the site along its top (once).
    CXTPRibbonBar* AddRibbonBar(LPCTSTR caption);
    CXTPRibbonBar* GetRibbonBar() const { return m_ribbon.get(); }
    CXTPImageManager* GetImageManager() { return &m_images; }
    CXTPPaintManager* GetPaintManager() { return &m_paint; }
    // Asks the site's update handlers for the state of every control of the shown tab.
    void UpdateCommandBars();

private:
    CFrameWnd* m_site;
    std::unique_ptr<CXTPRibbonBar> m_ribbon;
    CXTPImageManager m_images;
    CXTPPaintManager m_paint;
};

// The Office-2007 frame look: the frame asks for it; the request is kept and
// changes nothing visible.
class CXTPOffice2007FrameHook {
public:
    void EnableOffice2007Frame(CWnd* site, CXTPPaintManager* paint) {
        m_site = site;
        m_paint = paint;
    }
    BOOL IsOffice2007FrameEnabled() const { return m_paint != nullptr; }
    CWnd* GetSite() const { return m_site; }

private:
    CWnd* m_site = nullptr;
    CXTPPaintManager* m_paint = nullptr;
};
