// The screen for the window model: every window of the model gets a Qt
// widget that shows what the model holds, and every key, click and wheel turn
// on a widget goes back into the model as its own input. The model stays the
// only truth; a widget never changes its own state behind the model's back.
//
// Needs a QApplication on the thread that runs the model's user interface.
#pragma once
#include <QRect>

#include <functional>
#include <memory>

#include "platform/win/afx.h"

class QMenu;
class QWidget;
class QString;

namespace orn::qt {

class Presenter {
public:
    // Mirrors the windows that exist and follows the model from now on.
    Presenter();
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // The presenter alive now, or null.
    static Presenter* Current();

    // The widget of a window (null when it has none yet) and the window of a widget.
    QWidget* WidgetOf(HWND hwnd);
    HWND WindowOf(const QWidget* widget) const;

    // Brings every widget up to date with the model now (it happens on its own
    // once control returns to Qt's event loop).
    void Sync();
    // Delivers what waits in the model's queue (through the innermost modal
    // dialog's keyboard handling) and brings the widgets up to date.
    void PumpModel();
    // The same once control is back in Qt's event loop: a menu's command runs
    // after the menu has done with its click, since what the command opens or
    // closes may build the menu bar, and the menu with it, anew.
    void PumpModelSoon();

    // The items of a model menu as Qt's (greyed, checked, the default in bold);
    // choosing one calls chosen with its command.
    void FillMenu(QMenu* menu, HMENU model, const std::function<void(UINT)>& chosen);

    // Writes the window as the user sees it to a PNG file.
    bool WritePicture(HWND hwnd, const QString& path);

    // The modal loops that run now, innermost last (the driver keeps them).
    // tick is what the loop's own timer does; what another thread sends or
    // posts while the loop is the innermost runs it at once.
    void PushModal(orn::ui::ModalLoop* loop, std::function<void()> tick = {});
    void PopModal(orn::ui::ModalLoop* loop);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Where a top-level window's frame goes on the desktop: centred on over
// (when over is valid), then moved into the available area, wholly wherever it
// fits and never above or left of it.
QRect PlaceWindow(QRect frame, const QRect& over, const QRect& available);
// The desktop's decorations of a top-level window of the style: a caption
// with the buttons the style names, or no frame at all for a pop-up without one.
Qt::WindowFlags TopLevelFlags(DWORD style);

// The width a window needs to show its caption whole on the desktop.
int CaptionWidth(const QString& caption);

// A tool tip's text in lines that keep it within the window it is shown over
// and its screen (orn::ui::HintLines, in the tips' font): a long cell's whole
// text stays readable.
QString WrappedTip(const QString& text, const QWidget* over);

// Text at the boundary: the model's code page 1251 and Qt's Unicode.
QString ToQt(const CString& text);
CString FromQt(const QString& text);

// A window's picture as a PNG file, through the presenter alive now (false without one).
bool WritePicture(HWND hwnd, const char* path);

} // namespace orn::qt
