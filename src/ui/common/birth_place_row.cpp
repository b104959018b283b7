#include "common/birth_place_row.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

#include "base/errors.h"
#include "base/text.h"
#include "calendar/birth_place.h"
#include "common/widget_factory.h"

namespace velmora::ui {
namespace {

// The first item of each chooser: nothing chosen.
const QString kNone = QStringLiteral("不选");

void Fill(QComboBox* box, const std::vector<std::string>& names) {
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(kNone);
    for (const std::string& name : names) box->addItem(QString::fromStdString(name));
    box->setCurrentIndex(0);
}

}  // namespace

BirthPlaceRow::BirthPlaceRow(store::DataContext& data, QWidget* parent, int left, int top,
                             ProvinceList provinces)
    : QWidget(parent), data_(data) {
    setObjectName(QStringLiteral("birthPlaceRow"));
    setGeometry(left, top, 600, 24);
    setAttribute(Qt::WA_TranslucentBackground);
    MakeLabel(this, QStringLiteral("出生地"), 0, 1, 40);
    provinceBox_ =
        MakeCombo(this, QStringLiteral("provinceBox"), {kNone}, kNone, false, 40, 1, 128);
    cityBox_ = MakeCombo(this, QStringLiteral("cityBox"), {kNone}, kNone, false, 172, 1, 128);
    countyBox_ = MakeCombo(this, QStringLiteral("countyBox"), {kNone}, kNone, false, 304, 1, 112);
    MakeLabel(this, QStringLiteral("或经度"), 424, 1, 40);
    longitudeEdit_ = MakeEdit(this, QStringLiteral("longitudeEdit"), 466, 1, 56);
    longitudeEdit_->setToolTip(QStringLiteral("不在表中或在国外的出生地：填东经度数，如 87.6"));
    MakeLabel(this, QStringLiteral("度"), 526, 1, 16);
    setToolTip(QStringLiteral("不填则按北京时间排八字；填了则按出生地的真太阳时排时柱"));

    connect(provinceBox_, &QComboBox::currentIndexChanged, this, &BirthPlaceRow::onProvinceChosen);
    connect(cityBox_, &QComboBox::currentIndexChanged, this, &BirthPlaceRow::onCityChosen);
    if (provinces == ProvinceList::ReadNow)
        ReadProvinces();
    else
        provinceBox_->installEventFilter(this);
}

void BirthPlaceRow::ReadProvinces() {
    if (provincesRead_) return;
    provincesRead_ = true;
    provinceBox_->removeEventFilter(this);
    // Without a readable place table the choosers stay empty and say why; the
    // start-up check has named the missing database already, and the free
    // longitude still works.
    try {
        Fill(provinceBox_, calendar::PlaceProvinces(data_));
    } catch (const DatabaseError& error) {
        for (QComboBox* box : {provinceBox_, cityBox_, countyBox_}) {
            box->setEnabled(false);
            box->setToolTip(QString::fromStdString(error.what()));
        }
    }
}

// Every way the user can open or step the province chooser passes here first.
bool BirthPlaceRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == provinceBox_) {
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::Wheel:
                ReadProvinces();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Picking a province or city reads the next list from the table; no
// exception may leave a slot, so a table that cannot be read leaves the list
// empty with the reason as its tip.
void BirthPlaceRow::onProvinceChosen(int index) {
    Fill(countyBox_, {});
    Fill(cityBox_, {});
    if (index <= 0) return;
    try {
        Fill(cityBox_, calendar::PlaceCities(data_, provinceBox_->currentText().toStdString()));
    } catch (const DatabaseError& error) {
        cityBox_->setToolTip(QString::fromStdString(error.what()));
    }
}

void BirthPlaceRow::onCityChosen(int index) {
    Fill(countyBox_, {});
    if (index <= 0) return;
    try {
        Fill(countyBox_, calendar::PlaceCounties(data_, provinceBox_->currentText().toStdString(),
                                                 cityBox_->currentText().toStdString()));
    } catch (const DatabaseError& error) {
        countyBox_->setToolTip(QString::fromStdString(error.what()));
    }
}

std::string BirthPlaceRow::PlaceText() const {
    if (provinceBox_->currentIndex() <= 0) return {};
    std::string text = provinceBox_->currentText().toStdString() + "/";
    // A province alone names no place: its text makes the reader say so.
    if (cityBox_->currentIndex() <= 0) return text;
    text += cityBox_->currentText().toStdString();
    if (countyBox_->currentIndex() > 0) text += "/" + countyBox_->currentText().toStdString();
    return text;
}

std::string BirthPlaceRow::LongitudeText() const { return longitudeEdit_->text().toStdString(); }

void BirthPlaceRow::SetPlace(const std::string& placeText, const std::string& longitudeText) {
    if (!placeText.empty()) ReadProvinces();
    const std::vector<std::string> parts = Split(placeText, '/');
    provinceBox_->setCurrentIndex(0);
    QComboBox* boxes[] = {provinceBox_, cityBox_, countyBox_};
    for (size_t i = 0; i < parts.size() && i < 3; ++i) {
        const int index = boxes[i]->findText(QString::fromStdString(parts[i]));
        if (index > 0) boxes[i]->setCurrentIndex(index);
    }
    longitudeEdit_->setText(QString::fromStdString(longitudeText));
}

}  // namespace velmora::ui
