#pragma once
// The owner's birthplace: province, city and county choosers filled from the
// place table, and a free longitude for a place abroad or not listed. Left
// empty (the first items, no longitude) the birth time is taken as Beijing
// time, as without the row.

#include <QString>
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace velmora::store {
class DataContext;
}

namespace velmora::ui {

class BirthPlaceRow : public QWidget {
    Q_OBJECT
  public:
    // One row of 600 × 24 pixels at (left, top) of `parent`; its lists come
    // from the place table of `data`.
    BirthPlaceRow(store::DataContext& data, QWidget* parent, int left, int top);

    // "新疆维吾尔自治区/乌鲁木齐市/天山区" or "省/市" (the city itself), empty
    // when no province is chosen.
    std::string PlaceText() const;
    // The longitude as typed, trimmed by the reader.
    std::string LongitudeText() const;
    // Puts a place back ("省/市/县" as PlaceText gives it) and a longitude.
    void SetPlace(const std::string& placeText, const std::string& longitudeText);

  private:
    void onProvinceChosen(int index);
    void onCityChosen(int index);

    store::DataContext& data_;
    QComboBox* provinceBox_;
    QComboBox* cityBox_;
    QComboBox* countyBox_;
    QLineEdit* longitudeEdit_;
};

}  // namespace velmora::ui
