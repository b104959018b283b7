#pragma once
// The databases the build made, through one data context shared by the tests
// of one test program, as the command line shares one per process.

#include "store/connection.h"
#include "store/data_context.h"

namespace velmora::testing {

inline store::DataContext& BuiltData() {
    static store::DataContext data(store::DataFolder());
    return data;
}

}  // namespace velmora::testing
