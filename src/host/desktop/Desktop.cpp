#include "host/desktop/Desktop.h"

#include <QApplication>

namespace wt {

int runDesktop(int argc, char** argv, std::optional<std::uint64_t>)
{
    QApplication app(argc, argv);
    return 0;
}

}  // namespace wt
