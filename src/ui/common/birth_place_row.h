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
    // When the province list is read from the table: as the row is built,
    // or when it is first needed (the user reaches for the province chooser,
    // a place is put back, or ReadProvinces is called), so that a row shown
    // with nothing chosen costs no query before the window appears.
    enum class ProvinceList { ReadNow, ReadWhenNeeded };

    // One row of 600 × 24 pixels at (left, top) of `parent`; its lists come
    // from the place table of `data`.
    BirthPlaceRow(store::DataContext& data, QWidget* parent, int left, int top,
                  ProvinceList provinces = ProvinceList::ReadNow);

    // Reads the province list unless it has been read; without a readable
    // place table the choosers are disabled and their tip says why.
    void ReadProvinces();

    // "新疆维吾尔自治区/乌鲁木齐市/天山区" or "省/市" (the city itself), empty
    // when no province is chosen.
    std::string PlaceText() const;
    // The longitude as typed, trimmed by the reader.
    std::string LongitudeText() const;
    // Puts a place back ("省/市/县" as PlaceText gives it) and a longitude.
    void SetPlace(const std::string& placeText, const std::string& longitudeText);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onProvinceChosen(int index);
    void onCityChosen(int index);

    store::DataContext& data_;
    QComboBox* provinceBox_;
    QComboBox* cityBox_;
    QComboBox* countyBox_;
    QLineEdit* longitudeEdit_;
    bool provincesRead_ = false;
};

}  // namespace velmora::ui
