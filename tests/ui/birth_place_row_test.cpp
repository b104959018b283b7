// The birthplace row of the naming page reads its province list when it is
// first needed rather than as it is built: every way the user reaches for
// the province chooser reads it first, as does putting a place back, and a
// place table that cannot be read disables the choosers with the reason.

#include "common/birth_place_row.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "../support/built_data.h"
#include "../ui/test_support.h"

using velmora::testing::BuiltData;
using velmora::testing::Child;
using velmora::ui::BirthPlaceRow;
using Provinces = BirthPlaceRow::ProvinceList;

class BirthPlaceRowTest : public QObject {
    Q_OBJECT

    using Reach = std::function<void(BirthPlaceRow&, QComboBox&)>;

  private slots:
    void readsTheListWhenFirstNeeded_data() {
        QTest::addColumn<Reach>("reach");
        QTest::newRow("focus") << Reach(
            [](BirthPlaceRow&, QComboBox& box) { box.setFocus(Qt::TabFocusReason); });
        QTest::newRow("mouse press") << Reach([](BirthPlaceRow&, QComboBox& box) {
            QTest::mousePress(&box, Qt::LeftButton);
            box.hidePopup();
        });
        QTest::newRow("key") << Reach(
            [](BirthPlaceRow&, QComboBox& box) { QTest::keyClick(&box, Qt::Key_Down); });
        QTest::newRow("wheel") << Reach([](BirthPlaceRow&, QComboBox& box) {
            QWheelEvent wheel(QPointF(5, 5), box.mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(&box, &wheel);
        });
        QTest::newRow("place put back") << Reach([](BirthPlaceRow& row, QComboBox&) {
            row.SetPlace("新疆维吾尔自治区/乌鲁木齐市/天山区", "");
        });
        QTest::newRow("asked") << Reach(
            [](BirthPlaceRow& row, QComboBox&) { row.ReadProvinces(); });
    }
    void readsTheListWhenFirstNeeded() {
        QFETCH(Reach, reach);
        QWidget host;
        host.resize(620, 30);
        BirthPlaceRow early(BuiltData(), &host, 0, 0);
        const int provinces = Child<QComboBox>(early, "provinceBox")->count();
        QVERIFY(provinces > 30);  // 不选 and every province

        // As on the naming page, a box before the row takes the focus first.
        QWidget laterHost;
        laterHost.resize(620, 60);
        QLineEdit before(&laterHost);
        BirthPlaceRow row(BuiltData(), &laterHost, 0, 30, Provinces::ReadWhenNeeded);
        auto* box = Child<QComboBox>(row, "provinceBox");
        laterHost.show();
        QVERIFY(QTest::qWaitForWindowExposed(&laterHost));
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->currentText(), QStringLiteral("不选"));
        // Nothing to put back reads nothing.
        row.SetPlace("", "87.6");
        QCOMPARE(box->count(), 1);

        reach(row, *box);
        QCOMPARE(box->count(), provinces);
        row.ReadProvinces();  // once only
        QCOMPARE(box->count(), provinces);
    }

    void placePutBackIsChosen() {
        QWidget host;
        BirthPlaceRow row(BuiltData(), &host, 0, 0, Provinces::ReadWhenNeeded);
        row.SetPlace("新疆维吾尔自治区/乌鲁木齐市/天山区", "");
        QCOMPARE(row.PlaceText(), std::string("新疆维吾尔自治区/乌鲁木齐市/天山区"));
    }

    // Without the place table the choosers are disabled and say why, read
    // at once or later.
    void unreadableTableDisablesTheChoosers_data() {
        QTest::addColumn<bool>("later");
        QTest::newRow("at once") << false;
        QTest::newRow("when needed") << true;
    }
    void unreadableTableDisablesTheChoosers() {
        QFETCH(bool, later);
        QTemporaryDir empty;
        velmora::store::DataContext none(empty.path().toStdString());
        QWidget host;
        BirthPlaceRow row(none, &host, 0, 0,
                          later ? Provinces::ReadWhenNeeded : Provinces::ReadNow);
        if (later) {
            QVERIFY(Child<QComboBox>(row, "provinceBox")->isEnabled());
            row.ReadProvinces();
        }
        for (const char* name : {"provinceBox", "cityBox", "countyBox"}) {
            auto* box = Child<QComboBox>(row, name);
            QVERIFY2(!box->isEnabled(), name);
            QVERIFY2(box->toolTip().contains(QStringLiteral("KelBirth.db")),
                     qPrintable(box->toolTip()));
        }
    }
};

QTEST_MAIN(BirthPlaceRowTest)

#include "birth_place_row_test.moc"
