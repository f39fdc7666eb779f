#include "gridview.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelection>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

#include <algorithm>
#include <set>

#include "platform/grid/gridwnd.h"
#include "presenter.h"
#include "replay.h"

namespace orn::qt {

bool IsGridWindow(HWND hwnd) {
    return hwnd && IsWindow(hwnd) && dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(hwnd));
}

CGXGridCore* GridOf(HWND hwnd) {
    if (!IsGridWindow(hwnd)) return nullptr;
    auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(hwnd));
    // A grid not initialized yet, or one taking its window away, is not read.
    if (!grid->IsInitialized() || !grid->GetParam() || grid->GridHwnd() != hwnd) return nullptr;
    return grid;
}

namespace {

// How a cell is shown: the kit's own controls the view draws itself; any
// other control draws its cell as its code chose, so its recording is shown.
enum class CellKind { Text, Header, Check, Push, Picture };

CellKind KindOf(CGXControl* control) {
    if (!control) return CellKind::Text;
    const CRuntimeClass* cls = control->GetRuntimeClass();
    if (cls == RUNTIME_CLASS(CGXHeader)) return CellKind::Header;
    if (cls == RUNTIME_CLASS(CGXCheckBox)) return CellKind::Check;
    if (cls == RUNTIME_CLASS(CGXPushbutton)) return CellKind::Push;
    if (cls == RUNTIME_CLASS(CGXStatic) || cls == RUNTIME_CLASS(CGXEditControl) ||
        cls == RUNTIME_CLASS(CGXMaskControl) || cls == RUNTIME_CLASS(CGXCurrencyEdit) ||
        cls == RUNTIME_CLASS(CGXComboBoxWnd))
        return CellKind::Text;
    return CellKind::Picture;
}

Qt::Alignment AlignmentOf(const CGXStyle& style) {
    const DWORD h = style.GetHorizontalAlignment(), v = style.GetVerticalAlignment();
    Qt::Alignment a = (h & DT_CENTER) ? Qt::AlignHCenter : (h & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    a |= (v & DT_VCENTER) ? Qt::AlignVCenter : (v & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    return a;
}

// What a cell shows as text: its value as its control presents it.
QString CellText(CGXGridCore* grid, CGXControl* control, ROWCOL row, ROWCOL col, const CGXStyle& style) {
    if (!control) return ToQt(style.GetValueRef());
    CString text;
    control->GetControlText(text, row, col, style.GetValueRef(), style);
    return ToQt(text);
}

// Rows and columns of the view whose place the grid gave to scrolling.
bool ScrolledAway(ROWCOL index, ROWCOL frozen, ROWCOL first) {
    return index > frozen && index < first;
}

} // namespace

// The grid's cells as a table: values and styles read from the grid on demand.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(HWND hwnd, QObject* parent) : QAbstractTableModel(parent), m_hwnd(hwnd) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_cols; }

    void SetCounts(int rows, int cols) {
        if (rows == m_rows && cols == m_cols) return;
        beginResetModel();
        m_rows = rows;
        m_cols = cols;
        endResetModel();
    }
    void AllChanged() {
        if (m_rows > 0 && m_cols > 0) emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
    }

    QVariant data(const QModelIndex& index, int role) const override {
        CGXGridCore* grid = GridOf(m_hwnd);
        if (!grid || !index.isValid()) return {};
        const auto row = static_cast<ROWCOL>(index.row()), col = static_cast<ROWCOL>(index.column());
        if (row > grid->GetRowCount() || col > grid->GetColCount()) return {};
        const CGXStyle style = grid->LookupStyleRowCol(row, col);
        CGXControl* control = grid->GetControl(row, col);
        const CellKind kind = KindOf(control);
        switch (role) {
        case Qt::DisplayRole:
            if (kind == CellKind::Push) return ToQt(style.GetChoiceListRef());
            if (kind == CellKind::Check || kind == CellKind::Picture) return {};
            return CellText(grid, control, row, col, style);
        case Qt::CheckStateRole:
            if (kind != CellKind::Check) return {};
            return style.GetValueRef() == "1" ? Qt::Checked : Qt::Unchecked;
        case Qt::ForegroundRole:
            return ToColor(style.GetTextColor());
        case Qt::BackgroundRole:
            return ToColor(style.GetInterior().GetColor());
        case Qt::FontRole:
            return ToFont(style.GetFont().GetLogFont(grid->GetZoom()));
        case Qt::TextAlignmentRole:
            return static_cast<int>(AlignmentOf(style));
        case kWrapsRole:
            return style.GetWrapText() != FALSE;
        case Qt::ToolTipRole: {
            const auto* view = qobject_cast<const QTableView*>(QObject::parent());
            if (style.GetIncludeUserAttribute(GX_IDS_UA_TOOLTIPTEXT))
                return WrappedTip(ToQt(style.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT)), view);
            // A text its column or the window's edge cuts is shown whole in the hint.
            if (kind == CellKind::Push || kind == CellKind::Check || kind == CellKind::Picture) return {};
            if (!view) return {};
            const QString text = CellText(grid, control, row, col, style);
            const QFontMetrics fm(ToFont(style.GetFont().GetLogFont(grid->GetZoom())));
            int shown = view->columnWidth(index.column());
            if (const QRect cell = view->visualRect(index); cell.isValid())
                shown = std::min(shown, cell.intersected(view->viewport()->rect()).width());
            if (text.isEmpty() || fm.horizontalAdvance(text) + 4 <= shown) return {};
            // A text that wraps is whole when its lines fit the cell.
            if (style.GetWrapText()) {
                const QRect lines =
                    fm.boundingRect(QRect(0, 0, std::max(1, shown - 4), 10000), Qt::TextWordWrap, text);
                if (lines.width() <= shown - 4 && lines.height() + 2 <= view->rowHeight(index.row()))
                    return {};
            }
            return WrappedTip(text, view);
        }
        default:
            return {};
        }
    }

    // Editable and checkable tell what the grid allows; the view itself never
    // edits (its edit triggers are off): typing goes to the grid window.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        CGXGridCore* grid = GridOf(m_hwnd);
        if (!grid || !index.isValid()) return Qt::NoItemFlags;
        const auto row = static_cast<ROWCOL>(index.row()), col = static_cast<ROWCOL>(index.column());
        if (row > grid->GetRowCount() || col > grid->GetColCount()) return Qt::NoItemFlags;
        const CGXStyle style = grid->LookupStyleRowCol(row, col);
        Qt::ItemFlags f = Qt::ItemIsSelectable;
        if (style.GetEnabled()) f |= Qt::ItemIsEnabled;
        const bool header = row <= grid->GetHeaderRows() || col <= grid->GetHeaderCols();
        if (header || style.GetReadOnly() || grid->IsReadOnly()) return f;
        CGXControl* control = grid->GetControl(row, col);
        if (KindOf(control) == CellKind::Check) f |= Qt::ItemIsUserCheckable;
        if (control && control->CanActivate()) f |= Qt::ItemIsEditable;
        return f;
    }

private:
    HWND m_hwnd;
    int m_rows = 0, m_cols = 0;
};

namespace {

// Draws a cell as the grid draws it: interior, header face, text, check box,
// button, the borders and the current cell's frame; a cell of a control the
// view does not know shows its part of the grid's own recording.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(HWND hwnd, QObject* parent) : QStyledItemDelegate(parent), m_hwnd(hwnd) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        CGXGridCore* grid = GridOf(m_hwnd);
        if (!grid) return;
        const auto row = static_cast<ROWCOL>(index.row()), col = static_cast<ROWCOL>(index.column());
        // Cells the grid no longer has wait for the next refresh.
        if (row > grid->GetRowCount() || col > grid->GetColCount()) return;
        const CGXStyle style = grid->LookupStyleRowCol(row, col);
        CGXControl* control = grid->GetControl(row, col);
        const CellKind kind = KindOf(control);
        const QRect rect = option.rect;
        const bool selected = (option.state & QStyle::State_Selected) && kind != CellKind::Header;
        const QPalette& pal = option.palette;
        p->save();
        p->setClipRect(rect);
        p->fillRect(rect,
                    selected ? pal.color(QPalette::Highlight) : ToColor(style.GetInterior().GetColor()));
        QWidget* view = qobject_cast<QWidget*>(parent());
        QStyle* qs = view ? view->style() : QApplication::style();
        // The part of the cell the window shows: a title or a text of a cell
        // the window's edge cuts stands in it (a wide last column's title in
        // sight rather than beyond the edge).
        QRect shown = rect;
        if (auto* table = qobject_cast<QAbstractItemView*>(view))
            shown = rect.intersected(table->viewport()->rect());
        if (shown.width() < 8) shown = rect;
        switch (kind) {
        case CellKind::Header:
            // The raised face of a header cell.
            p->setPen(ToColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
            p->drawLine(rect.topLeft(), rect.topRight());
            p->drawLine(rect.topLeft(), rect.bottomLeft());
            p->setPen(ToColor(GetSysColor(COLOR_BTNSHADOW)));
            p->drawLine(rect.bottomLeft(), rect.bottomRight());
            p->drawLine(rect.topRight(), rect.bottomRight());
            Text(p, shown, index, style, selected, pal);
            break;
        case CellKind::Check: {
            QStyleOptionButton box;
            box.rect = QRect(0, 0, 13, 13);
            const Qt::Alignment a = AlignmentOf(style);
            box.rect.moveCenter(rect.center());
            if (a & Qt::AlignLeft) box.rect.moveLeft(rect.left() + 3);
            if (a & Qt::AlignRight) box.rect.moveRight(rect.right() - 3);
            box.state = QStyle::State_Enabled;
            box.state |= style.GetValueRef() == "1" ? QStyle::State_On : QStyle::State_Off;
            box.palette = pal;
            qs->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, view);
            break;
        }
        case CellKind::Push: {
            QStyleOptionButton button;
            button.rect = rect.adjusted(1, 1, -1, -1);
            button.state = QStyle::State_Enabled | QStyle::State_Raised;
            button.text = index.data(Qt::DisplayRole).toString();
            button.palette = pal;
            p->setFont(index.data(Qt::FontRole).value<QFont>());
            button.fontMetrics = p->fontMetrics();
            qs->drawControl(QStyle::CE_PushButton, &button, p, view);
            break;
        }
        case CellKind::Picture:
            // The viewport shows the grid's client area one to one.
            Replay(*p, orn::gdi::Picture(m_hwnd));
            break;
        case CellKind::Text: {
            // The cell being edited shows its edit window instead.
            if (!Editing(control, row, col)) Text(p, shown, index, style, selected, pal);
            break;
        }
        }
        Borders(p, rect, style);
        if (grid->IsCurrentCell(row, col) && grid->IsGridActive() && !Editing(control, row, col)) {
            p->setPen(Qt::black);
            p->setBrush(Qt::NoBrush);
            p->drawRect(rect.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }

private:
    // The text as one line shows it: its line breaks as blanks.
    static QString OneLine(QString text) {
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    }

    static bool Editing(CGXControl* control, ROWCOL row, ROWCOL col) {
        return control && control->IsActive() && control->IsInit(row, col) && control->GetHwnd();
    }

    static void Text(QPainter* p, const QRect& rect, const QModelIndex& index, const CGXStyle& style,
                     bool selected, const QPalette& pal) {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty()) return;
        p->setFont(index.data(Qt::FontRole).value<QFont>());
        p->setPen(selected ? pal.color(QPalette::HighlightedText) : ToColor(style.GetTextColor()));
        int flags = static_cast<int>(AlignmentOf(style));
        const QRect room = rect.adjusted(2, 1, -2, -1);
        // A cell that does not wrap shows its text on one line from its
        // beginning, its line breaks as blanks (a value of several lines
        // would otherwise show its middle line); a text wider than its cell,
        // centred or right-aligned as it may be, starts at the cell's left
        // edge and is cut at its right, never at both ends or its beginning.
        if (style.GetWrapText()) {
            flags = (flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop | Qt::TextWordWrap;
        } else {
            flags |= Qt::TextSingleLine;
            if (p->fontMetrics().horizontalAdvance(OneLine(text)) > room.width())
                flags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
        }
        p->drawText(room, flags, text);
    }

    // The right and bottom grid lines, and the left and top ones a style sets.
    static void Borders(QPainter* p, const QRect& r, const CGXStyle& style) {
        auto line = [&](GXBorderType side) {
            const CGXPen pen = style.GetBorders(side);
            if (pen.GetStyle() == PS_NULL) return;
            const QColor c = ToColor(pen.GetColor());
            switch (side) {
            case gxBorderLeft:
                p->fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
                break;
            case gxBorderTop:
                p->fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
                break;
            case gxBorderRight:
                p->fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
                break;
            default:
                p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
                break;
            }
        };
        line(gxBorderRight);
        line(gxBorderBottom);
        if (style.GetIncludeBorders(gxBorderLeft)) line(gxBorderLeft);
        if (style.GetIncludeBorders(gxBorderTop)) line(gxBorderTop);
    }

    HWND m_hwnd;
};

} // namespace

GridView::GridView(HWND hwnd, QWidget* parent)
    : QTableView(parent), m_hwnd(hwnd), m_model(new GridModel(hwnd, this)) {
    setModel(m_model);
    setItemDelegate(new GridDelegate(hwnd, this));
    // Header rows and columns are the grid's own cells; Qt's headers stay out.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        h->setMinimumSectionSize(0);
        h->setSectionResizeMode(QHeaderView::Fixed);
    }
    setShowGrid(false); // the cells draw the grid's lines
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection); // the grid selects; the view only shows it
    setAutoScroll(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    Refresh();
}

GridView::~GridView() = default;

void GridView::Relayout(CGXGridCore* grid) {
    const ROWCOL rows = grid->GetRowCount() + 1, cols = grid->GetColCount() + 1;
    const ROWCOL frozenRows = grid->GetFrozenRows(), frozenCols = grid->GetFrozenCols();
    const ROWCOL top = grid->GetTopRow(), left = grid->GetLeftCol();
    QList<int> layout;
    layout << static_cast<int>(rows) << static_cast<int>(cols);
    for (ROWCOL c = 0; c < cols; ++c) {
        const int w = grid->Width_LPtoDP(grid->GetColWidth(c));
        layout << (ScrolledAway(c, frozenCols, left) ? -1 : w);
    }
    for (ROWCOL r = 0; r < rows; ++r) {
        const int h = grid->Height_LPtoDP(grid->GetRowHeight(r));
        layout << (ScrolledAway(r, frozenRows, top) ? -1 : h);
    }
    // Covered cells of the cells on screen (the grid may answer them itself).
    const CRect client = grid->GetGridRect();
    std::set<std::tuple<ROWCOL, ROWCOL, ROWCOL, ROWCOL>> spans;
    int y = client.top;
    for (ROWCOL cr = 0; y < client.bottom && cr < 10000; ++cr) {
        const ROWCOL r = grid->GetRow(cr);
        if (r >= rows) break;
        int x = client.left;
        for (ROWCOL cc = 0; x < client.right && cc < 1000; ++cc) {
            const ROWCOL c = grid->GetCol(cc);
            if (c >= cols) break;
            CGXRange covered;
            if (grid->GetCoveredCellsRowCol(r, c, covered))
                spans.insert({covered.top, covered.left, std::min(covered.bottom, rows - 1),
                              std::min(covered.right, cols - 1)});
            x += grid->Width_LPtoDP(grid->GetColWidth(c));
        }
        y += grid->Height_LPtoDP(grid->GetRowHeight(r));
    }
    for (const auto& [t, l, b, r] : spans)
        layout << static_cast<int>(t) << static_cast<int>(l) << static_cast<int>(b) << static_cast<int>(r);
    if (layout == m_layout) return;
    // Only the sizes that changed are set again: scrolling a long grid hides
    // or shows a few rows, not all of them.
    const bool sameCounts = m_layout.size() >= 2 && m_layout[0] == layout[0] && m_layout[1] == layout[1];
    const int first = 2, sizes = static_cast<int>(cols + rows);
    m_model->SetCounts(static_cast<int>(rows), static_cast<int>(cols));
    for (int i = 0; i < sizes; ++i) {
        const int size = layout[first + i];
        if (sameCounts && i < m_layout.size() - first && m_layout[first + i] == size) continue;
        if (i < static_cast<int>(cols)) {
            setColumnHidden(i, size <= 0);
            if (size > 0) setColumnWidth(i, size);
        } else {
            const int r = i - static_cast<int>(cols);
            setRowHidden(r, size <= 0);
            if (size > 0) setRowHeight(r, size);
        }
    }
    m_layout = layout;
    clearSpans();
    for (const auto& [t, l, b, r] : spans)
        if (b > t || r > l)
            setSpan(static_cast<int>(t), static_cast<int>(l), static_cast<int>(b - t + 1),
                    static_cast<int>(r - l + 1));
}

void GridView::Refresh() {
    if (!IsWindow(m_hwnd)) return;
    // The viewport is the grid window's client area; its border and scroll
    // bars take the margins.
    RECT w{}, c{};
    GetWindowRect(m_hwnd, &w);
    GetClientRect(m_hwnd, &c);
    POINT origin{0, 0};
    ClientToScreen(m_hwnd, &origin);
    const int offX = origin.x - w.left, offY = origin.y - w.top;
    setViewportMargins(offX, offY, std::max(0, int(w.right - w.left) - offX - int(c.right)),
                       std::max(0, int(w.bottom - w.top) - offY - int(c.bottom)));

    CGXGridCore* grid = GridOf(m_hwnd);
    if (!grid) {
        // Not a grid this view can read: the grid's own picture is shown.
        m_model->SetCounts(0, 0);
        m_layout.clear();
        viewport()->update();
        return;
    }
    Relayout(grid);

    ROWCOL row = GX_INVALID, col = GX_INVALID;
    if (grid->GetCurrentCell(row, col) && row <= grid->GetRowCount() && col <= grid->GetColCount()) {
        const QModelIndex current = m_model->index(static_cast<int>(row), static_cast<int>(col));
        if (currentIndex() != current)
            selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    } else if (currentIndex().isValid()) {
        selectionModel()->clearCurrentIndex();
    }

    QItemSelection selection;
    const int lastRow = m_model->rowCount() - 1, lastCol = m_model->columnCount() - 1;
    if (const CGXRangeList* ranges = grid->GetParam()->GetRangeList(); ranges && lastRow >= 0 && lastCol >= 0)
        for (int i = 0; i < ranges->GetCount(); ++i) {
            const CGXRange& g = ranges->GetAt(i);
            if (!g.IsValid()) continue;
            const int top = static_cast<int>(std::min<ROWCOL>(g.top, static_cast<ROWCOL>(lastRow)));
            const int left = static_cast<int>(std::min<ROWCOL>(g.left, static_cast<ROWCOL>(lastCol)));
            const int bottom = static_cast<int>(std::min<ROWCOL>(g.bottom, static_cast<ROWCOL>(lastRow)));
            const int right = static_cast<int>(std::min<ROWCOL>(g.right, static_cast<ROWCOL>(lastCol)));
            selection.select(m_model->index(top, left), m_model->index(bottom, right));
        }
    if (selectionModel()->selection() != selection)
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);

    // The view never scrolls on its own: the grid's scrolling hides rows and columns.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    m_model->AllChanged();
    // The grid's own windows (a cell's edit, its scroll bars) stay over the cells.
    const QObjectList kids = children();
    const qsizetype under = kids.indexOf(viewport());
    for (qsizetype i = 0; i < under; ++i)
        if (auto* cw = qobject_cast<QWidget*>(kids[i]); cw && cw->property("ornHwnd").isValid()) cw->raise();
    viewport()->update();
}

bool GridView::CellCentre(QPoint pos, POINT& out) {
    CGXGridCore* grid = GridOf(m_hwnd);
    if (!grid) return false;
    const QModelIndex index = indexAt(viewport()->mapFrom(this, pos));
    if (!index.isValid()) return false;
    const CRect r =
        grid->CalcRectFromRowCol(static_cast<ROWCOL>(index.row()), static_cast<ROWCOL>(index.column()));
    if (r.IsRectEmpty()) return false;
    out.x = (r.left + r.right) / 2;
    out.y = (r.top + r.bottom) / 2;
    return true;
}

void GridView::paintEvent(QPaintEvent* e) {
    if (GridOf(m_hwnd)) {
        QTableView::paintEvent(e);
        return;
    }
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), ToColor(GetSysColor(COLOR_WINDOW)));
    if (IsWindow(m_hwnd)) Replay(p, orn::gdi::Picture(m_hwnd));
}

bool GridView::event(QEvent* e) {
    const bool done = QTableView::event(e);
    // The grid window's border, around the client area.
    if (e->type() == QEvent::Paint && IsWindow(m_hwnd) && viewport()->x() > 0) {
        QPainter p(this);
        p.setPen(QColor(128, 128, 128));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    return done;
}

} // namespace orn::qt
