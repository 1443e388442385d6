#pragma once
// One owner-drawn list control with the original's model: rows of text cells,
// a check box state and a tag per row, single or multiple selection, column
// widths and alignments, a heading row, scrolling, and paint hooks for each
// cell's background and text that the owning window implements.

#include "platform/ui/Graphics.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <vector>

namespace plat {

class Listbox : public QWidget {
    Q_OBJECT
public:
    enum Alignment { AlignDefault = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3 };
    enum CheckState { Unchecked = 0, Checked = 1 };

    explicit Listbox(QWidget *parent = nullptr);

    // Rows. AddRow appends and sets LastIndex; cells beyond the given ones
    // are empty. Row and column numbers are 0-based; an index out of range
    // throws plat::OutOfBoundsException, as the original does.
    void AddRow(const QStringList &cells);
    void AddRow(const QString &firstCell);
    void InsertRow(int row, const QStringList &cells);
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const;
    int LastIndex() const { return m_lastIndex; }

    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    QVariant RowTag(int row) const;
    void setRowTag(int row, const QVariant &tag);
    QVariant CellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant &tag);
    bool CellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool checked);
    bool CellBold(int row, int column) const;
    void setCellBold(int row, int column, bool bold);

    // Columns.
    int ColumnCount() const { return m_columnCount; }
    void setColumnCount(int count);
    // Widths as the original's text: "54,70,*" (pixels, percent or "*").
    void setColumnWidths(const QString &widths);
    QString ColumnWidths() const { return m_columnWidthsText; }
    int Column(int column) const; // the computed pixel width
    void setColumnAlignment(int column, Alignment a);
    Alignment ColumnAlignment(int column) const;
    // Columns with a check box in front of the text.
    void setColumnCheckBox(int column, bool on);

    bool HasHeading() const { return m_hasHeading; }
    void setHasHeading(bool on);
    void setHeading(int column, const QString &text);
    QString Heading(int column) const;

    // Selection.
    void setMultipleSelection(bool on);
    int ListIndex() const; // the first selected row, -1 when none
    void setListIndex(int row);
    bool Selected(int row) const;
    void setSelected(int row, bool on);
    int SelCount() const;

    int DefaultRowHeight() const { return m_rowHeight; }
    void setDefaultRowHeight(int pixels);
    void setTextSize(int pixels);
    int ScrollPosition() const { return m_scroll; }
    void setScrollPosition(int firstVisibleRow);
    int RowFromY(int y) const;    // -1 when no row there
    int ColumnFromX(int x) const; // -1 when no column there

    // Hooks the owning window implements. A paint hook returns true when it
    // has drawn the part itself (the default drawing is then skipped).
    std::function<bool(Graphics &, int row, int column)> CellBackgroundPaint;
    std::function<bool(Graphics &, int row, int column, int x, int y)> CellTextPaint;
    std::function<bool(int row, int column, int x, int y)> CellClick;
    std::function<bool(int key, Qt::KeyboardModifiers mods)> KeyDown;

signals:
    void Change();      // the selection changed
    void DoubleClick(); // on a row
    void CellAction(int row, int column); // a check box was toggled by the user

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Row {
        QStringList cells;
        QVariant tag;
        std::vector<QVariant> cellTags;
        std::vector<bool> checks;
        std::vector<bool> bold;
        bool selected = false;
    };
    void checkRow(int row) const;
    void checkColumn(int column) const;
    void layoutColumns();
    std::vector<Row> m_rows;
    int m_lastIndex = -1;
    int m_columnCount = 1;
    QString m_columnWidthsText;
    std::vector<int> m_columnPixels;
    std::vector<Alignment> m_alignments;
    std::vector<bool> m_checkColumns;
    QStringList m_headings;
    bool m_hasHeading = false;
    bool m_multiple = false;
    int m_rowHeight = 18;
    int m_textSize = 12;
    int m_scroll = 0;
};

} // namespace plat
