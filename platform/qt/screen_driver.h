// The UI driver on a real screen: modal dialogs run Qt's event loop, message
// boxes and choosers are Qt's dialogs with the callers' texts, icons, buttons
// and defaults; the wait cursor, beeps and the clipboard are the desktop's.
#pragma once
#include <memory>

#include "presenter.h"

class QSystemTrayIcon;

namespace orn::qt {

class ScreenDriver : public orn::ui::Driver {
public:
    // Installs itself as the process's driver; the previous one comes back when it goes.
    explicit ScreenDriver(Presenter& presenter);
    ~ScreenDriver() override;
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) override;
    void Beep(UINT type) override;
    bool HasUser() const override { return true; }
    void RunModal(orn::ui::ModalLoop& loop) override;
    CString GetClipboardText() override;
    void SetClipboardText(const CString& text) override;
    void SetCursor(LPCTSTR cursorId) override;
    bool ChooseFile(const orn::ui::FileDialogRequest& request, std::vector<CString>& paths) override;
    bool ChooseColor(COLORREF& colour) override;
    bool ChooseFont(CString& faceName, int& pointSize, bool& bold, bool& italic) override;
    void Help(const CString& file, UINT command, DWORD_PTR data) override;
    // What "Справка" says of a topic of the help file.
    static QString HelpText(const CString& file, DWORD_PTR topic);
    // A QSystemTrayIcon with the model's tool tip and menu; true when the desktop
    // has a notification area now (else the icon waits for the panel).
    bool ShowTrayIcon(const orn::ui::TrayIcon& icon) override;
    void RemoveTrayIcon(HWND notify, UINT id) override;
    // The icon shown for the notify window and id (null when none).
    QSystemTrayIcon* TrayIconOf(HWND notify, UINT id) const;

private:
    struct Tray;
    Presenter& m_presenter;
    std::unique_ptr<Tray> m_tray;
    orn::ui::Driver* m_previous = nullptr;
    bool m_overrideCursor = false;
};

// A file chooser's filter as Qt writes it: "Text (*.txt)|*.txt|" becomes "Text (*.txt)".
QString QtFilter(const CString& filter);

} // namespace orn::qt
