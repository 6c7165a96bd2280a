// The calls in from the page (web/main.js): one game a page, made by
// wt_start. Clicks and the timers' runs may wait in a box or a screen; the
// page then goes on and takes the call up again with the answer.
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "game/Game.h"
#include "host/web/PageView.h"
#include "host/web/WebHost.h"

namespace {

std::unique_ptr<wt::WebHost>& theHost()
{
    static std::unique_ptr<wt::WebHost> host;
    return host;
}

wt::WebHost& host() { return *theHost(); }

}  // namespace

extern "C" {

// A new game; a seed of 0 or less leaves the chance source seeded from the
// clock.
EMSCRIPTEN_KEEPALIVE void wt_start(double seed)
{
    // WebAssembly's C library starts with every permission masked, which
    // would leave the record book unreadable after a reload: the usual mask.
    ::umask(022);
    theHost() = std::make_unique<wt::WebHost>();
    if (seed > 0) host().game().chance().seed(static_cast<std::uint64_t>(seed));
}

// The start panel is up: a career kept by an earlier visit is offered
// (CONTINUE), or refused with a message. May wait in that box.
EMSCRIPTEN_KEEPALIVE void wt_open() { host().app().start(); }

// The page goes away: the career is kept as it stands, its idle draws
// included.
EMSCRIPTEN_KEEPALIVE void wt_end() { host().end(); }

// The page was put out of sight, and may never be seen again.
EMSCRIPTEN_KEEPALIVE void wt_mark() { host().mark(); }

EMSCRIPTEN_KEEPALIVE int wt_click(const char* control)
{
    return static_cast<int>(host().click(control));
}

EMSCRIPTEN_KEEPALIVE int wt_set_text(const char* control, const char* text)
{
    return static_cast<int>(host().setText(control, text));
}

// The window's own close control on a screen ("Form2").
EMSCRIPTEN_KEEPALIVE void wt_close(const char* form) { host().close(form); }

EMSCRIPTEN_KEEPALIVE int wt_shown(int form)
{
    return host().front().shown(static_cast<wt::FormId>(form)) ? 1 : 0;
}

// The page's timer went off.
EMSCRIPTEN_KEEPALIVE void wt_wake() { host().wake(); }

// Milliseconds of the page's clock until wt_wake has work, or -1 when only
// a call in can give it some.
EMSCRIPTEN_KEEPALIVE double wt_next_delay()
{
    const auto delay = host().delay();
    return delay ? static_cast<double>(*delay) : -1.0;
}

// Another tab of the game wrote the record book.
EMSCRIPTEN_KEEPALIVE void wt_book_changed() { host().bookChanged(); }

// Moves whenever the page may have something new to show.
EMSCRIPTEN_KEEPALIVE double wt_view_version() { return static_cast<double>(host().viewVersion()); }

// The shown screens as JSON (PageView.h); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* wt_view()
{
    static std::string view;
    view = wt::pageView(host());
    return view.c_str();
}

// The page's width in CSS pixels, which the statistics screen's graph fits.
EMSCRIPTEN_KEEPALIVE void wt_view_width(int width) { host().setViewWidth(width); }

// ---- The outlook (Career, Outlook…) ------------------------------------------------
// The copy of the career the click took, as copyText wrote it, which the page
// hands to the outlook's own module (host/aside/Exports.cpp): where it
// starts and how many bytes it has; valid until the next click.
EMSCRIPTEN_KEEPALIVE const char* wt_outlook_copy() { return host().outlookCopy().data(); }

EMSCRIPTEN_KEEPALIVE double wt_outlook_copy_size()
{
    return static_cast<double>(host().outlookCopy().size());
}

// ---- A scenario's difficulty, after SCENARIO --------------------------------------

// Plays its careers for about `ms` milliseconds; 1 when none is left, the
// main screen's line then telling what came of them.
EMSCRIPTEN_KEEPALIVE int wt_difficulty_play(double ms) { return host().playDifficulty(ms) ? 1 : 0; }

}  // extern "C"
