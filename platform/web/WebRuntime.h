#pragma once

// The functions of WebRuntime.js that the C++ side calls. Texts are passed as
// UTF-8 bytes with their length.
extern "C" {
int mw_init(int width, int height, const char* fontFile, int fontFileLength);
void mw_load_picture(int id, const char* path, int pathLength, const unsigned char* data, int length);
void mw_load_sound(int id, const char* path, int pathLength, const unsigned char* data, int length);
void mw_loads_registered();
void mw_notify_ready();

// Drawing one damaged area; layer 0: the canvas over white, 1: the
// backdrop's own canvas over white, 2: the canvas over the backdrop's picture.
void mw_begin_area(double x, double y, double w, double h, int layer);
void mw_end_area();
// The module's next call from the page: after a delay in milliseconds, or
// none. The key names what the wake-up is for (the event loop's time of the
// timer due); a timeout still running for the same key stays, and NaN is
// never the same.
void mw_wake_after(double delayMs, double key);
void mw_wake_cancel();
void mw_fill_rect(double x, double y, double w, double h, int rgb, double opacity, int hasClip, double cx, double cy,
                  double cw, double ch);
void mw_draw_picture(int id, double x, double y, double w, double h, double opacity, int hasClip, double cx, double cy,
                     double cw, double ch);
void mw_draw_text(const char* text, int length, int pixelSize, int rgb, int alignment, double x, double y, double w,
                  double h, double opacity, int hasClip, double cx, double cy, double cw, double ch);
void mw_measure_text(const char* text, int length, int pixelSize, double* out);
void mw_set_cursor(int hand);

void mw_console_line(const char* text, int length);
void mw_report_error(const char* text, int length);
void mw_open_link(const char* url, int length);

int mw_sound_start(int soundId, int playbackId, double volume);
void mw_sound_stop(int playbackId);
void mw_sound_volume(int playbackId, double volume);

int mw_bridge_register(const char* name, int length, int id);
void mw_bridge_result(const char* text, int length);
int mw_bridge_call(const char* script, int length);
int mw_bridge_error(char* out, int capacity);
}
