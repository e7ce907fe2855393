// The keys as GetAsyncKeyState reports them, kept alike by every host: for
// each virtual key whether it is down, and whether it was pressed since the
// last query of it. A host feeds it its input queue in order, up to the
// moment of the query, and answers the query from it.
//
// A press reads as down at the first query after it even where it was let
// go before that query, and as the key really is from the next one: an
// on-screen keyboard, a remote desktop or an automation tool sends its taps
// faster than a frame, and an Escape that is never seen down is a quit that
// is lost.
#pragma once

#include <array>

#include "host/host.h"

namespace host {

class KeyBook {
public:
    // A key went down: a new press, reported by the next query of it.
    void Press(int vk) {
        if (KeyState* k = Find(vk)) *k = {true, true};
    }
    // A key held down repeats: still down, and no new press.
    void Hold(int vk) {
        if (KeyState* k = Find(vk)) k->down = true;
    }
    // A press released before the next query is still down to that query.
    void Release(int vk) {
        if (KeyState* k = Find(vk)) k->down = false;
    }
    // Every key let go: keys released while the window had no keyboard
    // never come back as key-ups.
    void ReleaseAll() {
        for (KeyState& k : keys_) k.down = false;
    }
    bool IsDown(int vk) const { return vk >= 0 && vk < kKeys && keys_[vk].down; }
    // The answer to a query of `vk`, which clears its "pressed" bit: down
    // while it is, or where a press came since the last query.
    KeyState Query(int vk) {
        KeyState* k = Find(vk);
        if (!k) return {};
        const KeyState state = {k->down || k->pressedSinceLastQuery, k->pressedSinceLastQuery};
        k->pressedSinceLastQuery = false;
        return state;
    }

private:
    static constexpr int kKeys = 256;  // virtual keys are bytes
    KeyState* Find(int vk) { return vk >= 0 && vk < kKeys ? &keys_[vk] : nullptr; }
    std::array<KeyState, kKeys> keys_{};
};

}  // namespace host
