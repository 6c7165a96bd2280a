#pragma once
// What the web host asks of the page around it (web/page-library.js). Every
// call comes from the game's one thread, inside a call in from the page.
#include <cstddef>

extern "C" {

// Shows a box: {"kind":"message"|"question"|"input"|"file"|"text", ...}.
void wt_page_box(const char* json);
// Waits for the newest box to be answered (kind 0), or for the screen `form`
// to go (kind 1), while the page goes on. Returns the box's answer: 1 for
// Yes, OK with a text, or a chosen file; 0 for No or Cancel.
int wt_page_wait(int kind, int form);
// The text typed or the path chosen for the last answered box, to be freed.
char* wt_page_answer_text(void);
// One beep.
void wt_page_beep(void);
// Hands the person a file to keep: the browser downloads it.
void wt_page_download(const char* name, const char* data, std::size_t size);
// Opens the person's own mail program with a mailto: address.
void wt_page_mail(const char* url);
// The page's clock, in milliseconds since it started.
double wt_page_now(void);
// Career, Outlook… was clicked: the page opens its outlook dialog on the
// copy of the career the host keeps (wt_outlook_* in Exports.cpp).
void wt_page_outlook(void);
// SCENARIO loaded a scenario whose difficulty is still to be played: the
// page plays it a slice at a time between its frames (wt_difficulty_play).
void wt_page_difficulty(void);

// ---- The data folder in the browser's storage (web/page-files.js) ----------
// Each change is handed to IndexedDB as it is made, in the order made, and
// to the other tabs of the game, which take it into their own copy.
// The file at `path` was written whole (or made).
void wt_page_stored(const char* path);
// `from` now has the name `to`.
void wt_page_renamed(const char* from, const char* to);
// `path` is grown at its end from now on (cut already to what it keeps):
// the page keeps it whole as it stands and returns the number its growth
// goes by.
int wt_page_grown(const char* path);
// Bytes added at the end of the file grown by `grower`: kept by the page as
// a record of their own, handed to IndexedDB at the next wt_page_sync.
void wt_page_append(int grower, const char* data, std::size_t size);
// Hands what was appended since the last sync to IndexedDB, in a
// transaction committed at once. nullptr, or why the page's storage failed
// (to be freed): the browser refused a write since the last sync.
char* wt_page_sync(int grower);
// The file is no longer grown.
void wt_page_grown_end(int grower);
// Why the browser refused the last write to its storage since asked (to be
// freed), or nullptr.
char* wt_page_trouble(void);

// A value every tab of the page sees at once (the browser's localStorage),
// or nullptr; to be freed.
char* wt_page_shared(const char* key);
void wt_page_share(const char* key, const char* value, std::size_t size);
// The page's claim (a Web Lock) on `name`, taken before the game started:
// 1 held, 0 held by another tab, -1 none can be taken here.
int wt_page_claim(const char* name);

}  // extern "C"
