#pragma once
// One owner-drawn list control: rows of text cells, a check box state and a
// tag per row, single or multiple selection, column widths and alignments, a
// heading row, scrolling, and paint hooks for each cell's background and text
// that the owning window implements.
//
// Cell texts are shown on one line: a carriage return or line feed in a text
// is drawn as a blank (the stored text keeps it).

#include "platform/ui/Graphics.h"
#include "platform/ui/KeyChar.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QScrollBar;

namespace plat {

class Listbox : public QWidget {
    Q_OBJECT
public:
    enum Alignment { AlignDefault = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3 };
    enum CheckState { Unchecked = 0, Checked = 1 };
    // Cell types: a cell of the default type takes its column's type, so a
    // column's type serves every cell that sets none.
    enum CellTypes { TypeDefault = 0, TypeNormal = 1, TypeCheckBox = 2 };

    // Geometry the owners' handlers rely on.
    static constexpr int kHeadingHeight = 16;
    static constexpr int kCheckBoxArea = 25; // width taken by a check box in its cell
    static constexpr int kScrollBarWidth = 15;
    static constexpr int kTextInset = 4;
    static constexpr int kIndent = 16; // per level, and the disclosure triangle
    // Narrower than this a column shows nothing of its text between the
    // insets: it is a column that only carries data (width 0) or a sliver
    // of rounding, and assistive technology does not read it either.
    static constexpr int kMinShownWidth = 2 * kTextInset;

    explicit Listbox(QWidget *parent = nullptr);

    // Rows. AddRow appends and sets LastIndex; cells beyond the given ones
    // are empty. Row and column numbers are 0-based; an index out of range
    // throws plat::OutOfBoundsException: a wrong index is a fault, not a no-op.
    void AddRow(const QStringList &cells);
    void AddRow(const QString &firstCell);
    void InsertRow(int row, const QStringList &cells);
    void InsertRow(int row, const QString &firstCell);
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const;
    int LastIndex() const { return m_lastIndex; }

    QString Cell(int row, int column) const;
    // A cell's text as the list shows it: on one line.
    static QString ShownText(const QString &text);
    void setCell(int row, int column, const QString &text);
    QVariant RowTag(int row) const;
    void setRowTag(int row, const QVariant &tag);
    QVariant CellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant &tag);
    bool CellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool checked);
    bool CellBold(int row, int column) const;
    void setCellBold(int row, int column, bool bold);
    // The cell's own type; TypeDefault means the column's type applies.
    int CellType(int row, int column) const;
    void setCellType(int row, int column, int type);
    // True when the cell shows a check box (its own type or its column's).
    bool HasCheckBox(int row, int column) const;

    // Hierarchical lists: a folder row can be expanded; while the ExpandRow
    // hook runs, AddRow and AddFolder insert the new rows below it, one level
    // deeper (the rows below those are out of the list until the hook
    // returns). Collapsing removes the rows below it.
    void setHierarchical(bool on);
    bool Hierarchical() const { return m_hierarchical; }
    void AddFolder(const QStringList &cells);
    void AddFolder(const QString &firstCell);
    bool RowIsFolder(int row) const;
    int RowDepth(int row) const;
    bool Expanded(int row) const;
    void setExpanded(int row, bool on);

    // Many rows added at once: while a batch is open, the rows added wait
    // for one layout when the outermost batch closes, instead of a layout
    // each. Reading the rows meanwhile is as usual; the scroll bar shows
    // the rows of before until the batch closes. Row events for assistive
    // technology go out as each row is added.
    class RowBatch {
    public:
        explicit RowBatch(Listbox &list);
        ~RowBatch();
        RowBatch(const RowBatch &) = delete;
        RowBatch &operator=(const RowBatch &) = delete;

    private:
        Listbox &m_list;
    };

    // Columns.
    int ColumnCount() const { return m_columnCount; }
    void setColumnCount(int count);
    // Widths as one text: "54,70,*" (pixels, percent of the
    // list's inner width, or "*" / "2*" sharing what is left). Columns the
    // text does not reach share the rest as "*" does.
    void setColumnWidths(const QString &widths);
    QString ColumnWidths() const { return m_columnWidthsText; }
    // One column's width expression ("80", "95%", "*").
    void setColumnWidth(int column, const QString &expression);
    int Column(int column) const; // the computed pixel width
    int ColumnLeft(int column) const; // its left edge in the list
    // Whether the column shows at the list's present width (see
    // kMinShownWidth).
    bool ColumnShown(int column) const;
    void setColumnAlignment(int column, Alignment a);
    Alignment ColumnAlignment(int column) const;
    // Columns with a check box in front of the text.
    void setColumnCheckBox(int column, bool on);
    // Whether a plain press on a check box that CellClick passes on toggles
    // it (and emits CellAction). Off for owners that toggle the box in their
    // CellClick themselves and still pass the press on for the selection.
    void setCheckBoxClickToggles(bool on) { m_clickToggles = on; }
    bool CheckBoxClickToggles() const { return m_clickToggles; }
    void setColumnType(int column, int type);
    int ColumnType(int column) const;
    // Pixel widths for a widths text: the rules of setColumnWidths.
    static std::vector<int> computeColumnWidths(const QStringList &expressions, int columnCount,
                                                int available);

    bool HasHeading() const { return m_hasHeading; }
    void setHasHeading(bool on);
    void setHeading(int column, const QString &text);
    QString Heading(int column) const;

    // Sorting by a column's text (without regard to case), ascending or
    // descending; rows below an expanded folder move with it.
    void setSortedColumn(int column); // -1: none
    int SortedColumn() const { return m_sortColumn; }
    void setColumnSortDirection(int column, int direction); // 1 ascending, -1 descending
    int ColumnSortDirection(int column) const;
    void Sort();
    // One ascending sort on a column, with the given regard to case (Sort()
    // ignores case); equal keys keep their order. The sorted column and its
    // direction stay as they were.
    void SortOn(int column, Qt::CaseSensitivity cs);

    // Selection.
    void setMultipleSelection(bool on);
    bool MultipleSelection() const { return m_multiple; }
    int ListIndex() const; // the first selected row, -1 when none
    // Selects only this row and scrolls it into view; -1 clears the selection.
    void setListIndex(int row);
    bool Selected(int row) const;
    void setSelected(int row, bool on);
    int SelCount() const;

    int DefaultRowHeight() const { return m_rowHeight; }
    // 0 or less: a height that follows the text size.
    void setDefaultRowHeight(int pixels);
    void setTextSize(int pixels);
    int TextSize() const { return m_textSize; }
    int ScrollPosition() const { return m_scroll; }
    void setScrollPosition(int firstVisibleRow);
    // Rows that fit wholly below the heading.
    int VisibleRowCount() const;
    bool ScrollBarVisible() const;
    int RowFromY(int y) const;    // -1 when no row there
    int ColumnFromX(int x) const; // -1 when no column there
    // During CellClick and MouseDown: the press is a contextual one (the
    // secondary button, or a click with the Meta key held, for a pointer
    // without a second button).
    bool IsContextualClick() const { return m_contextual; }

    // Hooks the owning window implements. A paint hook returns true when it
    // has drawn the part itself (the default drawing is then skipped). Both
    // paint hooks are called for every visible cell, also for the empty rows
    // below the last row (row >= ListCount), so owners can fill that area.
    // The text hook's graphics cover the cell right of its check box; x and
    // y are where the list would draw the text (baseline at y).
    std::function<bool(Graphics &, int row, int column)> CellBackgroundPaint;
    std::function<bool(Graphics &, int row, int column, int x, int y)> CellTextPaint;
    // Positions relative to the cell's top-left corner; true: handled, the
    // list neither selects nor toggles.
    std::function<bool(int row, int column, int x, int y)> CellClick;
    // What assistive technology reads for a cell, or a heading (row -1),
    // whose text does not say what it shows (an icon strip the owner
    // paints); empty: the list reads the cell as it does any other.
    std::function<QString(int row, int column)> CellAccessName;
    // Positions relative to the list; true: the list does nothing more.
    std::function<bool(int x, int y)> MouseDown;
    std::function<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
    std::function<bool(int column)> HeaderPressed; // true: no sorting
    std::function<bool(int key, Qt::KeyboardModifiers mods)> KeyDown;
    std::function<void(int row)> ExpandRow;
    // Row dragging (off by default): a row pressed and dragged onto another
    // row moves there with all its cells, tag and checks, and stays
    // selected; DragExit runs after every drag has ended, moved or not.
    void setDragReorderRows(bool on) { m_dragReorder = on; }
    bool DragReorderRows() const { return m_dragReorder; }
    std::function<void()> DragExit;
    std::function<void(int row)> CollapseRow;

signals:
    void Change();      // the selection changed
    void DoubleClick(); // on a row
    void CellAction(int row, int column); // a check box was toggled by the user
    // All rows went, or a sort put them in a new order: row numbers kept
    // from before no longer name the same rows.
    void RowsRenumbered();

protected:
    // Tab is offered to KeyDown before it moves the keyboard focus.
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // What a row carries beyond its texts: its tag, and each cell's tag,
    // check, bold and type. Most rows keep the defaults, so a row gets these
    // only when one of them is first set; rows stay small to add and move.
    struct RowExtras {
        QVariant tag;
        std::vector<QVariant> cellTags;
        std::vector<bool> checks;
        std::vector<bool> bold;
        std::vector<int> types;
        explicit RowExtras(int columns);
        void resize(int columns);
    };
    struct Row {
        QStringList cells;
        std::unique_ptr<RowExtras> extras; // null: every default
        bool selected = false;
        bool folder = false;
        bool expanded = false;
        int depth = 0;
    };
    Row makeRow(QStringList cells) const;
    // The row's extras, made when it has none yet.
    RowExtras &extrasOf(int row);
    const RowExtras *extrasAt(int row) const { return m_rows[size_t(row)].extras.get(); }
    void addRow(QStringList cells, bool folder);
    void insertRowAt(int row, Row r);
    void checkRow(int row) const;
    void checkColumn(int column) const;
    void sortRows(int column, int direction, Qt::CaseSensitivity cs);
    void layoutColumns() const;
    void ensureLayout() const;
    void updateScrollBar();
    void relayout();
    QRect cellRect(int slot, int column) const;
    QRect checkBoxRect(const QRect &cell) const;
    int headingHeight() const;
    int innerWidth() const;
    int pageRows() const;
    void ensureVisible(int row);
    void selectOnly(int row);
    void moveRow(int from, int to);
    void selectRange(int from, int to);
    bool pressHeading(int x);
    void pressRow(QMouseEvent *event, int row, int column);
    void moveSelectionTo(int row);
    void scrollForKey(int key);
    void paintHeading(QPainter &p);
    void paintCell(QPainter &p, int row, int column, const QRect &cell);
    void paintDefaultBackground(Graphics &g, int row);
    void paintCheckBox(QPainter &p, const QRect &box, bool checked);
    void paintDisclosure(QPainter &p, int row, const QRect &cell);
    void paintDefaultText(Graphics &g, int row, int column, int x, int y);

    std::vector<Row> m_rows;
    int m_lastIndex = -1;
    int m_columnCount = 1;
    QString m_columnWidthsText;
    QStringList m_widthExpressions;
    // Computed from the widths text and the inner width, again whenever
    // that width has changed (a list that is not shown gets no resize event).
    mutable std::vector<int> m_columnPixels;
    mutable std::vector<int> m_columnLefts;
    mutable std::vector<bool> m_columnShown;
    // The shown columns assistive technology was last told of.
    std::vector<bool> m_toldShown;
    mutable int m_layoutWidth = -1;
    std::vector<Alignment> m_alignments;
    std::vector<int> m_columnTypes;
    std::vector<int> m_sortDirections;
    QStringList m_headings;
    bool m_hasHeading = false;
    bool m_multiple = false;
    bool m_hierarchical = false;
    bool m_contextual = false;
    bool m_clickToggles = true;
    bool m_autoRowHeight = false;
    int m_sortColumn = -1;
    int m_rowHeight = 18;
    int m_textSize = 12;
    int m_scroll = 0;
    int m_anchor = -1;       // where a Shift range starts
    int m_insertAt = -1;     // while ExpandRow runs: where new rows go
    int m_insertDepth = 0;
    int m_quietInserts = 0;  // open row batches: an added row waits for one later layout
    QScrollBar *m_scrollBar = nullptr;
    bool m_dragReorder = false;
    int m_dragRow = -1; // the pressed row while a drag may start
    bool m_dragging = false;
    QPoint m_dragStart;
};

} // namespace plat
