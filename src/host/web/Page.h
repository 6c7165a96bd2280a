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
// Keeps the data folder in the browser's own storage.
void wt_page_store(void);
// Opens the person's own mail program with a mailto: address.
void wt_page_mail(const char* url);

}  // extern "C"
