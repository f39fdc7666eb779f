#include "presenter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QKeySequence>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QPixmap>
#include <QImage>
#include <QIcon>
#include <QRadioButton>
#include <QScreen>
#include <QTextDocument>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/grid/gridwnd.h"
#include "gridview.h"
#include "replay.h"
#include "platform/win/gdi/screentext.h"
#include "platform/win/ui/hint.h"
#include "platform/win/thread.h"

namespace orn::qt {

QString ToQt(const CString& text) {
    return QString::fromStdString(Cp1251ToUtf8(text));
}
CString FromQt(const QString& text) {
    return CString(Utf8ToCp1251(text.toStdString()).c_str());
}

QRect PlaceWindow(QRect frame, const QRect& over, const QRect& available) {
    if (over.isValid()) frame.moveCenter(over.center());
    if (!available.isValid()) return frame;
    // Wherever it fits, wholly inside; a window larger than the work area starts
    // at its top left corner, so that its caption can still be taken.
    if (frame.width() <= available.width())
        frame.moveLeft(std::min(frame.left(), available.right() + 1 - frame.width()));
    if (frame.height() <= available.height())
        frame.moveTop(std::min(frame.top(), available.bottom() + 1 - frame.height()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    return frame;
}

Qt::WindowFlags TopLevelFlags(DWORD style) {
    // An overlapped window always has its caption; a pop-up only when it asks.
    const bool caption = (style & WS_CAPTION) == WS_CAPTION || !(style & WS_POPUP);
    if (!caption) return Qt::Window | Qt::FramelessWindowHint;
    Qt::WindowFlags f =
        ((style & WS_POPUP) ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
    return f;
}

int CaptionWidth(const QString& caption) {
    // The desktop's caption font is the bold of the program's; the icon, the
    // three buttons and the margins around them take the rest.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + 140;
}

QString WrappedTip(const QString& text, const QWidget* over) {
    if (text.isEmpty() || Qt::mightBeRichText(text)) return text;
    const QScreen* screen = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    int width = screen ? screen->availableGeometry().width() : 1024;
    if (over && over->window()) width = std::min(width, over->window()->width());
    // The tip's own frame and margins, and a little of the screen's edge.
    width = std::max(80, width - 32);
    const QFontMetrics fm(QToolTip::font());
    const auto measure = [&](const CString& s) { return fm.horizontalAdvance(ToQt(s)); };
    QStringList out;
    for (const QString& paragraph : text.split(QLatin1Char('\n')))
        for (const CString& line : orn::ui::HintLines(FromQt(paragraph), width, measure))
            out << ToQt(line);
    return out.join(QLatin1Char('\n'));
}

namespace {

Presenter* g_current = nullptr;
const char* const kHwndProperty = "ornHwnd";
// The frame the desktop last put around a window with a caption: a window
// not yet shown learns its own only once the desktop has framed it.
QMargins g_desktopFrame;

QMargins FrameOf(const QWidget* w) {
    const QRect f = w->frameGeometry(), g = w->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

// The frame a desktop that has not framed a window yet will put around one
// with a caption: room is kept for a title bar and borders, so that a window
// sized to the work area does not grow out of it once framed. (The offscreen
// platform frames nothing.)
QMargins UnknownFrame() {
    static const bool framed = QGuiApplication::platformName() != QLatin1String("offscreen");
    return framed ? QMargins(6, 34, 6, 6) : QMargins();
}

} // namespace

// What Presenter::Impl keeps of a window is named: the class is declared in
// the header.
namespace mirror {

enum class Kind {
    Top,
    Replay,
    Edit,
    MultiEdit,
    Push,
    Check,
    Radio,
    Group,
    Label,
    Combo,
    List,
    Tab,
    Tree,
    ListView,
    Progress,
    DateTime,
    ScrollBar,
    UpDown,
    Grid
};

} // namespace mirror

namespace {

using mirror::Kind;

// What a date picker holding no date shows as its value (never a date of the model's).
const QDateTime kNoDate(QDate(1752, 9, 14), QTime(0, 0));

CString ClassOf(HWND hwnd) {
    char name[64] = "";
    GetClassName(hwnd, name, sizeof name);
    return CString(name);
}

bool Is(const CString& cls, const char* name) {
    return cls.CompareNoCase(name) == 0;
}

// A pop-up tool window without a caption (a hint, an info window) floats over
// the others where the model puts it: shown without taking the activation, the
// pointer passing through it to what lies below.
bool Floats(HWND hwnd) {
    const DWORD style = orn::wnd::Style(hwnd);
    return !(style & WS_CHILD) && (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION &&
           (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
}

Qt::WindowFlags ShellFlags(HWND hwnd) {
    if (Floats(hwnd))
        return Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
               Qt::WindowDoesNotAcceptFocus;
    return TopLevelFlags(orn::wnd::Style(hwnd));
}

Kind KindOf(HWND hwnd) {
    const DWORD style = orn::wnd::Style(hwnd);
    if (!(style & WS_CHILD)) return Kind::Top;
    const CString cls = ClassOf(hwnd);
    if (Is(cls, WC_EDIT)) return (style & ES_MULTILINE) ? Kind::MultiEdit : Kind::Edit;
    if (Is(cls, WC_BUTTON)) {
        switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            return Kind::Push;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return (style & BS_PUSHLIKE) ? Kind::Push : Kind::Check;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return (style & BS_PUSHLIKE) ? Kind::Push : Kind::Radio;
        case BS_GROUPBOX:
            return Kind::Group;
        default:
            return Kind::Replay; // owner-drawn and user buttons paint themselves
        }
    }
    if (Is(cls, WC_STATIC)) {
        switch (style & SS_TYPEMASK) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP:
            return Kind::Label;
        default:
            return Kind::Replay;
        }
    }
    if (Is(cls, WC_COMBOBOX))
        return (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) ? Kind::Replay : Kind::Combo;
    if (Is(cls, WC_LISTBOX))
        return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) ? Kind::Replay : Kind::List;
    if (Is(cls, WC_TABCONTROL)) return Kind::Tab;
    if (Is(cls, WC_TREEVIEW)) return Kind::Tree;
    if (Is(cls, WC_LISTVIEW)) return (style & LVS_OWNERDRAWFIXED) ? Kind::Replay : Kind::ListView;
    if (Is(cls, PROGRESS_CLASS)) return Kind::Progress;
    if (Is(cls, DATETIMEPICK_CLASS)) return Kind::DateTime;
    if (Is(cls, WC_SCROLLBAR)) return Kind::ScrollBar;
    if (Is(cls, UPDOWN_CLASS)) return Kind::UpDown;
    // The grid kit's grids, in a dialog or as a view: a table view over the grid.
    if (Is(cls, GX_GRID_CLASSNAME) || IsGridWindow(hwnd)) return Kind::Grid;
    return Kind::Replay;
}

// Mnemonic marks stay the model's business: Qt would turn them into shortcuts
// that click behind the model's back.
QString Plain(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.GetLength() && text[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += text[i];
    }
    return ToQt(out);
}

CString ItemText(HWND hwnd, UINT lenMsg, UINT textMsg, int i) {
    LRESULT len = SendMessage(hwnd, lenMsg, static_cast<WPARAM>(i), 0);
    if (len < 0) return CString();
    std::vector<char> buf(static_cast<size_t>(len) + 2, '\0');
    SendMessage(hwnd, textMsg, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf.data()));
    buf.back() = '\0';
    return CString(buf.data());
}

// Model text positions count "\r\n" as two characters; a QTextDocument counts one.
int ToDocPos(const CString& text, int pos) {
    int crs = 0;
    for (int i = 0; i < pos && i < text.GetLength(); ++i)
        if (text[i] == '\r') ++crs;
    return pos - crs;
}

std::pair<int, int> EditSelection(HWND hwnd) {
    DWORD s = 0, e = 0;
    SendMessage(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {static_cast<int>(s), static_cast<int>(e)};
}

RECT WindowRectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// Where the client area lies inside the window rectangle (the border's width).
QPoint ClientOffset(HWND hwnd) {
    RECT w = WindowRectOf(hwnd);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return QPoint(origin.x - w.left, origin.y - w.top);
}

UINT VirtualKey(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Menu:
        return VK_APPS;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_Comma:
        return VK_OEM_COMMA;
    case Qt::Key_Period:
        return VK_OEM_PERIOD;
    case Qt::Key_Minus:
        return VK_OEM_MINUS;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return VK_OEM_PLUS;
    case Qt::Key_Semicolon:
        return VK_OEM_1;
    case Qt::Key_Slash:
        return VK_OEM_2;
    case Qt::Key_QuoteLeft:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
        return VK_OEM_4;
    case Qt::Key_Backslash:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
        return VK_OEM_6;
    case Qt::Key_Apostrophe:
        return VK_OEM_7;
    default:
        return 0;
    }
}

// The character Windows would translate the key into (code page 1251), 0 for none.
UINT CharOf(const QKeyEvent* e, UINT vk) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (ctrl && vk >= 'A' && vk <= 'Z') return vk - 'A' + 1;
    switch (vk) {
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    case VK_RETURN:
        return '\r';
    case VK_ESCAPE:
        return 0x1B;
    default:
        break;
    }
    const QString text = e->text();
    if (text.size() != 1 || !text[0].isPrint()) return 0;
    const std::string cp = Utf8ToCp1251(text.toStdString());
    if (cp.size() != 1 || (cp[0] == '?' && text[0] != QLatin1Char('?'))) return 0;
    return static_cast<unsigned char>(cp[0]);
}

bool IsModifier(UINT vk) {
    return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU;
}

void SyncModifiers(Qt::KeyboardModifiers mods) {
    const std::pair<UINT, Qt::KeyboardModifier> keys[] = {
        {VK_SHIFT, Qt::ShiftModifier}, {VK_CONTROL, Qt::ControlModifier}, {VK_MENU, Qt::AltModifier}};
    for (const auto& [vk, mod] : keys) {
        const bool want = mods & mod;
        const bool held = (GetAsyncKeyState(static_cast<int>(vk)) & 0x8000) != 0;
        if (want != held) orn::wnd::SetKeyDown(vk, want);
    }
}

// The buttons on a child window's caption (a frame inside the workspace):
// close at the right end, maximise or restore left of it.
enum class CaptionButton { None, Close, Maximize };

struct CaptionParts {
    QRect caption, close, maximize;
};

CaptionParts CaptionPartsOf(HWND hwnd, int width) {
    CaptionParts parts;
    const DWORD style = orn::wnd::Style(hwnd);
    if (!(style & WS_CHILD) || (style & WS_CAPTION) != WS_CAPTION) return parts;
    const QPoint off = ClientOffset(hwnd);
    const int frame = off.x();
    if (frame <= 0 || off.y() <= frame) return parts;
    parts.caption = QRect(frame, frame, width - 2 * frame, off.y() - frame);
    const int side = std::max(0, parts.caption.height() - 4);
    QRect button(parts.caption.right() - 1 - side, parts.caption.top() + 2, side, side);
    if (style & WS_SYSMENU) {
        parts.close = button;
        button.translate(-side - 2, 0);
    }
    if (style & WS_MAXIMIZEBOX) parts.maximize = button;
    return parts;
}

CaptionButton CaptionButtonAt(HWND hwnd, int width, QPoint at) {
    const CaptionParts parts = CaptionPartsOf(hwnd, width);
    if (parts.close.contains(at)) return CaptionButton::Close;
    if (parts.maximize.contains(at)) return CaptionButton::Maximize;
    return CaptionButton::None;
}

// A painted window: shows what the model's device context recorded.
class ReplayWidget : public QWidget {
public:
    ReplayWidget(HWND hwnd, QWidget* parent) : QWidget(parent), m_hwnd(hwnd) {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!IsWindow(m_hwnd)) {
            p.fillRect(rect(), palette().window());
            return;
        }
        const DWORD style = orn::wnd::Style(m_hwnd);
        // The frame's client window shows the workspace behind its child windows.
        const bool workspace = Is(ClassOf(m_hwnd), "MDIClient");
        p.fillRect(rect(), workspace ? ToColor(GetSysColor(COLOR_APPWORKSPACE)) : palette().window().color());
        if (style & WS_CHILD) {
            NonClient(p, style);
            p.translate(ClientOffset(m_hwnd));
        }
        Replay(p, orn::gdi::Picture(m_hwnd));
    }

private:
    // A child window's border and caption (a frame inside the workspace has both).
    void NonClient(QPainter& p, DWORD style) {
        const QPoint off = ClientOffset(m_hwnd);
        const int frame = off.x();
        if (frame <= 0) return;
        p.setPen(QColor(128, 128, 128));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if ((style & WS_CAPTION) != WS_CAPTION || off.y() <= frame) return;
        const QRect caption(frame, frame, width() - 2 * frame, off.y() - frame);
        const bool active = GetFocus() && (GetFocus() == m_hwnd || IsChild(m_hwnd, GetFocus()));
        p.fillRect(caption, ToColor(GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(ToColor(GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT)));
        const CaptionParts parts = CaptionPartsOf(m_hwnd, width());
        const int right = parts.maximize.isValid() ? parts.maximize.left()
                          : parts.close.isValid()  ? parts.close.left()
                                                   : caption.right();
        p.drawText(QRect(caption.left() + 4, caption.top(), std::max(0, right - caption.left() - 8),
                         caption.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, ToQt(orn::wnd::RawText(m_hwnd)));
        const std::pair<QRect, QStyle::StandardPixmap> buttons[] = {
            {parts.maximize,
             (style & WS_MAXIMIZE) ? QStyle::SP_TitleBarNormalButton : QStyle::SP_TitleBarMaxButton},
            {parts.close, QStyle::SP_TitleBarCloseButton}};
        for (const auto& [r, icon] : buttons) {
            if (!r.isValid()) continue;
            QStyleOptionButton button;
            button.initFrom(this);
            button.rect = r;
            this->style()->drawControl(QStyle::CE_PushButtonBevel, &button, &p, this);
            this->style()->standardIcon(icon, nullptr, this).paint(&p, r.adjusted(2, 2, -2, -2));
        }
    }

public:
private:
    HWND m_hwnd;
};

// An up-down control: two arrow buttons, up and down (or left and right); a
// click on either is the model's to handle.
class UpDownWidget : public QWidget {
public:
    UpDownWidget(bool horizontal, QWidget* parent) : QWidget(parent), m_horizontal(horizontal) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect first =
            m_horizontal ? QRect(0, 0, width() / 2, height()) : QRect(0, 0, width(), height() / 2);
        const QRect second = m_horizontal ? QRect(width() / 2, 0, width() - width() / 2, height())
                                          : QRect(0, height() / 2, width(), height() - height() / 2);
        const std::pair<QRect, QStyle::PrimitiveElement> parts[] = {
            {first, m_horizontal ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowUp},
            {second, m_horizontal ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowDown}};
        for (const auto& [r, arrow] : parts) {
            QStyleOptionButton button;
            button.initFrom(this);
            button.rect = r;
            style()->drawControl(QStyle::CE_PushButtonBevel, &button, &p, this);
            QStyleOption o;
            o.initFrom(this);
            o.rect = r.adjusted(2, 2, -2, -2);
            style()->drawPrimitive(arrow, &o, &p, this);
        }
    }

private:
    bool m_horizontal;
};

} // namespace

namespace mirror {

// What a standard control's own painting never draws (frames, lines, shapes,
// images) but the code around it added, shown over the Qt widget: a field's
// red frame when it is fixed, for one.
class Decorations : public QWidget {
public:
    Decorations(HWND hwnd, QWidget* parent) : QWidget(parent), m_hwnd(hwnd) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    static orn::gdi::Recording Extras(HWND hwnd) {
        using orn::gdi::OpKind;
        const orn::gdi::Recording picture = orn::gdi::Picture(hwnd);
        orn::gdi::Recording extras;
        for (const auto& op : picture.Operations())
            if (op.kind != OpKind::Fill && op.kind != OpKind::Text && op.kind != OpKind::Invert &&
                op.kind != OpKind::FocusRect)
                extras.Add(op);
        return extras;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!IsWindow(m_hwnd)) return;
        QPainter p(this);
        p.translate(ClientOffset(m_hwnd));
        Replay(p, Extras(m_hwnd));
    }

private:
    HWND m_hwnd;
};

// A tab control: its strip of tabs along its top, as tall as the screen draws
// tabs (a tab bar as tall as the whole control draws its tabs as tall, their
// names hidden under the pages), and its pages, the model's children, below.
class TabStrip : public QWidget {
public:
    explicit TabStrip(QWidget* parent) : QWidget(parent), bar(new QTabBar(this)) {
        bar->setDrawBase(true);
        bar->setExpanding(false);
    }
    QTabBar* const bar;
    // The strip's height, the room the pages leave it.
    int StripHeight() const { return bar->count() > 0 ? bar->sizeHint().height() : 0; }
    void Fit() {
        bar->setGeometry(0, 0, width(), StripHeight());
        bar->raise();
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        Fit();
    }
};

// A top-level window: its menu bar above the client area.
class Shell : public QWidget {
public:
    Shell(HWND hwnd, Presenter& presenter)
        : QWidget(nullptr, ShellFlags(hwnd)), m_hwnd(hwnd), m_presenter(presenter) {
        if (Floats(hwnd)) setAttribute(Qt::WA_ShowWithoutActivating);
    }
    HWND hwnd() const { return m_hwnd; }
    QMenuBar* menuBar = nullptr;
    QWidget* client = nullptr;
    // A window larger than the screen shows its client area scrolling in it.
    QScrollArea* scroller = nullptr;
    // A dialog scrolling down keeps its row of buttons below the scrolled
    // form, in sight: the buttons' widgets sit on the band, bandTop being
    // where the row starts in the client area (-1: no band).
    QWidget* band = nullptr;
    int bandTop = -1;
    int bandHeight = 0;
    HMENU menu = nullptr;
    // The bar's items as they were built: a bar changed in place is built again.
    QStringList menuItems;
    bool syncing = false;
    // The row of buttons stands on the band below the scrolled form.
    bool Pinned() const { return scroller && band && bandTop >= 0; }
    // The client area below the menu bar: the scroller's or the client's.
    void LayOut() {
        const int bar = menuBar ? menuBar->sizeHint().height() : 0;
        if (menuBar) menuBar->setGeometry(0, 0, width(), bar);
        const int pinned = Pinned() ? bandHeight : 0;
        const QRect room(0, bar, width(), std::max(0, height() - bar - pinned));
        if (scroller)
            scroller->setGeometry(room);
        else if (client)
            client->setGeometry(room);
        if (band) {
            band->setGeometry(0, room.bottom() + 1, width(), pinned);
            band->setVisible(pinned > 0);
        }
    }

protected:
    // Once the desktop has framed the window shown (its frame may be larger
    // than the one guessed when it was placed), a window the user may size is
    // brought wholly into the work area, frame included, at most as large.
    void FitFramedIntoWorkArea() {
        QScreen* sc = screen();
        if (!sc || isMaximized() || isMinimized() || !IsWindow(m_hwnd) || Floats(m_hwnd)) return;
        const QRect area = sc->availableGeometry();
        QRect f = frameGeometry();
        if (area.contains(f)) return;
        if (orn::wnd::Style(m_hwnd) & WS_THICKFRAME) {
            const int w = std::max(1, width() - std::max(0, f.width() - area.width()));
            const int h = std::max(1, height() - std::max(0, f.height() - area.height()));
            if (w != width() || h != height()) {
                setMinimumSize(0, 0);
                resize(w, h);
            }
            f = frameGeometry();
        }
        const int dx = std::max(area.left() - f.left(), std::min(0, area.right() - f.right()));
        const int dy = std::max(area.top() - f.top(), std::min(0, area.bottom() - f.bottom()));
        if (dx || dy) move(pos() + QPoint(dx, dy));
    }

    // On the screen: the desktop has framed, placed and mapped the window. Until
    // then the places it reports are its own steps in framing the window (on X,
    // the frame at the screen's corner before it is moved to the window's
    // place), neither the window's place nor the user's doing.
    bool Exposed() const { return windowHandle() && windowHandle()->isExposed(); }

    bool event(QEvent* e) override {
        const bool placedOrFramed = e->type() == QEvent::Move || e->type() == QEvent::Resize ||
                                    e->type() == QEvent::WindowActivate;
        if ((placedOrFramed || (e->type() == QEvent::Paint && !m_framedFitted)) && isVisible() &&
            !FrameOf(this).isNull()) {
            if (placedOrFramed) g_desktopFrame = FrameOf(this);
            // Fitted once it is on the screen (its first paint at the latest).
            if (!m_framedFitted && !syncing && Exposed()) {
                m_framedFitted = true;
                FitFramedIntoWorkArea();
            }
        }
        if (e->type() == QEvent::Hide) m_framedFitted = false;
        // The user brought the window to the front: the model's active window
        // follows, so that the keys go where the user looks. Only a window of
        // this thread: activating another thread's window waits for that
        // thread, which may be busy (a worker showing its progress) and would
        // hold the whole screen until it looks at its messages.
        if (e->type() == QEvent::WindowActivate && !syncing && IsWindow(m_hwnd) && !Floats(m_hwnd) &&
            IsWindowEnabled(m_hwnd) && GetWindowThreadProcessId(m_hwnd, nullptr) == GetCurrentThreadId() &&
            GetActiveWindow() != m_hwnd) {
            SetActiveWindow(m_hwnd);
            m_presenter.PumpModel();
        }
        // Active again (a form closed over it): the keys go to the window the
        // model gave the focus, whichever widget the desktop gave it back to.
        if (e->type() == QEvent::WindowActivate && !syncing && IsWindow(m_hwnd))
            if (QWidget* w = m_presenter.WidgetOf(GetFocus()); w && w->window() == this && !w->hasFocus())
                w->setFocus(Qt::ActiveWindowFocusReason);
        // Minimising on the desktop is the model's system command (a program may
        // hide into the notification area); restoring from the task bar too.
        if (e->type() == QEvent::WindowStateChange && !syncing && IsWindow(m_hwnd)) {
            const bool was =
                (static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized) != 0;
            if (isMinimized() != was) {
                PostMessage(m_hwnd, WM_SYSCOMMAND, isMinimized() ? SC_MINIMIZE : SC_RESTORE, 0);
                m_presenter.PumpModel();
            } else if (!isMinimized() && isMaximized() != (IsZoomed(m_hwnd) != FALSE)) {
                // Maximized or restored on the desktop: the model's too.
                PostMessage(m_hwnd, WM_SYSCOMMAND, isMaximized() ? SC_MAXIMIZE : SC_RESTORE, 0);
                m_presenter.PumpModel();
            }
        }
        return QWidget::event(e);
    }
    void closeEvent(QCloseEvent* e) override {
        // Closing is the model's decision: it may ask, refuse or end a dialog.
        e->ignore();
        if (IsWindow(m_hwnd)) {
            PostMessage(m_hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            m_presenter.PumpModel();
        }
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        // A floating window goes where the model puts it; the user never moves it.
        if (syncing || !isVisible() || !Exposed() || isMaximized() || isMinimized() || !IsWindow(m_hwnd) ||
            Floats(m_hwnd))
            return;
        // The user moved the window: the model keeps its place, so that it
        // opens there again.
        const QPoint at = frameGeometry().topLeft();
        RECT w{};
        GetWindowRect(m_hwnd, &w);
        if (w.left != at.x() || w.top != at.y())
            SetWindowPos(m_hwnd, nullptr, at.x(), at.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        LayOut();
        const int bar = menuBar ? menuBar->sizeHint().height() : 0;
        if (syncing || scroller || !IsWindow(m_hwnd)) return;
        // The user resized the window: the model takes the new client size.
        RECT c{}, w{};
        GetClientRect(m_hwnd, &c);
        GetWindowRect(m_hwnd, &w);
        const int cw = width(), ch = std::max(0, height() - bar);
        if (cw == c.right && ch == c.bottom) return;
        const int dw = (w.right - w.left) - c.right, dh = (w.bottom - w.top) - c.bottom;
        SetWindowPos(m_hwnd, nullptr, 0, 0, cw + dw, ch + dh, SWP_NOMOVE | SWP_NOZORDER);
        m_presenter.PumpModel();
    }

private:
    HWND m_hwnd;
    Presenter& m_presenter;
    bool m_framedFitted = false; // fitted since it was last shown
};

} // namespace mirror

using mirror::Decorations;
using mirror::Shell;
using mirror::TabStrip;

struct Presenter::Impl : public QObject {
    Presenter& owner;
    struct Mirror {
        Kind kind = Kind::Replay;
        QPointer<QWidget> widget;     // what the window's children sit on and input arrives at
        QPointer<Shell> shell;        // top-level windows only
        QPointer<QScrollBar> bars[2]; // the window's own scroll bars (SB_HORZ, SB_VERT)
        QPointer<Decorations> extras; // edits and statics: what their code drew over them
    };
    std::map<HWND, Mirror> mirrors;
    std::vector<HWND> pendingCreate;
    std::set<HWND> dirty;
    std::set<HWND> repaint;
    bool flushScheduled = false;
    bool syncing = false;
    orn::wnd::Observer previousObserver;
    orn::menu::PopupChooser previousChooser;
    std::vector<orn::ui::ModalLoop*> modals;
    std::vector<std::function<void()>> modalTicks; // one a modal loop
    QTimer pumpTimer;
    // A pump for what another thread sent or posted is on Qt's queue.
    std::atomic<bool> wakeQueued{false};
    // The tick's pump (or one for another thread's message) is under way: a
    // loop run inside it (a message box's) delivers no further tick.
    bool ticking = false;

    explicit Impl(Presenter& p) : owner(p) {}

    // What the model posts for itself or other threads send it is delivered
    // while Qt waits for input; with a dialog's loop running, that loop does it.
    void Tick() {
        if (!modals.empty() || ticking) return;
        ticking = true;
        struct Done {
            bool& ticking;
            ~Done() { ticking = false; }
        } done{ticking};
        owner.PumpModel();
    }

    // ---- following the model ----
    void OnEvent(HWND hwnd, orn::wnd::Event ev) {
        using orn::wnd::Event;
        if (ev == Event::Destroyed) {
            Drop(hwnd);
            return;
        }
        if (ev == Event::Created)
            pendingCreate.push_back(hwnd);
        else if (ev == Event::Painted)
            repaint.insert(hwnd); // a new picture: nothing else to read again
        else
            dirty.insert(hwnd);
        if (ev == Event::Focus) dirty.insert(nullptr); // the focus itself
        Schedule();
    }

    void Schedule() {
        if (flushScheduled) return;
        flushScheduled = true;
        QTimer::singleShot(0, this, [this] { Flush(); });
    }

    void Drop(HWND hwnd) {
        auto it = mirrors.find(hwnd);
        pendingCreate.erase(std::remove(pendingCreate.begin(), pendingCreate.end(), hwnd),
                            pendingCreate.end());
        dirty.erase(hwnd);
        repaint.erase(hwnd);
        if (it == mirrors.end()) return;
        // The widget may be the one whose event is being handled now: it goes later.
        QWidget* gone = it->second.shell ? static_cast<QWidget*>(it->second.shell) : it->second.widget.data();
        if (gone) {
            gone->setProperty(kHwndProperty, QVariant());
            if (it->second.widget) it->second.widget->setProperty(kHwndProperty, QVariant());
            gone->hide();
            gone->deleteLater();
        }
        mirrors.erase(it);
    }

    QWidget* Ensure(HWND hwnd) {
        if (!hwnd || !IsWindow(hwnd)) return nullptr;
        auto it = mirrors.find(hwnd);
        if (it != mirrors.end()) return it->second.widget;
        // A combo box's drop-down list is Qt's own pop-up: a pick there reaches
        // the model's list window through the box (kComboListClick).
        if (Is(ClassOf(hwnd), orn::controls::kComboListClass)) return nullptr;
        // A report list's header is the Qt view's own (it shows the list's columns); the
        // model's header window over it would hide the first rows.
        if (Is(ClassOf(hwnd), WC_HEADER) && GetParent(hwnd) && KindOf(GetParent(hwnd)) == Kind::ListView)
            return nullptr;
        Mirror m;
        m.kind = KindOf(hwnd);
        if (m.kind == Kind::Top) {
            auto* shell = new Shell(hwnd, owner);
            auto* client = new ReplayWidget(hwnd, shell);
            shell->client = client;
            shell->setAttribute(Qt::WA_DeleteOnClose, false);
            m.shell = shell;
            m.widget = client;
        } else {
            QWidget* parent = Ensure(GetParent(hwnd));
            if (!parent) return nullptr;
            m.widget = Make(hwnd, m.kind, parent);
        }
        m.widget->setProperty(kHwndProperty, QVariant::fromValue(reinterpret_cast<quintptr>(hwnd)));
        m.widget->setFocusPolicy(Qt::ClickFocus);
        // The pointer's moves reach the model without a button held too.
        m.widget->setMouseTracking(true);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(m.widget.data()))
            area->viewport()->setMouseTracking(true);
        mirrors[hwnd] = m;
        Update(hwnd);
        return m.widget;
    }

    QWidget* Make(HWND hwnd, Kind kind, QWidget* parent) {
        switch (kind) {
        case Kind::Edit:
            return new QLineEdit(parent);
        case Kind::MultiEdit: {
            auto* e = new QPlainTextEdit(parent);
            e->setLineWrapMode((orn::wnd::Style(hwnd) & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                                        : QPlainTextEdit::WidgetWidth);
            return e;
        }
        case Kind::Push:
            return new QPushButton(parent);
        case Kind::Check:
            return new QCheckBox(parent);
        case Kind::Radio: {
            auto* r = new QRadioButton(parent);
            r->setAutoExclusive(false); // the model decides which radio button is on
            return r;
        }
        case Kind::Group: {
            auto* g = new QGroupBox(parent);
            return g;
        }
        case Kind::Label:
            return new QLabel(parent);
        case Kind::Combo: {
            auto* c = new QComboBox(parent);
            QObject::connect(c, qOverload<int>(&QComboBox::activated), this, [this, hwnd](int index) {
                if (!IsWindow(hwnd)) return;
                SendMessage(hwnd, orn::controls::kComboListClick, static_cast<WPARAM>(index), 0);
                // Qt's box already shows the pick; the model's answer, a refusal too, is what stays.
                dirty.insert(hwnd);
                owner.PumpModel();
            });
            c->view()->window()->installEventFilter(this);
            c->view()->window()->setProperty("ornComboOf",
                                             QVariant::fromValue(reinterpret_cast<quintptr>(hwnd)));
            // The item Qt's list highlights (under the pointer or moved to by a
            // key) is the one under the pointer in the model's list; scrolling
            // Qt's list scrolls the model's.
            QObject::connect(c, qOverload<int>(&QComboBox::highlighted), this,
                             [this, hwnd, c](int index) { ListFollows(hwnd, c, index, false); });
            QObject::connect(c->view()->verticalScrollBar(), &QScrollBar::valueChanged, this,
                             [this, hwnd, c](int) { ListFollows(hwnd, c, -1, true); });
            return c;
        }
        case Kind::List: {
            auto* l = new QListWidget(parent);
            FollowScrolling(hwnd, Kind::List, l);
            return l;
        }
        case Kind::Tab:
            return new TabStrip(parent);
        case Kind::Tree: {
            auto* t = new QTreeWidget(parent);
            t->setHeaderHidden(true);
            FollowScrolling(hwnd, Kind::Tree, t);
            return t;
        }
        case Kind::ListView: {
            auto* t = new QTreeWidget(parent);
            t->setRootIsDecorated(false);
            t->setHeaderHidden((orn::wnd::Style(hwnd) & LVS_NOCOLUMNHEADER) != 0);
            // The header shows the model's columns; its clicks are no clicks on the list's rows.
            t->header()->setProperty("ornOwnInput", true);
            FollowScrolling(hwnd, Kind::ListView, t);
            return t;
        }
        case Kind::Progress: {
            auto* p = new QProgressBar(parent);
            p->setTextVisible(false);
            return p;
        }
        case Kind::DateTime: {
            auto* d = new QDateTimeEdit(parent);
            d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            d->setCalendarPopup(true); // the picker's drop-down button; the model answers its click
            // A picker without a date shows nothing: its value is then the
            // widget's least one, which the model never holds.
            d->setMinimumDateTime(kNoDate);
            d->setSpecialValueText(QStringLiteral(" "));
            d->setDateTime(kNoDate);
            return d;
        }
        case Kind::ScrollBar:
            return new QScrollBar((orn::wnd::Style(hwnd) & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
        case Kind::UpDown:
            return new UpDownWidget((orn::wnd::Style(hwnd) & UDS_HORZ) != 0, parent);
        case Kind::Grid:
            return new GridView(hwnd, parent);
        default:
            return new ReplayWidget(hwnd, parent);
        }
    }

    // The model's list or tree shows its rows from the one the screen shows
    // first, so that a point on a row of the view is on the same row of the
    // model. The view scrolls by itself (the wheel, its keys and scroll bar,
    // an item brought into sight) while the model keeps a top row of its own.
    static void TopFollowsView(HWND hwnd, Kind kind, QAbstractItemView* view) {
        if (!::IsWindow(hwnd)) return;
        const QModelIndex first = view->indexAt(QPoint(1, 1));
        if (!first.isValid()) return;
        if (kind == Kind::List) {
            if (::SendMessage(hwnd, LB_GETTOPINDEX, 0, 0) != first.row())
                ::SendMessage(hwnd, LB_SETTOPINDEX, static_cast<WPARAM>(first.row()), 0);
        } else if (kind == Kind::ListView) {
            // A report list moves by whole rows of its own height.
            const int top = static_cast<int>(::SendMessage(hwnd, LVM_GETTOPINDEX, 0, 0));
            RECT r{};
            r.left = LVIR_BOUNDS;
            if (top != first.row() && ::SendMessage(hwnd, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)) &&
                r.bottom > r.top)
                ::SendMessage(hwnd, LVM_SCROLL, 0, (first.row() - top) * (r.bottom - r.top));
        } else if (kind == Kind::Tree) {
            auto* t = static_cast<QTreeWidget*>(view);
            QTreeWidgetItem* item = t->itemFromIndex(first);
            if (!item) return;
            const auto handle = item->data(0, Qt::UserRole).value<quintptr>();
            if (static_cast<quintptr>(::SendMessage(hwnd, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)) != handle)
                ::SendMessage(hwnd, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, static_cast<LPARAM>(handle));
            // Where the model settled: no need to scroll the widget back there.
            t->setProperty("ornTop", QVariant::fromValue(static_cast<quintptr>(
                                         ::SendMessage(hwnd, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0))));
        }
    }
    void FollowScrolling(HWND hwnd, Kind kind, QAbstractItemView* view) {
        QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
                         [hwnd, kind, view](int) { TopFollowsView(hwnd, kind, view); });
    }

    // The model's dropped list of a combo, laid over Qt's list: its rows where
    // Qt shows them, as high and from the same first row, so that what the
    // model shows over a row (the hint of an item cut short) lies on it.
    // Then the pointer rests on the row highlighted (index), or the list was
    // scrolled (scrolled). Nothing while Qt's list is not on the screen, nor
    // while the widgets are brought up to date (that is no user's doing).
    void ListFollows(HWND hwnd, QComboBox* c, int index, bool scrolled) {
        QAbstractItemView* view = c->view();
        if (syncing || !IsWindow(hwnd) || !view->isVisible() || !SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0))
            return;
        HWND list = FindWindowEx(hwnd, nullptr, orn::controls::kComboListClass, nullptr);
        if (!list || !IsWindowVisible(list) || c->count() == 0) return;
        const QModelIndex first = view->indexAt(QPoint(1, 1));
        const QRect firstRow = view->visualRect(first.isValid() ? first : c->model()->index(0, 0));
        const QPoint at = view->viewport()->mapToGlobal(QPoint(0, std::max(0, firstRow.top())));
        const QSize room = view->viewport()->size();
        POINT box{0, 0};
        ClientToScreen(hwnd, &box);
        const RECT w = WindowRectOf(list);
        RECT cl{};
        GetClientRect(list, &cl);
        const QPoint inner = ClientOffset(list);
        SetWindowPos(list, nullptr, at.x() - inner.x() - box.x, at.y() - inner.y() - box.y,
                     room.width() + (w.right - w.left) - cl.right,
                     room.height() + (w.bottom - w.top) - cl.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
        if (firstRow.height() > 0 && SendMessage(list, LB_GETITEMHEIGHT, 0, 0) != firstRow.height())
            SendMessage(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(firstRow.height(), 0));
        const int top = first.isValid() ? first.row() : 0;
        if (SendMessage(list, LB_GETTOPINDEX, 0, 0) != top)
            SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
        if (scrolled) {
            SendMessage(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(top)), 0);
            SendMessage(list, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
        } else {
            RECT r{};
            if (SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) ==
                LB_ERR)
                return;
            POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            POINT screen = p;
            ClientToScreen(list, &screen);
            SetCursorPos(screen.x, screen.y);
            PostMessage(list, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
        }
        owner.PumpModel();
    }

    void Flush() {
        flushScheduled = false;
        if (syncing) return;
        syncing = true;
        // New windows first, parents before children (the order they were made in).
        auto created = std::move(pendingCreate);
        pendingCreate.clear();
        for (HWND h : created)
            Ensure(h);
        auto changed = std::move(dirty);
        dirty.clear();
        for (HWND h : changed)
            if (h && mirrors.count(h)) Update(h);
        auto painted = std::move(repaint);
        repaint.clear();
        for (HWND h : painted) {
            auto it = mirrors.find(h);
            if (changed.count(h) || it == mirrors.end() || !it->second.widget || !IsWindow(h)) continue;
            const Kind k = it->second.kind;
            if (k == Kind::Edit || k == Kind::MultiEdit || k == Kind::Label) UpdatePainted(h, it->second);
            // A grid paints after every change of its cells: the view reads them again.
            if (k == Kind::Grid) static_cast<GridView*>(it->second.widget.data())->Refresh();
            it->second.widget->update();
        }
        SyncFocus();
        syncing = false;
    }

    void SyncAll() {
        for (HWND top : orn::wnd::TopLevelWindows()) {
            Ensure(top);
            EnumChildWindows(
                top,
                [](HWND child, LPARAM self) -> BOOL {
                    reinterpret_cast<Impl*>(self)->Ensure(child);
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(this));
        }
    }

    void SyncFocus() {
        HWND f = GetFocus();
        auto it = mirrors.find(f);
        if (it == mirrors.end() || !it->second.widget) return;
        QWidget* w = it->second.widget;
        if (!w->hasFocus() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
    }

    // The children's widgets stacked as the model orders them, its first child on top.
    void Restack(HWND parent) {
        std::vector<QWidget*> order;
        for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (auto it = mirrors.find(c); it != mirrors.end() && it->second.widget)
                order.push_back(it->second.widget);
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            (*it)->raise();
    }

    // ---- one window: geometry, state, text and contents ----
    void Update(HWND hwnd) {
        auto it = mirrors.find(hwnd);
        if (it == mirrors.end() || !IsWindow(hwnd)) return;
        Mirror& m = it->second;
        QWidget* w = m.widget;
        if (!w) return;
        const DWORD style = orn::wnd::Style(hwnd);
        QSignalBlocker block(w);
        if (HFONT f = orn::wnd::Font(hwnd)) {
            LOGFONT lf;
            if (::GetObject(f, sizeof lf, &lf)) w->setFont(ToFont(lf));
        }
        // A top-level window disabled under a modal dialog looks the same; Qt's
        // modality keeps the user's input away from it.
        if (!m.shell) w->setEnabled(IsWindowEnabled(hwnd) != FALSE);
        if (m.shell) {
            UpdateShell(hwnd, m);
        } else {
            RECT r = WindowRectOf(hwnd);
            const HWND parent = GetParent(hwnd);
            POINT origin{0, 0};
            ClientToScreen(parent, &origin);
            // A child window's widget covers its whole window, border and caption
            // included; a top-level window's covers its client area only.
            const auto pm = mirrors.find(parent);
            QPoint base = pm != mirrors.end() && !pm->second.shell ? ClientOffset(parent) : QPoint();
            // A button of a scrolling dialog's row of buttons stands on the band below the form.
            if (pm != mirrors.end() && pm->second.shell) {
                Shell* ps = pm->second.shell;
                const bool pinned = ps->band && ps->bandTop >= 0 && r.top - origin.y >= ps->bandTop;
                QWidget* home = pinned ? ps->band : pm->second.widget.data();
                if (home && w->parentWidget() != home) w->setParent(home);
                if (pinned) base = QPoint(0, -ps->bandTop);
            }
            int height = r.bottom - r.top;
            // A combo's rectangle includes its dropped-down list; the box itself is one line.
            if (m.kind == Kind::Combo) height = std::min(height, w->sizeHint().height());
            int top = r.top - origin.y + base.y();
            // A page on a tab control lies below the strip of tabs as the screen draws it,
            // which may be taller than the model's: the strip stays in sight.
            if (pm != mirrors.end() && pm->second.kind == Kind::Tab && pm->second.widget) {
                const int strip = static_cast<TabStrip*>(pm->second.widget.data())->StripHeight();
                if (top < strip) height = std::max(0, height - (strip - top)), top = strip;
            }
            w->setGeometry(r.left - origin.x + base.x(), top, r.right - r.left, height);
            if (m.kind == Kind::Group) w->lower(); // a frame around its neighbours, never over them
            w->setVisible((style & WS_VISIBLE) != 0);
            // The windows inside the workspace overlap: the one the model put on
            // top is the one the user sees.
            if (Is(ClassOf(parent), "MDIClient")) Restack(parent);
        }
        UpdateContents(hwnd, m.kind, w, style);
        if (!m.shell) UpdateScrollBars(hwnd, m, style);
        if (m.kind == Kind::Edit || m.kind == Kind::MultiEdit || m.kind == Kind::Label)
            UpdatePainted(hwnd, m);
        w->update();
    }

    // Edits and statics show the colours their parent chose for them (WM_CTLCOLOR),
    // as the model painted them, and whatever their code drew on top.
    void UpdatePainted(HWND hwnd, Mirror& m) {
        using orn::gdi::OpKind;
        const orn::gdi::Recording pic = orn::gdi::Picture(hwnd);
        RECT c{};
        GetClientRect(hwnd, &c);
        QPalette pal = m.widget->palette();
        const QPalette::ColorRole back = m.kind == Kind::Label ? QPalette::Window : QPalette::Base;
        const QPalette::ColorRole fore = m.kind == Kind::Label ? QPalette::WindowText : QPalette::Text;
        pal.setColor(back, QApplication::palette().color(back));
        pal.setColor(fore, QApplication::palette().color(fore));
        for (const auto& op : pic.Operations()) {
            if (op.kind == OpKind::Fill && op.rect.left <= 0 && op.rect.top <= 0 &&
                op.rect.right >= c.right && op.rect.bottom >= c.bottom)
                pal.setColor(back, ToColor(op.color));
            if (op.kind == OpKind::Text) {
                pal.setColor(fore, ToColor(op.textColor));
                break;
            }
        }
        m.widget->setPalette(pal);
        if (m.kind == Kind::Label) m.widget->setAutoFillBackground(true);
        const bool extras = !Decorations::Extras(hwnd).Empty();
        if (extras && !m.extras) m.extras = new Decorations(hwnd, m.widget);
        if (m.extras) {
            m.extras->setGeometry(m.widget->rect());
            m.extras->setVisible(extras);
            m.extras->raise();
            m.extras->update();
        }
    }

    // A window's own scroll bars (WS_HSCROLL, WS_VSCROLL) beside its client area:
    // Qt's bars, whose actions reach the window as WM_HSCROLL and WM_VSCROLL.
    void UpdateScrollBars(HWND hwnd, Mirror& m, DWORD style) {
        RECT c{}, wr = WindowRectOf(hwnd);
        GetClientRect(hwnd, &c);
        const QPoint off = ClientOffset(hwnd);
        const int width = wr.right - wr.left, height = wr.bottom - wr.top;
        for (int bar : {SB_HORZ, SB_VERT}) {
            const bool vert = bar == SB_VERT;
            // The bar is shown when the model gave its width to the non-client area.
            const bool shown =
                (style & (vert ? WS_VSCROLL : WS_HSCROLL)) &&
                (vert ? width - c.right - 2 * off.x() : height - c.bottom - off.y() - off.x()) >= 16;
            QPointer<QScrollBar>& sb = m.bars[bar];
            if (!shown) {
                if (sb) sb->hide();
                continue;
            }
            if (!sb) {
                sb = new QScrollBar(vert ? Qt::Vertical : Qt::Horizontal, m.widget);
                sb->setProperty("ornOwnInput", true);
                sb->setFocusPolicy(Qt::NoFocus);
                QScrollBar* q = sb;
                QObject::connect(q, &QScrollBar::actionTriggered, this, [this, hwnd, q, vert](int action) {
                    int code = -1;
                    switch (action) {
                    case QAbstractSlider::SliderSingleStepAdd:
                        code = SB_LINEDOWN;
                        break;
                    case QAbstractSlider::SliderSingleStepSub:
                        code = SB_LINEUP;
                        break;
                    case QAbstractSlider::SliderPageStepAdd:
                        code = SB_PAGEDOWN;
                        break;
                    case QAbstractSlider::SliderPageStepSub:
                        code = SB_PAGEUP;
                        break;
                    case QAbstractSlider::SliderToMinimum:
                        code = SB_TOP;
                        break;
                    case QAbstractSlider::SliderToMaximum:
                        code = SB_BOTTOM;
                        break;
                    case QAbstractSlider::SliderMove:
                        code = SB_THUMBTRACK;
                        break;
                    default:
                        return;
                    }
                    Scroll(hwnd, vert, code, q->sliderPosition());
                });
                QObject::connect(q, &QScrollBar::sliderReleased, this, [this, hwnd, q, vert] {
                    Scroll(hwnd, vert, SB_THUMBPOSITION, q->sliderPosition());
                });
            }
            const int thick = 16;
            if (vert)
                sb->setGeometry(off.x() + c.right, off.y(), thick, c.bottom);
            else
                sb->setGeometry(off.x(), off.y() + c.bottom, c.right, thick);
            SCROLLINFO si;
            si.fMask = SIF_ALL;
            GetScrollInfo(hwnd, bar, &si);
            const int page = static_cast<int>(si.nPage);
            QSignalBlocker block(sb.data());
            sb->setRange(si.nMin, std::max(si.nMin, si.nMax - std::max(0, page - 1)));
            sb->setPageStep(std::max(1, page));
            if (!sb->isSliderDown()) sb->setValue(si.nPos);
            sb->show();
        }
    }

    void Scroll(HWND hwnd, bool vert, int code, int pos) {
        if (!IsWindow(hwnd)) return;
        const UINT msg = vert ? WM_VSCROLL : WM_HSCROLL;
        if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
            // The message holds 16 bits of the place; the window reads all of it here.
            SCROLLINFO track;
            track.fMask = SIF_TRACKPOS;
            track.nTrackPos = pos;
            SetScrollInfo(hwnd, vert ? SB_VERT : SB_HORZ, &track, FALSE);
        }
        SendMessage(hwnd, msg, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
        if (code != SB_THUMBTRACK) SendMessage(hwnd, msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
        dirty.insert(hwnd);
        owner.PumpModel();
    }

    // The shown shell of a window, or null.
    Shell* ShownShell(HWND hwnd) {
        const auto it = mirrors.find(hwnd);
        return it != mirrors.end() && it->second.shell && it->second.shell->isVisible()
                   ? it->second.shell.data()
                   : nullptr;
    }

    // A window about to be shown: a dialog (a pop-up with a caption) over the
    // middle of its owner, or of the screen when it has none shown; any other
    // window where the model put it relative to its owner, wherever the desktop
    // put the owner. Then into the screen's work area, at most as large as it.
    void Place(HWND hwnd, Shell* s, DWORD style) {
        Shell* ownerShell = ShownShell(GetWindow(hwnd, GW_OWNER));
        QScreen* screen = ownerShell ? ownerShell->screen() : QGuiApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect();
        // Placed before it is made, so that the desktop takes the place given, not one of its own.
        const RECT w = WindowRectOf(hwnd);
        s->move(w.left, w.top);
        if (!s->windowHandle()) s->winId();
        // The desktop's frame around the client area: the window's own when the
        // desktop tells it before the window is shown, else as it framed the
        // owner, any window shown or the last window it framed.
        QMargins frame = s->windowHandle() ? s->windowHandle()->frameMargins() : QMargins();
        Shell* framed = ownerShell;
        for (auto it = mirrors.begin(); !framed && it != mirrors.end(); ++it)
            if (it->second.shell && it->second.shell != s && it->second.shell->isVisible())
                framed = it->second.shell;
        if (frame.isNull() && (TopLevelFlags(style) & Qt::FramelessWindowHint) == 0)
            frame = framed && !FrameOf(framed).isNull() ? FrameOf(framed) : g_desktopFrame;
        if (frame.isNull() && (TopLevelFlags(style) & Qt::FramelessWindowHint) == 0) frame = UnknownFrame();
        if ((style & WS_THICKFRAME) && available.isValid()) {
            // A window the user may size opens no larger than the work area; the model takes that size.
            const QSize room(available.width() - frame.left() - frame.right(),
                             available.height() - frame.top() - frame.bottom());
            const QSize fitted = s->size().boundedTo(room);
            if (fitted != s->size()) {
                s->resize(fitted);
                RECT c{};
                GetClientRect(hwnd, &c);
                const int bar = s->menuBar ? s->menuBar->sizeHint().height() : 0;
                SetWindowPos(hwnd, nullptr, 0, 0, fitted.width() + (w.right - w.left) - c.right,
                             fitted.height() - bar + (w.bottom - w.top) - c.bottom,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        QRect outer(QPoint(w.left, w.top), s->size().grownBy(frame));
        QRect over;
        const bool dialog = (style & WS_POPUP) && (style & WS_CAPTION) == WS_CAPTION;
        if (dialog) {
            over = ownerShell ? ownerShell->frameGeometry() : available;
        } else if (ownerShell) {
            const RECT o = WindowRectOf(GetWindow(hwnd, GW_OWNER));
            outer.moveTopLeft(ownerShell->frameGeometry().topLeft() + QPoint(w.left - o.left, w.top - o.top));
        }
        // The frame goes to the place: Qt moves a window's frame by the frame
        // it knows of, which before the desktop has framed the window may be none.
        const QPoint place = PlaceWindow(outer, over, available).topLeft();
        const QMargins known = FrameOf(s);
        s->move(place + QPoint(frame.left() - known.left(), frame.top() - known.top()));
        // The desktop keeps a dialog above its owner.
        if (ownerShell && s->windowHandle() && ownerShell->windowHandle())
            s->windowHandle()->setTransientParent(ownerShell->windowHandle());
    }

    // A floating window's client area where the model put it: relative to its
    // owner's client area wherever the desktop put the owner, else at the model's own place
    // (which the model takes from the screen, as a combo's dropped list does).
    void PlaceFloating(HWND hwnd, Shell* s) {
        const RECT w = WindowRectOf(hwnd);
        QPoint at = QPoint(w.left, w.top) + ClientOffset(hwnd);
        const HWND ownerWnd = GetWindow(hwnd, GW_OWNER);
        Shell* ownerShell = ShownShell(ownerWnd);
        if (ownerShell) {
            // From the owner's client area as the screen shows it: the desktop's
            // frame, a menu bar or a scrolled form put it elsewhere than the model's.
            POINT origin{0, 0};
            ClientToScreen(ownerWnd, &origin);
            const QPoint client = ownerShell->client ? ownerShell->client->mapToGlobal(QPoint(0, 0))
                                                     : ownerShell->geometry().topLeft();
            at = client + at - QPoint(origin.x, origin.y);
        }
        QScreen* screen = ownerShell ? ownerShell->screen() : QGuiApplication::primaryScreen();
        if (screen) at = PlaceWindow(QRect(at, s->size()), QRect(), screen->availableGeometry()).topLeft();
        if (s->pos() != at) s->move(at);
    }

    // The size a window's frame may take on its screen, less the desktop's frame.
    QSize RoomFor(HWND hwnd, Shell* s) {
        Shell* ownerShell = ShownShell(GetWindow(hwnd, GW_OWNER));
        QScreen* screen = ownerShell ? ownerShell->screen() : QGuiApplication::primaryScreen();
        if (!screen) return QSize();
        const QMargins known = FrameOf(s);
        QMargins frame = !known.isNull() ? known : g_desktopFrame;
        if (frame.isNull() && (TopLevelFlags(orn::wnd::Style(hwnd)) & Qt::FramelessWindowHint) == 0)
            frame = UnknownFrame();
        return screen->availableGeometry().size().shrunkBy(frame);
    }

    // A window with a caption about to be shown is at least as wide as its
    // caption: the model's window grows to the right, its layout stays.
    void WidenToCaption(HWND hwnd, Shell* s) {
        const DWORD style = orn::wnd::Style(hwnd);
        if ((style & WS_CAPTION) != WS_CAPTION || (style & WS_MAXIMIZE)) return;
        RECT c{}, w = WindowRectOf(hwnd);
        GetClientRect(hwnd, &c);
        // A caption longer than the screen is wide gets the screen's width.
        int need = CaptionWidth(ToQt(orn::wnd::RawText(hwnd)));
        if (const QSize room = RoomFor(hwnd, s); room.isValid()) need = std::min(need, room.width());
        if (c.right >= need) return;
        SetWindowPos(hwnd, nullptr, 0, 0, (w.right - w.left) + need - c.right, w.bottom - w.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The row of buttons at the bottom of a dialog taller than its room (the
    // room's height; 0: it fits): the push buttons below every control that
    // starts above them, kept on the band under the scrolled form with what
    // stands in their row (a status text beside OK). A row taller than a
    // third of the room scrolls with the form.
    void PinButtonRow(HWND hwnd, Shell* s, int roomHeight) {
        int top = -1;
        RECT c{};
        GetClientRect(hwnd, &c);
        if (roomHeight > 0) {
            POINT origin{0, 0};
            ClientToScreen(hwnd, &origin);
            int firstButton = INT_MAX;
            for (HWND w = GetWindow(hwnd, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
                if ((orn::wnd::Style(w) & WS_VISIBLE) && KindOf(w) == Kind::Push)
                    firstButton = std::min(firstButton, static_cast<int>(WindowRectOf(w).top - origin.y));
            int lowestOther = 0;
            for (HWND w = GetWindow(hwnd, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
                if (!(orn::wnd::Style(w) & WS_VISIBLE) || KindOf(w) == Kind::Push) continue;
                const RECT r = WindowRectOf(w);
                if (r.top - origin.y < firstButton)
                    lowestOther = std::max(lowestOther, static_cast<int>(r.bottom - origin.y));
            }
            if (firstButton != INT_MAX && firstButton >= lowestOther) {
                top = std::max(lowestOther, firstButton - 6);
                if (c.bottom - top > roomHeight / 3) top = -1;
            }
        }
        if (top == s->bandTop) return;
        if (top >= 0 && !s->band) s->band = new QWidget(s);
        s->bandTop = top;
        s->bandHeight = top >= 0 ? static_cast<int>(c.bottom) - top : 0;
        s->LayOut();
        // The row goes to the band, or back onto the form.
        for (HWND w = GetWindow(hwnd, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            if (mirrors.count(w)) Update(w);
    }

    void UpdateShell(HWND hwnd, Mirror& m) {
        Shell* s = m.shell;
        s->syncing = true;
        s->setWindowTitle(ToQt(orn::wnd::RawText(hwnd)));
        HMENU menu = nullptr;
        if (CWnd* cw = CWnd::FromHandle(hwnd)) menu = cw->GetMenuHandle();
        // A frame keeps one bar and puts its active window's menus in it and
        // takes them out: the items are compared, not the handle alone.
        const QStringList items = MenuBarItems(menu);
        if (menu != s->menu || items != s->menuItems) {
            s->menu = menu;
            s->menuItems = items;
            if (s->menuBar) {
                // The old bar may be the one whose command is being handled now: it goes later.
                s->menuBar->hide();
                s->menuBar->setParent(nullptr);
                s->menuBar->deleteLater();
            }
            s->menuBar = nullptr;
            if (menu) s->menuBar = BuildMenuBar(hwnd, menu, s);
        }
        const DWORD style = orn::wnd::Style(hwnd);
        const bool visible = (style & WS_VISIBLE) != 0;
        if (visible && !s->isVisible()) WidenToCaption(hwnd, s);
        RECT c{};
        GetClientRect(hwnd, &c);
        const int bar = s->menuBar ? s->menuBar->sizeHint().height() : 0;
        QSize size(c.right, c.bottom + bar);
        // A dialog larger than the screen keeps its layout: the window is as
        // large as the screen allows and its client area scrolls inside.
        const bool dialog = (style & WS_POPUP) && (style & WS_CAPTION) == WS_CAPTION;
        const QSize room = RoomFor(hwnd, s);
        const bool scrolls =
            dialog && room.isValid() && (size.width() > room.width() || size.height() > room.height());
        if (scrolls && !s->scroller) {
            s->scroller = new QScrollArea(s);
            s->scroller->setFrameShape(QFrame::NoFrame);
            s->scroller->setWidgetResizable(false);
            s->scroller->setWidget(s->client);
            s->scroller->show();
        } else if (!scrolls && s->scroller) {
            s->client->setParent(s);
            s->client->show();
            delete s->scroller;
            s->scroller = nullptr;
        }
        if (scrolls) {
            // Room for the bars the scroller shows, but never more than the screen.
            const int thick = s->scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            if (size.height() > room.height()) size.rwidth() += thick;
            if (size.width() > room.width()) size.rheight() += thick;
            size = size.boundedTo(room);
        }
        PinButtonRow(hwnd, s, scrolls && c.bottom + bar > room.height() ? room.height() : 0);
        if (style & WS_MAXIMIZE) {
            s->setMinimumSize(0, 0);
            s->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        } else if ((style & WS_THICKFRAME) && !scrolls) {
            s->setMinimumSize(0, 0);
            s->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            if (s->size() != size) s->resize(size);
        } else if (s->size() != size || s->minimumSize() != size) {
            s->setFixedSize(size);
        }
        // The scrolled form ends at its last field: the buttons' row is on the band.
        s->client->resize(c.right, s->Pinned() ? s->bandTop : c.bottom);
        s->LayOut();
        // Maximized or restored by the program: the desktop's window follows.
        if (s->isVisible() && !s->isMinimized() && ((style & WS_MAXIMIZE) != 0) != s->isMaximized())
            s->setWindowState((style & WS_MAXIMIZE) ? s->windowState() | Qt::WindowMaximized
                                                    : s->windowState() & ~Qt::WindowMaximized);
        const bool modal = std::any_of(modals.begin(), modals.end(),
                                       [hwnd](orn::ui::ModalLoop* l) { return l->Window() == hwnd; });
        const bool floats = Floats(hwnd);
        if (floats && visible) {
            PlaceFloating(hwnd, s);
            if (!s->isVisible()) {
                s->show();
                s->raise();
            }
        } else if (visible && !s->isVisible()) {
            Place(hwnd, s, style);
            s->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
            // Shown again by the model (restored from the tray): not left minimised.
            if (s->isMinimized() && !IsIconic(hwnd))
                s->setWindowState(s->windowState() & ~Qt::WindowMinimized);
            if (style & WS_MAXIMIZE) s->setWindowState(s->windowState() | Qt::WindowMaximized);
            s->show();
            s->raise();
            s->activateWindow();
        } else if (visible && (s->windowModality() == Qt::ApplicationModal) != modal) {
            s->hide(); // modality changes only while hidden
            s->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
            s->show();
        } else if (!visible && s->isVisible()) {
            s->hide();
        }
        s->syncing = false;
    }

    void UpdateContents(HWND hwnd, Kind kind, QWidget* w, DWORD style) {
        const CString text = orn::wnd::RawText(hwnd);
        switch (kind) {
        case Kind::Edit: {
            auto* e = static_cast<QLineEdit*>(w);
            e->setEchoMode((style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
            e->setAlignment((style & ES_RIGHT)    ? Qt::AlignRight
                            : (style & ES_CENTER) ? Qt::AlignHCenter
                                                  : Qt::AlignLeft);
            e->setFrame((style & WS_BORDER) || (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
            const QString t = ToQt(text);
            if (e->text() != t) e->setText(t);
            auto [s, en] = EditSelection(hwnd);
            // An edit without the focus hides its selection unless told to keep it.
            if (GetFocus() != hwnd && !(style & ES_NOHIDESEL)) en = s;
            if (s == en)
                e->setCursorPosition(s);
            else
                e->setSelection(s, en - s); // the caret at the selection's end, as the model keeps it
            break;
        }
        case Kind::MultiEdit: {
            auto* e = static_cast<QPlainTextEdit*>(w);
            CString plain = text;
            plain.Replace("\r\n", "\n");
            const QString t = ToQt(plain);
            if (e->toPlainText() != t) e->setPlainText(t);
            auto [s, en] = EditSelection(hwnd);
            if (GetFocus() != hwnd && !(style & ES_NOHIDESEL)) en = s;
            QTextCursor c = e->textCursor();
            c.setPosition(ToDocPos(text, s));
            c.setPosition(ToDocPos(text, en), QTextCursor::KeepAnchor);
            e->setTextCursor(c);
            e->setReadOnly(false);
            break;
        }
        case Kind::Push:
        case Kind::Check:
        case Kind::Radio: {
            auto* b = static_cast<QAbstractButton*>(w);
            b->setText(Plain(text));
            const LRESULT state = SendMessage(hwnd, BM_GETSTATE, 0, 0);
            const LRESULT check = SendMessage(hwnd, BM_GETCHECK, 0, 0);
            if (auto* c = qobject_cast<QCheckBox*>(b)) {
                c->setTristate((style & BS_TYPEMASK) == BS_3STATE || (style & BS_TYPEMASK) == BS_AUTO3STATE);
                c->setCheckState(check == BST_CHECKED         ? Qt::Checked
                                 : check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                              : Qt::Unchecked);
            } else if (kind == Kind::Radio) {
                b->setChecked(check == BST_CHECKED);
            } else {
                auto* p = static_cast<QPushButton*>(b);
                p->setCheckable(kind == Kind::Push && (style & BS_PUSHLIKE));
                if (p->isCheckable()) p->setChecked(check == BST_CHECKED);
                p->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
                // A bitmap button shows its picture in place of its text, as the model draws it.
                QImage picture;
                orn::gdi::BitmapShot shot;
                const auto bitmap =
                    (style & BS_BITMAP)
                        ? reinterpret_cast<HBITMAP>(SendMessage(hwnd, BM_GETIMAGE, IMAGE_BITMAP, 0))
                        : nullptr;
                if (bitmap && orn::gdi::ShotOf(bitmap, shot)) picture = ImageOf(shot, CLR_INVALID);
                p->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
                if (!picture.isNull()) {
                    p->setIconSize(picture.size());
                    p->setText(QString());
                }
            }
            b->setDown((state & BST_PUSHED) != 0);
            break;
        }
        case Kind::Group:
            static_cast<QGroupBox*>(w)->setTitle(Plain(text));
            break;
        case Kind::Label: {
            auto* l = static_cast<QLabel*>(w);
            l->setText((style & SS_NOPREFIX) ? ToQt(text) : Plain(text));
            const DWORD type = style & SS_TYPEMASK;
            l->setAlignment((type == SS_CENTER  ? Qt::AlignHCenter
                             : type == SS_RIGHT ? Qt::AlignRight
                                                : Qt::AlignLeft) |
                            ((style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
            l->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
            l->setFrameStyle((style & SS_SUNKEN) ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
            break;
        }
        case Kind::Combo: {
            auto* c = static_cast<QComboBox*>(w);
            const int n = static_cast<int>(SendMessage(hwnd, CB_GETCOUNT, 0, 0));
            QStringList items;
            for (int i = 0; i < n; ++i)
                items << ToQt(ItemText(hwnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, i));
            QStringList have;
            for (int i = 0; i < c->count(); ++i)
                have << c->itemText(i);
            if (have != items || !c->property("ornLongest").isValid()) {
                c->clear();
                c->addItems(items);
                int longest = 0;
                const QFontMetrics fm(c->font());
                for (const QString& item : items)
                    longest = std::max(longest, fm.horizontalAdvance(item));
                c->setProperty("ornLongest", longest);
            }
            c->setCurrentIndex(static_cast<int>(SendMessage(hwnd, CB_GETCURSEL, 0, 0)));
            // The list drops down at least as wide as the model says and as wide as
            // its longest item, within the screen: no item is cut (an item
            // longer than the screen gets the hint the model's list shows, ListFollows).
            const int longest = c->property("ornLongest").toInt();
            const int screen = c->screen() ? c->screen()->availableGeometry().width() : 1 << 14;
            const int want =
                std::min(screen, longest + c->view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
            c->view()->setTextElideMode(Qt::ElideRight);
            c->view()->setMinimumWidth(want);
            c->view()->window()->setMaximumWidth(
                std::max({1, want, static_cast<int>(SendMessage(hwnd, CB_GETDROPPEDWIDTH, 0, 0))}));
            break;
        }
        case Kind::List: {
            auto* l = static_cast<QListWidget*>(w);
            const bool multi = style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
            l->setSelectionMode(multi ? QAbstractItemView::MultiSelection
                                      : QAbstractItemView::SingleSelection);
            const int n = static_cast<int>(SendMessage(hwnd, LB_GETCOUNT, 0, 0));
            QStringList items;
            for (int i = 0; i < n; ++i)
                items << ToQt(ItemText(hwnd, LB_GETTEXTLEN, LB_GETTEXT, i));
            bool same = l->count() == n;
            for (int i = 0; same && i < n; ++i)
                same = l->item(i)->text() == items[i];
            if (!same) {
                l->clear();
                l->addItems(items);
            }
            const int cur = multi ? -1 : static_cast<int>(SendMessage(hwnd, LB_GETCURSEL, 0, 0));
            for (int i = 0; i < n; ++i)
                l->item(i)->setSelected(multi ? SendMessage(hwnd, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0
                                              : i == cur);
            if (cur >= 0) l->scrollToItem(l->item(cur));
            break;
        }
        case Kind::Tab: {
            auto* strip = static_cast<TabStrip*>(w);
            QTabBar* t = strip->bar;
            const int n = static_cast<int>(SendMessage(hwnd, TCM_GETITEMCOUNT, 0, 0));
            while (t->count() > n)
                t->removeTab(t->count() - 1);
            for (int i = 0; i < n; ++i) {
                char buf[256] = "";
                TCITEM item;
                item.mask = TCIF_TEXT;
                item.pszText = buf;
                item.cchTextMax = sizeof buf;
                SendMessage(hwnd, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
                if (i >= t->count()) t->addTab(QString());
                t->setTabText(i, Plain(CString(buf)));
            }
            t->setCurrentIndex(static_cast<int>(SendMessage(hwnd, TCM_GETCURSEL, 0, 0)));
            const int strip0 = strip->bar->height();
            strip->Fit();
            // A strip grown (its first tabs came): the pages go below it.
            if (strip->bar->height() != strip0)
                for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                    if (mirrors.count(c)) Update(c);
            break;
        }
        case Kind::Tree:
            UpdateTree(hwnd, static_cast<QTreeWidget*>(w));
            break;
        case Kind::ListView:
            UpdateListView(hwnd, static_cast<QTreeWidget*>(w));
            break;
        case Kind::Progress: {
            auto* p = static_cast<QProgressBar*>(w);
            PBRANGE range;
            SendMessage(hwnd, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
            p->setRange(range.iLow, std::max(range.iLow, range.iHigh));
            p->setValue(static_cast<int>(SendMessage(hwnd, PBM_GETPOS, 0, 0)));
            break;
        }
        case Kind::DateTime: {
            auto* d = static_cast<QDateTimeEdit*>(w);
            SYSTEMTIME st{};
            const QDateTime shown =
                SendMessage(hwnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID
                    ? QDateTime(QDate(st.wYear, st.wMonth, st.wDay), QTime(st.wHour, st.wMinute, st.wSecond))
                    : kNoDate;
            d->setDateTime(shown.isValid() && shown > kNoDate ? shown : kNoDate);
            if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) d->setDisplayFormat(QStringLiteral("HH:mm:ss"));
            break;
        }
        case Kind::Grid:
            static_cast<GridView*>(w)->Refresh();
            break;
        case Kind::ScrollBar: {
            auto* s = static_cast<QScrollBar*>(w);
            SCROLLINFO si;
            si.fMask = SIF_ALL;
            SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&si));
            const int page = static_cast<int>(si.nPage);
            s->setRange(si.nMin, std::max(si.nMin, si.nMax - std::max(0, page - 1)));
            s->setPageStep(std::max(1, page));
            s->setValue(si.nPos);
            break;
        }
        case Kind::Replay: {
            // A window that paints itself tells assistive technology what it
            // says: its window text (a status bar answers its first pane's).
            char said[512] = {};
            ::GetWindowText(hwnd, said, sizeof said);
            const QString name = ToQt(said);
            if (w->accessibleName() != name) w->setAccessibleName(name);
            break;
        }
        default:
            break;
        }
    }

    // The tree is read whole; Qt's items are made again only when the items or
    // their texts changed, so that the user's scroll position stays.
    void UpdateTree(HWND hwnd, QTreeWidget* t) {
        struct Node {
            HTREEITEM item;
            int depth;
            QString text;
            UINT state;
        };
        std::vector<Node> nodes;
        std::function<void(HTREEITEM, int)> read = [&](HTREEITEM first, int depth) {
            for (HTREEITEM i = first; i && nodes.size() < 100000;
                 i = reinterpret_cast<HTREEITEM>(
                     SendMessage(hwnd, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(i)))) {
                char buf[260] = "";
                TVITEM item;
                item.mask = TVIF_TEXT | TVIF_STATE | TVIF_HANDLE;
                item.hItem = i;
                item.stateMask = TVIS_EXPANDED | TVIS_SELECTED;
                item.pszText = buf;
                item.cchTextMax = sizeof buf;
                SendMessage(hwnd, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
                nodes.push_back({i, depth, ToQt(CString(buf)), item.state});
                read(reinterpret_cast<HTREEITEM>(
                         SendMessage(hwnd, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(i))),
                     depth + 1);
            }
        };
        read(reinterpret_cast<HTREEITEM>(SendMessage(hwnd, TVM_GETNEXTITEM, TVGN_ROOT, 0)), 0);
        QStringList signature;
        for (const auto& n : nodes)
            signature << QStringLiteral("%1|%2|%3")
                             .arg(n.depth)
                             .arg(reinterpret_cast<quintptr>(n.item))
                             .arg(n.text);
        if (t->property("ornItems").toStringList() != signature) {
            t->clear();
            std::vector<QTreeWidgetItem*> parents;
            for (const auto& n : nodes) {
                parents.resize(static_cast<size_t>(n.depth));
                auto* node = n.depth ? new QTreeWidgetItem(parents.back()) : new QTreeWidgetItem(t);
                node->setText(0, n.text);
                node->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(n.item)));
                parents.push_back(node);
            }
            t->setProperty("ornItems", signature);
        }
        // The states, item by item in the same order.
        size_t k = 0;
        QTreeWidgetItem* current = nullptr;
        for (QTreeWidgetItemIterator it(t); *it && k < nodes.size(); ++it, ++k) {
            (*it)->setExpanded((nodes[k].state & TVIS_EXPANDED) != 0);
            (*it)->setSelected((nodes[k].state & TVIS_SELECTED) != 0);
            if (nodes[k].state & TVIS_SELECTED) current = *it;
        }
        // The rows start at the model's first visible item whenever the model scrolled.
        QSignalBlocker quiet(t->verticalScrollBar());
        if (current) t->setCurrentItem(current);
        const auto first = static_cast<quintptr>(SendMessage(hwnd, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
        if (t->property("ornTop").value<quintptr>() != first) {
            t->setProperty("ornTop", QVariant::fromValue(first));
            for (QTreeWidgetItemIterator it(t); *it; ++it)
                if ((*it)->data(0, Qt::UserRole).value<quintptr>() == first) {
                    t->scrollToItem(*it, QAbstractItemView::PositionAtTop);
                    break;
                }
        }
    }

    void UpdateListView(HWND hwnd, QTreeWidget* t) {
        QStringList headers;
        std::vector<int> widths;
        for (int c = 0;; ++c) {
            char buf[128] = "";
            LVCOLUMN col;
            col.mask = LVCF_TEXT | LVCF_WIDTH;
            col.pszText = buf;
            col.cchTextMax = sizeof buf;
            if (!SendMessage(hwnd, LVM_GETCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col)))
                break;
            headers << ToQt(CString(buf));
            widths.push_back(col.cx);
        }
        if (headers.isEmpty()) headers << QString();
        const int n = static_cast<int>(SendMessage(hwnd, LVM_GETITEMCOUNT, 0, 0));
        std::vector<QStringList> rows(static_cast<size_t>(std::max(0, n)));
        QStringList signature = headers;
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < headers.size(); ++c) {
                char buf[260] = "";
                LVITEM item;
                item.iSubItem = c;
                item.pszText = buf;
                item.cchTextMax = sizeof buf;
                SendMessage(hwnd, LVM_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
                rows[static_cast<size_t>(i)] << ToQt(CString(buf));
                signature << rows[static_cast<size_t>(i)].back();
            }
        // Rows are made again only when the texts changed, so that the scroll position stays.
        if (t->property("ornItems").toStringList() != signature) {
            t->clear();
            t->setColumnCount(static_cast<int>(headers.size()));
            t->setHeaderLabels(headers);
            for (size_t c = 0; c < widths.size(); ++c)
                t->setColumnWidth(static_cast<int>(c), widths[c]);
            for (const auto& r : rows)
                new QTreeWidgetItem(t, r);
            t->setProperty("ornItems", signature);
        }
        for (int i = 0; i < n && i < t->topLevelItemCount(); ++i)
            t->topLevelItem(i)->setSelected(
                (SendMessage(hwnd, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED) &
                 LVIS_SELECTED) != 0);
        // The item the keys moved to comes into sight, once each time it moves
        // (the user's own scrolling in between stays).
        const int focused = static_cast<int>(
            SendMessage(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_FOCUSED, 0)));
        if (focused >= 0 && focused < t->topLevelItemCount() &&
            t->property("ornFocusRow").toInt() != focused + 1) {
            t->setProperty("ornFocusRow", focused + 1);
            t->scrollToItem(t->topLevelItem(focused));
        }
    }

    // What the bar shows of a menu: each item's text, its pop-up or command and its state.
    static QStringList MenuBarItems(HMENU menu) {
        QStringList items;
        const int n = menu ? GetMenuItemCount(menu) : 0;
        for (int i = 0; i < n; ++i) {
            char buf[256] = "";
            GetMenuString(menu, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
            const HMENU sub = GetSubMenu(menu, i);
            items << ToQt(CString(buf)) + QChar(0) +
                         QString::number(sub ? reinterpret_cast<quintptr>(sub) : GetMenuItemID(menu, i)) +
                         // A pop-up's count of items is not the bar's to show.
                         QChar(0) +
                         QString::number(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & 0xFF);
        }
        return items;
    }

    QMenuBar* BuildMenuBar(HWND hwnd, HMENU menu, QWidget* parent) {
        auto* bar = new QMenuBar(parent);
        bar->setNativeMenuBar(false);
        const int n = GetMenuItemCount(menu);
        for (int i = 0; i < n; ++i) {
            char buf[256] = "";
            GetMenuString(menu, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
            if (HMENU sub = GetSubMenu(menu, i)) {
                QMenu* q = bar->addMenu(ToQt(CString(buf)));
                QObject::connect(q, &QMenu::aboutToShow, this, [this, hwnd, sub, q, i] {
                    if (!IsWindow(hwnd) || !IsMenu(sub)) return;
                    // The owner brings the items up to date, as before any menu opens.
                    SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(i, 0));
                    Fill(q, sub, [this, hwnd](UINT id) {
                        if (!IsWindow(hwnd)) return;
                        PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
                        owner.PumpModelSoon();
                    });
                });
            } else {
                QAction* a = bar->addAction(ToQt(CString(buf)));
                const UINT id = GetMenuItemID(menu, i);
                QObject::connect(a, &QAction::triggered, this, [this, hwnd, id] {
                    if (!IsWindow(hwnd)) return;
                    PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
                    owner.PumpModelSoon();
                });
            }
        }
        bar->show();
        return bar;
    }

    // The items of a model menu as Qt actions; choosing one calls chosen with its command.
    void Fill(QMenu* q, HMENU menu, const std::function<void(UINT)>& chosen) {
        q->clear();
        const int n = GetMenuItemCount(menu);
        for (int i = 0; i < n; ++i) {
            const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            if (state & MF_SEPARATOR) {
                q->addSeparator();
                continue;
            }
            char buf[256] = "";
            GetMenuString(menu, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
            const QString label = ToQt(CString(buf));
            if (HMENU sub = GetSubMenu(menu, i)) {
                Fill(q->addMenu(label), sub, chosen);
                continue;
            }
            QAction* a = q->addAction(label);
            a->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
            a->setCheckable((state & MF_CHECKED) != 0);
            a->setChecked((state & MF_CHECKED) != 0);
            if (GetMenuDefaultItem(menu, TRUE, 0) == static_cast<UINT>(i)) {
                // The default item, the one a double click chooses, shows in bold.
                QFont bold = a->font();
                bold.setBold(true);
                a->setFont(bold);
            }
            const UINT id = GetMenuItemID(menu, i);
            QObject::connect(a, &QAction::triggered, this, [chosen, id] { chosen(id); });
        }
    }

    UINT ChoosePopup(HMENU menu, HWND owner_, POINT screen) {
        QMenu q;
        UINT result = 0;
        Fill(&q, menu, [&result](UINT id) { result = id; });
        QPoint at(screen.x, screen.y);
        if (QWidget* w = owner.WidgetOf(owner_)) {
            POINT c = screen;
            ScreenToClient(owner_, &c);
            at = w->mapToGlobal(QPoint(c.x, c.y) + (mirrors[owner_].shell ? QPoint() : ClientOffset(owner_)));
        }
        q.exec(at);
        return result;
    }

    void Pump() {
        if (!modals.empty())
            modals.back()->Pump(false);
        else
            orn::wnd::PumpPending();
    }

    // After the user's input: the window with the focus shows its caret and
    // selection as they are now, whether or not its control reported the move.
    void AfterInput() {
        Pump();
        if (HWND focus = GetFocus(); focus && mirrors.count(focus)) dirty.insert(focus);
        Flush();
    }

    // ---- input from the screen ----
    // The window whose own the wheel over the window is (the window or one
    // around it, below the top one): a list, a tree, a grid, a text of lines,
    // a window with its own scroll bar, the drop list or date being worked
    // in; null for none.
    static bool CanScroll(HWND w) {
        for (int bar : {SB_VERT, SB_HORZ}) {
            SCROLLINFO si{};
            si.cbSize = sizeof si;
            si.fMask = SIF_RANGE | SIF_PAGE;
            if (GetScrollInfo(w, bar, &si) && si.nMax > si.nMin &&
                (si.nPage == 0 || static_cast<int>(si.nPage) <= si.nMax - si.nMin))
                return true;
        }
        return false;
    }
    static HWND WheelOwner(HWND hwnd, HWND top) {
        for (HWND w = hwnd; w && w != top; w = GetParent(w)) {
            switch (KindOf(w)) {
            case Kind::Combo:
            case Kind::DateTime:
            case Kind::UpDown:
                // The wheel changes their value: only the one being worked in
                // takes it, never one the form scrolls past.
                if (GetFocus() && (GetFocus() == w || IsChild(w, GetFocus()))) return w;
                continue;
            case Kind::MultiEdit:
            case Kind::List:
            case Kind::Tree:
            case Kind::ListView:
            case Kind::Grid:
            case Kind::ScrollBar:
                return w;
            default:
                // A window with scroll bars of its own takes the wheel while
                // it has something to scroll; else the form around it does.
                if ((orn::wnd::Style(w) & (WS_VSCROLL | WS_HSCROLL)) && CanScroll(w)) return w;
            }
        }
        return nullptr;
    }

    HWND MirroredWindowOf(QObject* obj, QWidget** mirrorWidget) {
        auto* w = qobject_cast<QWidget*>(obj);
        while (w) {
            // Scroll bars of a window are Qt's own and report their actions themselves.
            if (w->property("ornOwnInput").toBool()) return nullptr;
            QVariant v = w->property(kHwndProperty);
            if (v.isValid()) {
                HWND h = reinterpret_cast<HWND>(v.value<quintptr>());
                if (!IsWindow(h)) return nullptr;
                if (mirrorWidget) *mirrorWidget = w;
                return h;
            }
            // Pop-ups of our widgets (a combo's list) are Qt's own: they stop here.
            if (w->isWindow()) return nullptr;
            w = w->parentWidget();
        }
        return nullptr;
    }

    // The point in the window's client coordinates that a user's click at pos
    // (in the mirror widget) means: for item views, the same item in the model.
    POINT ModelPoint(HWND hwnd, QWidget* mw, QObject* receiver, QPoint pos) {
        auto* rw = qobject_cast<QWidget*>(receiver);
        QPoint local = rw && rw != mw ? rw->mapTo(mw, pos) : pos;
        const auto it = mirrors.find(hwnd);
        const Kind kind = it == mirrors.end() ? Kind::Replay : it->second.kind;
        const QPoint offset = kind == Kind::Top ? QPoint() : ClientOffset(hwnd);
        POINT p{local.x() - offset.x(), local.y() - offset.y()};
        auto centre = [&](const RECT& r) {
            POINT c{std::clamp<LONG>(p.x, r.left, std::max(r.left, r.right - 1)), (r.top + r.bottom) / 2};
            return c;
        };
        // The model's rows start where the view's do before the row is looked up.
        if (kind == Kind::List || kind == Kind::Tree || kind == Kind::ListView)
            TopFollowsView(hwnd, kind, static_cast<QAbstractItemView*>(mw));
        if (kind == Kind::List) {
            auto* l = static_cast<QListWidget*>(mw);
            const QModelIndex index = l->indexAt(l->viewport()->mapFrom(mw, local));
            RECT r{};
            if (index.isValid() && SendMessage(hwnd, LB_GETITEMRECT, static_cast<WPARAM>(index.row()),
                                               reinterpret_cast<LPARAM>(&r)) != LB_ERR)
                return centre(r);
        } else if (kind == Kind::Tab) {
            QTabBar* t = static_cast<TabStrip*>(mw)->bar;
            const int i = t->tabAt(t->mapFrom(mw, local));
            RECT r{};
            if (i >= 0 &&
                SendMessage(hwnd, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r))) {
                POINT c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                return c;
            }
        } else if (kind == Kind::Grid) {
            // A cell of the view is the same cell of the grid, wherever Qt laid it out.
            POINT c{};
            if (static_cast<GridView*>(mw)->CellCentre(local, c)) return c;
        } else if (kind == Kind::Tree || kind == Kind::ListView) {
            auto* t = static_cast<QTreeWidget*>(mw);
            QTreeWidgetItem* item = t->itemAt(t->viewport()->mapFrom(mw, local));
            RECT r{};
            if (item && kind == Kind::Tree) {
                // The item goes in the rectangle's first bytes, as the message expects.
                const auto handle =
                    reinterpret_cast<HTREEITEM>(item->data(0, Qt::UserRole).value<quintptr>());
                static_assert(sizeof handle <= sizeof r);
                std::memcpy(static_cast<void*>(&r), &handle, sizeof handle);
                // A click on the item's arrow (just left of its text) is one on the model's button.
                const QPoint at = t->viewport()->mapFrom(mw, local);
                const QRect text = t->visualItemRect(item);
                const bool onArrow = item->childCount() > 0 && at.x() < text.left() &&
                                     at.x() >= text.left() - t->indentation();
                if (SendMessage(hwnd, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r))) {
                    if (onArrow) {
                        const auto indent = static_cast<LONG>(SendMessage(hwnd, TVM_GETINDENT, 0, 0));
                        const LONG x = std::max<LONG>(0, r.left - std::max<LONG>(1, indent / 2));
                        POINT c{x, (r.top + r.bottom) / 2};
                        return c;
                    }
                    POINT c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                    return c;
                }
            } else if (item) {
                r.left = LVIR_LABEL;
                if (SendMessage(hwnd, LVM_GETITEMRECT, static_cast<WPARAM>(t->indexOfTopLevelItem(item)),
                                reinterpret_cast<LPARAM>(&r)))
                    return centre(r);
            }
        }
        return p;
    }

    // The tool tips the pointer brought up in the model, as Qt's tip at the pointer.
    void ShowTips(const QPoint& global) {
        CString tip;
        for (HWND top : orn::wnd::TopLevelWindows()) {
            if (!Is(ClassOf(top), TOOLTIPS_CLASS)) continue;
            auto* ctrl = dynamic_cast<CToolTipCtrl*>(CWnd::FromHandlePermanent(top));
            if (ctrl && ctrl->IsActive()) tip = ctrl->ShownTip();
            if (!tip.IsEmpty()) break;
        }
        if (tip.IsEmpty()) {
            if (QToolTip::isVisible()) QToolTip::hideText();
        } else if (!QToolTip::isVisible() ||
                   QToolTip::text() != WrappedTip(ToQt(tip), QApplication::widgetAt(global))) {
            QToolTip::showText(global, WrappedTip(ToQt(tip), QApplication::widgetAt(global)));
        }
    }

    // A mouse message as the model's input: to the window that captured the
    // mouse, else the one under it, with the buttons and keys held.
    void Mouse(HWND hwnd, QWidget* mw, QObject* receiver, QMouseEvent* me, UINT message) {
        SyncModifiers(me->modifiers());
        POINT p = ModelPoint(hwnd, mw, receiver, me->position().toPoint());
        POINT screen = p;
        ClientToScreen(hwnd, &screen);
        SetCursorPos(screen.x, screen.y);
        HWND target = hwnd;
        if (HWND capture = GetCapture(); capture && IsWindow(capture) && capture != hwnd) {
            target = capture;
            MapWindowPoints(hwnd, target, &p, 1);
        }
        const Qt::MouseButtons buttons = me->buttons();
        WPARAM keys = ((buttons & Qt::LeftButton) ? MK_LBUTTON : 0) |
                      ((buttons & Qt::RightButton) ? MK_RBUTTON : 0) |
                      ((me->modifiers() & Qt::ShiftModifier) ? MK_SHIFT : 0) |
                      ((me->modifiers() & Qt::ControlModifier) ? MK_CONTROL : 0);
        if (message == WM_LBUTTONDBLCLK) keys |= MK_LBUTTON;
        PostMessage(target, message, keys, MAKELPARAM(p.x, p.y));
        AfterInput();
    }

    // A child window's frame inside the workspace, as the desktop's frames
    // behave: a press activates it, its caption's buttons close, maximise and
    // restore it, a double click on the caption maximises or restores it, and
    // the caption moves it and the border sizes it while the button is held.
    struct FrameDrag {
        HWND hwnd = nullptr;
        bool size = false;
        QPoint from;
        RECT start{};
    } drag;

    bool Frame(HWND hwnd, QWidget* mw, QObject* receiver, QEvent* e) {
        const QEvent::Type type = e->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint global = me->globalPosition().toPoint();
        if (drag.hwnd) {
            if (!IsWindow(drag.hwnd) || type == QEvent::MouseButtonRelease ||
                !(me->buttons() & Qt::LeftButton)) {
                drag.hwnd = nullptr;
                return type != QEvent::MouseMove;
            }
            if (type != QEvent::MouseMove) return true;
            const QPoint d = global - drag.from;
            const RECT& r = drag.start;
            if (drag.size)
                SetWindowPos(drag.hwnd, nullptr, 0, 0, std::max<int>(120, r.right - r.left + d.x()),
                             std::max<int>(60, r.bottom - r.top + d.y()),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            else
                SetWindowPos(drag.hwnd, nullptr, r.left + d.x(), std::max<int>(0, r.top + d.y()), 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            owner.PumpModel();
            return true;
        }
        const auto it = mirrors.find(hwnd);
        if (it == mirrors.end() || it->second.widget != mw || it->second.kind != Kind::Replay) return false;
        const DWORD style = orn::wnd::Style(hwnd);
        if (!(style & WS_CHILD) || (style & WS_CAPTION) != WS_CAPTION ||
            !Is(ClassOf(GetParent(hwnd)), "MDIClient"))
            return false;
        if (type == QEvent::MouseMove || me->button() != Qt::LeftButton) return false;
        auto* rw = qobject_cast<QWidget*>(receiver);
        const QPoint at = rw && rw != mw ? rw->mapTo(mw, me->position().toPoint()) : me->position().toPoint();
        const CaptionParts parts = CaptionPartsOf(hwnd, mw->width());
        const QPoint off = ClientOffset(hwnd);
        const QRect clientArea(off, QSize(std::max(0, mw->width() - 2 * off.x()),
                                          std::max(0, mw->height() - off.y() - off.x())));
        const bool border = !parts.caption.contains(at) && !clientArea.contains(at);
        if (!parts.caption.contains(at) && !border) return false;
        // The press activates the window, as a press on its client area does.
        Mouse(hwnd, mw, receiver, me, type == QEvent::MouseButtonPress ? WM_LBUTTONDOWN : WM_LBUTTONDBLCLK);
        if (!IsWindow(hwnd)) return true;
        const bool zoomed = (orn::wnd::Style(hwnd) & WS_MAXIMIZE) != 0;
        const CaptionButton button = CaptionButtonAt(hwnd, mw->width(), at);
        UINT command = 0;
        if (button == CaptionButton::Close)
            command = SC_CLOSE;
        else if (button == CaptionButton::Maximize ||
                 (type == QEvent::MouseButtonDblClick && !border && (style & WS_MAXIMIZEBOX)))
            command = zoomed ? SC_RESTORE : SC_MAXIMIZE;
        if (command) {
            PostMessage(hwnd, WM_SYSCOMMAND, command, 0);
            owner.PumpModel();
            return true;
        }
        // A maximised window stays where it is; the border sizes only a window with one.
        if (type != QEvent::MouseButtonPress || zoomed || (border && !(style & WS_THICKFRAME))) return true;
        drag.hwnd = hwnd;
        drag.size = border;
        drag.from = global;
        drag.start = WindowRectOf(hwnd);
        MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&drag.start), 2);
        return true;
    }

    // The menu bar's keys, whichever widget of its window has the keyboard
    // (or none has): Alt with a menu's letter opens that menu, F10 the first.
    // Qt's own shortcut for the letter takes the key before it comes here
    // when it can; a key it left comes here.
    bool MenuBarKey(QObject* obj, QKeyEvent* e) {
        auto* w = qobject_cast<QWidget*>(obj);
        auto* shell = dynamic_cast<Shell*>(w ? w->window() : nullptr);
        if (!shell || !shell->isEnabled() || !shell->menuBar || !shell->menuBar->isVisible()) return false;
        const Qt::KeyboardModifiers mods =
            e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QList<QAction*> items = shell->menuBar->actions();
        QAction* chosen = nullptr;
        if (e->key() == Qt::Key_F10 && mods == Qt::NoModifier) {
            for (QAction* a : items)
                if (a->isVisible() && a->isEnabled()) {
                    chosen = a;
                    break;
                }
        } else if (mods == Qt::AltModifier && e->key() != Qt::Key_Alt) {
            // A letter of a layout other than the first comes with the key
            // of the first layout's letter at that place (Alt+З as Alt+P):
            // the letter typed names the menu as well as the key does.
            const QString typed = e->text().toUpper();
            for (QAction* a : items) {
                const QKeySequence letter = QKeySequence::mnemonic(a->text());
                if (!a->isVisible() || !a->isEnabled() || letter.isEmpty()) continue;
                const int amp = a->text().indexOf(QLatin1Char('&'));
                const QChar mnemonic = amp >= 0 && amp + 1 < a->text().size() ? a->text()[amp + 1].toUpper() : QChar();
                if (letter[0].key() == static_cast<Qt::Key>(e->key()) ||
                    (typed.size() == 1 && !mnemonic.isNull() && typed[0] == mnemonic)) {
                    chosen = a;
                    break;
                }
            }
        }
        if (!chosen) return false;
        shell->activateWindow();
        shell->menuBar->setActiveAction(chosen);
        return true;
    }

    bool eventFilter(QObject* obj, QEvent* e) override {
        // A combo's own list closing without a choice closes the model's list too.
        if (e->type() == QEvent::Hide) {
            QVariant v = obj->property("ornComboOf");
            if (v.isValid()) {
                HWND h = reinterpret_cast<HWND>(v.value<quintptr>());
                if (IsWindow(h) && SendMessage(h, CB_GETDROPPEDSTATE, 0, 0)) {
                    SendMessage(h, CB_SHOWDROPDOWN, FALSE, 0);
                    owner.PumpModel();
                }
            }
            return false;
        }
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::Drop:
            break;
        default:
            return false;
        }
        if (e->type() == QEvent::KeyPress && MenuBarKey(obj, static_cast<QKeyEvent*>(e))) return true;
        QWidget* mw = nullptr;
        HWND hwnd = MirroredWindowOf(obj, &mw);
        // Keys that reach a window of ours itself (no widget of it has Qt's
        // focus) go where the model has its focus, as all keys do.
        if (!hwnd && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease))
            if (auto* shell = dynamic_cast<Shell*>(obj);
                shell && IsWindow(shell->hwnd()) && GetFocus() &&
                (GetFocus() == shell->hwnd() || IsChild(shell->hwnd(), GetFocus()))) {
                Key(static_cast<QKeyEvent*>(e));
                return true;
            }
        if (!hwnd) return false;
        if (Frame(hwnd, mw, obj, e)) return true;
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            Key(static_cast<QKeyEvent*>(e));
            return true;
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::LeftButton)
                Mouse(hwnd, mw, obj, me, WM_LBUTTONDOWN);
            else if (me->button() == Qt::RightButton)
                Mouse(hwnd, mw, obj, me, WM_RBUTTONDOWN);
            // A combo's list is shown by Qt when the model dropped it down.
            if (auto* c = qobject_cast<QComboBox*>(mw);
                c && IsWindow(hwnd) && SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0))
                c->showPopup();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::LeftButton)
                Mouse(hwnd, mw, obj, me, WM_LBUTTONUP);
            else if (me->button() == Qt::RightButton)
                Mouse(hwnd, mw, obj, me, WM_RBUTTONUP);
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::LeftButton) Mouse(hwnd, mw, obj, me, WM_LBUTTONDBLCLK);
            return true;
        }
        case QEvent::MouseMove: {
            // Drags reach the window that has the button down; every window follows
            // the pointer (links, sizing cursors, tool tips).
            auto* me = static_cast<QMouseEvent*>(e);
            Mouse(hwnd, mw, obj, me, WM_MOUSEMOVE);
            ShowTips(me->globalPosition().toPoint());
            return true;
        }
        case QEvent::Wheel: {
            auto* we = static_cast<QWheelEvent*>(e);
            // The wheel scrolls what is under the pointer: a control that
            // scrolls by itself, else a form that scrolls inside its window;
            // elsewhere it goes where the keys go.
            auto* shell = dynamic_cast<Shell*>(mw ? mw->window() : nullptr);
            const HWND owned = WheelOwner(hwnd, shell ? shell->hwnd() : nullptr);
            if (!owned && shell && shell->scroller && shell->scroller->isAncestorOf(mw)) {
                QScrollBar* bar = shell->scroller->verticalScrollBar();
                const int steps = we->angleDelta().y() / 40; // three lines a notch
                bar->setValue(bar->value() - steps * bar->singleStep());
                return true;
            }
            // A list or a tree Qt scrolls itself, the model following it
            // (the grids and the windows with scroll bars of their own take
            // the turn as the model's message).
            const auto mirror = owned ? mirrors.find(owned) : mirrors.end();
            if (auto* area = mirror != mirrors.end()
                                 ? qobject_cast<QAbstractItemView*>(mirror->second.widget.data())
                                 : nullptr;
                area && !dynamic_cast<GridView*>(area)) {
                QScrollBar* bar = area->verticalScrollBar();
                const int steps = we->angleDelta().y() / 40; // three rows a notch
                bar->setValue(bar->value() - steps * bar->singleStep());
                return true;
            }
            const QPoint g = we->globalPosition().toPoint();
            HWND target = owned ? owned : GetFocus() ? GetFocus() : hwnd;
            const WPARAM keys = ((we->modifiers() & Qt::ShiftModifier) ? MK_SHIFT : 0) |
                                ((we->modifiers() & Qt::ControlModifier) ? MK_CONTROL : 0);
            const short delta = static_cast<short>(we->angleDelta().y());
            PostMessage(target, WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(delta)),
                        MAKELPARAM(g.x(), g.y()));
            owner.PumpModel();
            return true;
        }
        default:
            return true; // no widget acts on its own
        }
    }

    void Key(QKeyEvent* e) {
        const UINT vk = VirtualKey(e->key());
        UINT ch = 0;
        UINT key = vk;
        if (e->type() == QEvent::KeyPress) ch = CharOf(e, vk);
        if (!key && ch) {
            bool shift = false;
            key = orn::wnd::KeyForChar(static_cast<unsigned char>(ch), &shift);
        }
        if (!key) return;
        if (!IsModifier(key)) SyncModifiers(e->modifiers());
        if (e->type() == QEvent::KeyPress)
            orn::wnd::KeyDown(key, ch);
        else
            orn::wnd::KeyUp(key);
        AfterInput();
    }
};

namespace {
// The model's system colours as Qt's palette, so that what the model paints
// and what Qt's widgets draw sit together as one window.
QPalette ModelPalette() {
    QPalette pal = QApplication::palette();
    const std::pair<QPalette::ColorRole, int> roles[] = {
        {QPalette::Window, COLOR_BTNFACE},
        {QPalette::Button, COLOR_BTNFACE},
        {QPalette::Base, COLOR_WINDOW},
        {QPalette::AlternateBase, COLOR_BTNFACE},
        {QPalette::WindowText, COLOR_WINDOWTEXT},
        {QPalette::Text, COLOR_WINDOWTEXT},
        {QPalette::ButtonText, COLOR_BTNTEXT},
        {QPalette::Highlight, COLOR_HIGHLIGHT},
        {QPalette::HighlightedText, COLOR_HIGHLIGHTTEXT},
        {QPalette::Light, COLOR_3DHIGHLIGHT},
        {QPalette::Mid, COLOR_BTNSHADOW},
        {QPalette::Dark, COLOR_3DDKSHADOW},
    };
    for (const auto& [role, index] : roles)
        pal.setColor(QPalette::All, role, ToColor(GetSysColor(index)));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, ToColor(GetSysColor(COLOR_GRAYTEXT)));
    pal.setColor(QPalette::Disabled, QPalette::Text, ToColor(GetSysColor(COLOR_GRAYTEXT)));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, ToColor(GetSysColor(COLOR_GRAYTEXT)));
    return pal;
}
} // namespace

Presenter::Presenter() : m(std::make_unique<Impl>(*this)) {
    g_current = this;
    QApplication::setPalette(ModelPalette());
    // The model sizes its windows within the screen they are shown on.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        orn::gdi::SetWorkArea(
            RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    }
    m->previousObserver = orn::wnd::SetObserver([this](HWND h, orn::wnd::Event ev) {
        if (m->previousObserver) m->previousObserver(h, ev);
        // Windows of other threads (a progress window's) are shown by Qt's thread.
        if (QThread::currentThread() != m->thread()) {
            QMetaObject::invokeMethod(
                m.get(), [impl = m.get(), h, ev] { impl->OnEvent(h, ev); }, Qt::QueuedConnection);
            return;
        }
        m->OnEvent(h, ev);
    });
    // What sizes itself to its texts measures them as this screen draws them.
    orn::gdi::SetScreenTextMeasure([](const LOGFONT& font, const char* text, int count) {
        return static_cast<LONG>(QFontMetrics(ToFont(font)).horizontalAdvance(ToQt(CString(text, count))));
    });
    m->previousChooser = orn::menu::SetPopupChooser(
        [this](HMENU menu, HWND owner, POINT screen, UINT) { return m->ChoosePopup(menu, owner, screen); });
    qApp->installEventFilter(m.get());
    // What the model posts for itself (timers, posted messages, painting) is
    // delivered while Qt waits for input.
    QObject::connect(&m->pumpTimer, &QTimer::timeout, m.get(), [this] { m->Tick(); });
    m->pumpTimer.start(15);
    // What another thread (a mail session's) sends or posts to the model's
    // windows is answered as soon as Qt's loop is free, not at the next tick.
    orn::wnd::SetCrossThreadWake([impl = m.get()] {
        if (impl->wakeQueued.exchange(true)) return;
        QMetaObject::invokeMethod(
            impl,
            [impl] {
                impl->wakeQueued = false;
                if (impl->modals.empty())
                    impl->Tick();
                else if (impl->modalTicks.back())
                    impl->modalTicks.back()();
            },
            Qt::QueuedConnection);
    });
    m->SyncAll();
}

Presenter::~Presenter() {
    orn::wnd::SetCrossThreadWake(nullptr);
    m->pumpTimer.stop();
    qApp->removeEventFilter(m.get());
    orn::menu::SetPopupChooser(std::move(m->previousChooser));
    orn::gdi::SetScreenTextMeasure(nullptr);
    orn::wnd::SetObserver(std::move(m->previousObserver));
    for (auto& [h, mirror] : m->mirrors)
        if (mirror.shell) delete mirror.shell.data();
    m->mirrors.clear();
    if (g_current == this) g_current = nullptr;
}

Presenter* Presenter::Current() {
    return g_current;
}

QWidget* Presenter::WidgetOf(HWND hwnd) {
    m->Flush();
    auto it = m->mirrors.find(hwnd);
    return it == m->mirrors.end() ? nullptr : it->second.widget.data();
}

HWND Presenter::WindowOf(const QWidget* widget) const {
    return m->MirroredWindowOf(const_cast<QWidget*>(widget), nullptr);
}

void Presenter::Sync() {
    m->Flush();
}

void Presenter::PumpModel() {
    m->Pump();
    m->Flush();
}

void Presenter::PumpModelSoon() {
    QTimer::singleShot(0, m.get(), [this] { PumpModel(); });
}

bool Presenter::WritePicture(HWND hwnd, const QString& path) {
    m->Flush();
    auto it = m->mirrors.find(hwnd);
    if (it == m->mirrors.end()) return false;
    QWidget* w = it->second.shell ? static_cast<QWidget*>(it->second.shell) : it->second.widget.data();
    if (!w) return false;
    QCoreApplication::processEvents();
    return w->grab().save(path, "PNG");
}

void Presenter::FillMenu(QMenu* menu, HMENU model, const std::function<void(UINT)>& chosen) {
    m->Fill(menu, model, chosen);
}

void Presenter::PushModal(orn::ui::ModalLoop* loop, std::function<void()> tick) {
    m->modals.push_back(loop);
    m->modalTicks.push_back(std::move(tick));
    m->dirty.insert(loop->Window());
    m->Flush();
}

void Presenter::PopModal(orn::ui::ModalLoop* loop) {
    for (size_t i = m->modals.size(); i-- > 0;)
        if (m->modals[i] == loop) {
            m->modals.erase(m->modals.begin() + static_cast<std::ptrdiff_t>(i));
            m->modalTicks.erase(m->modalTicks.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

bool WritePicture(HWND hwnd, const char* path) {
    Presenter* p = Presenter::Current();
    return p && p->WritePicture(hwnd, QString::fromLocal8Bit(path));
}

} // namespace orn::qt
