// What a table on the screen cuts: for the screen tests.
#pragma once
#include <QAbstractItemModel>
#include <QFont>
#include <QFontMetrics>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace screentest {

// The cells whose texts the table cuts, in the font the screen draws each in
// (with the cell's margins), and a line when its columns run past its right edge.
// Of the cells that looked says to look at (row, column of the model).
inline std::vector<std::string> CutCells(QTableView* view,
                                         const std::function<bool(int, int)>& looked = nullptr) {
    std::vector<std::string> cut;
    const QAbstractItemModel* m = view->model();
    int across = 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (view->isColumnHidden(c)) continue;
        across += view->columnWidth(c);
        for (int r = 0; r < m->rowCount(); ++r) {
            if (looked && !looked(r, c)) continue;
            const QModelIndex at = m->index(r, c);
            // A cell within a span that begins in an earlier column is its title's.
            if (c > 0 && view->columnSpan(r, c) > 1 &&
                view->visualRect(at).left() < view->columnViewportPosition(c))
                continue;
            const QString text = m->data(at, Qt::DisplayRole).toString();
            const int needs =
                QFontMetrics(m->data(at, Qt::FontRole).value<QFont>()).horizontalAdvance(text) + 4;
            // A title over several columns (a span) has their widths.
            int has = 0;
            for (int k = c; k < c + std::max(1, view->columnSpan(r, c)) && k < m->columnCount(); ++k)
                if (!view->isColumnHidden(k)) has += view->columnWidth(k);
            // A text that wraps needs the lines its words take at the cell's width.
            if (m->data(at, Qt::UserRole + 1).toBool() && needs > has) {
                const QFontMetrics fm(m->data(at, Qt::FontRole).value<QFont>());
                const QRect lines =
                    fm.boundingRect(QRect(0, 0, std::max(1, has - 4), 10000), Qt::TextWordWrap, text);
                if (lines.width() <= has - 4 && lines.height() + 2 <= view->rowHeight(r)) continue;
                cut.push_back(text.toStdString() + " needs " + std::to_string(lines.height() + 2) +
                              " px of height and has " + std::to_string(view->rowHeight(r)));
                continue;
            }
            if (needs > has)
                cut.push_back(text.toStdString() + " needs " + std::to_string(needs) + ", has " +
                              std::to_string(has));
        }
    }
    if (across > view->viewport()->width())
        cut.push_back("the columns take " + std::to_string(across) + " of " +
                      std::to_string(view->viewport()->width()));
    return cut;
}

} // namespace screentest
