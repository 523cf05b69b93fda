#pragma once

namespace nelvox::player {

/// Whether the player was plainly started from a desktop, as a launcher, a menu or a file manager starts it:
/// neither standard input nor standard error is a terminal, and the session names a desktop, in
/// `XDG_CURRENT_DESKTOP` or `DESKTOP_SESSION`. A terminal, a script, a test or CI is none of these, even
/// with a display.
[[nodiscard]] bool startedFromDesktop();

} // namespace nelvox::player
