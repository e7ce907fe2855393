// What SDL and the display libraries it loads print goes to stderr marked
// with its source ("embrel: SDL: ..."), never looking like the program's
// own failure reports ("error: ...").
#pragma once

namespace host {

// Before SDL's video starts; once per process is enough, again is harmless.
void RouteSdlMessages();

}  // namespace host
