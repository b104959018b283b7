// The built databases: every file opens read-only and holds the catalogue.
#include <gtest/gtest.h>

#include "store/connection.h"
#include "store/query.h"

namespace velmora::store {
namespace {

// Each case looks for one table by name in one built file, so a missing table fails with its file
// and table named in the message.
TEST(Databases, EveryFileHoldsItsTables) {
    struct Case { DataFile file; const char* table; };
    for (Case c : {Case{DataFile::Vudazod, "word"}, Case{DataFile::Vudazod, "CYZI"},
                   Case{DataFile::Vudazod, "gz"}, Case{DataFile::Vudazod, "MZ"},
                   Case{DataFile::KelFile, "namefx"}, Case{DataFile::KelBirth, "huangdao"},
                   Case{DataFile::KelBirth, "huangdao_packed"},
                   Case{DataFile::Dream, "JMTable"}, Case{DataFile::Dream, "chenggu"},
                   Case{DataFile::Dream, "shouji"}, Case{DataFile::Tgcode, "JQ"},
                   Case{DataFile::Tgcode, "jiazi"}}) {
        // The query opens the path that BuildConnectionString gives for the case's file, with the
        // default time-out.
        Query q(BuildConnectionString(c.file), Query::kDefaultTimeout);
        // Counting the table entries with that name in sqlite_master gives 1 when the table is
        // there and 0 when it is missing; a view of that name counts 0.
        q.SetSql("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
        // The table name is bound as a parameter, so it is matched as plain text and needs no
        // quoting.
        q.AddParam(std::string(c.table));
        q.Open();
        EXPECT_EQ(q.FieldAt(0).AsInteger(), 1) << FileName(c.file) << " " << c.table;
    }
}

}  // namespace
}  // namespace velmora::store
