#pragma once

struct SDL_Surface;
struct SDL_Window;

// Another program on the X display that DISPLAY names, for the window loop's
// tests: it moves the pointer as a user would, and sends a window a message.
// Xlib's names stay out of the tests themselves, where some clash with the
// platform's.
class OtherX11Client {
public:
    OtherX11Client();
    ~OtherX11Client();
    OtherX11Client(const OtherX11Client&) = delete;
    OtherX11Client& operator=(const OtherX11Client&) = delete;

    // The X window that shows an SDL window; 0 for one not on X11.
    static unsigned long WindowOf(SDL_Window* window);
    // Waits until the server has done everything the SDL window's program
    // asked of it.
    static void Sync(SDL_Window* window);

    // The display could be reached.
    bool Connected() const { return display_ != nullptr; }
    // Puts the pointer at x, y of the window (or of the screen, for 0), and
    // waits until the display has done so.
    void MovePointer(unsigned long window, int x, int y);
    // Reads what the window shows into a surface of its size (32-bit RGB);
    // false when it cannot be read.
    bool ReadWindow(unsigned long window, SDL_Surface* into);
    // Sends the window a message its own program does nothing with.
    void SendMessage(unsigned long window);

private:
    void* display_;
};
