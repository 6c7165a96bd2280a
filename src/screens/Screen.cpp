#include "screens/Screen.h"

namespace wt {

Element* Screen::element(std::string_view name)
{
    for (Element& e : elements_)
        if (e.name == name) return &e;
    return nullptr;
}

const Element* Screen::element(std::string_view name) const
{
    return const_cast<Screen*>(this)->element(name);
}

}  // namespace wt
