// What a window's captions, labels and short fields cut of their texts in the
// font the screen draws them with: for the screen tests.
#pragma once
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <string>
#include <vector>

#include "platform/qt/presenter.h"
#include "platform/win/afx.h"

namespace screentest {

// Every caption and label shows its text whole: on one line as wide as the
// control, or wrapped within its height; a short field shows the longest
// value it takes (as many digits as its limit). One line for each text cut.
// With spare (percent), a label keeps that much room past its text, as a
// desktop whose own font draws the text that much wider shows it.
inline void CutTexts(orn::qt::Presenter& presenter, HWND h, std::vector<std::string>& cut, int spare = 0) {
    for (HWND w = ::GetWindow(h, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(w)) continue;
        CutTexts(presenter, w, cut, spare);
        QWidget* widget = presenter.WidgetOf(w);
        if (!widget || !widget->isVisible()) continue;
        QString text;
        int room = widget->width(), needed = 0;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText) continue;
            text = label->text();
            const QFontMetrics metrics(label->font());
            const QRect inside = label->contentsRect();
            room = inside.width() * 100 / (100 + spare);
            if (label->wordWrap()) {
                const QRect drawn = metrics.boundingRect(QRect(0, 0, room, 100000),
                                                         Qt::TextWordWrap | Qt::TextShowMnemonic, text);
                // A word longer than the line is cut at the label's edge.
                if (drawn.width() > room + 1)
                    cut.push_back("label " + std::to_string(::GetDlgCtrlID(w)) + " \"" + text.toStdString() +
                                  "\" has a word of " + std::to_string(drawn.width()) + " px in " +
                                  std::to_string(room));
                else if (drawn.height() > inside.height() + 1)
                    cut.push_back("label " + std::to_string(::GetDlgCtrlID(w)) + " \"" + text.toStdString() +
                                  "\" needs " + std::to_string(drawn.height()) + " px of height and has " +
                                  std::to_string(inside.height()) + " (one line of " +
                                  std::to_string(metrics.horizontalAdvance(QString(text).remove('&'))) +
                                  " px in " + std::to_string(room) + ")");
                continue;
            }
            needed = metrics.horizontalAdvance(QString(text).remove('&'));
        } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            const int limit = static_cast<int>(::SendMessage(w, EM_GETLIMITTEXT, 0, 0));
            if (limit <= 0 || limit > 20) continue;
            text = QString(limit, QLatin1Char('0'));
            room = line->contentsRect().width() - line->textMargins().left() - line->textMargins().right();
            needed = QFontMetrics(line->font()).horizontalAdvance(text) + 4;
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (button->text().isEmpty()) continue;
            text = button->text();
            needed = QFontMetrics(button->font()).horizontalAdvance(QString(text).remove('&'));
            // A check box or radio button has its mark before the text: the text
            // has the room the style leaves it after the mark.
            const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
            if (check || qobject_cast<QRadioButton*>(button)) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = text;
                room =
                    button->style()
                        ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                         &option, button)
                        .width();
            } else {
                needed += 4;
            }
        } else {
            continue;
        }
        if (needed > room + 1)
            cut.push_back("the text of " + std::to_string(::GetDlgCtrlID(w)) + " \"" + text.toStdString() +
                          "\" needs " + std::to_string(needed) + " px and has " + std::to_string(room));
    }
}

} // namespace screentest
