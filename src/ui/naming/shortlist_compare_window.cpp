/*
 * Shows a list of ComparisonRow values as a read-only table, one table row per entry, with each
 * entry's Label in the row header. The first entry's Cells supply the column headers and also fill
 * the first data row. The column count is taken from that first entry, so an empty list gives an
 * empty table. Closing through the button accepts the dialog.
 */
#include "naming/shortlist_compare_window.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora::naming {

ShortlistCompareWindow::ShortlistCompareWindow(const std::vector<ComparisonRow>& rows,
                                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("shortlistCompareWindow"));
    setWindowTitle(QStringLiteral("名称对比"));
    const int columns = rows.empty() ? 0 : static_cast<int>(rows.front().Cells.size());
    comparisonTable_ = new QTableWidget(static_cast<int>(rows.size()), columns, this);
    comparisonTable_->setObjectName(QStringLiteral("comparisonTable"));
    comparisonTable_->setProperty("resultGrid", true);
    comparisonTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    comparisonTable_->setWordWrap(false);
    comparisonTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    comparisonTable_->verticalHeader()->setDefaultSectionSize(26);
    for (int c = 0; c < columns; ++c)
        comparisonTable_->setHorizontalHeaderItem(
            c, new QTableWidgetItem(QString::fromStdString(rows.front().Cells[c])));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        comparisonTable_->setVerticalHeaderItem(
            r, new QTableWidgetItem(QString::fromStdString(rows[r].Label)));
        for (int c = 0; c < columns; ++c) {
            auto* cell = new QTableWidgetItem(QString::fromStdString(rows[r].Cells[c]));
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setToolTip(cell->text());
            comparisonTable_->setItem(r, c, cell);
        }
    }
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(comparisonTable_);
    layout->addWidget(close, 0, Qt::AlignRight);
    // The size grows with the data. For example, 3 columns and 5 rows give 110 + 660 = 770 wide
    // and 130 + 90 = 220 high.
    resize(110 + 220 * columns, 26 * static_cast<int>(rows.size()) + 90);
}

}  // namespace velmora::naming
