// A grid of the grid kit on the screen: a QTableView over the grid itself.
// Every row and column of the grid is a row and column of the view, header rows
// and columns included (so that a double title and covered header cells show as
// the grid has them); rows and columns the grid scrolled away are hidden, so the
// view's viewport shows exactly the grid's client area and a cell sits where the
// grid puts it. The view never edits: clicks and keys go to the grid window, and
// the grid's own edit windows are mirrored over the cell as ordinary widgets.
#pragma once
#include <QTableView>

#include "platform/win/afx.h"

class CGXGridCore;

namespace orn::qt {

// Whether the window is one of the kit's grids, and the grid behind it once it
// can be read (initialized, its window its own), else null.
bool IsGridWindow(HWND hwnd);
CGXGridCore* GridOf(HWND hwnd);

class GridModel;

// The model's role that tells whether a cell's text wraps within its cell (a
// bool): what the screen tests measure a wrapped title by.
constexpr int kWrapsRole = Qt::UserRole + 1;

class GridView : public QTableView {
public:
    GridView(HWND hwnd, QWidget* parent);
    ~GridView() override;

    HWND Window() const { return m_hwnd; }
    // Reads the grid again: sizes, spans, values and styles, current cell and
    // selection. Layout work is done only when the layout changed.
    void Refresh();
    // The point in the grid window's client area that a press at pos (in this
    // widget) means: the centre of the cell under it, when there is one.
    bool CellCentre(QPoint pos, POINT& out);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    void Relayout(CGXGridCore* grid);

    HWND m_hwnd;
    GridModel* m_model;
    QList<int> m_layout; // what the view's sizes, hidden parts and spans were made from
};

} // namespace orn::qt
