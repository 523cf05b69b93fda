#pragma once

namespace nelvox::test {

/// Makes the process's one `Application`, on a screen that nobody sees. Windows and text need it.
void requireApplication();

/// For the end of `main`.
void releaseApplication();

} // namespace nelvox::test
