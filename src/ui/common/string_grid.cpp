#include "common/string_grid.h"

#include <QHeaderView>

namespace velmora::ui {

StringGrid::StringGrid(const QString& name, int row_count, const QList<int>& column_widths,
                       int row_height, QWidget* parent)
    : QTableWidget(parent) {
    setObjectName(name);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(row_height);
    verticalHeader()->setDefaultSectionSize(row_height);
    horizontalHeader()->setFixedHeight(row_height + 2);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The cells come after the headers are set: a hidden row header of fixed
    // rows is never measured, where one made with the rows measures each row.
    setColumnCount(static_cast<int>(column_widths.size()));
    setRowCount(row_count - 1);
    // A data cell gets its item when it is first given a text or a tool tip:
    // a cell without one shows, selects and reports clicks as an empty item
    // does, and a page of empty rows costs nothing to build.
    for (int col = 0; col < columnCount(); ++col) {
        // Header cells start empty; the owner writes them when it first shows.
        setHorizontalHeaderItem(col, new QTableWidgetItem(QString()));
        setColumnWidth(col, column_widths[col]);
    }
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &StringGrid::HeaderClicked);
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { emit RowDoubleClicked(row + 1); });
}

QString StringGrid::Cell(int col, int row) const {
    if (row == 0) return horizontalHeaderItem(col)->text();
    const QTableWidgetItem* cell = item(row - 1, col);
    return cell ? cell->text() : QString();
}

void StringGrid::SetCell(int col, int row, const QString& text) {
    if (row == 0) {
        horizontalHeaderItem(col)->setText(text);
        return;
    }
    QTableWidgetItem* cell = item(row - 1, col);
    if (!cell) {
        if (text.isEmpty()) return;  // an empty cell stays without an item
        setItem(row - 1, col, cell = new QTableWidgetItem());
    }
    cell->setText(text);
}

void StringGrid::ClearRows() {
    for (int row = 1; row < RowCount(); ++row)
        for (int col = 0; col < ColCount(); ++col) SetCell(col, row, QString());
}

int StringGrid::Row() const {
    const int row = currentRow();
    return row < 0 ? 0 : row + 1;
}

void StringGrid::SetRow(int row) { setCurrentCell(row - 1, 0); }

void StringGrid::SetHeaderClickable(bool clickable) {
    horizontalHeader()->setSectionsClickable(clickable);
}

void StringGrid::SetHeaderToolTip(int col, const QString& text) {
    horizontalHeaderItem(col)->setToolTip(text);
}

void StringGrid::SetCellToolTip(int col, int row, const QString& text) {
    QTableWidgetItem* cell = item(row - 1, col);
    if (!cell) {
        if (text.isEmpty()) return;
        setItem(row - 1, col, cell = new QTableWidgetItem());
    }
    cell->setToolTip(text);
}

}  // namespace velmora::ui
