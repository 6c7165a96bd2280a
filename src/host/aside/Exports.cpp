// The calls in to the outlook's module (willowtide-aside.js), which the page
// loads the first time Career, Outlook… is asked for: the page takes the
// copy of the career from the game's module and hands it over, then plays
// the outlook here a slice at a time between its frames (web/outlook.js).
#include <emscripten/emscripten.h>

#include <random>
#include <string>
#include <string_view>

#include "app/CareerCopy.h"
#include "host/aside/Aside.h"

namespace {

wt::OutlookAside& aside()
{
    static wt::OutlookAside it;
    return it;
}

}  // namespace

extern "C" {

// The copy the click took (copyText's `size` bytes at `text`), which the
// runs look ahead from until the dialog closes. 0 when it is not one.
EMSCRIPTEN_KEEPALIVE int wt_outlook_take(const char* text, int size)
{
    std::string why;
    std::optional<wt::CareerCopy> copy =
        wt::readCopy(std::string_view(text, static_cast<std::size_t>(size < 0 ? 0 : size)), why);
    if (!copy) return 0;
    aside().outlookAsked(std::move(*copy));
    return 1;
}

// {"strategies":["Careful","Reckless","As I play"],"continuations":10000};
// valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* wt_outlook_choices()
{
    static std::string choices;
    choices = aside().outlookChoices();
    return choices.c_str();
}

// A run with strategy `index` of the choices and a seed of its own (the
// figures move by their intervals at most from run to run). 0 when no
// copy is at hand.
EMSCRIPTEN_KEEPALIVE int wt_outlook_begin(int index)
{
    const std::uint64_t seed = std::random_device{}() & 0x7FFFFFFFu;
    return aside().beginOutlook(index, seed) ? 1 : 0;
}

// Plays for about `ms` milliseconds; 1 when nothing is left to play.
EMSCRIPTEN_KEEPALIVE int wt_outlook_play(double ms) { return aside().playOutlook(ms); }

EMSCRIPTEN_KEEPALIVE void wt_outlook_cancel() { aside().cancelOutlook(); }

EMSCRIPTEN_KEEPALIVE double wt_outlook_done() { return static_cast<double>(aside().outlookDone()); }

EMSCRIPTEN_KEEPALIVE double wt_outlook_total()
{
    return static_cast<double>(aside().outlookTotal());
}

// The summary, what "as I play" learnt, the tables and the fan chart as
// SVG `width` by `height` pixels (outlookPageJson); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* wt_outlook_view(int width, int height)
{
    static std::string view;
    view = aside().outlookView(width, height);
    return view.c_str();
}

// The dialog closed: the copy and the run go.
EMSCRIPTEN_KEEPALIVE void wt_outlook_end() { aside().endOutlook(); }

}  // extern "C"
