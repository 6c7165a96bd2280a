#pragma once
// A record book file for tests that press RECORDS: the screen shows the
// book only when its file can be read.
#include <fstream>
#include <string>

#include "records/RecordBook.h"

namespace wt::test {

// Writes the default book to `path` on the real disk and returns the path.
inline std::string writeDefaultBook(const std::string& path)
{
    std::ofstream(path, std::ios::binary) << bookLine(defaultBook());
    return path;
}

}  // namespace wt::test
