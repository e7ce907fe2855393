// What the web host asks of the page it runs in: JavaScript functions of
// web_host.js, linked in as an emscripten library. The page's script
// (platform/web/page.js) supplies Module.canvas and Module.embrelPage; see
// platform/web/README.md.
#pragma once

#include <cstdint>

extern "C" {

// 1 when there is a page to draw in: a document, our canvas with a 2D
// context, the page's script. 0 under node.
int embrel_page_available();

// 1: the program has the screen; 0: it gives it back (the page leaves full
// screen, the canvas goes black).
void embrel_page_screen(int acquired);
void embrel_page_mode(int width, int height);
void embrel_page_pointer(int visible);
// Puts width x height RGBA pixels on the canvas.
void embrel_page_show(const uint32_t* rgba, int width, int height);

// Yields to the browser (Asyncify) until its frame callback comes: the
// first one that lies closer to `ms` milliseconds from now than the frame
// after it (0: the next one). A hidden page has no frames: this waits until
// it is shown again.
void embrel_page_frame(double ms);

// The next key change from the page's queue: the virtual key in the low
// byte, 0x100 when it went down; -1 when the queue is empty.
int embrel_page_take_key();

// A modal box in the page: begin, its lines and buttons, then run, which
// yields to the browser until the box is ended and gives the id of the
// button that ended it (`cancelId` for Escape).
void embrel_page_box_begin(const char* caption);
void embrel_page_box_line(const char* text);
void embrel_page_box_button(int id, const char* text, int isDefault);
int embrel_page_box_run(int cancelId);
}
