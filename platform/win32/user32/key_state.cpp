// GetAsyncKeyState answered from the host's own input queue, so the
// program's frame loop needs no message loop to see Escape.
#include "host/host.h"
#include "winuser.h"

SHORT WINAPI GetAsyncKeyState(int vKey) {
    if (vKey < 0 || vKey > 0xFF) return 0;
    host::KeyState key = host::Current().QueryKey(vKey);
    unsigned result = (key.down ? 0x8000u : 0u) | (key.pressedSinceLastQuery ? 1u : 0u);
    return static_cast<SHORT>(result);
}
