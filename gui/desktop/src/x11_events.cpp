#include "ladomer/gui/x11_events.h"

#ifndef LADOMER_X11

namespace ladomer::gui::x11 {

struct HeldKeys {};
void ListenToKeys() {}
void WatchFocus(QObject*, std::function<void(QWindow*)>, std::function<void()>) {}
void StopWatchingFocus(QObject*) {}
KeysToBox::KeysToBox(QWindow*) {}
KeysToBox::~KeysToBox() = default;

}  // namespace ladomer::gui::x11

#else

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <cstdlib>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace ladomer::gui::x11 {

// The keys meant for a box that did not have the X focus yet.
struct HeldKeys {
    QPointer<QWindow> box;
    std::deque<xcb_key_press_event_t> held;
    QMetaObject::Connection focused;
};

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

bool OnX11() {
    return qGuiApp != nullptr && QGuiApplication::platformName() == QLatin1String("xcb") &&
           Connection() != nullptr;
}

// The program's window with this X id, or nullptr for a window of anyone else.
QWindow* WindowOf(xcb_window_t id) {
    for (QWindow* w : QGuiApplication::allWindows()) {
        if (w->handle() != nullptr && w->winId() == id) {
            return w;
        }
    }
    return nullptr;
}

struct FocusWatcher {
    QObject* owner;
    std::function<void(QWindow*)> focusIn;
    std::function<void()> left;
};

// Qt reads the X server's events in batches and hands each key to the window it counts
// focused, in order, only afterwards; a key for a window a box blocks by then it drops. So the
// keys are followed from the X server (the native events) to the windows (Qt's key events):
// those still on their way when a box comes up are the box's.
class Listener final : public QObject, public QAbstractNativeEventFilter {
public:
    static Listener& Get() {
        static auto* listener = [] {
            auto* l = new Listener;
            qApp->installNativeEventFilter(l);
            qApp->installEventFilter(l);
            return l;
        }();
        return *listener;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const auto kind = static_cast<std::uint8_t>(event->response_type & 0x7fU);
        if (kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE) {
            return key(*reinterpret_cast<xcb_key_press_event_t*>(event));
        }
        if (kind == XCB_FOCUS_IN || kind == XCB_FOCUS_OUT) {
            focus(*reinterpret_cast<xcb_focus_in_event_t*>(event), kind == XCB_FOCUS_IN);
        }
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!event->spontaneous() || qobject_cast<QWindow*>(watched) == nullptr) {
            return false;
        }
        switch (event->type()) {
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                delivered(*static_cast<QKeyEvent*>(event));
                break;
            case QEvent::MouseButtonPress: {
                // Whatever was typed before a click has been delivered or dropped by now.
                const auto time = static_cast<QMouseEvent*>(event)->timestamp();
                std::erase_if(onTheWay_,
                              [time](const xcb_key_press_event_t& e) { return e.time <= time; });
                break;
            }
            default:
                break;
        }
        return false;
    }

    void hold(HeldKeys& h) {
        // What Qt has not delivered yet it will drop, the box now blocking its window.
        h.held.insert(h.held.end(), onTheWay_.begin(), onTheWay_.end());
        onTheWay_.clear();
        holders_.push_back(&h);
        flush(h);
    }

    void release(HeldKeys& h) { std::erase(holders_, &h); }

    void flush(HeldKeys& h) {
        xcb_connection_t* c = Connection();
        if (c == nullptr || h.box == nullptr || QGuiApplication::focusWindow() != h.box ||
            h.held.empty()) {
            return;
        }
        // Sent again to the window each was typed at: Qt gives a key to the window it counts
        // focused (now the box, later whichever window has the keyboard after it).
        while (!h.held.empty()) {
            xcb_key_press_event_t e = h.held.front();
            h.held.pop_front();
            xcb_send_event(c, 0, e.event, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&e));
            ++inFlight_;
        }
        xcb_flush(c);
    }

    std::vector<FocusWatcher> watchers;

private:
    bool key(const xcb_key_press_event_t& e) {
        const bool ours = (e.response_type & 0x80U) != 0 && inFlight_ > 0;
        if (ours) {
            --inFlight_;
        }
        if (WindowOf(e.event) == nullptr) {
            return false;
        }
        for (HeldKeys* h : holders_) {
            if (h->box == nullptr) {
                continue;
            }
            QWindow* at = WindowOf(e.event);
            const bool blocked =
                at != h->box && !h->box->isAncestorOf(at, QWindow::IncludeTransients) &&
                at->type() != Qt::Popup && QGuiApplication::focusWindow() != h->box;
            // Once one is held, the ones after it wait behind it, and behind those sent on:
            // the keys keep the order they were typed in.
            if (blocked || !h->held.empty() || (!ours && inFlight_ > 0)) {
                h->held.push_back(e);
                flush(*h);
                return true;
            }
        }
        onTheWay_.push_back(e);
        return false;
    }

    void delivered(const QKeyEvent& k) {
        // A press comes as a shortcut's check first, then as the key itself: one key.
        const std::pair<quint32, quint64> id{k.nativeScanCode(), k.timestamp()};
        if (k.type() == QEvent::KeyPress && lastOverride_ == id) {
            lastOverride_.reset();
            return;
        }
        lastOverride_.reset();
        if (k.type() == QEvent::ShortcutOverride) {
            lastOverride_ = id;
        }
        const std::uint8_t kind = k.type() == QEvent::KeyRelease ? XCB_KEY_RELEASE : XCB_KEY_PRESS;
        for (auto it = onTheWay_.begin(); it != onTheWay_.end(); ++it) {
            if ((it->response_type & 0x7fU) == kind && it->detail == k.nativeScanCode() &&
                it->time == k.timestamp()) {
                // Those before it were dropped on the way (a window blocked, an input method).
                onTheWay_.erase(onTheWay_.begin(), it + 1);
                return;
            }
        }
    }

    void focus(const xcb_focus_in_event_t& e, bool in) const {
        // Focus moving with the pointer, or a grab's start and end, is no handing on.
        if (e.detail == XCB_NOTIFY_DETAIL_POINTER || e.detail == XCB_NOTIFY_DETAIL_INFERIOR ||
            e.mode != XCB_NOTIFY_MODE_NORMAL || watchers.empty()) {
            return;
        }
        if (in) {
            if (QWindow* w = WindowOf(e.event)) {
                for (const FocusWatcher& watcher : std::vector<FocusWatcher>(watchers)) {
                    watcher.focusIn(w);
                }
            }
            return;
        }
        // Out: where the focus is now, from the server (a round trip).
        xcb_connection_t* c = Connection();
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        if (reply == nullptr) {
            return;
        }
        const xcb_window_t now = reply->focus;
        std::free(reply);
        // None or the root for a moment is a window manager between two windows.
        if (now == XCB_NONE || now == XCB_INPUT_FOCUS_POINTER_ROOT || WindowOf(now) != nullptr) {
            return;
        }
        for (const FocusWatcher& watcher : std::vector<FocusWatcher>(watchers)) {
            watcher.left();
        }
    }

    std::deque<xcb_key_press_event_t> onTheWay_;  // read from the server, not delivered yet
    std::optional<std::pair<quint32, quint64> > lastOverride_;
    std::vector<HeldKeys*> holders_;
    int inFlight_ = 0;  // sent on, not back from the server yet
};

}  // namespace

void ListenToKeys() {
    if (OnX11()) {
        Listener::Get();
    }
}

void WatchFocus(QObject* owner, std::function<void(QWindow*)> focusIn, std::function<void()> left) {
    if (!OnX11()) {
        return;
    }
    Listener::Get().watchers.push_back({owner, std::move(focusIn), std::move(left)});
    QObject::connect(owner, &QObject::destroyed, [owner] { StopWatchingFocus(owner); });
}

void StopWatchingFocus(QObject* owner) {
    if (!OnX11()) {
        return;
    }
    std::erase_if(Listener::Get().watchers,
                  [owner](const FocusWatcher& f) { return f.owner == owner; });
}

KeysToBox::KeysToBox(QWindow* box) {
    if (!OnX11() || box == nullptr) {
        return;
    }
    held_ = std::make_unique<HeldKeys>();
    held_->box = box;
    HeldKeys* h = held_.get();
    held_->focused = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged,
                                      [h] { Listener::Get().flush(*h); });
    Listener::Get().hold(*h);
}

KeysToBox::~KeysToBox() {
    if (held_ == nullptr) {
        return;
    }
    QObject::disconnect(held_->focused);
    Listener::Get().release(*held_);
}

}  // namespace ladomer::gui::x11

#endif
