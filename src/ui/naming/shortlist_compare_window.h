#pragma once
// 名称对比: two to four kept names side by side, one column each.

#include <QDialog>
#include <vector>

#include "naming/shortlist.h"

class QTableWidget;

namespace velmora::naming {

class ShortlistCompareWindow : public QDialog {
    Q_OBJECT
  public:
    ShortlistCompareWindow(const std::vector<ComparisonRow>& rows, QWidget* parent);

  private:
    QTableWidget* comparisonTable_;
};

}  // namespace velmora::naming
