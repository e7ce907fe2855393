// Which monitor the screen goes on, and where its window goes, from the
// list of monitors alone (the primary first), so the choice can be tried
// on any list. A window always lies on one monitor, never across a seam.
#pragma once

#include <optional>
#include <vector>

#include "host/host.h"

namespace host {

// The monitor `window` lies on wholly, else the one that holds its centre,
// else -1.
int MonitorOf(const std::vector<Monitor>& monitors, const Rect& window);

// Full screen goes on monitor `asked` (an index, or -1), else on the one
// the window is on (`windowMonitor`, or -1), else on the primary.
int FullScreenMonitor(const std::vector<Monitor>& monitors, int asked, int windowMonitor);

// The smallest remembered window that is brought back.
constexpr int kMinRememberedWidth = 160;
constexpr int kMinRememberedHeight = 120;

// The window's place: the remembered one where it still fits wholly on a
// monitor (on `asked` when one is asked), else the remembered size, else
// `width` x `height`, centred on `asked` (or the primary), shrunk to fit.
// A remembered window smaller than kMinRememberedWidth x
// kMinRememberedHeight counts as none.
Rect PlaceWindow(const std::vector<Monitor>& monitors, int asked,
                 const std::optional<Rect>& remembered, int width, int height);

}  // namespace host
