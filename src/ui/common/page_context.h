#pragma once
// What the main window shares with its pages: its data context (one
// connection per database, the tables read whole), its long-lived query
// objects on that context and the one save dialog of its report memos.

#include <QString>
#include <functional>

#include "store/query.h"

namespace velmora::store {
class DataContext;
class UserStore;
}  // namespace velmora::store

namespace velmora::ui {

class SharedSaveDialog;

// The main window's query objects, bound once to its data context; each
// keeps its prepared statement for the next look-up.
struct MainQueries {
    store::Query namePatterns{store::Query::kLookupTimeout};      // gz pattern scores (Vudazod)
    store::Query nameReadings{store::Query::kDefaultTimeout};     // namefx readings (KelFile)
    store::Query almanacDays{store::Query::kDefaultTimeout};      // almanac days (KelBirth)
    store::Query dreamCategories{store::Query::kDefaultTimeout};  // dream categories (dream)
    store::Query dreamTexts{store::Query::kDefaultTimeout};       // dream titles and texts (dream)

    // Binds every query to its database of `data`.
    void BindAll(store::DataContext& data);
    // Closes them in the order the window declares them.
    void CloseAll();
};

struct PageContext {
    store::DataContext& data;  // the tables the engines read, and their files
    MainQueries& queries;
    SharedSaveDialog& saveDialog;  // shared by the report memos of the main window
    // Shows a line in the main window's status strip (nothing when unset).
    std::function<void(const QString&)> showStatus = {};
    // The user's own store (shortlist, last owner); null while it cannot be
    // used, and the pages then work without it.
    store::UserStore* userStore = nullptr;

    void ShowStatus(const QString& text) const {
        if (showStatus) showStatus(text);
    }
};

}  // namespace velmora::ui
