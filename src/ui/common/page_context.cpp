#include "common/page_context.h"

#include "store/data_context.h"

namespace velmora::ui {

void MainQueries::BindAll(store::DataContext& data) {
    using store::DataFile;
    namePatterns.Bind(data, DataFile::Vudazod);
    nameReadings.Bind(data, DataFile::KelFile);
    almanacDays.Bind(data, DataFile::KelBirth);
    dreamCategories.Bind(data, DataFile::Dream);
    dreamTexts.Bind(data, DataFile::Dream);
}

void MainQueries::CloseAll() {
    for (store::Query* query :
         {&namePatterns, &nameReadings, &almanacDays, &dreamCategories, &dreamTexts}) {
        query->Close();
    }
}

}  // namespace velmora::ui
