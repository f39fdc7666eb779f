// What a table on the screen cuts: for the screen tests.
#pragma once
#include <QAbstractItemModel>
#include <QFont>
#include <QFontMetrics>
#include <QTableView>

#include <string>
#include <vector>

namespace screentest {

// The cells whose texts the table cuts, in the font the screen draws each in
// (with the cell's margins), and a line when its columns run past its right edge.
inline std::vector<std::string> CutCells(QTableView* view) {
    std::vector<std::string> cut;
    const QAbstractItemModel* m = view->model();
    int across = 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (view->isColumnHidden(c)) continue;
        across += view->columnWidth(c);
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex at = m->index(r, c);
            const QString text = m->data(at, Qt::DisplayRole).toString();
            const int needs =
                QFontMetrics(m->data(at, Qt::FontRole).value<QFont>()).horizontalAdvance(text) + 4;
            if (needs > view->columnWidth(c))
                cut.push_back(text.toStdString() + " needs " + std::to_string(needs) + ", has " +
                              std::to_string(view->columnWidth(c)));
        }
    }
    if (across > view->viewport()->width())
        cut.push_back("the columns take " + std::to_string(across) + " of " +
                      std::to_string(view->viewport()->width()));
    return cut;
}

} // namespace screentest
