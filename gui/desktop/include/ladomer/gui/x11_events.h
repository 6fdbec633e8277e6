// What the program hears from the X server itself, under the xcb platform: where the X focus
// goes, and the keys that reach a window a box blocks. Elsewhere (Windows, offscreen) these do
// nothing: there the system sends keys to the window it shows active.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QWindow;

namespace ladomer::gui::x11 {

/// Starts listening to the X server's keys: called once the application exists, before the
/// first box (the keys typed just before a box are the box's too).
void ListenToKeys();

/// Until StopWatchingFocus(owner) or owner's end: `focusIn` hears of each of the program's
/// windows that the X server gives the focus, `left` of the focus gone to another program.
void WatchFocus(QObject* owner, std::function<void(QWindow*)> focusIn, std::function<void()> left);
void StopWatchingFocus(QObject* owner);

/// While it lives, keys that the X server sent to a window `box` blocks (typed ahead while
/// the box came up, or before it had the X focus; Qt drops them) reach the box once it has the
/// focus, in the order they were typed, and those after them the window they land in; keys
/// held for a box that never gets the focus are dropped with it.
struct HeldKeys;
class KeysToBox {
public:
    explicit KeysToBox(QWindow* box);
    ~KeysToBox();
    KeysToBox(const KeysToBox&) = delete;
    KeysToBox& operator=(const KeysToBox&) = delete;

private:
    std::unique_ptr<HeldKeys> held_;
};

}  // namespace ladomer::gui::x11
