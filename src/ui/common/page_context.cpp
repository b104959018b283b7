/*
 * Binds each of the main window's six queries to the connection string of its data file, and
 * closes all six again.
 */
#include "common/page_context.h"

#include "store/connection.h"

namespace velmora::ui {

void MainQueries::BindAll() {
    using store::BuildConnectionString;
    using store::DataFile;
    // strokeLookup and nameStrokes both bind to Vudazod, and the two dream queries both bind to
    // Dream; each call builds its connection string anew.
    strokeLookup.Bind(BuildConnectionString(DataFile::Vudazod));
    nameStrokes.Bind(BuildConnectionString(DataFile::Vudazod));
    nameReadings.Bind(BuildConnectionString(DataFile::KelFile));
    almanacDays.Bind(BuildConnectionString(DataFile::KelBirth));
    dreamCategories.Bind(BuildConnectionString(DataFile::Dream));
    dreamTexts.Bind(BuildConnectionString(DataFile::Dream));
}

void MainQueries::CloseAll() {
    // The braced list fixes the closing order to the order of the fields in MainQueries.
    for (store::Query* query : {&strokeLookup, &nameStrokes, &nameReadings,
                                &almanacDays, &dreamCategories, &dreamTexts}) {
        query->Close();
    }
}

}  // namespace velmora::ui
