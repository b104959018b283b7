// The text grid gives a data cell its item only when the cell is first given
// a text or a tool tip, so a fresh grid of a hundred rows holds none. A cell
// without an item must read, select, click and clear as an empty one does.

#include "common/string_grid.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using velmora::ui::StringGrid;

class StringGridTest : public QObject {
    Q_OBJECT

    // Data items held by the grid (the header row not counted).
    static int ItemCount(const StringGrid& grid) {
        int count = 0;
        for (int row = 0; row < grid.rowCount(); ++row)
            for (int col = 0; col < grid.columnCount(); ++col)
                if (grid.item(row, col)) ++count;
        return count;
    }

  private slots:
    void freshGridHoldsNoItemsYetReadsEmpty() {
        StringGrid grid(QStringLiteral("grid"), 101, {40, 60, 80}, 18, nullptr);
        QCOMPARE(grid.RowCount(), 101);
        QCOMPARE(grid.ColCount(), 3);
        QCOMPARE(ItemCount(grid), 0);
        QCOMPARE(grid.Cell(2, 100), QString());
        // Clearing and empty tips leave the cells without items.
        grid.ClearRows();
        grid.SetCell(1, 5, QString());
        grid.SetCellToolTip(1, 5, QString());
        QCOMPARE(ItemCount(grid), 0);
    }

    void textsAndTipsComeAndGo() {
        StringGrid grid(QStringLiteral("grid"), 11, {40, 60}, 18, nullptr);
        grid.SetCell(1, 3, QStringLiteral("华达"));
        grid.SetCellToolTip(0, 4, QStringLiteral("说明"));
        QCOMPARE(grid.Cell(1, 3), QStringLiteral("华达"));
        QCOMPARE(grid.item(3 - 1, 1)->text(), QStringLiteral("华达"));
        QCOMPARE(grid.item(4 - 1, 0)->toolTip(), QStringLiteral("说明"));
        QCOMPARE(ItemCount(grid), 2);
        // An empty text or tip clears a cell that has an item.
        grid.ClearRows();
        grid.SetCellToolTip(0, 4, QString());
        QCOMPARE(grid.Cell(1, 3), QString());
        QCOMPARE(grid.item(4 - 1, 0)->toolTip(), QString());
        // The header row is its own: written and read as row 0.
        grid.SetCell(1, 0, QStringLiteral("企业名称"));
        QCOMPARE(grid.horizontalHeaderItem(1)->text(), QStringLiteral("企业名称"));
    }

    // Rows without items are selected, clicked and double-clicked as rows
    // with empty items are: the current row and the signals name them.
    void rowsWithoutItemsSelectAndClick() {
        StringGrid grid(QStringLiteral("grid"), 21, {40, 60, 80}, 18, nullptr);
        grid.resize(240, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.SetCell(0, 2, QStringLiteral("2"));  // one row with an item, the others without
        grid.SetRow(5);
        QCOMPARE(grid.Row(), 5);
        QVERIFY(grid.selectionModel()->isRowSelected(5 - 1, QModelIndex()));

        QSignalSpy clicked(&grid, &QTableWidget::cellClicked);
        QSignalSpy doubled(&grid, &StringGrid::RowDoubleClicked);
        for (const int row : {2, 7}) {
            const QRect cell = grid.visualRect(grid.model()->index(row - 1, 1));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
            QCOMPARE(grid.Row(), row);
        }
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(clicked.at(1).at(0).toInt(), 7 - 1);
        QCOMPARE(doubled.size(), 2);
        QCOMPARE(doubled.at(0).at(0).toInt(), 2);
        QCOMPARE(doubled.at(1).at(0).toInt(), 7);
    }
};

QTEST_MAIN(StringGridTest)

#include "string_grid_test.moc"
