// The quoted-item reader on any text: it never reads past the end, and items
// it gives back that hold no double quote come back unchanged through the
// writer.
#include "FuzzGame.h"
#include "storage/QuotedItems.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace wt;
    if (size == 0) return 0;
    const std::size_t count = data[0] % 32;
    const auto items = readItems(fuzz::bytes(data + 1, size - 1), count);
    if (!items) return 0;
    fuzz::require(items->size() == count, "readItems gave the wrong number of items");
    std::vector<std::string> plain;
    for (const std::string& item : *items)
        if (item.find('"') == std::string::npos) plain.push_back(item);
    const auto again = readItems(writeItems(plain), plain.size());
    fuzz::require(again && *again == plain, "written items do not read back");
    return 0;
}
