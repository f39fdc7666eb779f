// What a hint beside a field, or a tool tip, does wrong on the screen: for
// the screen tests.
#pragma once
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/presenter.h"
#include "platform/qt/replay.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/gdi/recording.h"

namespace screentest {

inline std::string Geometry(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// A widget's part that shows on the screen: within its window's client area.
inline QRect ShownPart(QWidget* w) {
    QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    return r;
}

// The fields under h that the hint lies over: what the user types in,
// chooses or presses, and the letters of the field's own label; not the
// field, nor what holds it. (A form's rows may leave no room between them:
// a hint beside its field may take another label's place.)
inline void CoveredControls(orn::qt::Presenter& presenter, HWND h, HWND field, const QRect& hint,
                            const QRect& fieldRect, std::vector<std::string>& faults) {
    for (HWND w = ::GetWindow(h, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(w) || w == field) continue;
        CoveredControls(presenter, w, field, hint, fieldRect, faults);
        QWidget* widget = presenter.WidgetOf(w);
        if (!widget || !widget->isVisible()) continue;
        const bool control = qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                             qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QAbstractScrollArea*>(widget);
        // A label's text is what it shows: the hint may stand in the room
        // the label's window leaves beside it.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !control && !label->text().isEmpty()) {
            QRect letters = ShownPart(widget);
            const int wide = QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2;
            if (label->alignment() & Qt::AlignRight)
                letters.setLeft(std::max(letters.left(), letters.right() - wide));
            else if (!(label->alignment() & Qt::AlignHCenter))
                letters.setWidth(std::min(letters.width(), wide));
            // The field's own label (the one before it) always stays in sight;
            // another's letters only where the form leaves the hint no other room.
            if (!letters.intersects(hint) || letters.contains(fieldRect) ||
                ::GetWindow(field, GW_HWNDPREV) != w)
                continue;
            faults.push_back("the hint " + Geometry(hint) + " lies over the label \"" +
                             label->text().toStdString() + "\" at " + Geometry(letters));
            continue;
        }
        if (!control) continue;
        const QRect shown = ShownPart(widget);
        if (shown.contains(fieldRect) || !shown.intersects(hint)) continue;
        char text[256] = {};
        ::GetWindowText(w, text, sizeof text);
        faults.push_back("the hint " + Geometry(hint) + " lies over field " +
                         std::to_string(::GetDlgCtrlID(w)) + " \"" + Cp1251ToUtf8(text) + "\" (" +
                         widget->metaObject()->className() + ") at " + Geometry(shown));
    }
}

// The hint (shown as hw) leaving the screen, and the text it draws past its
// window's edge, in the font the screen draws it with.
inline void HintOnScreenFaults(HWND hint, QWidget* hw, std::vector<std::string>& faults) {
    const QRect rect = hw->window()->frameGeometry();
    if (!QGuiApplication::primaryScreen()->availableGeometry().contains(rect))
        faults.push_back("the hint " + Geometry(rect) + " leaves the screen");
    // Kept while its operations are read: the loop would outlive a temporary.
    const orn::gdi::Recording picture = orn::gdi::Picture(hint);
    for (const orn::gdi::Operation& op : picture.Operations()) {
        if (op.kind != orn::gdi::OpKind::Text) continue;
        const QFontMetrics fm(orn::qt::ToFont(op.font));
        std::vector<CString> lines = op.lines;
        if (lines.empty()) lines.push_back(op.text);
        int widest = 0;
        for (const CString& l : lines)
            widest = std::max(widest, fm.horizontalAdvance(orn::qt::ToQt(l)));
        const int high = fm.height() * static_cast<int>(lines.size());
        if (op.origin.x + widest > hw->width() || op.origin.y + high > hw->height())
            faults.push_back("the hint's text \"" + Cp1251ToUtf8(op.text) + "\" needs " +
                             std::to_string(widest) + "x" + std::to_string(high) + " px from " +
                             std::to_string(op.origin.x) + "," + std::to_string(op.origin.y) + " and has " +
                             std::to_string(hw->width()) + "x" + std::to_string(hw->height()));
    }
}

// The faults of the hint window shown for field in the window form: the hint
// leaves the screen or the window, lies over another control, is not beside
// its field, or cuts the text it draws. None: it shows whole, beside its field.
inline std::vector<std::string> HintFaults(orn::qt::Presenter& presenter, HWND hint, HWND form, HWND field) {
    std::vector<std::string> faults;
    QWidget* hw = presenter.WidgetOf(hint);
    QWidget* fw = presenter.WidgetOf(field);
    QWidget* formWidget = presenter.WidgetOf(form);
    if (!hw || !hw->isVisible() || !fw || !formWidget) {
        faults.push_back("the hint is not shown");
        return faults;
    }
    const QRect rect = hw->window()->frameGeometry();
    const QRect window = formWidget->window()->geometry();
    if (!window.contains(rect))
        faults.push_back("the hint " + Geometry(rect) + " leaves its window " + Geometry(window));
    const QRect fieldRect = ShownPart(fw);
    // Beside the field: touching it but for a few pixels.
    if (fieldRect.intersects(rect) || !fieldRect.adjusted(-6, -6, 6, 6).intersects(rect))
        faults.push_back("the hint " + Geometry(rect) + " is not beside its field " + Geometry(fieldRect));
    CoveredControls(presenter, form, field, rect, fieldRect, faults);
    HintOnScreenFaults(hint, hw, faults);
    return faults;
}

// The faults of a hint shown in place over its own cut item (a list's): it
// leaves the screen, does not lie over the item's start, or cuts its text.
inline std::vector<std::string> InPlaceHintFaults(orn::qt::Presenter& presenter, HWND hint,
                                                  const QRect& item) {
    std::vector<std::string> faults;
    QWidget* hw = presenter.WidgetOf(hint);
    if (!hw || !hw->isVisible()) {
        faults.push_back("the hint is not shown");
        return faults;
    }
    const QRect rect = hw->window()->frameGeometry();
    if (!rect.adjusted(-2, -2, 2, 2).contains(item.topLeft()))
        faults.push_back("the hint " + Geometry(rect) + " does not lie over its item " + Geometry(item));
    HintOnScreenFaults(hint, hw, faults);
    return faults;
}

// The faults of the tool tip on the screen now: none shown, leaving the
// screen, or cutting its text.
inline std::vector<std::string> ToolTipFaults() {
    std::vector<std::string> faults;
    QLabel* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QTipLabel")) tip = qobject_cast<QLabel*>(w);
    if (!tip) {
        faults.push_back("no tool tip is shown");
        return faults;
    }
    const QRect rect = tip->frameGeometry();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (!screen.contains(rect)) faults.push_back("the tool tip " + Geometry(rect) + " leaves the screen");
    const QRect inside = tip->contentsRect();
    const QRect needs = QFontMetrics(tip->font())
                            .boundingRect(QRect(0, 0, inside.width(), 100000),
                                          tip->wordWrap() ? int(Qt::TextWordWrap) : 0, tip->text());
    if (needs.width() > inside.width() || needs.height() > inside.height())
        faults.push_back("the tool tip's text needs " + std::to_string(needs.width()) + "x" +
                         std::to_string(needs.height()) + " px and has " + std::to_string(inside.width()) +
                         "x" + std::to_string(inside.height()));
    return faults;
}

} // namespace screentest
