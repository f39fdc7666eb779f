#include "screen_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QSpacerItem>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QCursor>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>

#include <map>

#include "platform/win/path.h"
#ifdef ORN_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#endif

namespace orn::qt {

namespace {

QString U(const char8_t* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

// The top-level widget of the box's owner, so that the box stays over it.
QWidget* OwnerWidget(Presenter& presenter, HWND owner) {
    if (!owner || !IsWindow(owner)) owner = GetActiveWindow();
    if (!owner || !IsWindow(owner)) return nullptr;
    HWND top = GetAncestor(owner, GA_ROOT);
    QWidget* w = presenter.WidgetOf(top ? top : owner);
    return w ? w->window() : nullptr;
}

} // namespace

// The icons on the desktop's panel, and the watch for the panel coming back
// (restarted, or started after the program): the model is told ("TaskbarCreated")
// and adds its icons again, as it would on the original desktop.
struct ScreenDriver::Tray {
    struct Shown {
        std::unique_ptr<QMenu> menu; // outlives the icon that shows it
        std::unique_ptr<QSystemTrayIcon> icon;
    };
    std::map<std::pair<HWND, UINT>, Shown> icons;
    QTimer watch;
    bool available = false;
#ifdef ORN_HAVE_QTDBUS
    std::unique_ptr<QDBusServiceWatcher> panel;
#endif

    void Watch(Presenter& presenter) {
        if (watch.isActive()) return;
        available = QSystemTrayIcon::isSystemTrayAvailable();
        QObject::connect(&watch, &QTimer::timeout, [this, &presenter] {
            const bool now = QSystemTrayIcon::isSystemTrayAvailable();
            const bool back = now && !available;
            available = now;
            if (back) PanelBack(presenter);
        });
        watch.start(2000);
#ifdef ORN_HAVE_QTDBUS
        // Panels that list icons over D-Bus: a new watcher forgets the icons of the old one.
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            panel = std::make_unique<QDBusServiceWatcher>(QStringLiteral("org.kde.StatusNotifierWatcher"),
                                                          bus, QDBusServiceWatcher::WatchForRegistration);
            QObject::connect(panel.get(), &QDBusServiceWatcher::serviceRegistered,
                             [this, &presenter] { PanelBack(presenter); });
        }
#endif
    }
    static void PanelBack(Presenter& presenter) {
        orn::ui::AnnouncePanelRestart();
        presenter.PumpModel();
    }
};

ScreenDriver::ScreenDriver(Presenter& presenter) : m_presenter(presenter), m_tray(std::make_unique<Tray>()) {
    m_previous = orn::ui::SetDriver(this);
}

ScreenDriver::~ScreenDriver() {
    if (m_overrideCursor) QApplication::restoreOverrideCursor();
    orn::ui::SetDriver(m_previous);
}

namespace {

// The width a box needs to show each line of a text of several lines whole:
// its widest line, the icon and the margins; never more than the widest a
// box grows on its screen (beyond it the box breaks lines anywhere).
int LinesWidth(const QMessageBox& box) {
    const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (!label || !label->text().contains('\n') || Qt::mightBeRichText(label->text())) return 0;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : label->text().split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const auto* icon = box.findChild<QLabel*>("qt_msgboxex_icon_label");
    int margins = 2 * box.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) + 40;
    if (icon && !icon->pixmap().isNull()) margins += icon->pixmap().width();
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() : 1024;
    const int most = room <= 1024 ? room : std::min(room - 480, 1000);
    return std::min(widest + margins, most);
}

} // namespace

int ScreenDriver::MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) {
    m_presenter.Sync();
    QMessageBox box(OwnerWidget(m_presenter, owner));
    box.setWindowTitle(ToQt(caption));
    box.setText(ToQt(text));
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONASTERISK:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct Button {
        int id;
        const char8_t* label;
        QMessageBox::ButtonRole role;
    };
    static const Button kOk{IDOK, u8"ОК", QMessageBox::AcceptRole},
        kCancel{IDCANCEL, u8"Отмена", QMessageBox::RejectRole},
        kAbort{IDABORT, u8"Прервать", QMessageBox::RejectRole},
        kRetry{IDRETRY, u8"Повтор", QMessageBox::AcceptRole},
        kIgnore{IDIGNORE, u8"Пропустить", QMessageBox::AcceptRole}, kYes{IDYES, u8"Да", QMessageBox::YesRole},
        kNo{IDNO, u8"Нет", QMessageBox::NoRole};
    std::vector<Button> buttons;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        buttons = {kOk, kCancel};
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = {kAbort, kRetry, kIgnore};
        break;
    case MB_YESNOCANCEL:
        buttons = {kYes, kNo, kCancel};
        break;
    case MB_YESNO:
        buttons = {kYes, kNo};
        break;
    case MB_RETRYCANCEL:
        buttons = {kRetry, kCancel};
        break;
    default:
        buttons = {kOk};
        break;
    }
    const int def = orn::ui::DefaultButton(type);
    std::vector<std::pair<QAbstractButton*, int>> made;
    QAbstractButton* escape = nullptr;
    for (const auto& b : buttons) {
        QPushButton* pb = box.addButton(U(b.label), b.role);
        made.emplace_back(pb, b.id);
        if (b.id == def) box.setDefaultButton(pb);
        if (b.id == IDCANCEL || (buttons.size() == 1)) escape = pb;
    }
    // Escape answers Cancel where there is one, OK in a box with OK alone, as Windows does.
    if (escape) box.setEscapeButton(escape);
    // At least as wide as its caption, which the desktop would cut otherwise:
    // a box sizes itself to its text, so a row of that width goes under it.
    // A text laid out in lines (a report) keeps each line whole as far as the
    // screen lets the box grow, where the box would wrap it at half the screen.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(std::max(CaptionWidth(ToQt(caption)), LinesWidth(box)), 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& [pb, id] : made)
        if (pb == clicked) return id;
    return escape ? made.back().second : def;
}

void ScreenDriver::Beep(UINT) {
    QApplication::beep();
}

void ScreenDriver::RunModal(orn::ui::ModalLoop& loop) {
    QEventLoop events;
    // The model's own work (posted messages, timers, painting) goes on while the
    // dialog waits for the user; its end ends Qt's loop. A loop run inside a
    // tick (a message box of a message's handler) delivers no further tick.
    bool ticking = false;
    auto tick = [&] {
        if (ticking) return;
        ticking = true;
        struct Done {
            bool& ticking;
            ~Done() { ticking = false; }
        } done{ticking};
        if (!loop.Ended() && !loop.Pump(false)) {
            events.quit();
            return;
        }
        m_presenter.Sync();
        if (loop.Ended()) events.quit();
    };
    m_presenter.PushModal(&loop, tick);
    QTimer pump;
    QObject::connect(&pump, &QTimer::timeout, &events, tick);
    pump.start(10);
    if (!loop.Ended()) events.exec();
    pump.stop();
    m_presenter.PopModal(&loop);
    m_presenter.Sync();
}

CString ScreenDriver::GetClipboardText() {
    return FromQt(QGuiApplication::clipboard()->text());
}

void ScreenDriver::SetClipboardText(const CString& text) {
    QGuiApplication::clipboard()->setText(ToQt(text));
}

void ScreenDriver::SetCursor(LPCTSTR cursorId) {
    Driver::SetCursor(cursorId);
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (cursorId == IDC_WAIT)
        shape = Qt::WaitCursor;
    else if (cursorId == IDC_APPSTARTING)
        shape = Qt::BusyCursor;
    else if (cursorId == IDC_HAND)
        shape = Qt::PointingHandCursor;
    else if (cursorId == IDC_IBEAM)
        shape = Qt::IBeamCursor;
    else if (cursorId == IDC_NO)
        shape = Qt::ForbiddenCursor;
    else if (cursorId == IDC_SIZEWE)
        shape = Qt::SizeHorCursor;
    else if (cursorId == IDC_SIZENS)
        shape = Qt::SizeVerCursor;
    if (shape == Qt::ArrowCursor) {
        if (m_overrideCursor) QApplication::restoreOverrideCursor();
        m_overrideCursor = false;
        return;
    }
    if (m_overrideCursor)
        QApplication::changeOverrideCursor(QCursor(shape));
    else
        QApplication::setOverrideCursor(QCursor(shape));
    m_overrideCursor = true;
}

QString QtFilter(const CString& filter) {
    const QStringList parts = ToQt(filter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        QString name = parts[i];
        // Qt reads the patterns from the parentheses of the name.
        const int open = name.lastIndexOf(QLatin1Char('('));
        if (open >= 0) name = name.left(open).trimmed();
        out << QStringLiteral("%1 (%2)").arg(name, patterns);
    }
    return out.join(QStringLiteral(";;"));
}

bool ScreenDriver::ChooseFile(const orn::ui::FileDialogRequest& r, std::vector<CString>& paths) {
    m_presenter.Sync();
    QWidget* parent = OwnerWidget(m_presenter, nullptr);
    const QString title = ToQt(r.title);
    QString start = ToQt(r.initialFolder);
    start.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!r.fileName.IsEmpty())
        start = (start.isEmpty() ? QString() : start + QLatin1Char('/')) + ToQt(r.fileName);
    QStringList chosen;
    if (r.folder) {
        const QString dir = QFileDialog::getExistingDirectory(parent, title, start);
        if (!dir.isEmpty()) chosen << dir;
    } else if (r.open && r.multiple) {
        chosen = QFileDialog::getOpenFileNames(parent, title, start, QtFilter(r.filter));
    } else if (r.open) {
        const QString f = QFileDialog::getOpenFileName(parent, title, start, QtFilter(r.filter));
        if (!f.isEmpty()) chosen << f;
    } else {
        QString f = QFileDialog::getSaveFileName(parent, title, start, QtFilter(r.filter));
        if (!f.isEmpty() && !r.defaultExtension.IsEmpty() && QFileInfo(f).suffix().isEmpty())
            f += QLatin1Char('.') + ToQt(r.defaultExtension);
        if (!f.isEmpty()) chosen << f;
    }
    if (chosen.isEmpty()) return false;
    paths.clear();
    for (const QString& c : chosen)
        paths.push_back(FromQt(c));
    return true;
}

bool ScreenDriver::ChooseColor(COLORREF& colour) {
    const QColor c = QColorDialog::getColor(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)),
                                            OwnerWidget(m_presenter, nullptr));
    if (!c.isValid()) return false;
    colour = RGB(c.red(), c.green(), c.blue());
    return true;
}

bool ScreenDriver::ChooseFont(CString& faceName, int& pointSize, bool& bold, bool& italic) {
    QFont initial(ToQt(faceName), pointSize > 0 ? pointSize : 10);
    initial.setBold(bold);
    initial.setItalic(italic);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, OwnerWidget(m_presenter, nullptr));
    if (!ok) return false;
    faceName = FromQt(f.family());
    pointSize = f.pointSize();
    bold = f.bold();
    italic = f.italic();
    return true;
}

bool ScreenDriver::ShowTrayIcon(const orn::ui::TrayIcon& model) {
    Driver::ShowTrayIcon(model);
    m_tray->Watch(m_presenter);
    // A fresh icon each time: after a panel restart only a new one registers with the new panel.
    auto& shown = m_tray->icons[{model.notify, model.id}];
    shown.icon.reset();
    shown.menu.reset();
    shown.icon = std::make_unique<QSystemTrayIcon>();
    QIcon picture = QApplication::windowIcon();
    if (picture.isNull()) picture = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
    shown.icon->setIcon(picture);
    shown.icon->setToolTip(ToQt(model.tooltip));
    const orn::ui::TrayIcon icon = model;
    if (icon.menu) {
        shown.menu = std::make_unique<QMenu>();
        QMenu* menu = shown.menu.get();
        auto fill = [this, menu, icon] {
            if (!IsMenu(icon.menu)) return;
            // The owner brings the items up to date, as before any menu opens.
            if (IsWindow(icon.menuOwner))
                SendMessage(icon.menuOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(icon.menu), 0);
            m_presenter.FillMenu(menu, icon.menu, [this, icon](UINT id) {
                if (!IsWindow(icon.menuOwner)) return;
                PostMessage(icon.menuOwner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
                m_presenter.PumpModelSoon();
            });
        };
        fill();
        QObject::connect(menu, &QMenu::aboutToShow, menu, fill);
        shown.icon->setContextMenu(menu);
    }
    QObject::connect(shown.icon.get(), &QSystemTrayIcon::activated, shown.icon.get(),
                     [this, icon](QSystemTrayIcon::ActivationReason reason) {
                         UINT mouse = 0;
                         switch (reason) {
                         case QSystemTrayIcon::DoubleClick:
                             mouse = WM_LBUTTONDBLCLK;
                             break;
                         case QSystemTrayIcon::Trigger:
                             mouse = WM_LBUTTONUP;
                             break;
                         case QSystemTrayIcon::MiddleClick:
                             mouse = WM_MBUTTONUP;
                             break;
                         case QSystemTrayIcon::Context:
                             // With a menu Qt opens it itself.
                             if (!icon.menu) mouse = WM_RBUTTONUP;
                             break;
                         default:
                             break;
                         }
                         if (!mouse) return;
                         orn::ui::ClickTrayIcon(icon, mouse);
                         m_presenter.PumpModel();
                     });
    shown.icon->show();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void ScreenDriver::RemoveTrayIcon(HWND notify, UINT id) {
    Driver::RemoveTrayIcon(notify, id);
    m_tray->icons.erase({notify, id});
}

QSystemTrayIcon* ScreenDriver::TrayIconOf(HWND notify, UINT id) const {
    const auto it = m_tray->icons.find({notify, id});
    return it == m_tray->icons.end() ? nullptr : it->second.icon.get();
}

namespace {
// The text pop-up request of the HTML help, in the layout its callers fill.
struct TextPopup {
    int cbStruct;
    HINSTANCE hinst;
    UINT idString;
    LPCTSTR pszText;
    POINT pt;
    COLORREF clrForeground;
    COLORREF clrBackground;
    RECT rcMargins;
    LPCTSTR pszFont;
};
} // namespace

void ScreenDriver::Help(const CString& file, UINT command, DWORD_PTR data) {
    if (command == HELP_QUIT || command == HH_CLOSE_ALL) return;
    // No help viewer of the original kind exists here: the user learns which
    // topic was asked for. A field's text pop-up shows at the pointer, as it would.
    if (command == HH_DISPLAY_TEXT_POPUP && data) {
        const auto* popup = reinterpret_cast<const TextPopup*>(data);
        const QString text = popup->pszText
                                 ? ToQt(CString(popup->pszText))
                                 : U(u8"Справка: %1, раздел %2").arg(ToQt(file)).arg(popup->idString);
        QToolTip::showText(QCursor::pos(), text);
        return;
    }
    QMessageBox::information(OwnerWidget(m_presenter, nullptr), U(u8"Справка"), HelpText(file, data));
}

QString ScreenDriver::HelpText(const CString& file, DWORD_PTR topic) {
    const QString number = QString::number(static_cast<qulonglong>(topic));
    // Said of what is there: no file named, one named but missing, or the topic of one.
    if (file.IsEmpty())
        return U(u8"Файл справки программы не установлен: раздел %1 справки показать нельзя.").arg(number);
    if (!PathFileExists(file))
        return U(u8"Файл справки %1 не найден: раздел %2 справки показать нельзя.")
            .arg(ToQt(file))
            .arg(number);
    return U(u8"Справка: %1, раздел %2").arg(ToQt(file)).arg(number);
}

} // namespace orn::qt
